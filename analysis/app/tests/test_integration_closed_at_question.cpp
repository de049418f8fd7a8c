// IP's record question with the pointer resting on one of the boxes of the
// bar (the X-ray lists or the print menu) when the window closes: the
// question gets no answer, and the command must end instead of reading the
// resting pointer as a click for ever.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

// 1024 channels of 0.1 keV on a flat 40 with a peak at channel 300 (30 keV,
// inside the X-ray range).
std::string peak_spectrum() {
    std::ostringstream text;
    text << "1024\r\n0 0.1 0\r\n";
    for (int ch = 1; ch <= 1024; ++ch) {
        const int d = ch - 300;
        const int counts = 40 + (d * d <= 16 ? 2000 - 100 * d * d : 0);
        text << counts << (ch % 10 == 0 ? "\r\n" : " ");
    }
    text << "\r\n";
    return text.str();
}

// The first column of the one-plot frame (68..579 showing 1..1024) at channel ch.
int column_of(int ch) {
    for (int x = 68; x <= 579; ++x)
        if (static_cast<int>((x - 68) / 511.0 * 1023 + 1 + 0.5) >= ch) return x;
    return 579;
}

TEST(IntegrationClosedAtTheQuestion, ThePointerRestingOnABoxEndsTheCommand) {
    for (const int box_x : {530, 575}) {
        const testing_support::TempFolder folder;
        folder.write("A.DAT", peak_spectrum());
        // IP, the first limit, YES to cancelling the background, the second
        // limit; then the pointer moves onto the box and the window closes.
        const std::string script = "click 120 15\ntype A.DAT\nkey Enter\nkey Esc\nkey F2\nclick 420 29\nclick " +
                                   std::to_string(column_of(280)) + " 250\nclick 573 461\nclick " +
                                   std::to_string(column_of(320)) + " 250\nmove " + std::to_string(box_x) +
                                   " 10\nclose\n";
        korlan_test::RunOptions options;
        options.script = script;
        const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, 0) << "box at x " << box_x << ": the closed window ends the run\n" << run.output;
        const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
        std::size_t questions = 0;
        for (std::size_t at = messages.find("RECORD IT IN FILE"); at != std::string::npos;
             at = messages.find("RECORD IT IN FILE", at + 1))
            ++questions;
        EXPECT_EQ(questions, 1u) << "box at x " << box_x;
    }
}

}  // namespace
