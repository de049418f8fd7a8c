// The prompt-line number entry driven by scripted keys and clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/number_entry.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/tools/peaks/fwhm_peak_fit.hpp"

using namespace state;
using namespace display;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

// Records with the screen layout and value cells as the program sets them.
std::unique_ptr<state::Records> started_records() {
    auto records = std::make_unique<state::Records>();
    headless_test::start_display(records->display);
    return records;
}

struct Entry {
    float first = 0.0f, second = 0.0f;
    bool mode = false, fewer = false;
    std::int32_t position = 0;
    std::unique_ptr<state::Records> records = started_records();  // the plots clicked
    state::FitSettings& fit = records->fit;  // what the entry reads and sets
};

// One prompt, its answer kept as the entry's fields: position -1 after Esc,
// minus the slot after a failed peak fit, else the cursor column.
void read_entry(Entry& e, const PeakClickHandler& on_peak_click = {}) {
    const PromptNumbers typed = read_prompt_numbers(headless_test::screen_fonts(), e.records->display,
                                                    {e.position, e.mode, e.first, on_peak_click}, e.fit);
    e.first = typed.first;
    e.second = typed.second;
    e.mode = typed.energies;
    e.fewer = typed.fewer;
    switch (typed.end) {
        case PromptNumbers::End::escaped: e.position = -1; break;
        case PromptNumbers::End::peak_fit_failed: e.position = -typed.slot; break;
        case PromptNumbers::End::entered: e.position = typed.cursor; break;
    }
}

std::string describe(const Entry& e) {
    char text[160];
    std::snprintf(text, sizeof text, "%g %g mode=%d fewer=%d position=%d fwhm=%g fixed=%d common=%d",
                  static_cast<double>(e.first), static_cast<double>(e.second), e.mode, e.fewer, e.position,
                  static_cast<double>(e.fit.reference_fwhm), e.fit.fwhm_flags.fixed, e.fit.fwhm_flags.common);
    return text;
}

// One entry from the script; in FWHM mode the caller passes 1.5 keV in first.
std::string enter(const std::string& script, bool fwhm_mode, bool fixed_before = false, float reference_before = 1.5f) {
    const ChildRun run = run_headless(script, [&](std::ostream& out) {
        Entry e;
        e.first = fwhm_mode ? 1.5f : 0.0f;
        e.fit.reference_fwhm = reference_before;
        e.fit.fwhm_flags.fixed = fixed_before;
        e.mode = fwhm_mode;
        read_entry(e);
        out << describe(e) << "\n";
    });
    EXPECT_EQ(run.status, 0) << script;
    return run.lines.empty() ? "" : run.lines[0];
}

TEST(NumberEntryPrompt, TypedNumbers) {
    struct Row {
        const char* script;
        const char* result;
    };
    const Row rows[] = {
        {"type 100 200\nkey Enter\n", "100 200 mode=0 fewer=0 position=8 fwhm=1.5 fixed=0 common=0"},
        {"type 100,200\nkey Enter\n", "100 200 mode=0 fewer=0 position=8 fwhm=1.5 fixed=0 common=0"},
        {"type 1.5 2.5E1\nkey Enter\n", "1.5 25 mode=1 fewer=0 position=10 fwhm=1.5 fixed=0 common=0"},
        {"type 5\nkey Enter\n", "0 0 mode=0 fewer=1 position=2 fwhm=1.5 fixed=0 common=0"},
        {"type 12..5 30\nkey Enter\n", "12 0 mode=1 fewer=1 position=9 fwhm=1.5 fixed=0 common=0"},
        {"type 1e3\nkey Enter\n", "1 3 mode=0 fewer=0 position=4 fwhm=1.5 fixed=0 common=0"},
        {"type 17x\nkey Backspace\nkey Left\nkey Del\ntype 42\nkey Enter\n",
         "42 0 mode=0 fewer=1 position=3 fwhm=1.5 fixed=0 common=0"},
        {"type 10\nkey Esc\n", "0 -9.9e+08 mode=0 fewer=1 position=-1 fwhm=1.5 fixed=0 common=0"},
        {"type 10\nclick 300 300\n", "0 -9.9e+08 mode=0 fewer=1 position=3 fwhm=1.5 fixed=0 common=0"},
    };
    for (const Row& row : rows) EXPECT_EQ(enter(row.script, false), row.result) << row.script;
}

TEST(NumberEntryPrompt, TheFullLineEndsTheEntryWithoutEnter) {
    // 39 characters: the entry parses at once and, unlike Enter, keeps FIXED.
    const std::string typed = std::string(37, '1') + " 2";
    const std::string result = enter("type " + typed + "\n", false, true);
    EXPECT_NE(result.find(" 2 mode=0 fewer=0 position=40"), std::string::npos) << result;
    EXPECT_NE(result.find("fixed=1"), std::string::npos) << result;
}

TEST(NumberEntryPrompt, FwhmAcceptanceRange) {
    struct Row {
        const char* typed;
        const char* fwhm;
    };
    for (const Row& row : {Row{"2", "fwhm=2 "}, Row{"0.04", "fwhm=1.5 "}, Row{"0.05", "fwhm=0.05 "}, Row{"499", "fwhm=499 "},
                           Row{"500", "fwhm=1.5 "}}) {
        const std::string result = enter(std::string("type ") + row.typed + "\nkey Enter\n", true);
        EXPECT_NE(result.find(row.fwhm), std::string::npos) << row.typed << ": " << result;
    }
}

TEST(NumberEntryPrompt, FwhmButtons) {
    // ENTER with nothing typed accepts the FWHM as it stands.
    EXPECT_EQ(enter("click 560 460\n", true), "0 -9.9e+08 mode=1 fewer=1 position=1 fwhm=1.5 fixed=0 common=0");
    // FIX IT after typing a value takes it and sets FIXED.
    EXPECT_EQ(enter("type 2.5\nclick 500 460\n", true), "2.5 0 mode=1 fewer=1 position=4 fwhm=2.5 fixed=1 common=0");
    EXPECT_EQ(enter("click 440 460\n", true), "0 -9.9e+08 mode=0 fewer=1 position=1 fwhm=1.5 fixed=0 common=1");
    // A click on none of them cancels.
    EXPECT_EQ(enter("click 300 300\n", true), "0 -9.9e+08 mode=0 fewer=1 position=1 fwhm=1.5 fixed=0 common=0");
    EXPECT_EQ(enter("type 3\nkey Esc\n", true), "0 -9.9e+08 mode=0 fewer=1 position=-1 fwhm=1.5 fixed=0 common=0");
}

TEST(NumberEntryPrompt, ACancelPutsBackTheFwhmTheCallerPassed) {
    // The caller passes 1.5 keV while the shared reference holds 3 keV.
    struct Row {
        const char* script;
        const char* fwhm;
    };
    for (const Row& row : {Row{"key Esc\n", "fwhm=1.5 "}, Row{"type 7\nclick 300 300\n", "fwhm=1.5 "},
                           Row{"click 560 460\n", "fwhm=3 "}}) {  // ENTER with nothing typed keeps the reference
        const std::string result = enter(row.script, true, false, 3.0f);
        EXPECT_NE(result.find(row.fwhm), std::string::npos) << row.script << ": " << result;
    }
}

TEST(NumberEntryPrompt, FailedPeakFitGivesMinusTheSlot) {
    // A click on the plot of slot 2 starts the peak fit; its first limit is
    // clicked on the message line, which ends it without a fit.
    const ChildRun run = run_headless("click 300 300\nclick 300 460\n", [](std::ostream& out) {
        Entry e;
        DisplayRecords& display = e.records->display;
        display.list.count = 2;
        display.list.spectrum[1] = 1;
        display.list.spectrum[2] = 2;
        SlotFrames& f = display.frames;
        f.x0[1] = 100, f.x1[1] = 500, f.y0[1] = 60, f.y1[1] = 240;
        f.x0[2] = 100, f.x1[2] = 500, f.y0[2] = 260, f.y1[2] = 420;
        display.windows.low[2] = 1, display.windows.high[2] = 1024;
        e.first = 1.5f;
        e.fit.reference_fwhm = 3.0f;
        e.mode = true;
        display::ScreenServices services(*e.records);
        read_entry(e, [&e, &services](const PlotPeakClick& click) {
            peaks::fit_clicked_peak(*e.records, services, click);
        });
        out << describe(e) << " selector=" << display.spinners.value[spinner_spectrum] << "\n";
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], "0 -9.9e+08 mode=0 fewer=1 position=-2 fwhm=1.5 fixed=0 common=0 selector=2");
}

TEST(NumberEntryPrompt, TypedCharactersAreEchoedAfterThePrompt) {
    const ChildRun run = run_headless("type 88\nkey Enter\n", [](std::ostream&) {
        Entry e;
        e.position = 0;
        read_entry(e);
    });
    ASSERT_EQ(run.status, 0);
    // From column 2 of the message text (x 43 + 56 + 8), and nothing after them.
    EXPECT_TRUE(screen_text::shows_text(run.screen, 107, 456, "88" + std::string(58, ' ')));
}

}  // namespace
