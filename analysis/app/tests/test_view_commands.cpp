// The plots and the view commands on the screen: korlan run headless with a
// script on a simulated spectrum.
#include <gtest/gtest.h>

#include <string>

#include "analysis/display/tests/screen_text.hpp"
#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_fixtures.hpp"

namespace {

namespace fs = std::filesystem;
using korlan_test::RunOptions;
using korlan_test::RunResult;
using korlan_test::simulated_spectrum;
using platform::png_test::IndexedImage;


// Bar cells: value cells in row 2 (y 29), commands in row 1 (y 10).
const std::string kStart = "key F2\n";
const std::string kQuit = "click 575 28\nclick 573 461\n";
const std::string kYscValue = "click 170 29\n", kYsc = "click 170 10\n";
const std::string kExpValue = "click 258 29\n", kExp = "click 258 10\n";
const std::string kMoveLeft = "click 490 10\n", kMoveRight = "click 490 29\n";

struct Session {
    testing_support::TempFolder folder;
    RunResult run;
    IndexedImage snapshot(const std::string& name) const {
        return platform::png_test::read_indexed_png((folder.path() / name).string());
    }
    std::string messages() const { return korlan_test::read_file(folder.path() / "messages.log"); }
};

void run_script(Session& session, const std::string& steps) {
    session.folder.write("SIM.DAT", simulated_spectrum());
    session.folder.write("params.dat", "SIM.DAT\r\n");
    RunOptions options;
    options.script = kStart + steps + kQuit;
    session.run = korlan_test::run_korlan(session.folder.path(), options);
}

TEST(PlotOnScreen, FrameAndLinearCurveOfOneSlot) {
    Session session;
    run_script(session, "snapshot plot.png\n");
    ASSERT_EQ(session.run.status, 0) << session.run.output;
    const IndexedImage image = session.snapshot("plot.png");
    ASSERT_TRUE(image.ok);
    // The white frame 68-579 x 57-423.
    for (int y : {57, 200, 423}) {
        EXPECT_EQ(image.index_at(68, y), 15) << y;
        EXPECT_EQ(image.index_at(579, y), 15) << y;
    }
    EXPECT_EQ(image.index_at(300, 57), 15);
    EXPECT_EQ(image.index_at(300, 423), 15);
    EXPECT_EQ(image.index_at(67, 200), 0);
    // Limits 0..2000 (1250 x 1.05 rounded up): 50 counts at row 423 - int(50 x 0.183 + 0.5).
    EXPECT_EQ(image.index_at(100, 414), 11);
    EXPECT_EQ(image.index_at(100, 413), 0);
    EXPECT_EQ(image.index_at(100, 415), 0);
    // The peak of channel 300 (x about 68 + 300 / 2) reaches row 423 - 229.
    bool peak_top = false;
    for (int x = 210; x <= 225; ++x) peak_top = peak_top || image.index_at(x, 423 - 229) == 11;
    EXPECT_TRUE(peak_top);
    // The energy labels below the axis: 1024 channels of 1.5 keV span 1534.5
    // keV, so ticks every 500 keV, 0.333 pixels a keV, from 498.5 keV above
    // the first channel: at x 234 and 401 (1500 keV at x 567 lies too close
    // to the right edge for its label). Labels without decimals, each centred
    // by its number of characters n at x + 4 n - 48.
    const struct {
        int x;
        const char* label;
    } labels[] = {{68 + 4 * 2 - 48, "    2."}, {234 + 4 * 4 - 48, "  500."}, {401 + 4 * 5 - 48, " 1000."},
                  {579 + 4 * 5 - 48, " 1536."}};
    for (const auto& l : labels) EXPECT_TRUE(screen_text::shows_text(image, l.x, 425, l.label)) << l.label;
    // The name label at the upper right, 16 pixels inside the frame.
    EXPECT_TRUE(screen_text::shows_text(image, 579 - 8 * 7 - 16, 57 + 6, "SIM.DAT"));
}

TEST(PlotOnScreen, LogScaleThenExpansionPresetsAndMoves) {
    Session session;
    run_script(session, kYscValue + kYsc + "snapshot log.png\n" +
                            kExpValue + kExpValue + kExp + "snapshot half.png\nclick 300 200\n" +
                            kMoveRight + "click 300 200\n" + kMoveLeft + "click 300 200\n" +
                            kExpValue + kExpValue + kExpValue + kExpValue + kExpValue + kExp +
                            "snapshot quarter.png\n");
    ASSERT_EQ(session.run.status, 0) << session.run.output;
    const IndexedImage log = session.snapshot("log.png");
    ASSERT_TRUE(log.ok);
    // Log axis 10^1..10^4 (limits 50 and 2000): 50 counts at 423 - int(0.699 x 122 + 0.5).
    EXPECT_EQ(log.index_at(100, 338), 11);
    EXPECT_EQ(log.index_at(100, 414), 0);

    const IndexedImage half = session.snapshot("half.png");
    ASSERT_TRUE(half.ok);
    // EXP 1/2 shows channels 1..512: one pixel a channel, the peak (1250
    // counts, row 423 - int(2.097 x 122 + 0.5)) near x = 68 + 300.
    bool peak = false, elsewhere = false;
    for (int x = 360; x <= 372; ++x) peak = peak || half.index_at(x, 167) == 11;
    for (int x = 200; x <= 230; ++x) elsewhere = elsewhere || half.index_at(x, 167) == 11;
    EXPECT_TRUE(peak);
    EXPECT_FALSE(elsewhere);

    // The read-outs at x = 300 in the windows 1..512, then 409..920 (MVR), then 1..512 (MVL).
    const std::string messages = session.messages();
    const auto first = messages.find("CHANNEL NO: 233    , COUNTS: 50");
    const auto moved = messages.find("CHANNEL NO: 641    , COUNTS: 50", first);
    const auto back = messages.find("CHANNEL NO: 233    , COUNTS: 50", moved);
    EXPECT_NE(first, std::string::npos) << messages;
    EXPECT_NE(moved, std::string::npos) << messages;
    EXPECT_NE(back, std::string::npos) << messages;

    const IndexedImage quarter = session.snapshot("quarter.png");
    ASSERT_TRUE(quarter.ok);
    // After a preset the value cell shows DEF again; five steps give 2/4
    // (channels 257..512, two pixels a channel): the peak's top, on the same
    // log axis, near x = 68 + 2 + 2 x (300 - 257), and nothing that high
    // where the half window showed it.
    bool quarter_peak = false, half_peak = false;
    for (int x = 150; x <= 164; ++x) quarter_peak = quarter_peak || quarter.index_at(x, 167) == 11;
    for (int x = 360; x <= 372; ++x) half_peak = half_peak || quarter.index_at(x, 167) == 11;
    EXPECT_TRUE(quarter_peak);
    EXPECT_FALSE(half_peak);
}

}  // namespace
