/*
 * Keeps the bar's spectrum, YSC and EXP cells in step with the loop state and paints them through
 * the command bar's highlight calls. refresh_value_cells brings a spinner value up to date first
 * and paints afterwards; the spectrum cell is painted on each call, the other two only when their
 * value changed.
 */
#include "analysis/app/value_cells.hpp"

#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr std::int16_t kRed = 4;

bool valid_slot(int slot) { return slot >= 1 && slot <= kSlotCount; }

}  // namespace

void paint_selector_cell(const Records& records) {
    highlight_value_cell(records.fonts, records.display.layout, spinner_spectrum,
                         records.loop.selector_cell_text.view(), kRed);
}

void paint_pf_cell(const Records& records, std::int16_t colour) {
    highlight_command(records.fonts, records.display.layout, "PFI", colour);
}

void paint_reset_cell(const Records& records, std::int16_t colour) {
    highlight_command(records.fonts, records.display.layout, "RST", colour);
}

void refresh_value_cells(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    auto& selector = display.spinners.value[spinner_spectrum];
    if (selector != state.current_spectrum) selector = static_cast<std::int16_t>(state.current_spectrum);
    std::string digit(" 0 ");
    // One digit fits between the blanks: spectrum 3 gives " 3 ", and % 10 would turn 12 into " 2
    // ".
    digit[1] = static_cast<char>('0' + state.current_spectrum % 10);
    state.selector_cell_text.assign(digit);
    paint_selector_cell(records);

    // Slots count from 1; without a valid one there is no per-slot value to follow, so only the
    // spectrum cell is refreshed.
    if (!valid_slot(state.current_slot)) return;
    const int slot = state.current_slot;
    BarStateTexts texts;
    auto& ysc = display.spinners.value[spinner_ysc];
    if (display.views.scale_mode[slot] != ysc) {
        ysc = display.views.scale_mode[slot];
        make_bar_state_texts(display, texts);
        highlight_value_cell(records.fonts, records.display.layout, spinner_ysc, texts.ysc.view().substr(0, 3), kRed);
    }
    // A preset such as 5 becomes 1 here, then differs from the spinner's 5 below, and so gets the
    // cell repainted.
    auto& choice = state.slot_expansion_choice[slot];
    if (choice > 1) choice = 1;
    auto& exp = display.spinners.value[spinner_exp];
    if (choice != exp) {
        exp = choice;
        make_bar_state_texts(display, texts);
        highlight_value_cell(records.fonts, records.display.layout, spinner_exp, texts.exp.view().substr(0, 3), kRed);
    }
}

}  // namespace app
