// COP hands the selected spectrum's name to the print menu; a PostScript file
// opened there makes every slot be drawn again into it. The menu is wrapped
// at link time.
#include <gtest/gtest.h>

#include <string>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace app;

namespace {
bool open_postscript = false;
std::string name_given;
}  // namespace

extern "C" bool __wrap__ZN6output14run_print_menuERN3rec9FixedTextILm12EEEb(rec::FixedText<12>& name,
                                                                           bool postscript_only) {
    name_given = name.trimmed() + (postscript_only ? " postscript only" : "");
    if (open_postscript) name.assign("CO60.P01");
    return open_postscript;
}

namespace {

std::string run_copy(bool postscript) {
    const headless_test::ChildRun run = headless_test::run_headless("", [&](std::ostream& out) {
        open_postscript = postscript;
        Records records;
        CommandLoopState& state = records.loop;
        records.spectra.names.name[2].assign("CO60.DAT");
        display_list.count = 2;
        display_list.spectrum[1] = 3;
        display_list.spectrum[2] = 2;
        state.selected_spectrum = 2;
        state.current_spectrum = 2;
        state.redraw_scope = 1;
        const LoopEntry next = handle_copy(records);
        out << name_given << " | " << state.output_file_name.trimmed() << " active " << postscript_active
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
