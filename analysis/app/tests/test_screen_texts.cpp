// Numbers and texts as the user reads them on korlan's screen: the energy
// labels at the edges of a plot, the cursor read-out and other message-line
// texts, read off the snapshot by comparison with a reference rendering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "analysis/display/tests/screen_text.hpp"
#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using platform::png_test::IndexedImage;
using screen_text::shows_text;

// The single plot's frame and the message line's text position.
constexpr int kX0 = 68, kX1 = 579, kY1 = 423;
constexpr int kMessageX = 43 + 56, kMessageY = 456;

std::string plain_spectrum(int channels, const char* calibration) {
    std::ostringstream text;
    text << channels << "   2.0\r\n" << calibration << "\r\n";
    for (int ch = 1; ch <= channels; ++ch) text << ' ' << 100 << (ch % 10 == 0 || ch == channels ? "\r\n" : "");
    return text.str();
}

// FUL: the EXP value cell steps from DEF to FUL, then EXP applies it.
const std::string kWholeSpectrum = "key F2\nclick 258 29\nclick 258 10\n";

class ScreenTexts : public ::testing::Test {
protected:
    IndexedImage run(const std::string& spectrum, const std::string& steps) {
        folder_.write("S.DAT", spectrum);
        folder_.write("params.dat", "S.DAT\r\n");
        korlan_test::RunOptions options;
        options.data_folder = headless_test::build_data_folder();
        options.script = kWholeSpectrum + steps + "snapshot shown.png\n";
        const korlan_test::RunResult result = korlan_test::run_korlan(folder_.path(), options);
        EXPECT_EQ(result.status, 3) << result.output;
        return platform::png_test::read_indexed_png((folder_.path() / "shown.png").string());
    }
    std::string messages() const { return folder_.read("messages.log"); }
    testing_support::TempFolder folder_;
};

// The label of energy e with d decimals, as F6.d writes it (halves rounded
// away from zero).
std::string f6(double e, int d) {
    const double scale = std::pow(10.0, d);
    char text[16];
    std::snprintf(text, sizeof text, "%6.*f", d, std::round(e * scale) / scale);
    std::string s = text;
    if (d == 0) s = s.substr(1) + ".";
    return s;
}

// Edge labels: two decimals below 100 keV with less than 0.2 keV a channel,
// one decimal below 100 keV otherwise, none (but the point) from 100 keV on;
// each centred under its edge by the number of its characters.
TEST_F(ScreenTexts, EnergyLabelsAtThePlotEdges) {
    const struct {
        const char* title;
        int channels;
        const char* calibration;
        double b;
        int decimals;
    } cases[] = {
        {"512 x 0.15 keV: 76.80", 512, "0 0.15 0", 0.15, 2},
        {"256 x 0.3 keV: 76.8", 256, "0 0.3 0", 0.3, 1},
        {"512 x 0.5 keV: 256.", 512, "0 0.5 0", 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const IndexedImage shown = run(plain_spectrum(c.channels, c.calibration), "");
        ASSERT_TRUE(shown.ok);
        const double e_lo = c.b * 1, e_hi = c.b * c.channels;
        const int lo_digits = static_cast<int>(std::log10(e_lo) + c.decimals + 2);
        const int hi_digits = static_cast<int>(std::log10(e_hi) + 2);
        EXPECT_TRUE(shows_text(shown, kX0 + 4 * lo_digits - 48, kY1 + 2, f6(e_lo, c.decimals))) << "left edge";
        EXPECT_TRUE(shows_text(shown, kX1 + 4 * hi_digits - 48, kY1 + 2, f6(e_hi, c.decimals))) << "right edge";
    }
}

// A click in the plot: the channel under the pointer and its counts on the
// message line, 38 characters after the prompt mark.
TEST_F(ScreenTexts, CursorReadOutOnTheMessageLine) {
    // x 300 over channels 1..512 of a 511-pixel frame: channel 233.
    const IndexedImage shown = run(plain_spectrum(512, "0 0.5 0"), "click 300 200\n");
    ASSERT_TRUE(shown.ok);
    EXPECT_TRUE(shows_text(shown, kMessageX - 16, kMessageY, "> "));
    EXPECT_TRUE(shows_text(shown, kMessageX, kMessageY, "CHANNEL NO: 233    , COUNTS: 100      "));
    EXPECT_NE(messages().find("CHANNEL NO: 233    , COUNTS: 100"), std::string::npos) << messages();
}

// RET's message, on the screen as in the log.
TEST_F(ScreenTexts, ReturnSaysTheLimitsAreSaved) {
    const IndexedImage shown = run(plain_spectrum(512, "0 0.5 0"), "click 290 29\n");
    ASSERT_TRUE(shown.ok);
    EXPECT_TRUE(shows_text(shown, kMessageX, kMessageY, "CURRENT EXPANSION LIMITS SAVED"));
}

}  // namespace
