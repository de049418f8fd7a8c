// QUI asks once on the message line and leaves only on YES; the services are
// a stand-in that keeps the message and gives the answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/display/tests/fake_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace app;

namespace {

// Runs handle_quit in a headless child once for each kind of answer and judges it only by what the
// child prints. The lambda writes the outcome as a word, then the number of questions the fake
// services counted, then the messages they kept. The parent compares those lines in the same
// order, so the two sides must change together.
struct Case {
    const char* name;
    display::YesAnswer answer;
    const char* outcome;
};

TEST(QuitCommand, AsksOnceAndLeavesOnlyOnYes) {
    const Case cases[] = {
        {"yes", display::YesAnswer::yes, "exit"},
        {"on the bar", display::YesAnswer::bar, "loop_top"},
        {"elsewhere", display::YesAnswer::elsewhere, "loop_top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const headless_test::ChildRun run = headless_test::run_headless("", [&](std::ostream& out) {
            fake_services::FakeServices services;
            // Queued before the call, because handle_quit takes its answer from the services.
            services.yes_answers.push_back(c.answer);
            const auto records = std::make_unique<Records>();
            const LoopEntry next = handle_quit(*records, services, ToolCalls{});
            out << (next == LoopEntry::exit_program ? "exit"
                    : next == LoopEntry::loop_top   ? "loop_top"
                                                    : "other")
                << "\n"
                << services.questions << "\n";
            for (const std::string& message : services.messages) out << message << "\n";
        });
        ASSERT_EQ(run.status, 0);
        // One line each for outcome, question count and message: a second message would make four.
        // The assertion also guards the indexing below.
        ASSERT_EQ(run.lines.size(), 3u);
        EXPECT_EQ(run.lines[0], c.outcome);
        EXPECT_EQ(run.lines[1], "1");
        EXPECT_EQ(run.lines[2], "ARE YOU SURE YOU WANT TO QUIT? (Y/N) ");
    }
}

}  // namespace
