// The mouse driver's counters, limits and press records, as fed by a backend.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/mouse_driver.hpp"

namespace {

namespace mouse = platform::mouse;

// The driver's state belongs to the process and not to an object, so each test starts by putting
// it back. The buttons are released before the reset, so that no button from an earlier test still
// counts as held.
class MouseDriver : public testing::Test {
protected:
    void SetUp() override {
        mouse::set_present(true);
        mouse::feed_buttons(0);
        ASSERT_TRUE(mouse::reset());
    }
};

// The pointer shows only at counter 0, and a reset leaves it at -1, hidden. Hides add up: after
// three of them at -3, three shows are needed. Extra shows at 0 are not saved up, so a single hide
// after them gives -1 at once.
TEST_F(MouseDriver, VisibilityCounterStopsAtZeroGoingUpButNotGoingDown) {
    struct Step {
        char call;  // s show, h hide, r reset
        int counter;
    };
    const Step steps[] = {{'s', 0},  {'s', 0},  {'h', -1}, {'h', -2}, {'h', -3},
                          {'s', -2}, {'s', -1}, {'s', 0},  {'h', -1}, {'s', 0}, {'r', -1}};
    EXPECT_EQ(mouse::visibility_counter(), -1);
    EXPECT_FALSE(mouse::pointer_visible());
    for (const Step& step : steps) {
        if (step.call == 's') mouse::show();
        if (step.call == 'h') mouse::hide();
        if (step.call == 'r') mouse::reset();
        EXPECT_EQ(mouse::visibility_counter(), step.counter);
        EXPECT_EQ(mouse::pointer_visible(), step.counter == 0);
    }
}

TEST_F(MouseDriver, PositionStaysInsideTheRange) {
    mouse::set_horizontal_range(4, 635);
    mouse::set_vertical_range(0, 464);
    struct Case {
        int x, y;
        int expected_x, expected_y;
    };
    // Each axis is clamped separately: (-50, 500) becomes (4, 464). The last case lies just one
    // pixel outside on both axes.
    const Case cases[] = {
        {320, 82, 320, 82}, {0, 0, 4, 0},        {639, 479, 635, 464}, {-50, 500, 4, 464},
        {4, 464, 4, 464},   {635, 0, 635, 0},    {3, 465, 4, 464},
    };
    // Positions fed by the backend and those set by the program must obey the same limits, so each
    // case goes through both ways.
    for (const Case& c : cases) {
        int x = 0, y = 0;
        mouse::feed_position(c.x, c.y);
        mouse::state(x, y);
        EXPECT_EQ(x, c.expected_x) << "fed " << c.x;
        EXPECT_EQ(y, c.expected_y) << "fed " << c.y;
        mouse::set_position(c.x, c.y);
        mouse::state(x, y);
        EXPECT_EQ(x, c.expected_x) << "set " << c.x;
        EXPECT_EQ(y, c.expected_y) << "set " << c.y;
    }
}

// The limits 200 and 100 are taken as the range 100 to 200. Setting a range moves a pointer that
// is now outside at once, without waiting for a new position: 600 becomes 200 and 400 becomes 60.
TEST_F(MouseDriver, NarrowedOrReversedRangeMovesThePointerInside) {
    mouse::set_position(600, 400);
    mouse::set_horizontal_range(200, 100);  // given the wrong way round
    mouse::set_vertical_range(50, 60);
    int x = 0, y = 0;
    mouse::state(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 60);
    mouse::feed_position(0, 0);
    mouse::state(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    mouse::reset();  // back to the whole screen, pointer at the centre
    mouse::set_position(639, 479);
    mouse::state(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

TEST_F(MouseDriver, ButtonStateHasLeftInBitZeroAndRightInBitOne) {
    int x = 0, y = 0;
    mouse::feed_buttons(1);
    EXPECT_EQ(mouse::state(x, y), 1);
    mouse::feed_buttons(3);
    EXPECT_EQ(mouse::state(x, y), 3);
    mouse::feed_buttons(2);
    EXPECT_EQ(mouse::state(x, y), 2);
    mouse::feed_buttons(0);
    EXPECT_EQ(mouse::state(x, y), 0);
}

TEST_F(MouseDriver, PressInfoCountsPressesSinceTheLastQuery) {
    // A full click: the position is fed first, because a press is recorded where the pointer
    // stands when the button goes down.
    auto click = [](int x, int y, int buttons) {
        mouse::feed_position(x, y);
        mouse::feed_buttons(buttons);
        mouse::feed_buttons(0);
    };
    click(10, 20, 1);
    click(30, 40, 1);
    click(50, 60, 2);
    mouse::feed_position(70, 80);
    mouse::feed_buttons(2);  // held down
    int count = 0, x = 0, y = 0;
    EXPECT_EQ(mouse::press_info(0, count, x, y), 2);  // the buttons down now
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 30);  // where the last left press was
    EXPECT_EQ(y, 40);
    mouse::press_info(0, count, x, y);
    EXPECT_EQ(count, 0);  // asked again: none since
    // The right button has its own count, untouched by the two queries for the left one. It was
    // pressed at (50, 60) and again at (70, 80), where it is still held.
    mouse::press_info(1, count, x, y);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(mouse::press_info(7, count, x, y), 2);  // no such button
    EXPECT_EQ(count, 0);
    mouse::feed_buttons(3);  // left joins the held right: one new left press only
    mouse::press_info(0, count, x, y);
    EXPECT_EQ(count, 1);
    mouse::press_info(1, count, x, y);
    EXPECT_EQ(count, 0);
}

// Motion is reported since the previous call, and each call starts the count again. Pixels turn
// into mickeys as pixels times ratio divided by 8.
TEST_F(MouseDriver, MotionCountsMickeysByTheRatio) {
    int horizontal = 0, vertical = 0;
    mouse::feed_position(320, 240);
    // This call only discards whatever movement came before, so that the next one measures from
    // (320, 240).
    mouse::motion(horizontal, vertical);
    mouse::feed_position(330, 235);  // default 8 and 16 mickeys per 8 pixels
    mouse::motion(horizontal, vertical);
    EXPECT_EQ(horizontal, 10);
    // Five pixels up at ratio 16 give -5 * 16 / 8 = -10; ten pixels right at ratio 8 give 10.
    EXPECT_EQ(vertical, -10);
    mouse::motion(horizontal, vertical);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 0);
    mouse::set_ratio(5, 5);
    EXPECT_EQ(mouse::ratio_horizontal(), 5);
    EXPECT_EQ(mouse::ratio_vertical(), 5);
    mouse::feed_position(331, 235);  // 5/8 mickey: kept until whole
    mouse::motion(horizontal, vertical);
    EXPECT_EQ(horizontal, 0);
    mouse::feed_position(332, 235);
    mouse::motion(horizontal, vertical);
    // The two single-pixel moves add up to 10/8 of a mickey, of which one whole mickey is
    // reported. Dropping the fraction at each call would lose slow movement altogether.
    EXPECT_EQ(horizontal, 1);
    mouse::set_position(0, 0);  // the program's own move is no motion
    mouse::motion(horizontal, vertical);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 0);
}

TEST_F(MouseDriver, ResetReportsAMissingMouse) {
    mouse::set_present(false);
    EXPECT_FALSE(mouse::reset());
    mouse::set_present(true);
    EXPECT_TRUE(mouse::reset());
}

TEST(MouseDriverDeathTest, EnvironmentCanTakeTheMouseAway) {
    // Run in a fresh process, where nothing has configured the driver yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result out of the child process: 10 for a mouse found, 11 for
    // none.
    EXPECT_EXIT(
        {
            setenv("KORLAN_NO_MOUSE", "1", 1);
            std::exit(mouse::reset() ? 10 : 11);
        },
        testing::ExitedWithCode(11), "");
    // A value of "0" leaves the mouse present, so it is not enough for the variable to exist.
    EXPECT_EXIT(
        {
            setenv("KORLAN_NO_MOUSE", "0", 1);
            std::exit(mouse::reset() ? 10 : 11);
        },
        testing::ExitedWithCode(10), "");
}

}  // namespace
