// The waits driven by a headless input script: one script step per poll turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "devlib/screen/input.hpp"
#include "platform/session.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

// Each test runs on its own fixture object and so gets a fresh folder for its script.
class Scripted : public ::testing::Test {
protected:
    void start(const std::string& script) {
        folder_.write("input.txt", script);
        ::setenv("KORLAN_SCRIPT", (folder_.path() / "input.txt").c_str(), 1);
        ASSERT_TRUE(platform::start_session()) << platform::last_session_error();
        // A key left queued by an earlier test would end a wait before the script had played.
        platform::keyboard::flush();
        clear_mouse_state();
        std::int32_t status = -1;
        set_up_mouse(status);
        ASSERT_EQ(status, 0);
        // set_up_mouse leaves this flag alone, and without it wait_for_key_or_click would read
        // only the keyboard and miss the scripted presses.
        mouse_state.present = true;
    }
    void TearDown() override {
        platform::end_session();
        ::unsetenv("KORLAN_SCRIPT");
    }
    testing_support::TempFolder folder_;
};

// The record keeps the place of the press, (100, 45), although the pointer moves to x = 130 before
// the release.
TEST_F(Scripted, ALeftClickIsReleasedBeforeTheWaitReturns) {
    start("press 100 45 left\nmove 130 50\ntype q\nrelease\n");
    EXPECT_EQ(wait_for_key_or_click(), key::click);
    EXPECT_EQ(mouse_state.x, 100);
    EXPECT_EQ(mouse_state.y, 45);
    EXPECT_EQ(mouse_state.column, 12);
    EXPECT_EQ(mouse_state.row, 5);
    EXPECT_EQ(mouse_state.buttons, 1);
    std::int32_t x = 0, y = 0;
    EXPECT_EQ(get_mouse_state(x, y), 0);  // released
    EXPECT_EQ(x, 130);
    EXPECT_EQ(platform::mouse::visibility_counter(), -1);
    EXPECT_EQ(read_key(), 'q');  // typed while the button was held: still queued
}

TEST_F(Scripted, ARightPressDoesNotEndTheWaitButAKeyDoes) {
    start("press 200 200 right\nrelease\nkey F2\n");
    EXPECT_EQ(wait_for_key_or_click(), key::f2);
}

TEST_F(Scripted, APressAtTheOriginIsNoClickAndIsWaitedOutAfterTheKey) {
    start("press 0 0 left\nkey Esc\nrelease\n");
    // Replaces the start-up limits, which would move the press to x = 4 and so make it a click.
    set_mouse_range(0, 0, 639, 479);
    EXPECT_EQ(wait_for_key_or_click(), key::escape);
    std::int32_t x = -1, y = -1;
    EXPECT_EQ(get_mouse_state(x, y), 0);
    EXPECT_EQ(x, 0);
}

// The limits move the press to (4, 0), so it no longer lies at the origin, where it would not
// count.
TEST_F(Scripted, TheStartUpLimitsMakeAnOriginPressAClick) {
    start("press 0 0 left\nrelease\n");
    EXPECT_EQ(wait_for_key_or_click(), key::click);
    EXPECT_EQ(mouse_state.x, 4);
    EXPECT_EQ(mouse_state.y, 0);
}

TEST_F(Scripted, MousePressWaitsForReleaseThenAnyButton) {
    start("press 10 10 left\nrelease\nmove 250 300\npress 200 300 right\n");
    platform::input_idle();  // the left button is down when the wait begins
    std::int32_t x = 0, y = 0, buttons = 0;
    wait_for_mouse_press(x, y, buttons);
    // 2 is the right button: the left one, already held when the wait began, is not reported.
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(platform::mouse::visibility_counter(), -1);
}

}  // namespace
