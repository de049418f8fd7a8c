// The commands that redraw what is shown without changing the layout: MOD and
// RFR (curve style and colour), RET and REV (save and restore the window), MVC
// (a window centred on a marked channel) and COM (one window for all slots).
// Their state changes are checked in-process; their effect on the screen in a
// headless korlan run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/app/display_pass.hpp"
#include "analysis/app/view_commands.hpp"
#include "analysis/display/tests/fake_services.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "devlib/screen/screen_size.hpp"
#include "korlan_runner.hpp"
#include "platform/screen.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;
using namespace app;

namespace {

using korlan_test::RunOptions;
using platform::png_test::IndexedImage;

// Two spectra shown side by side: 1 with 1024 channels of 1 keV, 2 with 2048 of 0.5 keV.
class ViewState : public ::testing::Test {
protected:
    // Gives both spectra the same energy span, 1024 x 1 keV and 2048 x 0.5 keV, so a window
    // carried from one to the other by energy fits on either side. Slot numbers count from 1.
    void SetUp() override {
        reset_screen_size();
        records.display.layout = {16, 19, 27, 611};
        screen_size = {640, 480};
        platform::set_video_mode();
        records.spectra.calibration.b[1] = 1.0f;
        records.spectra.calibration.nch[1] = 1024;
        records.spectra.calibration.b[2] = 0.5f;
        records.spectra.calibration.nch[2] = 2048;
        records.display.list.count = 2;
        records.display.list.spectrum[1] = 1;
        records.display.list.spectrum[2] = 2;
        // The two slots start with different windows, part of a spectrum and a whole one, so a
        // value that lands in the wrong slot shows up in the comparisons.
        window(1, 101, 200);
        window(2, 1, 2048);
        state.multi_display = true;
        state.current_slot = 1;
        state.current_spectrum = 1;
        // One member only: slot 1 starts as a plain curve, not an overlay.
        state.overlay_members[1] = 1;
        state.overlay_count = 1;
        state.slot_curve_colours.fill(11);
        state.overlay_base_colour = 11;
        // Differs from the 11 used for the curves, so a colour taken from the bar can be told from
        // one that was kept.
        records.display.spinners.value[spinner_colour] = 14;
    }
    void window(int slot, std::int16_t low, std::int16_t high) {
        records.display.windows.low[slot] = low;
        records.display.windows.high[slot] = high;
    }
    // A pair of zeros stands for a slot with no saved window, which is how the REV cases use it.
    void saved(int slot, std::int16_t low, std::int16_t high) {
        records.display.views.saved_low[slot] = low;
        records.display.views.saved_high[slot] = high;
    }
    // Widens the limits to int, so the result compares directly with std::pair(1, 2048) and prints
    // as numbers on failure.
    std::pair<int, int> window_of(int slot) const {
        return {records.display.windows.low[slot], records.display.windows.high[slot]};
    }
    std::pair<int, int> saved_of(int slot) const {
        return {records.display.views.saved_low[slot], records.display.views.saved_high[slot]};
    }

    Records records;
    // Refers into records and so must be declared after it. What a test sets through state is what
    // the handlers see when they are given records.
    CommandLoopState& state = records.loop;
};

TEST_F(ViewState, ReturnSavesTheWindowOfTheCurrentSlotOrOfAll) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "for all" : "current slot");
        // Both passes share one fixture, so the saved limits are cleared each time. Otherwise a
        // leftover could pass for a fresh save.
        saved(1, 0, 0);
        saved(2, 0, 0);
        // With slot 2 current, slot 1 can only be saved through apply_to_all.
        state.current_slot = 2;
        state.apply_to_all = all;
        fake_services::FakeServices services;
        EXPECT_EQ(handle_return(records, services), LoopEntry::loop_top_keep_message) << "no redraw";
        EXPECT_EQ(saved_of(2), std::pair(1, 2048));
        EXPECT_EQ(saved_of(1), all ? std::pair(101, 200) : std::pair(0, 0));
        // Saving copies the limits and must leave the shown window as it was.
        EXPECT_EQ(window_of(1), std::pair(101, 200));
    }
}

// REV counterpart of the test above. A slot whose saved limits are zero keeps its window, yet the
// command still asks for a redraw. In the last case slot 1 goes back to 1..512 while slot 2 stays
// at 1..2048.
TEST_F(ViewState, ReverseRestoresOnlySavedWindows) {
    struct Case {
        const char* name;
        bool all;
        std::pair<int, int> saved1, saved2, window1, window2;
        LoopEntry entry;
        std::int16_t scope;
    };
    const Case cases[] = {
        {"current slot", false, {1, 1024}, {300, 400}, {1, 1024}, {1, 2048}, LoopEntry::replot_in_scope, 1},
        {"nothing saved", false, {0, 0}, {300, 400}, {101, 200}, {1, 2048}, LoopEntry::replot_in_scope, 1},
        {"for all", true, {1, 1024}, {300, 400}, {1, 1024}, {300, 400}, LoopEntry::replot_all, 7},
        {"for all, one saved", true, {1, 512}, {0, 0}, {1, 512}, {1, 2048}, LoopEntry::replot_all, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored windows would carry over into the next case: the third leaves slot 2 at
        // 300..400, and the fourth expects 1..2048 there.
        window(1, 101, 200);
        window(2, 1, 2048);
        saved(1, static_cast<std::int16_t>(c.saved1.first), static_cast<std::int16_t>(c.saved1.second));
        saved(2, static_cast<std::int16_t>(c.saved2.first), static_cast<std::int16_t>(c.saved2.second));
        state.apply_to_all = c.all;
        state.current_slot = 1;
        state.redraw_scope = 7;  // left alone by a redraw of all
        EXPECT_EQ(handle_reverse(records), c.entry);
        // A redraw of one slot sets the scope to 1. The 7 put in beforehand survives only when the
        // entry is replot_all.
        EXPECT_EQ(state.redraw_scope, c.scope);
        EXPECT_EQ(window_of(1), c.window1);
        EXPECT_EQ(window_of(2), c.window2);
    }
}

// Limits go through energy, not channel number: channel times keV per channel of the current slot,
// divided by that of the target. Channel 101 at 1 keV becomes 101 / 0.5 = 202, and 200 becomes
// 400. The current slot keeps its own window.
TEST_F(ViewState, CompressCarriesTheCurrentWindowByEnergy) {
    EXPECT_EQ(handle_compress(records), LoopEntry::replot_all);
    EXPECT_EQ(window_of(1), std::pair(101, 200));
    EXPECT_EQ(window_of(2), std::pair(202, 400)) << "101 and 200 keV at 0.5 keV a channel";

    state.current_slot = 2;
    // An odd lower limit gives a half channel on the way back: 1001 x 0.5 = 500.5, and with 0.499
    // added it is still below 501, so 500 results. 2000 gives exactly 1000.
    window(2, 1001, 2000);
    EXPECT_EQ(handle_compress(records), LoopEntry::replot_all);
    EXPECT_EQ(window_of(1), std::pair(500, 1000)) << "500.5 keV rounds down with 0.499";

    records.display.list.count = 1;
    // Limits not used earlier in this test, so an unwanted write would be noticed.
    window(1, 5, 50);
    state.current_slot = 1;
    EXPECT_EQ(handle_compress(records), LoopEntry::loop_top) << "one slot: nothing to share";
    EXPECT_EQ(window_of(1), std::pair(5, 50));
}

TEST_F(ViewState, CentreMarksAChannelOrGivesUpOffThePlots) {
    struct Case {
        const char* name;
        display::Click click;
        std::vector<std::string> messages;
        LoopEntry entry;
        std::pair<int, int> window1;
    };
    // The window before the move is 101..200. Around channel 500 it becomes 500 - 49 to 500 + 49.
    // Around channel 20 the lower limit would be -29, so the window starts at 1 and runs to 100
    // instead. A click off the plots leaves the limits alone, and a blank message follows the
    // prompt.
    const Case cases[] = {
        {"plot point", PlotPoint{1, 1, 500}, {"MARK CENTRAL CHANNEL:  "}, LoopEntry::replot_in_scope, {451, 549}},
        {"near the start", PlotPoint{1, 1, 20}, {"MARK CENTRAL CHANNEL:  "}, LoopEntry::replot_in_scope, {1, 100}},
        {"off the plots", OutsidePlots{}, {"MARK CENTRAL CHANNEL:  ", " "}, LoopEntry::read_next_command, {101, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window(1, 101, 200);
        state.current_slot = 1;
        state.apply_to_all = false;
        state.command_code.assign("MVC");
        fake_services::FakeServices services;
        // The click has to be queued before the call, because handle_move asks the services for it
        // while it runs.
        services.clicks.push_back(c.click);
        EXPECT_EQ(handle_move(records, services), c.entry);
        // The whole list is compared, so an extra message or a changed order fails too.
        EXPECT_EQ(services.messages, c.messages);
        EXPECT_EQ(window_of(1), c.window1);
    }
}

TEST_F(ViewState, RefreshTakesTheColourValueAndModeOnlyRedraws) {
    struct Case {
        const char* name;
        const char* code;
        bool all, help_shown, second_member;
        std::int16_t colour1, colour2, base_colour, scope;
        bool all_after;
        int current_spectrum;
    };
    // Base colour starts at 12, slot colours at 11 and the bar value at 14, so each result tells
    // its source. RFR on one slot puts 14 into that slot and the base; RFR for all leaves the
    // slots at 11 and brings the base to 11. MOD leaves all three colours alone. An overlay or the
    // help window turns a single-slot RFR into one for all.
    const Case cases[] = {
        {"RFR on slot 2", "RFR", false, false, false, 11, 14, 14, 1, false, 2},
        {"RFR for all keeps the colours", "RFR", true, false, false, 11, 11, 11, 0, true, 1},
        {"RFR on an overlay counts for all", "RFR", false, false, true, 11, 11, 11, 0, true, 1},
        {"RFR after the help window counts for all", "RFR", false, true, false, 11, 11, 11, 0, true, 1},
        {"MOD on slot 2", "MOD", false, false, false, 11, 11, 12, 1, false, 2},
        {"MOD for all", "MOD", true, false, false, 11, 11, 12, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.slot_curve_colours.fill(11);
        state.overlay_base_colour = 12;
        // One handler serves both commands and tells them apart by this code.
        state.command_code.assign(c.code);
        // The handler can switch this flag on by itself, so it is set afresh for each case, as is
        // current_spectrum, which goes back to 1 in a redraw of all.
        state.apply_to_all = c.all;
        state.help_shown = c.help_shown;
        // A nonzero second entry is what makes the display an overlay here; the test leaves
        // overlay_count at 1.
        state.overlay_members[2] = c.second_member ? 1 : 0;
        state.current_slot = 2;
        state.current_spectrum = 2;
        EXPECT_EQ(handle_refresh_mode(records), LoopEntry::replot_in_scope);
        EXPECT_EQ(state.slot_curve_colours[1], c.colour1);
        EXPECT_EQ(state.slot_curve_colours[2], c.colour2);
        EXPECT_EQ(state.overlay_base_colour, c.base_colour);
        // Scope 0 means all slots and 1 the current one. It is not a slot number: slot 2 is
        // current here and the scope is still 1.
        EXPECT_EQ(state.redraw_scope, c.scope);
        EXPECT_EQ(state.apply_to_all, c.all_after);
        EXPECT_EQ(state.current_spectrum, c.current_spectrum);
    }
}

// ---------------------------------------------------------------- on the screen

constexpr int kCyan = 11, kLightRed = 12;

// 1024 channels of 1 keV: 100 counts, 1000 in channels 600 to 620.
std::string block_peak_spectrum() {
    std::ostringstream text;
    text << "  1024   2.0\r\n   0.0000000   1.0000000   0.0000000\r\n";
    for (int ch = 1; ch <= 1024; ++ch) {
        // Ten counts to a line. 1024 is not a multiple of ten, so the last line holds four values
        // and needs its own line end.
        text << ' ' << (ch >= 600 && ch <= 620 ? 1000 : 100) << (ch % 10 == 0 || ch == 1024 ? "\r\n" : "");
    }
    return text.str();
}

// Every step ends in a newline, so scripts are built by plain concatenation.
const std::string kStart = "key F2\n";
const std::string kModeValue = "click 215 29\n", kMod = "click 215 10\n";
const std::string kColourValue = "click 386 29\n", kRfr = "click 322 29\n";
const std::string kExpValue = "click 258 29\n", kExp = "click 258 10\n";
// RET and REV share a column of the bar and differ only in the row, y 29 against y 10.
const std::string kRet = "click 290 29\n", kRev = "click 290 10\n", kCom = "click 322 10\n";
const std::string kAdd = "click 58 29\n";

// Both corners are included, so a single column or row is counted by giving the same coordinate
// twice.
int count_colour(const IndexedImage& image, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += image.index_at(x, y) == colour;
    return n;
}

// The tallest run of a colour in one column of x1..x2 inside a frame: the
// riser of a staircase, one or two pixels for dots.
int tallest_column(const IndexedImage& image, int colour, int x1, int x2, const SlotFrame& f) {
    int tallest = 0;
    // Counts the pixels of that colour in the column, whether or not they touch. The frame's own
    // top and bottom rows are left out.
    for (int x = x1; x <= x2; ++x) tallest = std::max(tallest, count_colour(image, colour, x, f.y0 + 1, x, f.y1 - 1));
    return tallest;
}

class RedrawOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        screen_size = {640, 480};
    }
    // Writes the spectrum and a params.dat naming it, then plays the steps after the start key. It
    // must come before snapshot(), which reads what the run left in the folder.
    void run(const std::string& steps) {
        folder_.write("P.DAT", block_peak_spectrum());
        folder_.write("params.dat", "P.DAT\r\n");
        RunOptions options;
        options.data_folder = headless_test::build_data_folder();
        options.script = kStart + steps;
        const korlan_test::RunResult result = korlan_test::run_korlan(folder_.path(), options);
        // The scripts here never quit korlan, and such a run is expected to end with 3, not with
        // the 0 of a normal exit.
        ASSERT_EQ(result.status, 3) << result.output;
    }
    IndexedImage snapshot(const std::string& name) const {
        return platform::png_test::read_indexed_png((folder_.path() / name).string());
    }
    testing_support::TempFolder folder_;
    // Columns 68 to 579 make 512 pixels: one channel each for a window of 512, two channels each
    // for the whole spectrum.
    const SlotFrame single_{68, 579, 57, 423};
};

TEST_F(RedrawOnScreen, ModeSwitchesStaircaseAndDotsAndRefreshRecolours) {
    run("snapshot line.png\n" + kModeValue + kMod + "snapshot points.png\n" +
        kModeValue + kColourValue + kRfr + "snapshot red.png\n");
    // Limits 0..2000: 100 counts on row 423 - 18, the peak's 1000 on 423 - 183;
    // channels 600..620 lie near x 68 + 300.
    const IndexedImage line = snapshot("line.png");
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.index_at(200, 405), kCyan);
    EXPECT_EQ(line.index_at(372, 240), kCyan);
    // From row 405 up to row 240 is 165 pixels, the height of a full riser.
    EXPECT_GE(tallest_column(line, kCyan, 360, 385, single_), 165) << "risers up to the peak";

    const IndexedImage points = snapshot("points.png");
    ASSERT_TRUE(points.ok);
    EXPECT_EQ(points.index_at(200, 405), kCyan);
    EXPECT_EQ(points.index_at(372, 240), kCyan);
    EXPECT_LE(tallest_column(points, kCyan, 360, 385, single_), 2) << "dots, no risers";

    const IndexedImage red = snapshot("red.png");
    ASSERT_TRUE(red.ok);
    EXPECT_EQ(red.index_at(200, 405), kLightRed);
    EXPECT_GE(tallest_column(red, kLightRed, 360, 385, single_), 165) << "a staircase again";
    // The area is the inside of the frame, so no part of the old curve may remain after the
    // recolouring.
    EXPECT_EQ(count_colour(red, kCyan, 69, 58, 578, 422), 0);
    EXPECT_EQ(red.index_at(387, 28), kLightRed) << "the colour swatch";
}

TEST_F(RedrawOnScreen, ReturnAndReverseBringBackTheSavedWindow) {
    // RET has to come while 1..512 is shown, and the move to 513..1024 gives REV something to
    // undo. The last click reads a channel from the restored window.
    run(kExpValue + kExpValue + kExp +                // 1/2: channels 1..512, no peak
        kRet + "snapshot saved.png\n" +
        kExpValue + kExpValue + kExpValue + kExp +    // 2/2: 513..1024
        "snapshot upper.png\n" + kRev + "snapshot restored.png\n" +
        "click 300 200\n");
    // One pixel a channel: the peak's risers at x 68 + 2 + (600 - 513) and beyond.
    const IndexedImage saved = snapshot("saved.png");
    ASSERT_TRUE(saved.ok);
    EXPECT_LE(tallest_column(saved, kCyan, 70, 578, single_), 1);
    const IndexedImage upper = snapshot("upper.png");
    ASSERT_TRUE(upper.ok);
    // One pixel a channel puts the peak at about x 157 to 177, inside the columns searched.
    EXPECT_GE(tallest_column(upper, kCyan, 150, 180, single_), 165);
    const IndexedImage restored = snapshot("restored.png");
    ASSERT_TRUE(restored.ok);
    EXPECT_LE(tallest_column(restored, kCyan, 70, 578, single_), 1);

    const std::string messages = folder_.read("messages.log");
    EXPECT_NE(messages.find("CURRENT EXPANSION LIMITS SAVED"), std::string::npos) << messages;
    // x 300 is the 233rd column from 68. Had the upper half still been shown, the same click would
    // have read channel 745.
    EXPECT_NE(messages.find("CHANNEL NO: 233    , COUNTS: 100"), std::string::npos) << "x 300 of 1..512";
}

TEST_F(RedrawOnScreen, CompressGivesEverySlotTheCurrentWindow) {
    // Slot 1 at 1/2; ADD of the same spectrum takes that window; FUL on slot 2; COM.
    run(kExpValue + kExpValue + kExp + kAdd + kExpValue + kExp + "snapshot apart.png\n" + kCom +
        "snapshot together.png\n");
    const SlotFrame lower{68, 579, 254, 423}, upper{68, 579, 57, 226};  // two slots: odd below, even above
    const IndexedImage apart = snapshot("apart.png");
    ASSERT_TRUE(apart.ok);
    // At one pixel a channel these columns hold channels 293 to 318, where the spectrum is flat.
    EXPECT_LE(tallest_column(apart, kCyan, 360, 385, lower), 1) << "slot 1 still shows 1..512";
    // Each frame is only 169 rows high, so the step of 900 counts out of 2000 is about 76 pixels;
    // 70 leaves a little room.
    EXPECT_GE(tallest_column(apart, kCyan, 360, 385, upper), 70) << "slot 2 the whole spectrum";
    const IndexedImage together = snapshot("together.png");
    ASSERT_TRUE(together.ok);
    // Slot 2 was current, so its full window goes to slot 1. Copied the other way, both plots
    // would be flat here.
    EXPECT_GE(tallest_column(together, kCyan, 360, 385, lower), 70);
    EXPECT_GE(tallest_column(together, kCyan, 360, 385, upper), 70);
}

}  // namespace
