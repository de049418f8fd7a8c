#pragma once
// Before a command is dispatched, the loop decides from the button, the
// spectrum selector and what is loaded and shown whether the command applies
// to all spectra, and may rewrite it (DS for all becomes ADD). The decision is
// a pure function of these values; the loop applies the side effects.
#include <cstdint>
#include <optional>

#include "analysis/state/loop_entry.hpp"

struct PrePassValues {
    CommandCode code;
    std::int16_t mouse_button = 1;
    std::int16_t selector = 1;        // spectrum selector value cell, 0 = ALL
    std::int16_t loaded_count = 1;
    std::int32_t display_count = 1;
    std::int32_t current_slot = 1;
    std::int32_t selected_spectrum = 1;
    std::int32_t current_spectrum = 1;
    bool apply_to_all = false;
    bool peak_search_keep = false;
    bool pf_cell_lit = false;
    std::int16_t help_click_button = 0;
    bool operator==(const PrePassValues&) const = default;
};

struct PrePassOutcome {
    PrePassValues values;
    bool paint_pf_green = false;       // PF command cell painted green (kept peak search)
    bool reset_marks = false;          // RST: labels, texts and the displayed slots' requests cleared
    bool reset_display_state = false;  // DS for all: reset_display_state(current spectrum) first
    bool show_all = false;             // the selector cell shows "ALL"
    std::optional<LoopEntry> go_to;    // set when the command is not dispatched
};

PrePassOutcome decide_pre_pass(PrePassValues values);
