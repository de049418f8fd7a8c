// TXT and PF on M call the annotation tool again while it hands back a
// positive count, TXT with the slot negated; the count kept afterwards is the
// number of records. The tool is a stand-in that logs each call.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/app/analysis_commands.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace app;

namespace {

// tool_answers: the count each call of the tool hands back.
std::string run_command(bool text, std::vector<std::int16_t> tool_answers) {
    const headless_test::ChildRun run = headless_test::run_headless("", [&](std::ostream& out) {
        std::size_t call = 0;
        std::ostringstream calls;
        ToolCalls tools;
        tools.annotate_plot = [&](Records&, display::Services&, std::int16_t& count, std::int32_t& slot) {
            calls << "(" << count << "," << slot << ")";
            if (slot < 0) slot = -slot;
            count = call < tool_answers.size() ? tool_answers[call++] : 0;
        };
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        records.display.list.count = 1;
        records.display.list.spectrum[1] = 1;
        state.current_slot = 1;
        state.current_spectrum = 1;
        state.text_annotation_count = 3;
        state.peak_label_count = 4;
        records.display.spinners.value[spinner_pf] = 6;
        display::ScreenServices services(records);
        const LoopEntry next =
            text ? handle_text(records, services, tools) : handle_peak_find(records, services, tools);
        out << calls.str() << " texts " << state.text_annotation_count << " labels " << state.peak_label_count
            << " slot " << state.current_slot << (next == LoopEntry::read_next_command ? " read" : " other") << "\n";
    });
    return run.lines.empty() ? "status " + std::to_string(run.status) : run.lines[0];
}

TEST(AnnotationCommands, TheToolIsCalledWhileItHandsBackAPositiveCount) {
    // Two texts placed, then a click on the bar: the tool hands back -5.
    EXPECT_EQ(run_command(true, {4, 5, -5}), "(3,-1)(4,-1)(5,-1) texts 5 labels 4 slot 1 read");
    EXPECT_EQ(run_command(true, {0}), "(3,-1) texts 0 labels 4 slot 1 read") << "Esc at once";
    EXPECT_EQ(run_command(false, {5, -6}), "(4,1)(5,1) texts 3 labels 6 slot 1 read");
}

}  // namespace
