#pragma once
// The record of one BGR command, shared by its walk over the spectra
// (background_definition.cpp) and the marking of points (background_marking.cpp).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/services.hpp"
#include "analysis/files/bgrdat_file.hpp"
#include "analysis/state/records.hpp"

namespace background::bgr {

inline constexpr int kCancelButton = 1;

enum class Opening { plot_click, refresh, store, recall };

// Where the points of a spectrum come from.
enum class Source {
    hand,              // clicked
    file,              // BGRDAT's channels inside the window
    template_all,      // the first spectrum's channels carried over by energy
    template_then_hand,
    template_then_file,
};

enum class Outcome { fit, end_command };

struct Points {
    std::array<float, files::kMaxBackgroundPoints> x{}, y{};
    int count = 0;
    float sum = 0.0f;
    std::int32_t previous = -1;
    bool cancel_allowed = false;
    files::BackgroundChannels channels;  // what the kept list becomes once the fit is stored
};

struct Run {
    Run(state::Records& records, display::Services& services)
        : records(records), services(services), surface(records.page), loaded_count(records.loop.loaded_count),
          overlay_base_colour(records.loop.overlay_base_colour), current_slot(records.loop.current_slot),
          backgrounds(records.loop.background_set), apply_to_all(records.loop.apply_to_all), template_points(records.background.template_points),
          kept_channels(records.background.channels), max_order(records.background.max_order) {}

    state::Records& records;
    display::Services& services;
    const display::DrawingSurface surface;  // over the records' page copy
    std::int16_t& loaded_count;
    std::int16_t overlay_base_colour;
    std::int32_t& current_slot;
    state::BackgroundSet& backgrounds;
    bool apply_to_all = false;
    // The first spectrum's channels, which an all-spectra run carries to the others.
    state::BackgroundPoints& template_points;
    state::BackgroundChannels& kept_channels;  // those of the last successful fit, for RET and the next REV
    std::int16_t& max_order;                   // switched by the button on the message line

    Opening opening = Opening::plot_click;
    std::int32_t first_click = 0;
    bool one_plot_walk = false;
    int start_slot = 0, first_spectrum = 0;
    std::int16_t start_low = 0, start_high = 0;
    files::BackgroundChannels file;
    bool from_file = false;
    bool hand_prompt_shown = false;
    std::int16_t click_mode = 3;

    // The plot worked on.
    int slot = 0, spectrum = 0;
    bool first = true;  // the first spectrum of the walk
    std::int16_t low = 0, high = 0;
    std::int32_t lower = 0, upper = 0;
};

// A click read on the run's plots; a plot point moves the run's current slot.
display::Click read_click(Run& run, display::ClickRequest request);
// The channel of a click in a plot, none for any other click.
std::optional<std::int32_t> plot_channel(const display::Click& click);
std::int16_t nch_of(const Run& run, int spectrum);

// The points of the spectrum worked on: clicked (the first given), from
// BGRDAT, or carried over from the first spectrum of the walk.
Outcome mark_points(Run& run, Points& points, Source source, std::int32_t first_click);

}  // namespace background::bgr
