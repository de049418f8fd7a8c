/*
 * Lists the X-ray lines that fall in a plot window and leaves them in the labels' line table,
 * either for a given energy or for an element symbol typed by the user. Both ways load the element
 * table into the core's bank, turn the channel window into energies and let the core choose the
 * lines. The typed way first runs a prompt loop in which the core's entry object decides what a
 * key or click means, while this code draws the result.
 */
#include "analysis/tools/identify/xray_lists.hpp"

#include <string_view>

#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/services.hpp"
#include "analysis/identify/core/element_symbol_entry.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/xray_line_storage.hpp"
#include "devlib/screen/input.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace identify {

namespace {

constexpr int kMessageBlue = 1;


}  // namespace

void list_xray_lines_in_window(LabelRecords& labels, const XrayWindow& window, float energy, std::int16_t button,
                               float reference_fwhm) {
    const auto [lo, hi, a, b, c] = window;
    store_xray_lines(labels.xray_line_table,
                     identify::list_xray_lines_in_window(loaded_xray_bank(labels.xrf_data_bank),
                                                         identify::plot_energy_window(lo, hi, a, b, c), b, energy,
                                                         button, reference_fwhm));
}

bool ask_element_lines(Records& records, display::Services& services, const XrayWindow& window, float reference_fwhm) {
    LabelRecords& labels = records.labels;
    const ScreenLayout& layout = records.display.layout;
    const auto [lo, hi, a, b, c] = window;
    wait_for_buttons_up();
    services.show("ENTER DESIRED ELEMENT: ");
    const int h = layout.h;
    const int top = static_cast<int>(480 + h / 6 - 1.5 * h);  // truncated as a whole: 454
    const int first_cell = layout.b + 263;
    const auto cell_x = [&](int cell) { return first_cell + 8 * (cell - 1); };

    identify::ElementSymbolEntry entry;
    // Keys pressed before the prompt appeared are dropped, so they cannot become part of the
    // symbol.
    flush_keyboard();
    for (;;) {
        // The pointer is set again on every pass, because an echo or erase can move the next cell;
        // it stands one 8-pixel cell to the right of it.
        set_mouse_position(cell_x(entry.next_cell()) + 8, top);
        const identify::SymbolReaction reaction = entry.feed(services.wait_for_key_or_click());
        if (reaction.step == identify::SymbolStep::echo) {
            const char letter[] = {reaction.letter, '\0'};
            draw_glyph_text(services.fonts(), letter, 1, cell_x(reaction.cell), top + 2);
        } else if (reaction.step == identify::SymbolStep::erase) {
            // A letter is wiped by painting over its whole cell, 8 pixels wide and 14 high.
            platform::set_colour(kMessageBlue);
            platform::rectangle(platform::Fill::solid, cell_x(reaction.cell), top, cell_x(reaction.cell) + 7,
                                top + 13);
        } else if (reaction.step == identify::SymbolStep::left) {
            services.show_message(" ", 1);
            return false;
        } else if (reaction.step == identify::SymbolStep::accepted) {
            break;
        }
    }
    const identify::XrayBank bank = loaded_xray_bank(labels.xrf_data_bank);
    const int z = identify::find_element(bank, entry.first(), entry.second());
    if (z == 0) {
        services.show("NO SUCH ELEMENT EXISTS ");
        return false;
    }
    const identify::XrayLineTable lines =
        identify::list_element_lines(bank, z, identify::plot_energy_window(lo, hi, a, b, c), reference_fwhm);
    if (lines.empty()) {
        services.show("NO X-RAYS IN THIS RANGE");
        return false;
    }
    // Stored only after every check has passed: the returns above leave the previous list in
    // xray_line_table as it was.
    store_xray_lines(labels.xray_line_table, lines);
    services.show_message(" ", 1);
    return true;
}

}  // namespace identify
