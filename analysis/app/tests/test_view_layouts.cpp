// Side-by-side, overlay and single display of three spectra loaded through
// the spectrum panel: korlan run headless with a script, the frames and curves
// probed where the geometry and the counts scale put them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "analysis/app/display_pass.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "devlib/screen/screen_size.hpp"
#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;
using namespace app;

namespace {

using korlan_test::RunOptions;
using korlan_test::RunResult;
using platform::png_test::IndexedImage;

constexpr int kBlack = 0, kLightGreen = 10, kCyan = 11, kLightRed = 12, kWhite = 15;

// 1024 channels of 1 keV, every channel `level` counts.
std::string flat_spectrum(int level) {
    std::ostringstream text;
    text << "  1024   2.0\r\n   0.0000000   1.0000000   0.0000000\r\n";
    for (int ch = 1; ch <= 1024; ++ch) text << ' ' << level << (ch % 10 == 0 || ch == 1024 ? "\r\n" : "");
    return text.str();
}

// Levels chosen so that no row lies on a rounding edge; the data-driven
// upper limits are int(level x 1.05) rounded up to one significant digit.
constexpr int kLevelA = 320, kLimitA = 400;
constexpr int kLevelB = 120, kLimitB = 200;
constexpr int kLevelC = 200, kLimitC = 300;

// The row of a flat curve: the frame's bottom less the counts times pixels a count.
int curve_row(const SlotFrame& f, int level, int limit) {
    const float per_count = static_cast<float>(f.y1 - f.y0) / static_cast<float>(limit);
    return f.y1 - static_cast<int>(static_cast<float>(level) * per_count + 0.5f);
}

// Bar cells: commands in row 1 (y 10), values and commands in row 2 (y 29).
const std::string kSelectorUp = "click 125 29\n", kSelectorDown = "rclick 125 29\n";
const std::string kAdd = "click 58 29\n", kRemove = "click 58 10\n", kRemoveAll = "rclick 58 10\n";
const std::string kOverlay = "click 90 29\n", kOverlayAll = "rclick 90 29\n", kDisplaySingle = "click 125 10\n";
const std::string kExpValue = "click 258 29\n", kExp = "click 258 10\n";

const std::string kLoadThree =
    "click 120 15\n"  // ENTER FILENAME
    "type A.DAT\nkey Enter\ntype B.DAT\nkey Enter\ntype C.DAT\nkey Enter\n"
    "click 250 15\n";  // START ANALYSIS

class ThreeSpectra : public ::testing::Test {
protected:
    void SetUp() override {
        screen_size = {640, 480};
        folder_.write("A.DAT", flat_spectrum(kLevelA));
        folder_.write("B.DAT", flat_spectrum(kLevelB));
        folder_.write("C.DAT", flat_spectrum(kLevelC));
    }
    void run(const std::string& steps) {
        RunOptions options;
        options.data_folder = headless_test::build_data_folder();
        options.script = kLoadThree + steps;
        run_ = korlan_test::run_korlan(folder_.path(), options);
        ASSERT_EQ(run_.status, 3) << run_.output;  // the script ends while the loop waits
    }
    IndexedImage snapshot(const std::string& name) const {
        return platform::png_test::read_indexed_png((folder_.path() / name).string());
    }
    std::string messages() const { return folder_.read("messages.log"); }

    testing_support::TempFolder folder_;
    RunResult run_;
};

int count_colour(const IndexedImage& image, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += image.index_at(x, y) == colour;
    return n;
}

// Slot i of n: columns of w = 512 (one), 256 (three, four) or 164 (five, six)
// pixels 36 apart from x 46 (10 further left for five or six); odd slots in
// the lower row 254..423, even ones in the upper row 57..226; one slot alone
// in 68..579 x 57..423.
SlotFrame frame_of(int n, int i) {
    if (n == 1) return {68, 579, 57, 423};
    const int w = n <= 2 ? 512 : n <= 4 ? 256 : 164;
    const int x0 = n <= 2 ? 68 : (w + 36) * ((i - 1) / 2) + 46 - 10 * (n / 5);
    const bool lower = i % 2 == 1;
    return {x0, x0 + w - 1, lower ? 254 : 57, lower ? 423 : 226};
}

void expect_frame(const IndexedImage& image, const SlotFrame& f, const std::string& name) {
    const int mid_x = (f.x0 + f.x1) / 2, mid_y = (f.y0 + f.y1) / 2;
    for (const auto& [x, y] : {std::pair{f.x0, f.y0}, {f.x1, f.y0}, {f.x0, f.y1}, {f.x1, f.y1}, {mid_x, f.y0},
                               {mid_x, f.y1}, {f.x0, mid_y}, {f.x1, mid_y}}) {
        EXPECT_EQ(image.index_at(x, y), kWhite) << "frame edge at " << x << ", " << y;
    }
    // The name label ends 16 pixels inside the right edge, 6 rows below the top.
    EXPECT_TRUE(screen_text::shows_text(image, f.x1 - 8 * static_cast<int>(name.size()) - 16, f.y0 + 6, name))
        << "name label";
}

// A flat curve: its colour on its row across the frame, not on the rows beside it.
void expect_curve(const IndexedImage& image, const SlotFrame& f, int level, int limit, int colour) {
    const int row = curve_row(f, level, limit);
    for (int x : {f.x0 + (f.x1 - f.x0) / 3, f.x0 + 2 * (f.x1 - f.x0) / 3}) {
        EXPECT_EQ(image.index_at(x, row), colour) << "curve at " << x << ", " << row;
        EXPECT_NE(image.index_at(x, row - 1), colour) << x;
        EXPECT_NE(image.index_at(x, row + 1), colour) << x;
    }
}

// No curve of that colour; the rows of the counts multiplier (its exponent is green) left out.
void expect_no_colour_in(const IndexedImage& image, const SlotFrame& f, int colour) {
    EXPECT_EQ(count_colour(image, colour, f.x0 + 1, f.y0 + 25, f.x1 - 1, f.y1 - 1), 0) << "colour " << colour;
}

TEST_F(ThreeSpectra, AddedSlotsFollowTheGeometryAndRemoveClosesTheGap) {
    run("snapshot one.png\n" +
        kSelectorUp + kAdd + "snapshot two.png\n" +
        // A cursor line in slot 1; the third ADD redraws everything and wipes it.
        "click 150 300\n" + kSelectorUp + kSelectorUp + kAdd + "snapshot three.png\n" +
        // Again a cursor in slot 1; the fourth ADD draws its own slot only.
        "click 150 300\n" + kAdd + "snapshot four.png\n" +
        // The current slot (4, spectrum A as the selector shows) goes.
        kRemove + "snapshot removed.png\n");

    const IndexedImage one = snapshot("one.png");
    ASSERT_TRUE(one.ok);
    expect_frame(one, frame_of(1, 1), "A.DAT");
    expect_curve(one, frame_of(1, 1), kLevelA, kLimitA, kCyan);
    EXPECT_EQ(curve_row(frame_of(1, 1), kLevelA, kLimitA), 130);

    const IndexedImage two = snapshot("two.png");
    ASSERT_TRUE(two.ok);
    const SlotFrame lower_wide = frame_of(2, 1), upper_wide = frame_of(2, 2);
    expect_frame(two, lower_wide, "A.DAT");
    expect_frame(two, upper_wide, "B.DAT");
    expect_curve(two, lower_wide, kLevelA, kLimitA, kCyan);
    expect_curve(two, upper_wide, kLevelB, kLimitB, kCyan);
    EXPECT_EQ(two.index_at(68, 240), kBlack) << "the gap between the rows";

    const IndexedImage three = snapshot("three.png");
    ASSERT_TRUE(three.ok);
    const int level_of_slot[] = {0, kLevelA, kLevelB, kLevelC, kLevelA};
    const char* const name_of_slot[] = {"", "A.DAT", "B.DAT", "C.DAT", "A.DAT"};
    const int limit_of_slot[] = {0, kLimitA, kLimitB, kLimitC, kLimitA};
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        expect_frame(three, frame_of(3, slot), name_of_slot[slot]);
        expect_curve(three, frame_of(3, slot), level_of_slot[slot], limit_of_slot[slot], kCyan);
    }
    EXPECT_EQ(three.index_at(150, 300), kBlack) << "the cursor line went with the full redraw";
    EXPECT_EQ(three.index_at(320, 300), kBlack) << "between the columns";
    EXPECT_EQ(count_colour(three, kWhite, 338, 57, 593, 226), 0) << "no fourth slot yet";

    const IndexedImage four = snapshot("four.png");
    ASSERT_TRUE(four.ok);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        expect_frame(four, frame_of(4, slot), name_of_slot[slot]);
        expect_curve(four, frame_of(4, slot), level_of_slot[slot], limit_of_slot[slot], kCyan);
    }
    EXPECT_EQ(four.index_at(150, 300), kWhite) << "slot 1 was left as it was, cursor line and all";

    const IndexedImage removed = snapshot("removed.png");
    ASSERT_TRUE(removed.ok);
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        expect_frame(removed, frame_of(3, slot), name_of_slot[slot]);
        expect_curve(removed, frame_of(3, slot), level_of_slot[slot], limit_of_slot[slot], kCyan);
    }
    EXPECT_EQ(count_colour(removed, kWhite, 338, 57, 593, 226), 0) << "the fourth slot is gone";
    EXPECT_EQ(removed.index_at(150, 300), kBlack);
}

TEST_F(ThreeSpectra, OverlayRemoveAMemberThenDisplayOneAlone) {
    const SlotFrame single = frame_of(1, 1);
    run(kSelectorUp + kAdd + kSelectorUp + kAdd +  // side by side: A, B, C
        // From side by side, OVL for all collapses to slot 1 (A) and overlays B and C.
        kOverlayAll + "snapshot overlay.png\n" +
        // The selector from 1 to 3: RMV takes C off the overlay.
        kSelectorUp + kSelectorUp + kRemove + "snapshot without_c.png\n" +
        // DS of B: the whole of B, alone.
        kSelectorUp + kDisplaySingle + "snapshot single_b.png\n");

    const IndexedImage overlay = snapshot("overlay.png");
    ASSERT_TRUE(overlay.ok);
    expect_frame(overlay, single, "A.DAT");
    EXPECT_EQ(count_colour(overlay, kWhite, 100, 254, 301, 254), 0) << "the side-by-side frames are gone";
    // All curves on the base spectrum's axis; the overlaid ones in 12 and 13 (drawn as 10).
    expect_curve(overlay, single, kLevelA, kLimitA, kCyan);
    expect_curve(overlay, single, kLevelB, kLimitA, kLightRed);
    expect_curve(overlay, single, kLevelC, kLimitA, kLightGreen);

    const IndexedImage without_c = snapshot("without_c.png");
    ASSERT_TRUE(without_c.ok);
    expect_curve(without_c, single, kLevelA, kLimitA, kCyan);
    expect_curve(without_c, single, kLevelB, kLimitA, kLightRed);
    expect_no_colour_in(without_c, single, kLightGreen);

    const IndexedImage single_b = snapshot("single_b.png");
    ASSERT_TRUE(single_b.ok);
    expect_frame(single_b, single, "B.DAT");
    expect_curve(single_b, single, kLevelB, kLimitB, kCyan);
    EXPECT_EQ(count_colour(single_b, kCyan, 100, 58, 560, 422), 560 - 100 + 1) << "one curve only";
    expect_no_colour_in(single_b, single, kLightRed);
}

TEST_F(ThreeSpectra, RemoveForAllFromAnOverlayKeepsTheBaseAndItsWindow) {
    const SlotFrame single = frame_of(1, 1);
    run(kSelectorUp + kAdd +  // side by side: A, B
        kOverlayAll +         // for all: collapses to slot 1 (A) and overlays B and C
        kExpValue + kExpValue + kExp + "snapshot half.png\n" +  // EXP 1/2: channels 1..512
        kRemoveAll + "snapshot base.png\n" +
        "click 300 200\n");  // the channel read-out inside the kept window

    const IndexedImage half = snapshot("half.png");
    ASSERT_TRUE(half.ok);
    expect_curve(half, single, kLevelA, kLimitA, kCyan);
    expect_curve(half, single, kLevelB, kLimitA, kLightRed);
    expect_curve(half, single, kLevelC, kLimitA, kLightGreen);

    const IndexedImage base = snapshot("base.png");
    ASSERT_TRUE(base.ok);
    expect_frame(base, single, "A.DAT");
    expect_curve(base, single, kLevelA, kLimitA, kCyan);
    expect_no_colour_in(base, single, kLightRed);
    expect_no_colour_in(base, single, kLightGreen);
    // x 300 of 1..512 over 511 pixels is channel 233 (it would be 465 of 1..1024).
    EXPECT_NE(messages().find("CHANNEL NO: 233    , COUNTS: 320"), std::string::npos) << messages();
}

TEST_F(ThreeSpectra, OverlayOfOneMoreDrawsOnlyTheNewCurve) {
    const SlotFrame single = frame_of(1, 1);
    // A cursor line at x 300 over A; then B, then C, overlaid one at a time.
    run("click 300 200\n" + kSelectorUp + kOverlay + "snapshot with_b.png\n" + kSelectorUp + kSelectorUp +
        kOverlay + "snapshot with_c.png\n");
    for (const char* name : {"with_b.png", "with_c.png"}) {
        SCOPED_TRACE(name);
        const IndexedImage image = snapshot(name);
        ASSERT_TRUE(image.ok);
        EXPECT_EQ(image.index_at(300, 100), kWhite) << "the plot under the cursor line was not redrawn";
        expect_curve(image, single, kLevelA, kLimitA, kCyan);
        expect_curve(image, single, kLevelB, kLimitA, kLightRed);
    }
    expect_no_colour_in(snapshot("with_b.png"), single, kLightGreen);
    expect_curve(snapshot("with_c.png"), single, kLevelC, kLimitA, kLightGreen);
}

}  // namespace
