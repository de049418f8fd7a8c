// The SDL window. Input events go to the mouse driver and the keyboard queue
// as the PC hardware would deliver them; the picture is refreshed at most
// every frame period, and only when something on it changed.
#include <string>

#include "platform/screen/session_internal.hpp"

#if KORLAN_HAVE_SDL

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/screen.hpp"
#include "platform/screen/cp737_input.hpp"
#include "platform/screen/dos_keys.hpp"
#include "platform/screen/screen_state.hpp"
#include "platform/screen/window_view.hpp"
#include "platform/text_screen.hpp"

namespace platform::detail {
namespace {

constexpr Uint32 kFramePeriodMs = 15;
// Half of the cursor's blink: 267 ms on, then 267 ms off.
constexpr Uint32 kBlinkHalfPeriodMs = 267;

// A copy of what the last drawn frame was made from. present() compares the current state with it
// to skip frames that would look the same; valid = false makes the next comparison fail and so
// forces a redraw.
struct Shown {
    std::vector<std::uint8_t> framebuffer;
    std::array<PaletteEntry, kColourCount> palette{};
    Overlays overlays;
    bool valid = false;
};

// The SDL handles stay null until they are created, which present() and close_window_backend()
// rely on. `buttons` is the mask of held buttons, 1 for left and 2 for right.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int scale = 1;
    int buttons = 0;
    bool quit = false;
    Uint32 last_present = 0;
    std::vector<std::uint32_t> pixels;
    Shown shown;
};

Window& win() {
    static Window state;
    return state;
}

// Maps only keys that produce no text. For a letter or digit the result is empty, because SDL
// reports those a second time as SDL_TEXTINPUT and push_text queues them from there; mapping them
// here too would enter them twice.
std::optional<DosKey> key_from_sdl(SDL_Keycode key, Uint16 modifiers) {
    namespace scan = keyboard::scan;
    auto extended = [](int code) { return DosKey{static_cast<std::uint8_t>(code), true}; };
    auto character = [](int code) { return DosKey{static_cast<std::uint8_t>(code), false}; };
    // Ctrl with a letter gives the control codes 1 to 26, so Ctrl+C becomes 3. SDL's letter key
    // codes are the lower-case ones whatever Shift does, so one range is enough.
    if ((modifiers & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) return character(key - SDLK_a + 1);
    switch (key) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return character(13);
        case SDLK_ESCAPE: return character(27);
        case SDLK_BACKSPACE: return character(8);
        case SDLK_TAB: return character(9);
        case SDLK_F1: return extended(scan::f1);
        case SDLK_F2: return extended(scan::f2);
        case SDLK_F3: return extended(scan::f3);
        case SDLK_F4: return extended(scan::f4);
        case SDLK_F5: return extended(scan::f5);
        case SDLK_F6: return extended(scan::f6);
        case SDLK_F7: return extended(scan::f7);
        case SDLK_F8: return extended(scan::f8);
        case SDLK_F9: return extended(scan::f9);
        case SDLK_F10: return extended(scan::f10);
        case SDLK_LEFT: return extended(scan::left);
        case SDLK_RIGHT: return extended(scan::right);
        case SDLK_UP: return extended(scan::up);
        case SDLK_DOWN: return extended(scan::down);
        case SDLK_HOME: return extended(scan::home);
        case SDLK_END: return extended(scan::end);
        case SDLK_PAGEUP: return extended(scan::page_up);
        case SDLK_PAGEDOWN: return extended(scan::page_down);
        case SDLK_INSERT: return extended(scan::insert);
        case SDLK_DELETE: return extended(scan::del);
        default: return std::nullopt;
    }
}

// Progress rests on next_utf8 moving `at` forward, also when it returns no code point. Characters
// without a CP737 byte are dropped.
void push_text(const char* utf8) {
    const std::string_view text(utf8);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto code_point = next_utf8(text, at);
        if (!code_point || *code_point < 32 || *code_point == 127) continue;  // keys, not text
        if (const auto byte = cp737_from_unicode(*code_point)) keyboard::push_char(*byte);
    }
}

// Other buttons give 0, which handle() takes as a sign to ignore the event.
int button_bit(Uint8 sdl_button) {
    if (sdl_button == SDL_BUTTON_LEFT) return 1;
    if (sdl_button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

void move_pointer(int window_x, int window_y) {
    const LogicalPoint point = logical_from_window(window_x, window_y, win().scale);
    mouse::feed_position(point.x, point.y);
}

void handle(const SDL_Event& event) {
    Window& w = win();
    switch (event.type) {
        case SDL_QUIT:
            w.quit = true;
            // The held-button mask is cleared along with the driver's state, so the two still
            // agree if a button event follows.
            w.buttons = 0;
            mouse::feed_buttons(0);  // nothing waits for a release that cannot come
            break;
        case SDL_WINDOWEVENT:
            // The window's contents may be lost while nothing in the framebuffer changed; without
            // this, present() would find the frame unchanged and leave the damage.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) w.shown.valid = false;
            break;
        case SDL_KEYDOWN:
            if (const auto key = key_from_sdl(event.key.keysym.sym, event.key.keysym.mod)) push_key(*key);
            break;
        case SDL_TEXTINPUT:
            push_text(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            move_pointer(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = button_bit(event.button.button);
            if (bit == 0) break;
            // The position goes first, so the driver sees the press where it happened and not at
            // the last reported motion.
            move_pointer(event.button.x, event.button.y);
            // Keeps the other button's state: with left held (1), pressing right gives 3, and
            // releasing left then gives 2.
            w.buttons = event.type == SDL_MOUSEBUTTONDOWN ? (w.buttons | bit) : (w.buttons & ~bit);
            mouse::feed_buttons(w.buttons);
            break;
        }
        default:
            break;
    }
}

// The program polls the button state between pumps, so a pump ends at a button
// change: a quick tap whose press and release arrive together is still seen.
// Events after it wait in our own queue for the next pump.
void pump_events() {
    // Outlives the call, so events left behind at a button change are kept. New ones are appended
    // after them, which preserves the order of arrival.
    static std::deque<SDL_Event> pending;
    SDL_Event event;
    while (SDL_PollEvent(&event)) pending.push_back(event);
    // With a press, a release and a key waiting, the first pump handles the press, the second the
    // release and the third the key.
    while (!pending.empty()) {
        event = pending.front();
        pending.pop_front();
        handle(event);
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) break;
    }
}

// Positions are filled in only for an overlay that is shown. A hidden one keeps its default
// values, so moving a hidden pointer does not make the overlays differ and causes no redraw.
Overlays current_overlays() {
    Overlays overlays;
    overlays.pointer = mouse::pointer_visible();
    if (overlays.pointer) mouse::state(overlays.pointer_x, overlays.pointer_y);
    // Even half periods show the cursor: ticks 0 to 266 on, 267 to 533 off. The change of phase
    // alters the overlays, and that alone makes present() draw again.
    overlays.text_cursor = text_cursor_on() && (SDL_GetTicks() / kBlinkHalfPeriodMs) % 2 == 0;
    if (overlays.text_cursor) {
        const TextCell cell = text_cursor_cell();
        overlays.cursor_row = cell.row;
        overlays.cursor_column = cell.column;
        overlays.cursor_colour = screen_state().text.colour;
    }
    return overlays;
}

void present(bool force) {
    Window& w = win();
    // There is no renderer before the window is opened or after it is closed; presenting is then a
    // no-op.
    if (w.renderer == nullptr) return;
    const Uint32 now = SDL_GetTicks();
    // The unsigned difference stays right when the tick counter wraps round to 0. The time is
    // recorded even if the frame turns out unchanged, so the full comparison too runs at most once
    // per period unless forced.
    if (!force && now - w.last_present < kFramePeriodMs) return;
    w.last_present = now;

    const auto framebuffer = platform::framebuffer();
    std::array<PaletteEntry, kColourCount> palette{};
    for (int i = 0; i < kColourCount; ++i) palette[i] = palette_entry(i);
    const Overlays overlays = current_overlays();
    Shown& shown = w.shown;
    // The sizes are compared before memcmp, which would otherwise read past the end of a shorter
    // copy; the palette and overlays are small and come first.
    const bool unchanged = shown.valid && shown.palette == palette && shown.overlays == overlays &&
                           shown.framebuffer.size() == framebuffer.size() &&
                           std::memcmp(shown.framebuffer.data(), framebuffer.data(), framebuffer.size()) == 0;
    if (unchanged && !force) return;
    shown.framebuffer.assign(framebuffer.begin(), framebuffer.end());
    shown.palette = palette;
    shown.overlays = overlays;
    shown.valid = true;

    compose_frame(framebuffer, palette, overlays, w.pixels);
    // The pitch is in bytes: four for each pixel of a row.
    SDL_UpdateTexture(w.texture, nullptr, w.pixels.data(), kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderClear(w.renderer);
    // Null rectangles stretch the whole texture over the whole window, so the scaling takes place
    // here and w.pixels stays at screen size.
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
}

// Looks at the first display only and uses factor 1 if its usable area cannot be read.
int scale_for_display() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return window_scale_for(usable.w, usable.h);
}

// SDL falls back to an invisible display when there is no real one; a program
// that waited for input there would wait for ever. Taken only when asked for.
bool invisible_display_not_asked_for() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Only the exact name of the driver in use counts as asking for it.
    return asked == nullptr || name != asked;
}

}  // namespace

bool start_window_backend(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || invisible_display_not_asked_for()) {
        SDL_Quit();
        error = kNoDisplay;
        return false;
    }
    Window& w = win();
    // Clears the quit flag and the shown frame of an earlier window, so a new one starts open and
    // is drawn in full.
    w = Window{};
    w.scale = scale_for_display();
    // SDL reads this hint when a texture is created, so it has to be set before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels at any factor
    w.window = SDL_CreateWindow("korlan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * w.scale, kScreenHeight * w.scale, SDL_WINDOW_SHOWN);
    if (w.window != nullptr) {
        w.renderer = SDL_CreateRenderer(w.window, -1, 0);
        // A second try with the software renderer, for systems where no default one can be made.
        if (w.renderer == nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w.renderer != nullptr) {
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      kScreenWidth, kScreenHeight);
    }
    // Each step runs only if the one before succeeded, so a null texture stands for a failure of
    // any of the three.
    if (w.texture == nullptr) {
        // The message is fetched before the cleanup, whose own SDL calls can change it.
        error = std::string("cannot open the window: ") + SDL_GetError();
        close_window_backend();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the driver's pointer is drawn instead
    // Turns on the SDL_TEXTINPUT events from which push_text gets all ordinary characters.
    SDL_StartTextInput();
    present(true);
    return true;
}

// One turn of a wait for input. Esc is added only when the queue is empty, so keys typed before
// the window closed are read first and Esc does not pile up.
void window_idle() {
    pump_events();
    // A closed window answers every wait with Esc, so each wait returns to the program.
    if (win().quit && keyboard::queued() == 0) keyboard::push_char(27);
    present(false);
    SDL_Delay(1);
}

// The turn used while the program waits for time to pass: the window stays alive, but no Esc is
// queued after a close and no sleep is added here.
void window_clock_idle() {
    pump_events();
    present(false);
}

void window_present(bool force) { present(force); }

bool window_quit_requested() { return win().quit; }

void close_window_backend() {
    Window& w = win();
    if (w.texture != nullptr) SDL_DestroyTexture(w.texture);
    if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
    // The quit flag survives the reset, so window_quit_requested() still tells of a close after
    // the window is gone. Clearing the handles makes a second call destroy nothing twice.
    const bool quit = w.quit;
    w = Window{};
    w.quit = quit;
    SDL_Quit();
}

}  // namespace platform::detail

#else  // built without the window

namespace platform::detail {

// Fails with the same message as a missing display, so start_session never selects the window
// backend in this build and the empty functions below serve only to satisfy their callers.
bool start_window_backend(std::string& error) {
    error = kNoDisplay;
    return false;
}
void window_idle() {}
void window_clock_idle() {}
void window_present(bool) {}
bool window_quit_requested() { return false; }
void close_window_backend() {}

}  // namespace platform::detail

#endif
