// The window backend on SDL's dummy display: events pushed into SDL's queue
// must reach the keyboard queue and the mouse driver as DOS codes, and the
// picture must carry the overlays without touching the framebuffer.
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/screen.hpp"
#include "platform/screen/window_view.hpp"
#include "platform/session.hpp"
#include "platform/text_screen.hpp"

namespace {

namespace keyboard = platform::keyboard;
namespace mouse = platform::mouse;

// read_char waits on an empty queue, so key_waiting is asked before each read. An extended key
// shows up as two entries, 0 and its scan code.
std::vector<int> drain_keyboard() {
    std::vector<int> codes;
    while (keyboard::key_waiting()) codes.push_back(keyboard::read_char());
    return codes;
}

// Only queues the event in SDL; the keyboard queue sees nothing until input_idle has run.
void push_key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void push_text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated
    // however long the argument is.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

void push_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

class WindowEvents : public testing::Test {
protected:
    // One session serves the whole suite. The environment is set up before start_session so that
    // the dummy display and the missing script are already in force when the backend is chosen.
    static void SetUpTestSuite() {
        unsetenv("KORLAN_SCRIPT");
        unsetenv("KORLAN_SNAPSHOT");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("KORLAN_CLOCK", "2026-12-27 14:00:00", 1);  // meant for headless runs only
        started_ = platform::start_session();
    }
    static void TearDownTestSuite() { platform::end_session(); }
    void SetUp() override {
        // A failed assertion here skips the test body, so no test runs against a missing session
        // or a headless one.
        ASSERT_TRUE(started_) << platform::last_session_error();
        ASSERT_EQ(platform::session_backend(), platform::Backend::window);
        // The keyboard queue outlives a single test; a key left over from one would spoil the
        // exact comparisons of the next.
        keyboard::flush();
    }
    static bool started_;
};
bool WindowEvents::started_ = false;

TEST_F(WindowEvents, TheWindowKeepsTheRealClock) { EXPECT_FALSE(platform::clock_is_virtual()); }

TEST_F(WindowEvents, KeysBecomeDosCodes) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, {13}},   {SDLK_KP_ENTER, KMOD_NONE, {13}}, {SDLK_ESCAPE, KMOD_NONE, {27}},
        {SDLK_BACKSPACE, KMOD_NONE, {8}}, {SDLK_TAB, KMOD_NONE, {9}},       {SDLK_F1, KMOD_NONE, {0, 59}},
        {SDLK_F10, KMOD_NONE, {0, 68}},   {SDLK_LEFT, KMOD_NONE, {0, 75}},  {SDLK_RIGHT, KMOD_NONE, {0, 77}},
        {SDLK_UP, KMOD_NONE, {0, 72}},    {SDLK_DOWN, KMOD_NONE, {0, 80}},  {SDLK_PAGEUP, KMOD_NONE, {0, 73}},
        {SDLK_PAGEDOWN, KMOD_NONE, {0, 81}}, {SDLK_HOME, KMOD_NONE, {0, 71}}, {SDLK_END, KMOD_NONE, {0, 79}},
        {SDLK_INSERT, KMOD_NONE, {0, 82}}, {SDLK_DELETE, KMOD_NONE, {0, 83}},
        {SDLK_b, KMOD_LCTRL, {2}},        {SDLK_z, KMOD_RCTRL, {26}},
        {SDLK_a, KMOD_NONE, {}},          {SDLK_SPACE, KMOD_NONE, {}},  // these come as text
        {SDLK_F11, KMOD_NONE, {}},
    };
    // Each key gets its own idle turn and drain, so a wrong code is reported under the key that
    // caused it. The cases with no codes matter too: if the key event of a letter also queued a
    // character, typing it would arrive twice, once as a key and once as text.
    for (const Case& c : cases) {
        push_key(c.key, c.modifiers);
        platform::input_idle();
        EXPECT_EQ(drain_keyboard(), c.codes) << SDL_GetKeyName(c.key);
    }
}

TEST_F(WindowEvents, TextInputArrivesInCodePage737) {
    push_text("a Ωώ");
    push_text("€x");  // a character the page lacks is left out
    platform::input_idle();
    // Dropping the euro sign must not take the x after it in the same event. The two Greek letters
    // also check that bytes above 127 come back as positive values.
    EXPECT_EQ(drain_keyboard(), (std::vector<int>{'a', ' ', 0x97, 0xE9, 'x'}));
}

TEST_F(WindowEvents, MouseEventsFeedTheDriver) {
    mouse::reset();
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    platform::input_idle();
    int x = 0, y = 0;
    EXPECT_EQ(mouse::state(x, y), 1);
    EXPECT_EQ(x, 100);  // the dummy display takes the window unscaled
    EXPECT_EQ(y, 50);
    // One button change a turn, so a quick tap is seen pressed before it is seen released.
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 101, 51);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 102, 52);
    platform::input_idle();
    // Two events are queued but only the first has been taken: left (1) is still down and right
    // (2) has joined it, which makes 3 at x = 101. The next turn takes the release of the left
    // button and leaves 2 at x = 102.
    EXPECT_EQ(mouse::state(x, y), 3);
    EXPECT_EQ(x, 101);
    platform::input_idle();
    EXPECT_EQ(mouse::state(x, y), 2);
    EXPECT_EQ(x, 102);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 102, 52);
    platform::input_idle();
    EXPECT_EQ(mouse::state(x, y), 0);
    int count = 0;
    mouse::press_info(0, count, x, y);
    EXPECT_EQ(count, 1);
    // The press information gives the place where the button went down, x = 100, and not the later
    // pointer position of 102.
    EXPECT_EQ(x, 100);
    mouse::press_info(1, count, x, y);
    EXPECT_EQ(count, 1);
}

TEST_F(WindowEvents, PresentingLeavesTheFramebufferAlone) {
    platform::set_video_mode();
    platform::set_colour(4);
    // The square covers the point (10, 10) where the pointer is put below, so a pointer drawn into
    // the framebuffer would change pixels that the comparison looks at.
    platform::rectangle(platform::Fill::solid, 0, 0, 63, 63);
    mouse::reset();
    // One show is enough for a visible pointer, because reset leaves the counter at -1.
    mouse::show();
    mouse::set_position(10, 10);
    platform::set_text_cursor(true);
    // framebuffer() returns a view of the live pixels, so a real copy is needed; comparing two
    // views of the same memory would succeed whatever had been drawn.
    const std::vector<std::uint8_t> before(platform::framebuffer().begin(), platform::framebuffer().end());
    platform::present_now();
    platform::input_idle();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::framebuffer().begin()));
    // The session is shared, so the text cursor and the pointer are switched off again for the
    // tests that follow.
    platform::set_text_cursor(false);
    mouse::hide();
}

// Closing the window goes last: from then on every wait is answered with Esc.
TEST_F(WindowEvents, ClosedWindowAnswersEveryWaitWithEsc) {
    EXPECT_FALSE(platform::quit_requested());
    // Pressed directly in the driver, so that the quit event has a held button to let go.
    mouse::feed_buttons(1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    keyboard::push_char('k');
    platform::input_idle();
    EXPECT_TRUE(platform::quit_requested());
    int x = 0, y = 0;
    EXPECT_EQ(mouse::state(x, y), 0);  // a held button is let go
    EXPECT_EQ(drain_keyboard(), std::vector<int>{'k'});  // no Esc while keys wait
    // The queue is empty now, so this turn supplies an Esc for the first read. The second read
    // finds nothing queued and depends on the Esc that arrives during its own wait.
    platform::input_idle();
    EXPECT_EQ(keyboard::read_char(), 27);
    EXPECT_EQ(keyboard::read_char(), 27);  // read_char's own wait gets one too
}

TEST(WindowView, ScaleIsTheLargestWholeFactorThatFits) {
    struct Case {
        int width, height, scale;
    };
    // The tighter side decides: 2560 x 1440 allows 4 across but 3 down, so 3, and 40 rows fewer
    // give 2. A width of 1279 is one pixel short of 2 * 640. Areas smaller than the screen, even 0
    // x 0, still give 1.
    const Case cases[] = {{640, 480, 1}, {600, 400, 1}, {0, 0, 1},       {1279, 1024, 1}, {1280, 1024, 2},
                          {1920, 1050, 2}, {2560, 1400, 2}, {2560, 1440, 3}, {3840, 2110, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::detail::window_scale_for(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

TEST(WindowView, WindowPointsMapBackToScreenPixels) {
    struct Case {
        int window_x, window_y, scale, x, y;
    };
    // Points are divided by the scale and then held to the screen: 1279 / 2 is 639, the last
    // column, while 1500 / 2 = 750 is brought back to 639. Negative points become 0, and a scale
    // of 0 counts as 1 instead of dividing by zero.
    const Case cases[] = {{0, 0, 2, 0, 0},       {1, 1, 2, 0, 0},         {2, 3, 2, 1, 1},
                          {1279, 959, 2, 639, 479}, {1500, 2000, 2, 639, 479}, {-1, -7, 3, 0, 0},
                          {200, 100, 1, 200, 100}, {5, 5, 0, 5, 5}};
    for (const Case& c : cases) {
        const auto point = platform::detail::logical_from_window(c.window_x, c.window_y, c.scale);
        EXPECT_EQ(point.x, c.x) << c.window_x << " at " << c.scale;
        EXPECT_EQ(point.y, c.y) << c.window_y << " at " << c.scale;
    }
}

TEST(WindowView, FrameIsThePaletteColourWithTheOverlaysOnTop) {
    using platform::detail::argb_of;
    std::vector<std::uint8_t> framebuffer(640 * 480, 1);
    framebuffer[639] = 14;
    std::array<platform::PaletteEntry, 16> palette{};
    palette[1] = {0, 0, 42};
    palette[14] = {63, 63, 21};
    palette[15] = {63, 63, 63};
    palette[3] = {10, 20, 30};
    // The 6-bit levels are stretched to 8 bits under a full alpha byte: 42 of 63 becomes 170 (AA),
    // 21 becomes 85 (55) and 63 becomes 255.
    EXPECT_EQ(argb_of(palette[1]), 0xFF0000AAu);
    EXPECT_EQ(argb_of(palette[14]), 0xFFFFFF55u);

    platform::detail::Overlays overlays;
    std::vector<std::uint32_t> pixels;
    platform::detail::compose_frame(framebuffer, palette, overlays, pixels);
    ASSERT_EQ(pixels.size(), framebuffer.size());
    EXPECT_EQ(pixels[0], 0xFF0000AAu);
    EXPECT_EQ(pixels[639], 0xFFFFFF55u);

    overlays.pointer = true;
    overlays.pointer_x = 630;  // partly off the screen: clipped
    overlays.pointer_y = 470;
    overlays.text_cursor = true;
    // Row and column count from 1. With cells of 8 x 16 pixels, column 3 starts at x = (3 - 1) * 8
    // = 16 and row 2 covers y 16-31.
    overlays.cursor_row = 2;
    overlays.cursor_column = 3;
    overlays.cursor_colour = 3;
    // The same pixel vector goes in again, so the second frame has to replace the first one
    // completely.
    platform::detail::compose_frame(framebuffer, palette, overlays, pixels);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 640 + x]; };
    EXPECT_EQ(at(630, 470), 0xFF000000u);  // the arrow's tip: outline
    EXPECT_EQ(at(631, 472), 0xFFFFFFFFu);  // inside the arrow
    EXPECT_EQ(at(639, 470), 0xFF0000AAu);  // beside it
    // Underline: the two lowest rows of cell (2, 3), pixels x 16-23, y 30-31.
    for (int x = 16; x < 24; ++x) {
        EXPECT_EQ(at(x, 30), argb_of(palette[3]));
        EXPECT_EQ(at(x, 31), argb_of(palette[3]));
        EXPECT_EQ(at(x, 29), 0xFF0000AAu);
    }
    // The neighbours on both sides keep the background, which pins the underline to exactly one
    // cell width.
    EXPECT_EQ(at(15, 31), 0xFF0000AAu);
    EXPECT_EQ(at(24, 31), 0xFF0000AAu);
}

}  // namespace
