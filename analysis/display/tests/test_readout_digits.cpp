// The energy read-out under a plot click, read off the screen digit by digit
// where its format changes: two decimals below 100 keV, one from 100 keV on,
// each placed so that its visible digits are centred on the cursor line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

namespace {

constexpr int kYellow = 14;
constexpr int kCursorX = 300, kFrameBottom = 400;

TEST(ReadoutDigits, DecimalsChangeAtOneHundredKeV) {
    const struct {
        float energy;
        const char* text;
        int left;  // of the label, from the cursor column: 4 n - 48 for n = INT(log10 E + d + 3)
    } rows[] = {
        {50.0f, " 50.00", -28},
        {99.99f, " 99.99", -28},
        {100.0f, " 100.0", -28},
        {1000.0f, "1000.0", -24},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const headless_test::ChildRun run =
            headless_test::run_headless("click " + std::to_string(kCursorX) + " 200\n", [&](std::ostream&) {
                const auto records = headless_test::records_with_screen_fonts();
                state::DisplayRecords& display = records->display;
                headless_test::start_display(display);
                display.list.count = 1;
                display.list.spectrum[1] = 1;
                display.frames.x0[1] = 100, display.frames.x1[1] = 500;
                display.frames.y0[1] = 60, display.frames.y1[1] = kFrameBottom;
                display.windows.low[1] = 1, display.windows.high[1] = 1024;
                records->spectra.calibration.nch[1] = 1024;
                // Every channel at the same energy.
                records->spectra.calibration.a[1] = row.energy;
                records->spectra.calibration.b[1] = 0.0f;
                display::ClickContext context{1, 0, 1};
                display::read_click(*records, display::ClickRequest::normal, context);
            });
        ASSERT_EQ(run.status, 0);
        EXPECT_TRUE(screen_text::shows_text(run.screen, kCursorX + row.left, kFrameBottom + 6, row.text, kYellow,
                                            screen_text::Font::cell));
    }
}

}  // namespace
