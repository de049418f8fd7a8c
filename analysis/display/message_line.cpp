/*
 * Draws the message line at the bottom of the screen and the buttons, menus and small controls
 * that share it, and reads the clicks that answer them. show_message repaints the whole line, so
 * buttons have to be drawn after it. Some routines draw and then wait for an answer themselves,
 * while others just draw, or judge a click the caller already has. Button geometry is mostly
 * shared between drawing and hit testing, so that both agree on where a button is.
 */
#include "analysis/display/message_line.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "analysis/display/click_wait.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/widgets.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/screen.hpp"
#include "platform/session.hpp"

using namespace state;

namespace display {

namespace {

constexpr int kBlue = 1, kRed = 4, kGrey = 7, kLightBlue = 9, kWhite = 15;
constexpr int kEchoTop = 452, kEchoBottom = 470;

int line_left(const ScreenLayout& layout) { return layout.b + layout.s; }    // 43
int line_right(const ScreenLayout& layout) { return layout.r - layout.s; }   // 595

// A button's horizontal extent, both ends included; the vertical extent is common to the buttons
// of the line.
struct Button {
    int x1, x2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= kButtonTop && y <= kButtonBottom; }
};

// The panel comes first because it would cover the label. label_dx is the label's distance from
// the panel's left edge.
void draw_button(const GlyphFonts& fonts, const Button& button, int colour, std::string_view label, int label_dx) {
    draw_raised_panel(button.x1, kButtonTop, button.x2, kButtonBottom, colour);
    if (!label.empty())
        draw_glyph_text(fonts, label, static_cast<int>(label.size()), button.x1 + label_dx, kMessageTextY);
}

std::string number_text(int value, int width) { return rec::I(value, width); }

// --- fit result menu

constexpr Button kViewButton{177, 313}, kRecordButton{321, 449}, kImproveButton{457, 529}, kExitButton{541, 589};

// --- size control

struct SizeControl {
    // Positions are derived from x1 and from one another, so drawing and hit testing follow
    // together when one of them moves.
    bool with_buttons;
    int x1;
    Button main() const { return {x1, x1 + 136}; }
    Button plus() const { return {x1 + 152, x1 + 176}; }
    // With OK and ESC shown, this button moves 8 pixels closer to plus: it starts at x1 + 184
    // instead of x1 + 192.
    Button minus() const {
        const int left = x1 - extra() / 2 + 192;
        return {left, left + 24};
    }
    // Chained to minus, as ESC is to this one: with both shown, OK spans x1 + 224..256 and ESC x1
    // + 268..308.
    Button ok() const { return {minus().x2 + 16, minus().x2 + 48}; }
    Button esc() const { return {ok().x2 + 12, ok().x2 + 52}; }
    int extra() const { return with_buttons ? 16 : 0; }
};

// OK and ESC need room on the right, so with them the control starts 48 pixels further left, at b
// + 252 instead of b + 300.
SizeControl size_control(const ScreenLayout& layout, bool with_buttons) {
    const int e = with_buttons ? 16 : 0;
    return {with_buttons, layout.b + 300 - 3 * e};
}

// Draws two digits over the main panel, to the right of its label. It does not wipe the old ones.
void draw_size_value(const GlyphFonts& fonts, const SizeControl& control, int size) {
    draw_glyph_text(fonts, number_text(size, 2), 2, control.x1 + 112, kMessageTextY);
}

// --- F-key menus

struct FkeyVariant {
    // The x positions are screen pixels, which compose_at converts into character positions.
    std::array<std::pair<std::string_view, int>, 3> texts;  // text, x on the screen
    int text_count;
    int length;
};

// Builds one blank-filled line with the texts at their places, so that a single show_message call
// paints and logs them together. With the text starting at 99, x = 483 gives character (483 - 99)
// / 8 = 48; the 10 letters of POSTSCRIPT then end exactly at length 58.
std::string compose_at(const ScreenLayout& layout, const FkeyVariant& variant) {
    std::string message(static_cast<std::size_t>(variant.length), ' ');
    const int text_x = line_left(layout) + 56;
    for (int i = 0; i < variant.text_count; ++i) {
        const auto& [text, x] = variant.texts.at(static_cast<std::size_t>(i));
        // Replaces as many blanks as the text has characters, which keeps the length and the
        // places of later texts. A start beyond the length would throw.
        message.replace(static_cast<std::size_t>((x - text_x) / 8), text.size(), text);
    }
    return message;
}

}  // namespace

// Repaints the full width of the line, wiping buttons on it, then logs what was shown. A count of
// 0 or less leaves just the "> " and logs nothing.
void show_message(const GlyphFonts& fonts, const ScreenLayout& layout, std::string_view text, std::int32_t count) {
    const int x1 = line_left(layout);
    platform::set_colour(kBlue);
    platform::rectangle(platform::Fill::solid, x1, kMessageTop, line_right(layout), kMessageBottom);
    platform::set_colour(kWhite);
    platform::rectangle(platform::Fill::outline, x1, kMessageTop, line_right(layout), kMessageBottom);
    draw_glyph_text(fonts, "> ", 2, x1 + 40, kMessageTextY);
    // Starts 16 pixels after the prompt, the width of its two characters. compose_at relies on
    // this same offset of 56.
    draw_glyph_text(fonts, text, count, x1 + 56, kMessageTextY);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // length.
    const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(count, 0))));
    // The log gets at most 100 characters, and a blank message is not logged.
    const std::string logged = rec::FixedText<100>(shown).trimmed();
    if (!logged.empty()) platform::log_message(logged);
}

// `position` counts from 1. The wipe covers this character's cell and the next, so a position just
// past the end of the text erases without drawing.
void echo_input_char(const GlyphFonts& fonts, const ScreenLayout& layout, int offset, std::string_view text,
                     int position) {
    const int x = layout.b + 56 + 8 * (offset + position - 1);
    platform::set_colour(kBlue);
    platform::rectangle(platform::Fill::solid, x, kEchoTop, x + 16, kEchoBottom);
    if (position >= 1 && static_cast<std::size_t>(position) <= text.size())
        draw_glyph_text(fonts, text.substr(static_cast<std::size_t>(position - 1), 1), 1, x, kMessageTextY);
}

// Takes a single click as the answer; nothing is asked again after a miss.
YesAnswer ask_yes(const GlyphFonts& fonts, const ScreenLayout& layout) {
    const Button button{layout.r - 56, layout.r - 20};
    draw_button(fonts, button, kLightBlue, "YES", 6);
    int x = 0, y = 0;
    std::int16_t mask = 0;
    wait_for_click(x, y, mask);
    // The target is larger than the button, by 5 pixels at the left, right and top and 10 at the
    // bottom, so a near miss still counts.
    if (is_point_in_box(x, y, button.x1 - 5, button.x2 + 5, kButtonTop - 5, kButtonBottom + 10)) return YesAnswer::yes;
    if (is_point_in_box(x, y, layout.b, layout.r, 1, 2 * layout.h)) return YesAnswer::bar;
    return YesAnswer::elsewhere;
}

// Just draws the two buttons; reading the click is left to the caller.
void show_fwhm_choice_buttons(const GlyphFonts& fonts) {
    draw_button(fonts, {488, 542}, kLightBlue, "FIX IT", 3);
    draw_button(fonts, {431, 485}, kLightBlue, "COMMON", 3);
}

// Without draw_buttons the places are tested all the same, so the buttons should still be on the
// screen from an earlier call. A click that hits nothing keeps FitMenuClick's default choice.
FitMenuClick show_fit_result_menu(const GlyphFonts& fonts, const ScreenLayout& layout, bool draw_buttons) {
    if (draw_buttons) {
        draw_button(fonts, kViewButton, kLightBlue, "INDIVIDUAL VIEW", 8);
        draw_button(fonts, kRecordButton, kLightBlue, "RECORD IN FILE", 8);
        draw_button(fonts, kImproveButton, kLightBlue, "IMPROVE", 8);
        draw_button(fonts, kExitButton, kLightBlue, "EXIT", 8);
    }
    int x = 0, y = 0;
    FitMenuClick click;
    wait_for_click(x, y, click.button);
    // The tests on the bar take its first row alone, stopping one pixel above the dividing line;
    // the last exit test covers both rows.
    const int row_one_bottom = layout.h - 1;
    if (kViewButton.contains(x, y)) {
        click.choice = FitMenuChoice::view;
    } else if (kRecordButton.contains(x, y)) {
        click.choice = FitMenuChoice::record;
    } else if (kImproveButton.contains(x, y)) {
        click.choice = FitMenuChoice::improve;
    } else if (kExitButton.contains(x, y)) {
        click.choice = FitMenuChoice::exit;
    } else if (is_point_in_box(x, y, 243, 274, 1, row_one_bottom)) {
        click.choice = FitMenuChoice::expand;
    } else if (is_point_in_box(x, y, 515, 546, 1, row_one_bottom)) {
        click.choice = FitMenuChoice::help;
    } else if (is_point_in_box(x, y, 555, 594, 1, row_one_bottom)) {
        click.choice = FitMenuChoice::copy;
    } else if (is_point_in_box(x, y, layout.r - 56, layout.r - 20, 1, 2 * layout.h)) {
        // Tested after copy, so where the two areas overlap in the first row, copy wins.
        click.choice = FitMenuChoice::exit;
    }
    return click;
}

// The ENTER panel is narrower than the others. An unknown kind still draws a panel, without a
// label.
void show_right_button(const GlyphFonts& fonts, const ScreenLayout& layout, std::int32_t kind) {
    const int r = layout.r;
    const Button button = kind == 2 ? Button{r - 66, r - 18} : Button{r - 80, r - 20};
    switch (kind) {
        case 1: draw_button(fonts, button, kLightBlue, "CANCEL", 6); break;
        case 2: draw_button(fonts, button, kLightBlue, "ENTER", 4); break;
        case 3: draw_button(fonts, button, kLightBlue, " INFO", 6); break;
        case 4: draw_button(fonts, button, kLightBlue, " ASYM", 6); break;
        case 5: draw_button(fonts, button, kLightBlue, " SYM ", 10); break;
        default: draw_button(fonts, button, kLightBlue, "", 0); break;
    }
}

// Draws three buttons and lets one click decide; a click beside them answers none.
SavePrintChoice ask_save_print(const GlyphFonts& fonts, const ScreenLayout& layout) {
    const int r = layout.r;
    const Button save{r - 212, r - 168}, print{453, 505}, both{r - 96, r - 20};
    draw_button(fonts, save, kLightBlue, "SAVE", 6);
    draw_button(fonts, print, kLightBlue, "PRINT", 6);
    draw_button(fonts, both, kLightBlue, "SAVE+PRN", 6);
    int x = 0, y = 0;
    std::int16_t mask = 0;
    wait_for_click(x, y, mask);
    if (save.contains(x, y)) return SavePrintChoice::save;
    if (print.contains(x, y)) return SavePrintChoice::print;
    if (both.contains(x, y)) return SavePrintChoice::save_and_print;
    return SavePrintChoice::none;
}

namespace {

Button order_panel(const ScreenLayout& layout) { return {layout.r - 40, layout.r - 20}; }

}  // namespace

// Returns false without touching the order when the pointer is off the panel, so the caller can
// treat the click as something else.
bool step_background_order(const GlyphFonts& fonts, const ScreenLayout& layout, std::int16_t& order,
                           std::int16_t button) {
    int x = 0, y = 0;
    // Reads where the pointer is now, not where a click was recorded, so this should be called
    // right after the click.
    get_mouse_state(x, y);
    if (!order_panel(layout).contains(x, y)) return false;
    const int old_order = order;
    // Button 1 adds 1; buttons 2 and 3 both give button / 2 = 1 and so subtract 1. The range is a
    // ring: 6 goes up to 1, and 1 goes down to 6.
    int next = order - 2 * (button / 2) + 1;
    if (next == 7) next = 1;
    if (next == 0) next = 6;
    order = static_cast<std::int16_t>(next);
    if (order == 6) {
        constexpr std::string_view hint = "FIRST TWO POINTS SHOULD BE RIGHT AND LEFT OF PEAK";
        show_message(fonts, layout, hint, static_cast<std::int32_t>(hint.size()));
    } else if ((old_order == 6 && order == 1) || (order == 5 && button != 1)) {
        // Reached on leaving order 6 in either direction, up to 1 or down to 5, so the hint for 6
        // gives way to the usual prompt. A step down arrives at 5 from 6 alone.
        constexpr std::string_view prompt = "MARK UP TO 20 POINTS, CLICK [BGR] OR CLICK [RFR].  MAX ORD";
        show_message(fonts, layout, prompt, static_cast<std::int32_t>(prompt.size()));
    }
    // Comes last because show_message may just have painted over the panel.
    draw_background_order_button(fonts, layout, order);
    return true;
}

void draw_background_order_button(const GlyphFonts& fonts, const ScreenLayout& layout, std::int16_t order) {
    const Button panel = order_panel(layout);
    draw_raised_panel(panel.x1, kButtonTop, panel.x2, kButtonBottom, kRed);
    // Order 6 is shown as S, the other orders as their digit.
    const std::string digit = order == 6 ? std::string("S") : number_text(order, 1);
    draw_glyph_text(fonts, digit, 1, 577, kMessageTextY);
}

// Shows n - 1: n = 10 gives "9" and n = 11 gives "10". The inset drops from 10 to 6 for two
// digits, to keep them near the middle of the box.
void show_value_box(const GlyphFonts& fonts, const ScreenLayout& layout, int n) {
    const int x1 = layout.r - 116;
    draw_framed_box(x1, kButtonTop, layout.r - 90, kButtonBottom, kGrey);
    const std::string text = n <= 10 ? number_text(n - 1, 1) : number_text(n - 1, 2);
    draw_glyph_text(fonts, text, 3, x1 + (n <= 10 ? 10 : 6), kMessageTextY);
}

void draw_size_control(const GlyphFonts& fonts, const ScreenLayout& layout, std::int16_t size, bool with_buttons) {
    const SizeControl control = size_control(layout, with_buttons);
    draw_button(fonts, control.main(), kRed, "PRESENT SIZE", 8);
    // Has to follow the main panel, which would otherwise cover the digits.
    draw_size_value(fonts, control, size);
    draw_button(fonts, control.plus(), kLightBlue, "+", 8);
    draw_button(fonts, control.minus(), kLightBlue, "-", 8);
    if (with_buttons) {
        draw_button(fonts, control.ok(), kLightBlue, "OK", 8);
        draw_button(fonts, control.esc(), kRed, "ESC", 8);
    }
}

// Judges a click the caller has read and handles one step of the size. The caller passes the
// returned size in again at the next click, because nothing is kept here.
SizeAnswer click_size_control(const GlyphFonts& fonts, const ScreenLayout& layout, std::int16_t size, bool with_buttons,
                              int x, int y) {
    int magnitude = size;
    const SizeControl control = size_control(layout, with_buttons);
    // Hands back the size passed in for this click; steps already returned by earlier calls are
    // for the caller to undo.
    if (with_buttons && control.esc().contains(x, y)) return {size, SizeEnd::escaped};
    const bool plus = control.plus().contains(x, y);
    const bool minus = control.minus().contains(x, y);
    const bool ok = with_buttons && control.ok().contains(x, y);
    bool open = false;
    if (plus || minus) {
        magnitude += plus ? 1 : -1;
        // The sizes form a ring from 8 to 30: plus at 30 gives 31 and so 8, minus at 8 gives 7 and
        // so 30.
        if (magnitude > 30) magnitude = 8;
        if (magnitude < 8) magnitude = 30;
        platform::set_colour(kRed);
        // Clears the old digits, staying one pixel inside the panel's top and bottom so that its
        // edge survives.
        platform::rectangle(platform::Fill::solid, control.x1 + 112, kButtonTop + 1, control.x1 + 128, kButtonBottom - 1);
        draw_size_value(fonts, control, magnitude);
        open = true;
    } else {
        // A miss at button height keeps the control open; OK, or a click above or below the
        // buttons, closes it with the size unchanged.
        open = !ok && y >= kButtonTop && y <= kButtonBottom;
    }
    return {static_cast<std::int16_t>(magnitude), open ? SizeEnd::open : SizeEnd::closed};
}

// Answers with the number of the choice, whether a key or a click picked it. Esc, F4 and a click
// beside the places tested give a default FkeyAnswer.
FkeyAnswer choose_with_fkeys(const GlyphFonts& fonts, const ScreenLayout& layout, FkeyMenu menu) {
    hide_mouse_cursor();
    const bool three = menu == FkeyMenu::three_printers;
    FkeyVariant texts{};
    if (menu == FkeyMenu::postscript_only) {
        texts = {{{{"POSTSCRIPT", 483}, {}, {}}}, 1, 58};
    } else if (menu == FkeyMenu::screen_or_postscript) {
        texts = {{{{"Printscreen", 163}, {"POSTSCRIPT", 483}, {}}}, 2, 58};
    } else if (menu == FkeyMenu::hp_or_epson) {
        texts = {{{{"HEWLETT PACKARD", 163}, {"EPSON B/W", 483}, {}}}, 2, 58};
    } else {
        texts = {{{{"LASER (B/W)", 147}, {"INKJET 3 COLR", 299}, {"INKJET 4 COLR", 467}}}, 3, 59};
    }
    const std::string message = compose_at(layout, texts);
    // The message goes first, since it repaints the line on which the key panels are then drawn.
    show_message(fonts, layout, message, static_cast<std::int32_t>(message.size()));

    const int b = layout.b;
    const int label_y = kButtonBottom - saturate_to_int32(0.9 * layout.s + 0.5);
    auto draw_fkey = [&](const Button& button, std::string_view label) {
        draw_raised_panel(button.x1, kButtonTop, button.x2, kButtonBottom, kLightBlue);
        draw_glyph_text(fonts, label, 2, button.x1 + 16, label_y);
    };
    // With a single choice there is no F5 panel; F6 alone is drawn at the right-hand place.
    if (menu != FkeyMenu::postscript_only) draw_fkey({b + 70, b + 118}, "F5");
    if (three) {
        // With three choices F7 takes the right-hand place and F6 moves to the middle, which is
        // why a click at the right answers 3 here and 2 otherwise.
        draw_fkey({419, 467}, "F7");
        draw_fkey({b + 224, b + 272}, "F6");
    } else {
        draw_fkey({b + 390, b + 438}, "F6");
    }

    show_mouse_cursor();
    // Lets go of the click that opened the menu first, so that it is not taken as the answer.
    wait_for_buttons_up();
    const int key = wait_for_key_or_click();
    const auto chosen = [](int choice) { return FkeyAnswer{FkeyAnswer::Kind::chosen, choice, 0}; };
    if (key == 27) return {};
    // The value 2 stands for a mouse click, whose place is then read from the pointer.
    if (key == 2) {
        int x = 0, y = 0;
        get_mouse_state(x, y);
        if (is_point_in_box(x, y, 92, 150, 448, 479)) return chosen(1);
        if (is_point_in_box(x, y, 412, 470, 448, 479)) return chosen(three ? 3 : 2);
        if (three && is_point_in_box(x, y, 244, 302, 448, 479)) return chosen(2);
        return {};
    }
    constexpr int kF4 = 62;  // the extended keys' codes count up from F1 = 59
    // An extended key has its code in the upper byte: F5 is 63 x 256 = 16128, giving 63 - 62 = 1,
    // and F7 gives 3. An ordinary character is below 256, so its offset is -62.
    const int offset = key / 256 - kF4;
    if (offset == 0 || offset > 3) return {};
    if (offset > 0) return chosen(offset);
    // Negative offsets, that is ordinary characters and F1 to F3, go back to the caller with their
    // key value.
    return {FkeyAnswer::Kind::other_key, 0, key};
}

}  // namespace display
