#pragma once
// Every record of the analysis program, for code that touches records of
// several concerns; code that needs one concern includes its header alone.
#include "analysis/state/annotations.hpp"
#include "analysis/state/command_loop_state.hpp"
#include "analysis/state/cursor_pixels.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/open_reports.hpp"
#include "analysis/state/page_copy.hpp"
#include "analysis/state/spectrum_records.hpp"

namespace state {

// The program's records, owned by the one object the program top creates;
// every part below it gets this object, or only the record it needs.
struct Records {
    SpectrumRecords spectra;
    DisplayRecords display;
    GlyphFonts fonts;
    CommandLoopState loop;
    BackgroundKept background;
    OpenReports reports;
    PageCopy page;
    Annotations annotations;
    LabelRecords labels;
    FitSettings fit;
    CursorPixels cursor;  // the command reader's saved pixels
    SlotPeakLists found_peaks;  // the display pass's searches, six lists of 4095 positions
    bool mark_file_names = false;  // the PostScript pass's answer to the file-name question
    float calibration_peak_channel = 0.0f;  // the channel FIT found for a calibration point, -1 for none
};

}  // namespace state
