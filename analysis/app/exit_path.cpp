/*
 * Turns the way the program ended into an exit status, leaving the screen in text mode. The fault
 * path and the regular path both restore text mode, delete TEMPL and then finish the open peak
 * reports from the loop state. The regular path picks its status in a fixed order of tests, and
 * the exits for missing fonts and a missing mouse return before any report is finished.
 */
#include <exception>
#include <iostream>

#include "analysis/app/program.hpp"
#include "analysis/app/spectrum_panel.hpp"
#include "analysis/files/peak_reports.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace files;

namespace app {

namespace {

void finish_open_reports(Records& records) {
    // The second bound keeps k inside the calibration tables when report_count is larger than
    // kSpectrumCount.
    for (int k = 1; k <= records.loop.report_count && k <= kSpectrumCount; ++k) {
        finish_peak_report(records.spectra, records.reports, static_cast<std::int16_t>(k),
                           records.spectra.calibration.a[k], records.spectra.calibration.b[k],
                           records.spectra.calibration.c[k]);
    }
}

}  // namespace

int run_guarded(Records& records, std::ostream& errors, const std::function<int()>& program) {
    try {
        return program();
    } catch (const std::exception& fault) {
        errors << "korlan: unexpected fault (" << fault.what() << "), the open reports are finished\n";
    } catch (...) {
        errors << "korlan: unexpected fault, the open reports are finished\n";
    }
    // Cleaning up can throw as well. A standard exception here is reported and the fault status
    // still returned, but the steps after the one that threw are skipped.
    try {
        platform::restore_text_mode();
        delete_file("TEMPL");
        finish_open_reports(records);
    } catch (const std::exception& fault) {
        errors << "korlan: the reports could not all be finished (" << fault.what() << ")\n";
    }
    return kExitUnexpectedFault;
}

int leave_program(Records& records, std::ostream& console) {
    const CommandLoopState& state = records.loop;
    platform::restore_text_mode();
    delete_file("TEMPL");
    if (state.start_status == kStartFontsMissing) {
        console << "  >>> SORRY, YOU NEED THE NECESSARY FONTS FOR YOUR\n"
                << "         GRAPHICS TERMINAL.  PROGRAM TERMINATED\n";
        return kExitFontsMissing;
    }
    // Tested after the fonts, so with both missing the status is the one for the fonts.
    if (!mouse_state.present) {
        console << "  >>> THIS PROGRAM REQUIRES A MOUSE\n"
                << "          EXECUTION TERMINATED\n";
        return kExitNoMouse;
    }
    if (state.start_status == kStartLoadFailed) {
        // A file loaded after START ANALYSIS: the reports of the analysis are not to be lost.
        finish_open_reports(records);
        console << "  >>> ERROR IN YOUR DATA FILE. PLEASE CHECK\n"
                << "            EXECUTION TERMINATED\n";
        if (!state.load_failure.empty()) std::cerr << "korlan: " << state.load_failure << '\n';
        return kExitDataFileError;
    }
    finish_open_reports(records);
    return kExitNormal;
}

}  // namespace app
