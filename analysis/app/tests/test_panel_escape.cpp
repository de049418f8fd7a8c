// Escape in the spectrum panel ends the program once a slot has been chosen:
// the chosen slot is kept from one opening of the panel to the next, so a
// panel opened again by NEW or by F1 ends with one Escape as well.
#include <gtest/gtest.h>

#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

std::string flat_spectrum() {
    std::string text = "1024\r\n0 1 0\r\n";
    for (int ch = 1; ch <= 1024; ++ch) text += std::string("50") + (ch % 10 == 0 || ch == 1024 ? "\r\n" : " ");
    return text;
}

TEST(PanelEscape, OneEscapeEndsTheProgramWhenThePanelOpensAgain) {
    const std::string load = "click 120 15\ntype A.DAT\nkey Enter\n";
    const struct {
        const char* what;
        std::string steps;
        int status;
    } cases[] = {
        {"after NEW", load + "key F2\nclick 90 10\nkey Esc\n", 0},
        {"after F1 again", load + "key F1\nkey Esc\n", 0},
        {"after F1 from the start menu", load + "key F2\nclick 90 10\nkey F1\nkey Esc\n", 0},
        // Before any choice of slot the panel's Escape goes back to the menu.
        {"the first panel", load + "key Esc\n", 3},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        folder.write("A.DAT", flat_spectrum());
        korlan_test::RunOptions options;
        options.script = c.steps;
        const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
    }
}

}  // namespace
