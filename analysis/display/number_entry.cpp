/*
 * Reads up to two numbers typed after a prompt, with the mouse pointer marking the typing
 * position. Keys go to an EntryLineEditor until it accepts, fills up or cancels, and
 * read_entered_numbers then turns its text into values. Outside FWHM mode a click ends the entry
 * at once; in FWHM mode it can measure a plotted peak, press a button or give up. The caller's
 * reference FWHM changes in place on the way, so the paths that give up write the kept value back.
 */
#include "analysis/display/number_entry.hpp"

#include <string>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/number_entry_line.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/session.hpp"

using namespace state;

namespace display {

namespace {

constexpr int kClick = 2;
// These columns only decide which button was hit; the message line's functions do the drawing, so
// a button moved there needs its bounds changed here too.
constexpr int kEnterButtonX1 = 545, kEnterButtonX2 = 593;
constexpr int kFixItX1 = 488, kFixItX2 = 542;
constexpr int kCommonX1 = 431, kCommonX2 = 485;

bool on_button(int x, int y, int x1, int x2) { return is_point_in_box(x, y, x1, x2, kButtonTop, kButtonBottom); }

void draw_fwhm_buttons(const GlyphFonts& fonts, const ScreenLayout& layout) {
    show_right_button(fonts, layout, 2);
    show_fwhm_choice_buttons(fonts);
}

// "REDEFINED FWHM =      keV    ===>  PRESS" with the FWHM in columns 18-21.
std::string redefined_message(float fwhm) {
    // Small values get more decimals: 150 is written with none, 2.5 with one and 0.25 with two.
    std::string value;
    if (fwhm >= 100.0f) value = rec::F(fwhm, 4, 0);
    else if (fwhm >= 10.0f) value = rec::F(fwhm, 3, 0);
    else if (fwhm >= 1.0f) value = rec::F(fwhm, 3, 1);
    else value = rec::F(fwhm, 3, 2);
    std::string message = "REDEFINED FWHM =      keV    ===>  PRESS";
    message.replace(17, 4, rec::A(value, 4));
    return message;
}


}  // namespace

PromptNumbers read_prompt_numbers(const GlyphFonts& fonts, DisplayRecords& display, const NumberPrompt& prompt,
                                  FitSettings& fit) {
    float& reference_fwhm = fit.reference_fwhm;
    FwhmFlags& fwhm_flags = fit.fwhm_flags;
    const bool fwhm_mode = prompt.fwhm;
    const float entry_fwhm = prompt.kept_fwhm;
    PromptNumbers answer;
    float& first = answer.first;
    float& second = answer.second;
    std::int32_t& position = answer.cursor;
    position = prompt.shown;
    second = static_cast<float>(display::kNumberNotGiven);
    display::EntryLineEditor editor;
    if (position == 0) {
        show_message(fonts, display.layout, std::string(display::kEntryLineLength, ' '), display::kEntryLineLength);
    }
    const int offset = position + 2;
    bool redefined_shown = false;
    bool show_step = true;

    for (;;) {
        if (show_step) {
            // A text column is 8 pixels wide. After a 20-character prompt offset is 22, so with
            // the editor's cursor at 1 the pointer goes to 8 * 21 + 75 = 243 pixels right of
            // layout.b.
            set_mouse_position(8 * (editor.cursor() + offset - 2) + display.layout.b + 75,
                               saturate_to_int32(display.layout.h / 6.0 - 1.5 * display.layout.h + screen_size.height));
            hide_mouse_cursor();
            echo_input_char(fonts, display.layout, offset, editor.text(), editor.length());
            if (fwhm_mode) draw_fwhm_buttons(fonts, display.layout);
            show_mouse_cursor();
        }
        show_step = true;
        wait_for_buttons_up();
        int key = wait_for_key_or_click();
        // A closed window's Esc must still cancel, or a redefinition would repeat for ever.
        if (redefined_shown && !platform::quit_requested()) key = kClick;

        bool parse = false;
        // Once a redefined FWHM is on show, a key counts as a click too, and the pointer's place
        // decides what happens.
        if (key != kClick) {
            const auto outcome = editor.apply_key(key);
            if (outcome == display::EntryLineEditor::Outcome::cancel) {
                answer.end = PromptNumbers::End::escaped;
                if (fwhm_mode) reference_fwhm = entry_fwhm;
                return answer;
            }
            // Only the accepting key clears both flags; a line that filled up is parsed as well
            // but leaves them as they were.
            if (outcome == display::EntryLineEditor::Outcome::accept) {
                fwhm_flags.fixed = false;
                fwhm_flags.common = false;
            }
            parse = outcome != display::EntryLineEditor::Outcome::editing;
            if (!parse) continue;
        } else {
            position = editor.cursor();
            // second still holds kNumberNotGiven here, whereas a parsed line without a second
            // number gives 0.0.
            if (!fwhm_mode) return answer;
            int x = 0, y = 0;
            get_mouse_state(x, y);
            if (const int slot = slot_at(display, x, y); slot != 0) {
                std::int32_t spectrum = display.list.spectrum[slot];
                display.spinners.value[spinner_spectrum] = static_cast<std::int16_t>(spectrum);
                std::int16_t low = display.windows.low[slot], high = display.windows.high[slot];
                std::int32_t channel = map_pixel_to_channel(static_cast<std::int16_t>(x), display.frames.x0[slot],
                                                            display.frames.x1[slot], high, low);
                PlotPeakClick click{static_cast<std::int16_t>(x), slot, channel, spectrum, low, high};
                if (prompt.on_peak_click) prompt.on_peak_click(click);
                // The handler reports through reference_fwhm. With no handler set the old value
                // stays and is shown as the redefined one.
                if (reference_fwhm == 0.0f) {
                    answer.end = PromptNumbers::End::peak_fit_failed;
                    answer.slot = slot;
                    reference_fwhm = entry_fwhm;
                    return answer;
                }
                const std::string message = redefined_message(reference_fwhm);
                first = reference_fwhm;
                show_message(fonts, display.layout, message, static_cast<std::int32_t>(message.size()));
                draw_fwhm_buttons(fonts, display.layout);
                editor.reset();
                position = 1;
                redefined_shown = true;
                // Skipping the next display step leaves the pointer where the user clicked and
                // keeps the echo from drawing over the message.
                show_step = false;
                continue;
            }
            const bool on_enter = on_button(x, y, kEnterButtonX1, kEnterButtonX2);
            fwhm_flags.fixed = on_button(x, y, kFixItX1, kFixItX2);
            fwhm_flags.common = on_button(x, y, kCommonX1, kCommonX2);
            answer.energies = on_enter;
            if (!on_enter && !fwhm_flags.fixed && !fwhm_flags.common) {
                reference_fwhm = entry_fwhm;
                return answer;
            }
            // With nothing typed the button alone accepts, and reference_fwhm stays as it is, old
            // or freshly measured.
            if (!editor.typed_anything()) return answer;
            parse = true;
        }

        position = editor.cursor();
        const display::EnteredNumbers numbers = display::read_entered_numbers(editor.text(), fwhm_mode);
        answer.energies = answer.energies || numbers.had_point;
        if (!numbers.read) {
            second = 0.0f;
            return answer;
        }
        first = static_cast<float>(numbers.first);
        second = static_cast<float>(numbers.second);
        answer.fewer = numbers.fewer;
        // A number outside the accepted range, say 600 keV, is still returned in first but leaves
        // the reference FWHM alone.
        if (numbers.fwhm_taken) reference_fwhm = first;
        return answer;
    }
}

}  // namespace display
