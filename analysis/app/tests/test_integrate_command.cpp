// IP with one spectrum in one slot: the right button integrates for all
// spectra, which redraws the plot afterwards; the left one leaves it.
#include <gtest/gtest.h>

#include <string>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"

using namespace state;
using namespace app;

namespace {

TEST(IntegrateCommand, RightButtonAppliesToAllAlsoWithOneSpectrum) {
    struct Case {
        std::int16_t button;
        const char* expected;  // apply to all, where the loop goes on
    };
    for (const Case c : {Case{2, "1 replot_all"}, Case{1, "0 loop_top"}}) {
        const headless_test::ChildRun run = headless_test::run_headless("", [&](std::ostream& out) {
            Records records;
            headless_test::start_display(records.display);
            CommandLoopState& state = records.loop;
            state.loaded_count = 1;
            records.display.list.count = 1;
            records.display.list.spectrum[1] = 1;
            state.current_slot = 1;
            state.current_spectrum = 1;
            state.mouse_button = c.button;
            display::ScreenServices services(records);
            const LoopEntry next = handle_integrate(records, services);
            out << state.apply_to_all << " "
                << (next == LoopEntry::replot_all ? "replot_all" : next == LoopEntry::loop_top ? "loop_top" : "other")
                << "\n";
        });
        ASSERT_EQ(run.lines.size(), 1u) << c.button;
        EXPECT_EQ(run.lines[0], c.expected) << "button " << c.button;
    }
}

}  // namespace
