// HEL in a headless child: the help topic of every command cell, and the
// overlay read-out on three overlaid flat spectra.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/slot_peak_search.hpp"
#include "analysis/state/records.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/tests/png_reader.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;
using namespace app;

namespace {

using headless_test::ChildRun;

// The help window is a stand-in that keeps the topic each click asks for.
struct HelpWindowStandIn {
    std::int16_t topic_shown = 0;
    ToolCalls tools;
    HelpWindowStandIn() {
        tools.show_help_window = [this](const Records&, display::Services&, std::int16_t topic) { topic_shown = topic; };
    }
};

TEST(HelpCommand, EveryCellShowsItsTopic) {
    // The cells in the order of the help topics: row 1 (y 10), then row 2
    // (y 29), then the colour cell and its "!" part.
    const std::vector<std::pair<int, int>> cells = {
        {58, 10},  {90, 10},  {126, 10}, {170, 10}, {214, 10}, {258, 10}, {290, 10}, {322, 10}, {350, 10},
        {382, 10}, {418, 10}, {450, 10}, {490, 10}, {530, 10}, {574, 10}, {58, 29},  {90, 29},  {290, 29},
        {322, 29}, {418, 29}, {490, 29}, {530, 29}, {574, 29}, {385, 29}, {374, 29},
    };
    std::string script;
    for (const auto& [x, y] : cells) script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    const ChildRun run = headless_test::run_headless(script, [&](std::ostream& out) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        HelpWindowStandIn help;
        display::ScreenServices services(records);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            help.topic_shown = 0;
            state.help_shown = false;
            handle_help(records, services, help.tools);
            out << help.topic_shown << " " << state.help_shown << "\n";
        }
    });
    ASSERT_EQ(run.status, 0) << "the script ran out";
    ASSERT_EQ(run.lines.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(run.lines[i], std::to_string(i + 1) + " 1") << "cell at x " << cells[i].first << " y " << cells[i].second;
    }
}

// Three flat spectra of 512 channels overlaid in one plot, the base (900
// counts) setting the axis 0..1000; 500 counts lie on row 423 - 183, 900 on 94.
void show_three_overlaid(Records& records) {
    CommandLoopState& state = records.loop;
    const int levels[] = {900, 500, 100};
    for (int s = 1; s <= 3; ++s) {
        for (int ch = 1; ch <= 512; ++ch) records.spectra.counts.at(s, ch) = levels[s - 1];
        records.spectra.calibration.b[s] = 1.0f;
        records.spectra.calibration.nch[s] = 512;
        records.spectra.names.name[s].assign("FLAT" + std::to_string(s) + ".DAT");
        state.overlay_members[s] = 1;
    }
    records.display.list.count = 1;
    records.display.list.spectrum[1] = 1;
    records.display.windows.low[1] = 1;
    records.display.windows.high[1] = 512;
    records.display.views.scale_mode[1] = scale_linear;
    state.loaded_count = 3;
    state.current_slot = 1;
    state.current_spectrum = 1;
    state.overlay_mode = true;
    state.overlay_count = 3;
    state.overlay_base_colour = 11;
    state.slot_curve_colours[1] = 11;
    records.display.plot_mode = 1;
    display::ScreenServices services(records);
    app::redraw_plots_with_peak_search(LoopEntry::replot_all, records, services);
}

TEST(HelpCommand, OverlayReadOutHighlightsTheNearestCurveAndNamesIt) {
    testing_support::TempFolder folder;
    const ChildRun run = headless_test::run_headless(
        "snapshot before.png\nclick 300 242\nsnapshot chosen.png\nclick 300 96\n", [](std::ostream& out) {
            Records records;
            headless_test::start_display(records.display);
            CommandLoopState& state = records.loop;
            show_three_overlaid(records);
            HelpWindowStandIn help;
            display::ScreenServices services(records);
            handle_help(records, services, help.tools);
            out << state.selected_spectrum << " " << state.click_channel << "\n";
            handle_help(records, services, help.tools);
            out << state.selected_spectrum << " " << state.click_channel << "\n";
        });
    ASSERT_EQ(run.status, 0) << "the script ran out";
    ASSERT_EQ(run.lines.size(), 2u);
    // Column 300 of the frame 68..579 over channels 1..512 is channel 233.
    EXPECT_EQ(run.lines[0], "2 233");
    EXPECT_EQ(run.lines[1], "1 233");
    EXPECT_NE(run.messages.find("SPECTRUM NO 2 : FLAT2.DAT,        500 COUNTS,    233 CHAN"), std::string::npos)
        << run.messages;
    EXPECT_NE(run.messages.find("SPECTRUM NO 1 : FLAT1.DAT,        900 COUNTS,    233 CHAN"), std::string::npos)
        << run.messages;

    using platform::png_test::read_indexed_png;
    const auto before = read_indexed_png((folder.path() / "before.png").string());
    const auto chosen = read_indexed_png((folder.path() / "chosen.png").string());
    ASSERT_TRUE(before.ok && chosen.ok);
    for (const int x : {100, 200, 400, 550}) {
        // The second spectrum in its overlay colour (12), then highlighted in
        // 13, then given its colour back when the base curve is chosen.
        EXPECT_EQ(before.index_at(x, 240), 12) << x;
        EXPECT_EQ(chosen.index_at(x, 240), 13) << x;
        EXPECT_EQ(run.pixel(x, 240), 12) << x;
        EXPECT_EQ(chosen.index_at(x, 94), 11) << x << ": the base curve stays";
        EXPECT_EQ(chosen.index_at(x, 386), 10) << x << ": the third spectrum keeps 10 (3 + 10 would be the highlight)";
    }
}

}  // namespace
