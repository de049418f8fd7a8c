// COP hands the selected spectrum's name to the print menu; a PostScript file
// opened there makes every slot be drawn again into it. The menu is a
// stand-in that says what it was given.
#include <gtest/gtest.h>

#include <string>

#include "analysis/display/screen_services.hpp"
#include "analysis/app/analysis_commands.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace app;

namespace {

// postscript: the menu opens a PostScript file.
std::string run_copy(bool postscript) {
    const headless_test::ChildRun run = headless_test::run_headless("", [&](std::ostream& out) {
        std::string name_given;
        ToolCalls tools;
        tools.run_print_menu = [&](Records&, display::Services&, rec::FixedText<12>& name, bool postscript_only) {
            name_given = name.trimmed() + (postscript_only ? " postscript only" : "");
            if (postscript) name.assign("CO60.P01");
            return postscript;
        };
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        records.spectra.names.name[2].assign("CO60.DAT");
        records.display.list.count = 2;
        records.display.list.spectrum[1] = 3;
        records.display.list.spectrum[2] = 2;
        state.selected_spectrum = 2;
        state.current_spectrum = 2;
        state.redraw_scope = 1;
        display::ScreenServices services(records);
        const LoopEntry next = handle_copy(records, services, tools);
        out << name_given << " | " << state.output_file_name.trimmed() << " active " << records.page.mirrored
            << " scope " << state.redraw_scope << " current " << state.current_spectrum << " "
            << (next == LoopEntry::replot_in_scope ? "replot" : next == LoopEntry::loop_top ? "loop_top" : "other")
            << "\n";
    });
    return run.lines.empty() ? "status " + std::to_string(run.status) : run.lines[0];
}

TEST(CopyCommand, PostScriptRedrawsEverySlotAndADumpDoesNot) {
    EXPECT_EQ(run_copy(true), "CO60.DAT | CO60.P01 active 1 scope 0 current 3 replot");
    EXPECT_EQ(run_copy(false), "CO60.DAT | CO60.DAT active 0 scope 1 current 2 loop_top");
}

}  // namespace
