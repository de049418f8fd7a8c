/*
 * Runs the panel in which spectrum names are typed, looked up, read and stored.
 * select_and_load_spectrum moves a cursor position k over the load positions; a printable key
 * starts type_name, and an accepted name goes through load_into_position. Loaded positions stay
 * contiguous from 1, which the click, Enter and space handling all rely on. Results go back
 * through the references in PanelProgress.
 */
#include "analysis/app/spectrum_panel.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

#include "analysis/display/slot_panel.hpp"
#include "analysis/display/start_menu_boxes.hpp"
#include "analysis/files/spectrum_store.hpp"
#include "analysis/specfiles/load_failure_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "platform/text_screen.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr int kNameLength = 12;
// The range starts just above the space (32), which leaves the space free to act as the remove key
// in the panel loop.
constexpr int kFirstNameCode = 33, kLastNameCode = 123;
constexpr std::string_view kNoSuchFile = "THIS FILE DOES NOT EXIST";
constexpr std::string_view kNoXrfTable = "XRF DATA BANK NON EXISTENT";

// Positions count from 1 and wrap: with six of them, 2 gives 3 and 6 gives 1.
int next_position(int k) { return k % kSpectrumCount + 1; }

// Reads the named file into position k and shows it; false when it failed,
// and load_failure then says why.
bool load_into_position(Records& records, const std::filesystem::path& path, std::string_view name, int k,
                        std::int16_t& loaded_count, const std::function<bool()>& ensure_xray_table,
                        std::string& load_failure) {
    const auto contents = std::make_unique<specfiles::SpectrumFileContents>();  // two slots of counts: off the stack
    specfiles::read_spectrum_file(path, name, *contents);
    // Progress is shown before the result is checked, so the pieces of a file that then fails
    // still appear. A second piece is shown in the position after k, which for the last position
    // is 1.
    for (int p = 0; p < contents->piece_count; ++p) {
        show_slot_progress(p == 0 ? k : next_position(k), contents->pieces[static_cast<std::size_t>(p)]);
    }
    if (!contents->ok()) {
        load_failure = specfiles::load_failure_text(path.filename().string(), *contents);
        return false;
    }

    const int last = files::store_spectrum(records.spectra, *contents, k, name, loaded_count, records.fit);
    show_slot_channel_count(records.fonts, k, contents->pieces[0].channel_count);
    if (contents->piece_count == 2) {
        show_slot_split_mark(records.fonts, k);
        show_slot_channel_count(records.fonts, last, contents->pieces[1].channel_count);
    }

    // A missing X-ray table only produces a message; the spectrum is already stored and the load
    // still counts as successful.
    if (!ensure_xray_table()) show_slot_panel_message(records.fonts, kNoXrfTable, 217);
    return true;
}

enum class NameEntry { accepted, dropped, escaped };

// Typing a name that starts with `first`; the name is 12 characters, blank-padded.
NameEntry type_name(Services& services, int k, int first, std::string& name, std::int16_t& key) {
    const GlyphFonts& fonts = services.fonts();
    clear_slot_panel_message();
    name.assign(1, static_cast<char>(first));
    clear_slot_name(k);
    draw_slot_name(fonts, k, name);
    for (;;) {
        place_slot_cursor(k, 27 + static_cast<int>(name.size()), name.size() < kNameLength);
        const int code = services.wait_for_key_or_click();
        platform::set_text_cursor(false);
        key = static_cast<std::int16_t>(code);
        // At 12 characters the next key or click accepts the name, whatever it is, and is used up
        // by doing so. Only Escape is exempt; a backspace no longer shortens the name.
        if (name.size() == kNameLength && code != key::escape) return NameEntry::accepted;
        const int edit = (code == key::left || code == key::del) ? key::backspace : code;
        if (edit == key::escape) return NameEntry::escaped;
        if (edit == key::enter) return NameEntry::accepted;
        if (edit == key::backspace) {
            // The name is never empty here: it starts with one character and the loop is left as
            // soon as the last one goes. The erase takes the length before the pop, so the two
            // lines cannot be swapped.
            erase_slot_name_character(k, static_cast<int>(name.size()));
            name.pop_back();
            if (name.empty()) {
                clear_slot_name(k);
                return NameEntry::dropped;
            }
            continue;
        }
        // Clicks and function keys also fall outside this range, so they have no effect while a
        // shorter name is being typed.
        if (edit < kFirstNameCode || edit > kLastNameCode) continue;
        name.push_back(static_cast<char>(edit));
        draw_slot_name_character(fonts, k, static_cast<int>(name.size()) - 1, name.back());
    }
}

// On leaving by the start menu's bar or F1-F4 the chosen slot stays only when
// it is the position where the cursor stands.
void apply_chosen_slot_rule(std::int16_t& chosen_slot, int k) {
    if (chosen_slot != k) chosen_slot = 1;
}

bool is_start_menu_click(int x, int y) { return start_menu_box_at(x, y) != 0; }

bool is_start_menu_key(int key) {
    // Two forms are accepted: a low byte of 1 to 4, or a function key with low byte 0 and its scan
    // code in the high byte. F1 arrives as 0x3B00; 0x3B is 59, and 59 - 58 = 1.
    const int low = key & 0xFF;
    if (low >= 1 && low <= 4) return true;
    const int f = (key >> 8) - 58;
    return low == 0 && f >= 1 && f <= 4;
}

}  // namespace

void select_and_load_spectrum(Records& records, Services& services, PanelProgress progress,
                              const std::function<bool()>& ensure_xray_table) {
    // progress is passed by value, but its members are references, so writing to these names
    // changes the caller's variables.
    std::int16_t& start_status = progress.start_status;
    std::string& load_failure = progress.load_failure;
    std::int16_t& loaded_count = progress.loaded_count;
    std::int16_t& chosen_slot = progress.chosen_slot;
    bool& spectrum_given = progress.spectrum_given;
    draw_slot_panel(records.fonts, records.spectra.names);
    // Starts at the first free position: 2 loaded gives 3, while a full panel starts again at 1.
    int k = loaded_count >= kSpectrumCount ? 1 : loaded_count + 1;

    if (spectrum_given) {
        spectrum_given = false;
        // A copy is needed: a view into the Records would point into the spectra that
        // store_spectrum is about to change.
        const rec::FixedText<kNameLength> name = records.spectra.names.name[1];
        if (const auto path = files::find_spectrum_file(name.view())) {
            if (!load_into_position(records, *path, name.view(), k, loaded_count, ensure_xray_table, load_failure)) {
                start_status = 0;
                return;
            }
            k = next_position(k);
        } else {
            show_slot_panel_message(records.fonts, kNoSuchFile, 221);
        }
    }

    for (;;) {
        place_slot_cursor(k, 27, true);
        const int code = services.wait_for_key_or_click();
        platform::set_text_cursor(false);
        // Stored for each key, so whichever key ends the panel is already reported when the
        // function returns.
        start_status = static_cast<std::int16_t>(code);

        if (code == key::escape) return;
        if (code == key::click) {
            std::int32_t x = 0, y = 0;
            get_mouse_state(x, y);
            if (is_start_menu_click(x, y)) {
                apply_chosen_slot_rule(chosen_slot, k);
                return;
            }
            if (x < 91 || x > 187) continue;
            // Rows repeat every 32 pixels from y = 111, and offsets 1 to 18 hit a button. For y =
            // 150 the distance is 39, the remainder 7 and the position 39 / 32 + 1 = 2. A click
            // between buttons means the position after k. The result is capped at the first free
            // position, so with 1 loaded a click on button 5 goes to 2; in a full panel a result
            // of 7 is ignored.
            const int r = (y - 111) % 32;
            int j = (r > 0 && r < 19) ? (y - 111) / 32 + 1 : k + 1;
            if (j > loaded_count + 1) j = loaded_count + 1;
            if (j < 1 || j > kSpectrumCount) continue;
            // A free position holds no spectrum to choose, so clicking it moves the cursor there
            // but sets the choice to 1.
            chosen_slot = static_cast<std::int16_t>(j <= loaded_count ? j : 1);
            k = j;
            continue;
        }
        if (code == key::enter) {
            // Enter steps over loaded positions only and stays put on a free one, so it cannot
            // leave a gap.
            if (k <= loaded_count) k = next_position(k);
            continue;
        }
        if (code == ' ') {
            // Only the last loaded position can be removed, which keeps 1 to loaded_count without
            // holes. k stays where it is and is now the first free position.
            if (k == loaded_count) {
                --loaded_count;
                clear_slot_row(k);
            }
            continue;
        }
        if (is_start_menu_key(code)) {
            apply_chosen_slot_rule(chosen_slot, k);
            return;
        }
        if (code < kFirstNameCode || code > kLastNameCode) continue;

        std::string typed;
        // The continue goes back to the panel loop, whereas break only leaves the switch and goes
        // on to load the name. The last key typed is written into start_status as well.
        switch (type_name(services, k, code, typed, start_status)) {
            case NameEntry::escaped: start_status = key::escape; return;
            case NameEntry::dropped: continue;
            case NameEntry::accepted: break;
        }
        const rec::FixedText<kNameLength> name(typed);
        const auto path = files::find_spectrum_file(name.view());
        if (!path) {
            clear_slot_name(k);
            show_slot_panel_message(records.fonts, kNoSuchFile, 221);
            // Typing changed only the screen, so the name still stored for this position is drawn
            // again.
            if (!records.spectra.names.name[k].blank())
                draw_slot_name(records.fonts, k, records.spectra.names.name[k].view());
            continue;
        }
        // Unlike a missing file, which allows another try, a file that cannot be read ends the
        // panel with status 0.
        if (!load_into_position(records, *path, name.view(), k, loaded_count, ensure_xray_table, load_failure)) {
            start_status = 0;
            return;
        }
        k = next_position(k);
    }
}

}  // namespace app
