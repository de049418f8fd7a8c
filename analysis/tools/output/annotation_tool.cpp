/*
 * Lets the user mark points on the plots and type a label or a free text at each, drawing the item
 * as it grows and storing it as text records. A small state machine goes from the prompt to the
 * wait for a click to the typing, and back to the prompt after an item. A click can finish one
 * item and start the next, and a label may get a line to a second point. The count and slot are
 * the caller's own variables: a negative count on return tells that the run ended on the command
 * bar, by a closed window or with full records.
 */
#include "analysis/tools/output/annotation_tool.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "analysis/display/glyph_text.hpp"
#include "analysis/state/records.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/click_wait.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/services.hpp"
#include "analysis/output/core/annotation_records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/widgets.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace output {
namespace {

constexpr int kMaxRecords = 100;
constexpr int kTextLength = 36;
constexpr std::int16_t kStartSize = 12;
constexpr int kCancelX1 = 531, kCancelX2 = 591;
constexpr int kPageDown = -1;

struct KindTexts {
    std::string_view point_prompt, text_prompt;
};
constexpr KindTexts kLabelTexts{"MARK A POINT ABOVE THE PEAK", "ENTER PEAK ENERGY (OR SYMBOL OR [PG DOWN]): "};
constexpr KindTexts kFreeTexts{"MARK WHERE TEXT WILL BEGIN ", "ENTER TEXT: "};

bool is_marker_code(int code) { return code >= kFirstMarkerCode && code <= kLastMarkerCode; }

// The colour cell's stepping: 1..15, wrapping, never 5.
int stepped_colour(int colour, int step) {
    colour += step;
    if (colour > 15) colour = 1;
    if (colour < 1) colour = 15;
    // Applied after the wrap and in the direction of travel: 4 goes up to 6, 6 goes down to 4, and
    // 15 goes up to 1.
    if (colour == 5) colour += step;
    return colour;
}


// One call of the tool.
class AnnotationRun {
public:
    AnnotationRun(const state::GlyphFonts& fonts, display::Services& services, state::DisplayRecords& display,
                  state::Annotations& annotations, std::int16_t& count, std::int32_t& slot)
        : fonts_(fonts),
          services_(services),
          display_(display),
          annotations_(annotations),
          count_(count),
          slot_(slot) {
        // The sign of the slot selects the kind: positive for peak labels, otherwise free texts.
        // This must be settled first, because size_() and records() below choose their list by
        // label_.
        label_ = slot > 0;
        if (slot < 0) slot = -slot;
        size_() = kStartSize;
        size_now_ = kStartSize;
        colour_ = display_.spinners.value[spinner_colour];
        // A count of 0 from the caller means a fresh start, so records left from before are
        // dropped and the list and the count agree again.
        if (count == 0) records().clear();
    }

    void run() {
        // Full records end the run at once, with the count negated as for a click on the bar: 100
        // becomes -100.
        if (count_ >= kMaxRecords) return end_on_bar();
        Step step = Step::prompt;
        while (step != Step::end) {
            switch (step) {
                case Step::prompt:
                    prompt_for_point();
                    step = Step::wait;
                    break;
                case Step::wait: step = wait_for_point(); break;
                case Step::text: step = enter_text(); break;
                case Step::end: break;
            }
        }
    }

private:
    // prompt: ask for the next point; wait: for a click (a point, or the
    // second point of a line); text: typing the item at the marked point.
    enum class Step { prompt, wait, text, end };

    std::int16_t& size_() { return label_ ? annotations_.sizes.label_size : annotations_.sizes.text_size; }
    std::vector<std::string>& records() {
        return annotation_records(annotations_, label_ ? AnnotationKind::peak_label : AnnotationKind::free_text);
    }
    const KindTexts& texts() const { return label_ ? kLabelTexts : kFreeTexts; }
    // The records hold the corner where the text is drawn, not the marked point; labels and free
    // texts have different offsets from it.
    int anchor_x() const { return label_ ? x_ - 2 : x_; }
    int anchor_y() const { return label_ ? y_ - 5 : y_ - 10; }

    // Keeps the count in step with the list. It counts upwards, so it must run before end_on_bar()
    // negates the count.
    void add(std::string record) {
        records().push_back(std::move(record));
        ++count_;
    }
    void end_on_bar() { count_ = static_cast<std::int16_t>(-count_); }

    void prompt_for_point() {
        line_mode_ = false;
        services_.show_message(texts().point_prompt, 27);
        if (!label_ || size_in_use_) draw_size_control();
    }

    void draw_size_control() const { display::draw_size_control(fonts_, display_.layout, size_now_, false); }

    Step wait_for_point() {
        for (;;) {
            const auto [x, y, button] = services_.wait_for_click();
            if (button == 0) {  // the window was closed
                // The pending label is stored before the negation: 3 items become 4 and then -4.
                // In the other order the count would go to -3 and then -2.
                if (line_mode_) finish_item();
                end_on_bar();
                return Step::end;
            }
            if (is_point_in_box(x, y, 371, 394, 20, 37)) {
                step_colour(button == 2 ? -1 : 1);
                continue;
            }
            // Free texts offer the size control at each prompt. For labels the first click that
            // the control does not take closes it for the rest of the run, and that click still
            // goes on to place_click().
            if (!label_ || size_in_use_) {
                const SizeAnswer answer = click_size_control(fonts_, display_.layout, size_now_, false, x, y);
                if (answer.end == SizeEnd::open) {
                    size_now_ = answer.size;
                    size_() = answer.size;
                    continue;
                }
                if (label_) size_in_use_ = false;
            }
            return next_step(place_click(x, y, button));
        }
    }

    enum class Placed { new_point, line_done, on_bar, elsewhere };

    Step next_step(Placed placed) {
        switch (placed) {
            case Placed::new_point: return Step::text;
            case Placed::on_bar: end_on_bar(); return Step::end;
            case Placed::line_done:
            case Placed::elsewhere: break;
        }
        return Step::prompt;
    }

    // Step 4.3 and step 5 for a click that the colour cell and the size
    // control did not take.
    Placed place_click(int x, int y, int button) {
        const int frame = slot_at(display_, x, y);
        if (line_mode_ && frame == slot_) {
            // The right button makes the line vertical by keeping the x of the label's point. The
            // line's record is stored before that of its text.
            const int x2 = button == 2 ? x_ : x;
            platform::set_colour(colour_);
            platform::line(x_ + 1, y_ + 5, x2 + 1, y);
            add(annotation_line_record(x_, y_, x2, y));
            finish_item();
            return Placed::line_done;
        }
        // A label left in line mode without its line keeps its text.
        if (line_mode_) finish_item();
        if (frame == 0) {
            return is_point_in_box(x, y, 43, 595, 1, 37) ? Placed::on_bar : Placed::elsewhere;
        }
        // For free texts the right button reuses the last x, which lines texts up in a column; 0
        // means that no point has been marked yet.
        if (!label_ && button == 2 && last_x_ != 0) x = last_x_;
        last_x_ = x;
        start_point(frame, x, y);
        return Placed::new_point;
    }

    void step_colour(int step) {
        colour_ = stepped_colour(colour_, step);
        // Stored in the shared spinner, from which the constructor takes its colour, so the choice
        // carries over to the next run.
        display_.spinners.value[spinner_colour] = static_cast<std::int16_t>(colour_);
        platform::set_colour(colour_);
        platform::rectangle(platform::Fill::solid, 383, 23, 391, 34);
    }

    void start_point(int frame, int x, int y) {
        // This also changes the caller's slot, which thus ends up as the last one marked.
        slot_ = frame;
        x_ = x;
        y_ = y;
        const std::int16_t spectrum = display_.list.spectrum[frame];
        if (display_.spinners.value[spinner_spectrum] != spectrum) {
            display_.spinners.value[spinner_spectrum] = spectrum;
            highlight_value_cell(fonts_, display_.layout, spinner_spectrum, " " + std::to_string(spectrum) + " ", 4);
        }
        // Clears room for the first character, upwards for a label and to the right for a free
        // text. The colour is set again afterwards because erase_box() leaves it at 0.
        if (label_) erase_box(x - 2, y - 17, x + 9, y - 1);
        else erase_box(x, y - 10, x + 16, y + 3);
        platform::set_colour(colour_);
        platform::set_pixel(x + 1, y);
    }

    Step enter_text() {
        services_.show(texts().text_prompt);
        show_right_button(fonts_, display_.layout, 1);
        offset_ = static_cast<int>(texts().text_prompt.size()) + 2;
        recorded_.fill(' ');
        plot_.fill(' ');
        echo_.fill(' ');
        p_ = n_ = 0;
        for (;;) {
            const int input = read_input();
            // The pixel marking the point goes away with the first input, whatever that is, so
            // that it does not stay behind under the item.
            if (n_ == 0) clear_point_pixel();
            if (input == key::click) return after_click();
            // Escape drops all records of this kind, not just the item being typed, and returns a
            // count of 0.
            if (input == key::escape) {
                records().clear();
                count_ = 0;
                return Step::end;
            }
            if (input == key::enter) {
                if (n_ > 0) finish_item();
                return Step::prompt;
            }
            // Only labels can have a line. The typed text stays in the buffers while the second
            // point is awaited, and finish_item() stores it later.
            if (input == kPageDown) {
                if (!label_) continue;
                services_.show_message("MARK THE SECOND DRAWING POINT", 29);
                line_mode_ = true;
                platform::move_to(x_ + 1, y_ + 5);
                return Step::wait;
            }
            if (!edit(input)) continue;
            redraw_item();
            if (n_ == kTextLength) {
                finish_item();
                return Step::prompt;
            }
        }
    }

    int read_input() {
        // The cursor follows the typing place at 8 pixels per character. For the prompt of the
        // free texts, 12 characters long, the offset is 14 and the first place lies at 8 * 12 +
        // 102 = 198.
        const int px = std::clamp(8 * (p_ + offset_ - 2) + 102, 0, platform::kScreenWidth - 1);
        set_mouse_position(px, 454);
        hide_mouse_cursor();
        if (n_ == 0)
            services_.echo_input_char(offset_, " ", 1);
        else
            services_.echo_input_char(offset_, std::string_view(echo_.data(), echo_.size()), n_);
        show_mouse_cursor();
        wait_for_buttons_up();
        const int input = services_.wait_for_key_or_click();
        if (input == key::page_down) return kPageDown;
        // Folds the function keys into small codes that fit into one character; edit() accepts 16
        // to 25 there, apart from the printable range.
        if (input >= key::f1 && input <= key::f10) return input / 256 - 43;
        return input;
    }

    void clear_point_pixel() {
        platform::set_colour(0);
        platform::set_pixel(x_ + 1, y_);
    }

    // A click during the typing: CANCEL drops the item, any other click
    // records it and is then taken as a click for the next item.
    Step after_click() {
        const int x = mouse_state.x, y = mouse_state.y;
        if (x >= kCancelX1 && x <= kCancelX2 && y >= kButtonTop && y <= kButtonBottom) {
            // At least one character cell is cleared, even when nothing was typed. The item leaves
            // a cancel record behind, which counts like the others.
            const int k = std::max(1, static_cast<int>(typed().size()));
            if (label_) erase_box(x_ - 2, y_, x_ + 9, y_ - 5 - 8 * k);
            else erase_box(x_, y_ - 10, x_ + 8 * k, y_ + 3);
            add(annotation_cancel_record(anchor_x()));
            return Step::prompt;
        }
        add(annotation_text_record(anchor_x(), anchor_y(), typed()));
        // The click is passed on as a left one, so it sets its own x. Line mode is off during
        // typing, so it can start a new point but not end a line.
        return next_step(place_click(x, y, 1));
    }

    // Typing keys; false for a key that changes nothing.
    bool edit(int input) {
        if (input == key::backspace) {
            if (p_ > 0) {
                const auto at = static_cast<std::size_t>(p_ - 1);
                recorded_[at] = plot_[at] = echo_[at] = ' ';
                if (label_) erase_box(x_ - 2, y_ - 8 * p_ + 8, x_ + 9, y_ - 8 * p_);
                else erase_box(x_ + 8 * (p_ - 1), y_ - 10, x_ + 8 * p_, y_ + 3);
            }
            // The text also loses its last place, wherever the cursor stood.
            n_ = std::max(n_ - 1, 0);
            p_ = std::max(p_ - 1, 0);
            return true;
        }
        if (input == key::left) {
            p_ = std::max(p_ - 1, 0);
            return true;
        }
        if (input == key::right) {
            if (p_ < n_) ++p_;
            return true;
        }
        if (input < 16 || input > 224 || (input >= 26 && input <= 31)) return false;
        // Typing overwrites and does not insert: in ABC with the cursor after A, an X gives AXC.
        // The place is advanced first, so p_ counts from 1 and the index is p_ - 1.
        p_ = std::min(p_ + 1, kTextLength);
        n_ = std::max(n_, p_);
        const auto at = static_cast<std::size_t>(p_ - 1);
        const char c = static_cast<char>(input);
        recorded_[at] = c;
        // A marker is kept as its code in the record, left blank in the plotted text and echoed as
        // the character 17 higher: code 16 shows as an exclamation mark.
        plot_[at] = is_marker_code(input) ? ' ' : c;
        echo_[at] = is_marker_code(input) ? static_cast<char>(input + 17) : c;
        const std::string_view echo(echo_.data(), echo_.size());
        if (p_ != n_) services_.echo_input_char(offset_, echo, p_);
        if (p_ + 1 < n_) services_.echo_input_char(offset_, echo, p_ + 1);
        return true;
    }

    void redraw_item() {
        const std::string_view plot(plot_.data(), static_cast<std::size_t>(n_));
        if (label_) {
            draw_boxed_glyph_text(fonts_, static_cast<std::int16_t>(x_ - 2), static_cast<std::int16_t>(y_), plot, n_, 1,
                                  static_cast<std::int16_t>(colour_));
        } else {
            draw_glyph_text(fonts_, plot, n_, x_, y_ - 10, colour_);
        }
        // The markers are drawn over the blanks left in the plotted text, so they come after it.
        // The third place of a free text lies at x_ + 20, that of a label at y_ - 19.
        for (int j = 1; j <= n_; ++j) {
            const int code = static_cast<unsigned char>(recorded_[static_cast<std::size_t>(j - 1)]);
            if (!is_marker_code(code)) continue;
            const int mx = label_ ? x_ + 1 : x_ + 4 + 8 * (j - 1);
            const int my = label_ ? y_ - 3 - 8 * (j - 1) : y_ - 3;
            // The old marker is erased first, since the whole item is redrawn after each edit.
            draw_marker(static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my), 3, marker_erase,
                        static_cast<std::int16_t>(colour_));
            draw_marker(static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my), 3,
                        static_cast<std::int16_t>(code - 15), static_cast<std::int16_t>(colour_));
        }
    }

    std::string typed() const {
        // Blanks at the end are dropped, as the buffer is filled with them; leading and inner
        // blanks stay.
        std::string text(recorded_.data(), recorded_.size());
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    // Step 8.
    void finish_item() {
        add(annotation_text_record(anchor_x(), anchor_y(), typed()));
        line_mode_ = false;
    }

    const state::GlyphFonts& fonts_;
    display::Services& services_;
    state::DisplayRecords& display_;
    state::Annotations& annotations_;
    std::int16_t& count_;
    std::int32_t& slot_;
    bool label_ = false;
    bool size_in_use_ = true;
    bool line_mode_ = false;
    std::int16_t size_now_ = kStartSize;
    int colour_ = 15;
    int last_x_ = 0;
    int x_ = 0, y_ = 0;  // the marked point
    int offset_ = 0;
    // The cursor place and the length of the item, with 0 <= p_ <= n_ <= kTextLength.
    int p_ = 0, n_ = 0;
    std::array<char, kTextLength> recorded_{}, plot_{}, echo_{};
};

}  // namespace

// Returns the list itself and not a copy, so additions and clearing reach the shared annotations.
std::vector<std::string>& annotation_records(state::Annotations& annotations, AnnotationKind kind) {
    return kind == AnnotationKind::peak_label ? annotations.labels : annotations.texts;
}

void erase_box(int x1, int y1, int x2, int y2) {
    // A box without width or height draws nothing and leaves the current colour as it was;
    // otherwise the colour is 0 afterwards, and callers must set their own before drawing.
    if (x1 == x2 || y1 == y2) return;
    platform::set_colour(0);
    platform::rectangle(platform::Fill::solid, x1, y1, x2, y2);
}

void annotate_plot(state::Records& records, display::Services& services, std::int16_t& count, std::int32_t& slot) {
    AnnotationRun(records.fonts, services, records.display, records.annotations, count, slot).run();
}

}  // namespace output
