#pragma once
// The message line near the bottom of the screen (y 451..471, x 43..595) and
// the small buttons drawn inside it. Every text shown also goes to the
// platform's message log.
#include <cstdint>
#include <string_view>

#include "analysis/state/display_records.hpp"

namespace display {

// Vertical bands shared by the line and its widgets.
inline constexpr int kMessageTop = 451, kMessageBottom = 471;
inline constexpr int kButtonTop = 453, kButtonBottom = 469;
inline constexpr int kMessageTextY = 456;

// count: the characters shown, in white; 0 shows the empty line.
void show_message(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, std::string_view text,
                  std::int32_t count);
// Redraws character `position` of a typed text, `offset` columns after the prompt mark.
void echo_input_char(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, int offset,
                     std::string_view text, int position);

// Where the click after a YES question landed: on the button (with a
// margin), on the command bar, or elsewhere.
enum class YesAnswer { yes, bar, elsewhere };
// Draws YES and waits for one click.
YesAnswer ask_yes(const state::GlyphFonts& fonts, const state::ScreenLayout& layout);
void show_fwhm_choice_buttons(const state::GlyphFonts& fonts);
// What a click after a fit chose: one of its buttons, or EXP, HEL, PS and QUI
// of the bar (QUI exits as EXIT does).
enum class FitMenuChoice { none, view, record, improve, exit, expand, help, copy };
struct FitMenuClick {
    FitMenuChoice choice = FitMenuChoice::none;
    std::int16_t button = 0;  // the click's mask, 0 when the window was closed
};
// The buttons after a fit, drawn when draw_buttons, then one click.
FitMenuClick show_fit_result_menu(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, bool draw_buttons);
// 1 CANCEL, 2 ENTER, 3 INFO, 4 ASYM, 5 SYM, anything else an empty button.
void show_right_button(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, std::int32_t kind);
enum class SavePrintChoice { none, save, print, save_and_print };
// Draws SAVE, PRINT and SAVE+PRN and waits for one click.
SavePrintChoice ask_save_print(const state::GlyphFonts& fonts, const state::ScreenLayout& layout);
// The MAX ORD button showing `order` (6, the step background, shows "S").
void draw_background_order_button(const state::GlyphFonts& fonts, const state::ScreenLayout& layout,
                                  std::int16_t order);
// A click of `button` (1 up, 2 or 3 down) with the pointer where it is: on the
// MAX ORD button it steps the order and redraws the button, answering true.
bool step_background_order(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, std::int16_t& order,
                           std::int16_t button);
void show_value_box(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, int n);
// The size control (8..30) showing `size`, with OK and ESC when with_buttons.
void draw_size_control(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, std::int16_t size,
                       bool with_buttons);
// How a click on the drawn control left it: + and - step the size (wrapping)
// and keep it open, as a click elsewhere on the message line does; OK or a
// click off the line closes it; ESC ends it with the size as it was.
enum class SizeEnd { open, closed, escaped };
struct SizeAnswer {
    std::int16_t size = 0;
    SizeEnd end = SizeEnd::open;
};
SizeAnswer click_size_control(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, std::int16_t size,
                              bool with_buttons, int x, int y);
// The F-key menus: F6 PostScript; F5 screen print, F6 PostScript; F5 HP, F6
// Epson; F5, F6, F7 the three printers.
enum class FkeyMenu { postscript_only, screen_or_postscript, hp_or_epson, three_printers };
// Choice 1..3: F5, F6, F7 or a click on their buttons (F6's button answers 2
// in the two-key menus). Esc, F4, F8 and up and a click beside the buttons
// dismiss the menu; any other key answers other_key with its code.
struct FkeyAnswer {
    enum class Kind { dismissed, chosen, other_key };
    Kind kind = Kind::dismissed;
    int choice = 0;  // chosen: 1..3
    int key = 0;     // other_key: its code
    bool chose(int n) const { return kind == Kind::chosen && choice == n; }
};
FkeyAnswer choose_with_fkeys(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, FkeyMenu menu);

}  // namespace display
