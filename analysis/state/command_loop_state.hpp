#pragma once
// The state the command loop carries from one command to the next.
#include <cstdint>
#include <string>

#include "analysis/state/fit_records.hpp"
#include "analysis/state/one_based.hpp"
#include "devlib/util/records.hpp"

namespace state {

using CommandCode = rec::FixedText<4>;  // three characters and a blank

// Drawing parameters of the slot last drawn by the display pass.
struct SlotDrawParams {
    std::int16_t window_low = 0, window_high = 0;
    std::int32_t counts_lower = 0, counts_upper = 0;
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::int16_t slot = 0, spectrum = 0;
};

// StartStatus values other than a key code.
inline constexpr std::int16_t kStartFontsMissing = -1;
inline constexpr std::int16_t kStartNoMouse = -3;
inline constexpr std::int16_t kStartLoadFailed = 0;

struct CommandLoopState {
    std::int16_t start_status = 0;
    // Why the spectrum file that ended the panel with kStartLoadFailed could
    // not be read (the file and its line); empty while no load has failed.
    std::string load_failure;
    bool spectrum_given = false;
    std::int16_t loaded_count = 0;
    std::int16_t chosen_slot = 0;  // the spectrum panel's; kept from one opening to the next
    std::int16_t report_count = 0;
    CommandCode command_code;
    std::int16_t mouse_button = 0;
    std::int32_t current_slot = 0;
    std::int32_t selected_spectrum = 0;
    std::int32_t current_spectrum = 0;
    std::int16_t click_mode = 0;
    std::int32_t click_channel = 0;
    bool click_in_plot = false;
    bool message_line_click = false;
    bool apply_to_all = false;
    std::int16_t redraw_scope = 0;  // 0 all, 1 current slot, 2 newest slot
    bool overlay_mode = false;
    bool multi_display = false;
    std::int32_t overlay_count = 0;
    OneBased<std::int16_t, kSpectrumCount> overlay_members;  // by spectrum
    bool overlay_add_only = false;
    OneBased<bool, kSlotCount> peak_search_request;          // by slot
    bool peak_search_keep = false;
    bool pf_cell_lit = false;
    OneBased<std::int16_t, kSlotCount> slot_curve_colours;   // by slot
    std::int16_t overlay_base_colour = 0;
    OneBased<std::int16_t, kSlotCount> slot_expansion_choice;  // by slot
    std::int16_t scale_mode_in_use = 0;
    std::int16_t keep_message = 0;
    bool help_shown = false;
    std::int16_t help_click_button = 0;
    std::int16_t text_annotation_count = 0;
    std::int16_t peak_label_count = 0;
    rec::FixedText<12> output_file_name;
    rec::FixedText<100> message_buffer;
    rec::FixedText<3> selector_cell_text;
    OneBased<std::int16_t, kSpectrumCount> curve_highlight;  // by spectrum
    BackgroundSet background_set;
    bool xray_label_request = false;
    SlotDrawParams slot_draw_params;
};

}  // namespace state
