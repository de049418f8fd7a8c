/*
 * Turns key presses and clicks into one of four menu choices and loops until the analysis starts
 * or the program exits. Each pass takes a status, decodes it and acts on it. The event that closed
 * the file panel or the directory listing stays in the shared start_status, and the next pass
 * decodes it instead of waiting.
 */
#include "analysis/app/start_menu.hpp"

#include <fstream>

#include "analysis/app/directory_window.hpp"
#include "analysis/app/spectrum_panel.hpp"
#include "analysis/display/start_menu_boxes.hpp"
#include "analysis/files/xrf_data_bank_file.hpp"
#include "devlib/screen/input.hpp"
#include "platform/dos_files.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr int kEnterFilename = 1;
constexpr int kStartAnalysis = 2;
constexpr int kListDirectory = 3;
constexpr int kReturnToDos = 4;
constexpr std::int32_t kClick = 2;
constexpr std::int32_t kEscape = 27;

void read_mouse_position(std::int32_t& x, std::int32_t& y) {
    int mx = 0;
    int my = 0;
    get_mouse_state(mx, my);
    x = mx;
    y = my;
}

}  // namespace

int decode_start_menu_choice(std::int32_t status, std::int32_t x, std::int32_t y, int choice) {
    if (status == kClick) {
        const int box = start_menu_box_at(x, y);
        return box != 0 ? box : choice;
    }
    // F1 arrives as 59 x 256 = 15104 and gives 1; F4 gives 4. Other multiples of 256 fall outside
    // 1..4, for instance 0 gives -58, and the menu loop ignores them.
    if (status % 256 == 0) return status / 256 - 58;
    return choice;
}

float default_reference_fwhm(std::int16_t channels, float kev_per_channel) {
    // The offset of the calibration is left out: 1024 x 0.1 = 102.4 keV gives 0.2, 4096 x 0.1 =
    // 409.6 keV gives 1.95.
    return static_cast<float>(channels) * kev_per_channel < 200.0f ? 0.2f : 1.95f;
}

StartMenuResult run_start_menu(Records& records, Services& services, bool choice_made) {
    CommandLoopState& state = records.loop;
    FitSettings& fit = records.fit;
    int choice = 0;
    bool wait = true;
    if (choice_made) {
        choice = kEnterFilename;
        // The pointer is read for this simulated click too, so a box under it overrides the preset
        // choice.
        state.start_status = kClick;
        wait = false;
    }
    for (;;) {
        if (wait) {
            state.start_status = static_cast<std::int16_t>(services.wait_for_key_or_click());
            choice = 0;
        }
        // A carried-over event serves one pass; without this reset an event that selects nothing
        // would be decoded endlessly.
        wait = true;
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (state.start_status == kClick) read_mouse_position(x, y);
        choice = decode_start_menu_choice(state.start_status, x, y, choice);

        // Escape is tested by its status because decoding it leaves the choice unchanged.
        if (state.start_status == kEscape || choice == kReturnToDos) return StartMenuResult::exit_program;
        if (choice < kEnterFilename || choice > kReturnToDos) continue;

        if (choice == kEnterFilename || (choice == kStartAnalysis && state.loaded_count == 0)) {
            std::int16_t& chosen_slot = state.chosen_slot;
            select_and_load_spectrum(
                records, services,
                {state.start_status, state.load_failure, state.loaded_count, chosen_slot, state.spectrum_given},
                [&records] { return files::ensure_xrf_data_bank(records.labels); });
            if (state.start_status == kStartLoadFailed) return StartMenuResult::exit_program;
            if (chosen_slot == 0) continue;
            // With no choice preset, a closing event that hits no box does not reopen the panel.
            choice = 0;
            if (fit.reference_fwhm == 0.0f && chosen_slot >= 1 && chosen_slot <= kSpectrumCount) {
                fit.reference_fwhm = default_reference_fwhm(records.spectra.calibration.nch[chosen_slot],
                                                            records.spectra.calibration.b[chosen_slot]);
            }
            wait = false;  // the key or click that closed the panel is a menu choice
            continue;
        }
        if (choice == kStartAnalysis) return StartMenuResult::start_analysis;

        // LIST DIRECTORY: the key or click that ends the listing is a menu
        // choice; anything but a box, Escape or another F-key opens the panel.
        show_directory_listing(services, state.start_status);
        choice = kEnterFilename;
        wait = false;
    }
}

}  // namespace app
