#pragma once
// The message line near the bottom of the screen (y 451..471, x 43..595) and
// the small buttons drawn inside it. Every text shown also goes to the
// platform's message log.
#include <cstdint>
#include <string_view>

namespace display {

// Vertical bands shared by the line and its widgets.
inline constexpr int kMessageTop = 451, kMessageBottom = 471;
inline constexpr int kButtonTop = 453, kButtonBottom = 469;
inline constexpr int kMessageTextY = 456;

// count: glyph-text count (characters + 100 * colour, 0 white); 0 shows the empty line.
void show_message(std::string_view text, std::int32_t count);
// Redraws character `position` of a typed text, `offset` columns after the prompt mark.
void echo_input_char(int offset, std::string_view text, int position);

// Draws YES and waits for one click: yes when it hit the button (with a
// margin), on_bar when it hit the command bar.
void ask_yes(bool& yes, bool& on_bar);
void show_fwhm_choice_buttons();
// The buttons after a fit; draws them unless view is true on entry, then one click.
void show_fit_result_menu(bool& view, bool& record, bool& exit, bool& expand, bool& copy, bool& improve,
                          bool& help, std::int16_t& button);
// 1 CANCEL, 2 ENTER, 3 INFO, 4 ASYM, 5 SYM, anything else an empty button.
void show_right_button(std::int32_t kind);
// choice: 1 SAVE, 2 PRINT, 3 SAVE+PRN, 0 anything else.
void ask_save_print(std::int16_t& choice);
// button 0: draws the MAX ORD button; otherwise steps the order when the
// pointer is on the button (1 up, 2 or 3 down; 6 is the step background).
void show_background_order_button(std::int16_t& order, std::int16_t& button);
void show_value_box(int n);
// Size control 8..30. A negative size adds OK and ESC. active false: draw;
// active true: handle the click at (x, y). On return size is the size, or
// negative after ESC; active false when the click ended the control.
void run_size_spinner(std::int16_t& size, bool& active, int& x, int& y);
// F-key menu. selection in: 100 PostScript only, 0 screen print or PostScript,
// negative HP or Epson, positive the three printers; out: the answer.
void choose_with_fkeys(std::int16_t& selection);

}  // namespace display
