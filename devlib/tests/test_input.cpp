/*
 * Checks the keyboard and mouse calls against input fed through the platform: a test queues keys
 * or sets buttons and positions, makes the call and compares the result. Input is fed before a
 * wait begins, because nothing here would supply it while the wait runs. Two states are followed
 * side by side: the driver's visibility counter and the mouse_state record, whose present flag
 * decides whether wait_for_key_or_click and the counted show and hide use the mouse.
 */
#include "devlib/screen/input.hpp"

#include <gtest/gtest.h>

#include "devlib/screen/screen_size.hpp"

namespace {

namespace keyboard = platform::keyboard;
namespace mouse = platform::mouse;

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        keyboard::flush();
        mouse::set_present(true);
        mouse::feed_buttons(0);
        mouse::reset();
        clear_mouse_state();
    }
    void TearDown() override {
        keyboard::flush();
        mouse::feed_buttons(0);
        // NoMouseLeavesEverythingButTheStatus takes the mouse away, so it is put back here.
        mouse::set_present(true);
    }
};

// An extended key is reported as its scan code times 256: F1 is 59 * 256 = 15104. That keeps it
// clear of plain characters, which stay within 0 to 255.
TEST_F(Input, KeyCodeTable) {
    const struct {
        std::uint8_t scan;
        std::int32_t constant, code;
    } extended[] = {
        {59, key::f1, 15104},        {60, key::f2, 15360},    {61, key::f3, 15616},     {62, key::f4, 15872},
        {63, key::f5, 16128},        {68, key::f10, 17408},   {75, key::left, 19200},   {77, key::right, 19712},
        {72, key::up, 18432},        {80, key::down, 20480},  {73, key::page_up, 18688}, {81, key::page_down, 20736},
        {71, key::home, 18176},      {79, key::end, 20224},   {82, key::insert, 20992}, {83, key::del, 21248},
    };
    for (const auto& k : extended) {
        EXPECT_EQ(k.constant, k.code);
        keyboard::push_extended(k.scan);
        EXPECT_EQ(read_key(), k.code) << int(k.scan);  // the 0 prefix never comes alone
        EXPECT_EQ(keyboard::queued(), 0u);
    }
    const struct {
        std::uint8_t character;
        // The last two check that high characters come back positive and that 0xE0 is not taken
        // for a prefix.
        std::int32_t code;
    } plain[] = {{'A', 65}, {13, key::enter}, {27, key::escape}, {8, key::backspace}, {0xE0, 224}, {255, 255}};
    for (const auto& k : plain) {
        keyboard::push_char(k.character);
        EXPECT_EQ(read_key(), k.code);
    }
    // Ctrl+B has the same code, so a caller cannot tell it from a click.
    EXPECT_EQ(key::click, 2);
}

// The answer for a waiting key is 255, not 1, and is no count of the queue.
TEST_F(Input, KeyWaitingAndFlush) {
    EXPECT_EQ(is_key_waiting(), 0);
    keyboard::push_char('x');
    keyboard::push_extended(59);
    EXPECT_EQ(is_key_waiting(), 255);
    flush_keyboard();
    EXPECT_EQ(is_key_waiting(), 0);
}

TEST_F(Input, VisibilityCounterThroughTheOperations) {
    EXPECT_EQ(reset_mouse(), 0);
    EXPECT_EQ(mouse::visibility_counter(), -1);
    EXPECT_EQ(get_mouse_cursor_shape(), &cursor_shapes[0]);
    show_mouse_cursor();
    show_mouse_cursor();  // never above 0
    EXPECT_EQ(mouse::visibility_counter(), 0);
    EXPECT_TRUE(mouse::pointer_visible());
    // Unlike showing, hiding has no stop at 0: three calls from there give -3.
    hide_mouse_cursor();
    hide_mouse_cursor();
    hide_mouse_cursor();
    EXPECT_EQ(mouse::visibility_counter(), -3);

    // The counted pair touches the driver only on the first show and the last hide.
    EXPECT_EQ(detect_mouse(), 0);
    EXPECT_TRUE(mouse_state.present);
    show_mouse_cursor_counted();
    show_mouse_cursor_counted();
    EXPECT_EQ(mouse_state.show_count, 2);
    // One driver show could not have reached 0 from -3, so detect_mouse must have brought the
    // counter back up.
    EXPECT_EQ(mouse::visibility_counter(), 0);
    hide_mouse_cursor_counted();
    EXPECT_EQ(mouse::visibility_counter(), 0);
    hide_mouse_cursor_counted();
    EXPECT_EQ(mouse_state.show_count, 0);
    EXPECT_EQ(mouse::visibility_counter(), -1);

    mouse_state.present = false;
    show_mouse_cursor_counted();
    EXPECT_EQ(mouse_state.show_count, 0);
    EXPECT_EQ(mouse::visibility_counter(), -1);
}

TEST_F(Input, SetUpMouseLimitsThePointer) {
    std::int32_t status = -1;
    set_up_mouse(status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(mouse_state.present);  // the caller sets it
    EXPECT_EQ(mouse::ratio_horizontal(), 5);
    EXPECT_EQ(mouse::ratio_vertical(), 5);
    // Positions are held to x 4 to 635 and y 0 to 464.
    const struct {
        std::int32_t x, y, clamped_x, clamped_y;
    } cases[] = {{0, 0, 4, 0}, {1000, 1000, 635, 464}, {320, 82, 320, 82}, {-50, 470, 4, 464}};
    for (const auto& c : cases) {
        set_mouse_position(c.x, c.y);
        std::int32_t x = 0, y = 0;
        EXPECT_EQ(get_mouse_state(x, y), 0);
        EXPECT_EQ(x, c.clamped_x);
        EXPECT_EQ(y, c.clamped_y);
    }
    // Movement coming from the device is held to the same limits as a position set by the program.
    mouse::feed_position(639, 479);
    std::int32_t x = 0, y = 0;
    get_mouse_state(x, y);
    EXPECT_EQ(x, 635);
    EXPECT_EQ(y, 464);
}

TEST_F(Input, NoMouseLeavesEverythingButTheStatus) {
    mouse::set_present(false);
    std::int32_t status = -1;
    set_up_mouse(status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(detect_mouse(), 1);
    EXPECT_FALSE(mouse_state.present);
    std::int32_t x = 7, y = 8, buttons = 9;
    // Has to return at once with no buttons, as no press could ever end the wait.
    wait_for_mouse_press(x, y, buttons);
    EXPECT_EQ(buttons, 0);
}

TEST_F(Input, WithoutAMouseTheWaitReadsTheKeyboardAlone) {
    // The platform still has a mouse here; it is the record's flag that keeps the wait from using
    // it.
    mouse_state.present = false;
    mouse::feed_position(100, 100);
    mouse::feed_buttons(1);  // a held button is no click without a mouse
    keyboard::push_char('k');
    EXPECT_EQ(wait_for_key_or_click(), 'k');
    keyboard::push_extended(83);
    EXPECT_EQ(wait_for_key_or_click(), key::del);
    EXPECT_EQ(mouse::visibility_counter(), -1);  // the pointer was never shown
}

TEST_F(Input, KeysEndTheWaitWhenNoLeftClickCounts) {
    // Sets the present flag that SetUp cleared; without it the wait would ignore the buttons and
    // these cases would prove nothing.
    detect_mouse();
    const struct {
        int x, y, buttons;
        std::uint8_t key;
        std::int32_t expected;
    } cases[] = {
        {200, 100, 0, 'y', 'y'},
        {200, 100, 2, 'n', 'n'},  // the right button alone never ends the wait
        {300, 300, 0, 2, 2},      // Ctrl+B reads as a click
    };
    for (const auto& c : cases) {
        mouse::feed_position(c.x, c.y);
        mouse::feed_buttons(c.buttons);
        keyboard::push_char(c.key);
        EXPECT_EQ(wait_for_key_or_click(), c.expected) << int(c.key);
        EXPECT_EQ(mouse::visibility_counter(), -1);  // shown once, hidden once
        // The record takes the pointer's position even when a key ends the wait.
        EXPECT_EQ(mouse_state.x, c.x);
        EXPECT_EQ(mouse_state.y, c.y);
    }
}

TEST_F(Input, ClearMouseStateZeroesTheRecord) {
    detect_mouse();
    mouse_state.x = 5;
    mouse_state.column = 3;
    clear_mouse_state();
    EXPECT_FALSE(mouse_state.present);
    EXPECT_EQ(mouse_state.x, 0);
    EXPECT_EQ(mouse_state.column, 0);
    EXPECT_EQ(mouse_state.cursor_shape, nullptr);
}

TEST(CursorShapes, HotSpotsAndMasks) {
    const std::pair<int, int> hot_spots[] = {{1, 0}, {1, 1}, {8, 8}, {8, 8}, {8, 15}, {8, 0}, {8, 8}};
    // hot_spots is read with the same index, so it needs an entry for each shape.
    for (std::size_t i = 0; i < cursor_shapes.size(); ++i) {
        EXPECT_EQ(cursor_shapes[i].hot_x, hot_spots[i].first) << i;
        EXPECT_EQ(cursor_shapes[i].hot_y, hot_spots[i].second) << i;
        // A pointer pixel never also keeps the screen.
        for (std::size_t r = 0; r < 16; ++r) EXPECT_EQ(cursor_shapes[i].screen_mask[r] & cursor_shapes[i].cursor_mask[r], 0);
    }
    // Bit 15 is the leftmost column, so 0x0080, which is bit 7, lies in column 8, the hot spot's
    // x. The rows tested, 0 here and 15 for shape 4, are the hot spots' y.
    EXPECT_EQ(cursor_shapes[5].cursor_mask[0], 0x0080);  // the up arrow's tip at its hot spot
    EXPECT_EQ(cursor_shapes[4].cursor_mask[15], 0x0080);
    set_mouse_graphics_cursor(cursor_shapes[3]);
    EXPECT_EQ(get_mouse_cursor_shape(), &cursor_shapes[3]);
}

}  // namespace
