// Thin stand-ins for routines that later work replaces. Each block is
// removed as a whole when its routine is written.
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/app/help_window.hpp"
#include "analysis/output/annotation_tool.hpp"
#include "analysis/output/print_menu.hpp"
#include "analysis/peaks/fit_command.hpp"
#include "analysis/state/fit_records.hpp"
#include "platform/shell_commands.hpp"

// placeholder: print_file
void print_file(std::string_view name) { platform::print_file(name); }
// end placeholder: print_file

// placeholder: fit_peaks
// Until the FIT command exists: no peak is fitted.
void peaks::fit_peaks(std::int16_t&, std::int16_t&, std::int32_t&, std::span<float>,
                      OneBased<std::int16_t, kSpectrumCount>&, OneBased<std::int16_t, kSpectrumCount>&,
                      OneBased<std::int16_t, kSpectrumCount>&, bool&) {
    calibration_peak_channel = -1.0f;
}
// end placeholder: fit_peaks

// placeholder: annotate_plot
// Until the annotation tool exists: every call ends as after Esc.
void output::annotate_plot(std::int16_t& count, std::int32_t& slot) {
    count = 0;
    if (slot < 0) slot = -slot;
}
// end placeholder: annotate_plot

// placeholder: show_help_window
void app::show_help_window(std::int16_t) {}
// end placeholder: show_help_window

