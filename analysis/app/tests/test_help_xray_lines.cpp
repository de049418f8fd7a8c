// HEL with the X-ray table loaded: a click in the plot lists the lines near
// the clicked energy and labels them; a click on the message line asks for an
// element. The listing, the question and the labels are stand-ins, so the
// test sees what the command hands them.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/slot_peak_search.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/display/drawing_surface.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/xray_lists.hpp"

using namespace state;
using namespace display;
using namespace app;

namespace {

// The listing, the element question (answering yes when element_answer > 0)
// and the labels, each writing what it was handed to calls.
ToolCalls xray_stand_ins(std::ostringstream& calls, std::int16_t element_answer) {
    // The lambdas hold calls by reference, so the stream must outlive the returned tools;
    // element_answer is copied, because the parameter is gone by the time they run.
    ToolCalls tools;
    tools.list_xray_lines_in_window = [&calls](LabelRecords&, const identify::XrayWindow& window, float e,
                                               std::int16_t mode, float) {
        // std::fixed and the precision stay set on the stream after this line. The expected labels
        // text is the same with and without a listing before it, so the view's values have to
        // print as whole numbers either way.
        calls << std::fixed << std::setprecision(2) << "list " << window.lo << " " << window.hi << " " << window.a
              << " " << window.b << " " << window.c << " " << e << " " << mode << "\n";
    };
    tools.ask_element_lines = [&calls, element_answer](Records&, display::Services&, const identify::XrayWindow& window,
                                                       float) {
        calls << "ask " << window.lo << " " << window.hi << "\n";
        return element_answer > 0;
    };
    tools.label_lines_and_identify = [&calls](const Records&, display::Services&, const display::DrawingSurface&,
                                              const display::PlotView& view, bool xray) {
        calls << "labels " << view.lower << " " << view.upper << " " << view.low << " " << view.high << " "
              << view.scale << " " << view.frame.x0 << " " << view.frame.x1 << " " << view.frame.y0 << " "
              << view.frame.y1 << " " << xray << "\n";
    };
    return tools;
}

struct Case {
    const char* name;
    std::string click;
    bool table_loaded;
    float fwhm;
    float kev_per_channel;
    // Matters only once the question is put. Two cases set it to 1 and still expect request 0 with
    // no ask line, which shows that the question was not reached rather than answered with no.
    std::int16_t answer;
    std::string expected;
};

// 512 channels of 100 counts (axis 0..200) in the single plot, frame 68..579 x 57..423.
std::string run_case(const Case& c) {
    const headless_test::ChildRun run = headless_test::run_headless(c.click, [&c](std::ostream& out) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        for (int ch = 1; ch <= 512; ++ch) records.spectra.counts.at(1, ch) = 100;
        // Only the linear term is set, so the energy is the channel times this value: channel 233
        // gives 46.60 keV at 0.2 and 69.90 at 0.3, while channel 512 gives 102.4 or 153.6, one on
        // each side of 124.
        records.spectra.calibration.b[1] = c.kev_per_channel;
        records.spectra.calibration.nch[1] = 512;
        records.display.list.count = 1;
        records.display.list.spectrum[1] = 1;
        records.display.windows.low[1] = 1;
        records.display.windows.high[1] = 512;
        records.display.views.scale_mode[1] = scale_linear;
        state.loaded_count = 1;
        state.current_slot = 1;
        state.current_spectrum = 1;
        state.selected_spectrum = 1;
        state.slot_curve_colours[1] = 11;
        display::ScreenServices services(records);
        app::redraw_plots_with_peak_search(LoopEntry::replot_all, records, services);
        // The table flag and the width are set after the redraw and its peak search, so the
        // command sees the case's own values whatever the redraw did to them.
        records.labels.xrf_data_bank_loaded = c.table_loaded;
        records.fit.reference_fwhm = c.fwhm;
        std::ostringstream calls;
        ToolCalls tools = xray_stand_ins(calls, c.answer);
        state.help_click_button = 1;
        handle_help(records, services, tools);
        // Written after the recorded calls, so a missing list, ask or labels line in the text
        // means that the tool was not called at all.
        out << calls.str() << "request " << state.xray_label_request << "\n";
    });
    // A failed run puts its status in front of the text, so the comparison fails even if all the
    // expected lines came out before the end.
    std::string text = run.status == 0 ? "" : "status " + std::to_string(run.status) + "\n";
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
}

TEST(HelpXrayLines, PlotAndMessageLineClicks) {
    // Column 300 is channel 233; the window's high channel is 512.
    const std::string labels = "labels 0 200 1 512 1 68 579 57 423 1\n";
    // The point 300 200 lies inside the frame; 200 461 lies below its bottom row 423, on the
    // message line. At 0.3 keV per channel the element question is held back by the window's top
    // energy, 153.6 keV, while the plot click goes by the clicked energy, 69.9 keV, and still
    // lists.
    const Case cases[] = {
        {"plot click", "click 300 200\n", true, 0.5f, 0.2f, 0, "list 1 512 0.00 0.20 0.00 46.60 1\n" + labels + "request 1\n"},
        {"element chosen", "click 200 461\n", true, 0.5f, 0.2f, 1, "ask 1 512\n" + labels + "request 1\n"},
        {"no element", "click 200 461\n", true, 0.5f, 0.2f, 0, "ask 1 512\nrequest 0\n"},
        {"wide peaks", "click 300 200\n", true, 3.0f, 0.2f, 0, "request 0\n"},
        {"window above 124 keV", "click 200 461\n", true, 0.5f, 0.3f, 1, "request 0\n"},
        {"clicked energy below it", "click 300 200\n", true, 0.5f, 0.3f, 0,
         "list 1 512 0.00 0.30 0.00 69.90 1\n" + labels + "request 1\n"},
        {"no table, plot", "click 300 200\n", false, 0.5f, 0.2f, 0, "request 0\n"},
        {"no table, message line", "click 200 461\n", false, 0.5f, 0.2f, 1, "request 0\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(run_case(c), c.expected) << c.name;
}

}  // namespace
