#include "analysis/display/slot_panel.hpp"

#include <string>

#include "analysis/display/glyph_text.hpp"
#include "analysis/display/start_menu_boxes.hpp"
#include "analysis/specfiles/load_failure_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/widgets.hpp"
#include "platform/dos_files.hpp"
#include "platform/screen.hpp"
#include "platform/session.hpp"
#include "platform/text_screen.hpp"

using namespace state;

namespace display {

namespace {

constexpr int kRed = 4, kPanelColour = 12, kBoxColour = 5, kProgressColour = 4;
constexpr int kNameLength = 12;
constexpr int kFirstNameCode = 33, kLastNameCode = 123;
constexpr std::string_view kNoSuchFile = "THIS FILE DOES NOT EXIST";
constexpr std::string_view kNoXrfTable = "XRF DATA BANK NON EXISTENT";

int row_y(int k) { return 32 * k + 79; }
int next_position(int k) { return k % kSpectrumCount + 1; }

void draw_name_box(int k) {
    const int y = row_y(k);
    draw_framed_box(203, y, 307, y + 19, kBoxColour);
}

void draw_name(int k, std::string_view name) {
    draw_glyph_text(name, kNameLength, 207, row_y(k) + 4);
}

void draw_progress_box(int k) {
    const int y = row_y(k);
    draw_framed_box(331, y, 537, y + 19, kBoxColour);
}

void fill_count_block(int k) {
    const int y = row_y(k);
    platform::set_colour(kPanelColour);
    platform::rectangle(platform::Fill::solid, 552, y, 585, y + 19);
}

void clear_message_box() { draw_framed_box(193, 416, 445, 435, kBoxColour); }

void show_box_message(std::string_view text, int x) {
    clear_message_box();
    draw_glyph_text(text, static_cast<std::int32_t>(text.size()), x, 420);
    platform::log_message(text);
}

void draw_panel() {
    draw_raised_panel(27, 56, 611, 448, kPanelColour);
    for (int k = 1; k <= kSpectrumCount; ++k) {
        const int y = row_y(k);
        draw_raised_panel(91, y, 187, y + 19, kPanelColour);
        const std::string label = "SPECTRUM " + std::to_string(k);
        draw_glyph_text(label, static_cast<std::int32_t>(label.size()), 99, y + 4);
        draw_name_box(k);
        if (!spectrum_names.name[k].blank()) draw_name(k, spectrum_names.name[k].view());
        draw_progress_box(k);
    }
    clear_message_box();
}

// The progress bar of one piece, one pixel column every two rows.
void draw_progress(int k, int rows) {
    const int y = row_y(k);
    platform::set_colour(kProgressColour);
    for (int j = 1; j <= rows; ++j) platform::line(331 + j / 2, y + 1, 331 + j / 2, y + 18);
}

void show_piece(int k, const specfiles::SpectrumPiece& piece) {
    draw_progress_box(k);
    fill_count_block(k);
    draw_progress(k, piece.rows_done);
}

void show_channel_count(int k, int count) {
    draw_glyph_text(rec::I(count, 4), 4, 553, row_y(k) + 4);
}

void store_piece(const specfiles::SpectrumPiece& piece, int k, std::string_view name, std::int16_t& loaded_count) {
    for (int x = 1; x <= piece.channel_count; ++x) spectrum_counts.at(k, x) = piece.counts[static_cast<std::size_t>(x - 1)];
    spectrum_calibration.a[k] = piece.calibration.a;
    spectrum_calibration.b[k] = piece.calibration.b;
    spectrum_calibration.c[k] = piece.calibration.c;
    spectrum_calibration.nch[k] = piece.channel_count;
    spectrum_names.name[k].assign(name);
    if (k > loaded_count) loaded_count = static_cast<std::int16_t>(k);
}

void store_origin(const specfiles::SpectrumFileContents& contents, const specfiles::SpectrumPiece& piece, int k) {
    spectrum_origins.keyword_layout[k] = contents.layout == specfiles::SpectrumLayout::keyword;
    spectrum_origins.split[k] = contents.piece_count == 2;
    spectrum_origins.channel_shift[k] = piece.file_channel_offset;
}

void store_trailer(const specfiles::SpectrumTrailer& trailer, int k) {
    if (trailer.start_date_time) acquisition_info.start[k].assign(*trailer.start_date_time);
    if (trailer.live_time_seconds) acquisition_info.live_time[k] = *trailer.live_time_seconds;
}

std::string load_failure;

// Reads the named file into position k and shows it; false when it failed.
bool load_into_position(const std::filesystem::path& path, std::string_view name, int k, std::int16_t& loaded_count,
                        const std::function<bool()>& ensure_xray_table) {
    static specfiles::SpectrumFileContents contents;  // two slots of counts: kept off the stack
    specfiles::read_spectrum_file(path, name, contents);
    for (int p = 0; p < contents.piece_count; ++p) {
        show_piece(p == 0 ? k : next_position(k), contents.pieces[static_cast<std::size_t>(p)]);
    }
    if (!contents.ok()) {
        load_failure = specfiles::load_failure_text(path.filename().string(), contents);
        return false;
    }

    const int last = store_spectrum(contents, k, name, loaded_count);
    show_channel_count(k, contents.pieces[0].channel_count);
    if (contents.piece_count == 2) {
        draw_glyph_text(" ** ", 4, 585, row_y(k) + 4);
        show_channel_count(last, contents.pieces[1].channel_count);
    }

    if (!ensure_xray_table()) show_box_message(kNoXrfTable, 217);
    return true;
}

enum class NameEntry { accepted, dropped, escaped };

// Typing a name that starts with `first`; the name is 12 characters, blank-padded.
NameEntry type_name(int k, int first, std::string& name, std::int16_t& key) {
    const int y = row_y(k);
    clear_message_box();
    name.assign(1, static_cast<char>(first));
    draw_name_box(k);
    draw_name(k, name);
    for (;;) {
        platform::set_text_position(2 * k + 6, 27 + static_cast<int>(name.size()));
        platform::set_text_cursor(name.size() < kNameLength);
        const int code = wait_for_key_or_click();
        platform::set_text_cursor(false);
        key = static_cast<std::int16_t>(code);
        if (name.size() == kNameLength && code != key::escape) return NameEntry::accepted;
        const int edit = (code == key::left || code == key::del) ? key::backspace : code;
        if (edit == key::escape) return NameEntry::escaped;
        if (edit == key::enter) return NameEntry::accepted;
        if (edit == key::backspace) {
            const int n = static_cast<int>(name.size());
            platform::set_colour(kBoxColour);
            platform::rectangle(platform::Fill::solid, 207 + 8 * (n - 1), y + 2, 215 + 8 * (n - 1), y + 17);
            name.pop_back();
            if (name.empty()) {
                draw_name_box(k);
                return NameEntry::dropped;
            }
            continue;
        }
        if (edit < kFirstNameCode || edit > kLastNameCode) continue;
        name.push_back(static_cast<char>(edit));
        draw_glyph_text(name.substr(name.size() - 1), 1, 207 + 8 * (static_cast<int>(name.size()) - 1), y + 4);
    }
}

// On leaving by the start menu's bar or F1-F4 the chosen slot stays only when
// it is the position where the cursor stands.
void apply_chosen_slot_rule(std::int16_t& chosen_slot, int k) {
    if (chosen_slot != k) chosen_slot = 1;
}

bool is_start_menu_click(int x, int y) { return start_menu_box_at(x, y) != 0; }

bool is_start_menu_key(int key) {
    const int low = key & 0xFF;
    if (low >= 1 && low <= 4) return true;
    const int f = (key >> 8) - 58;
    return low == 0 && f >= 1 && f <= 4;
}

}  // namespace

const std::string& last_load_failure() { return load_failure; }

std::optional<std::filesystem::path> find_spectrum_file(std::string_view name) {
    auto path = platform::find_in_current_folder(name);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

int store_spectrum(const specfiles::SpectrumFileContents& contents, int k, std::string_view name,
                   std::int16_t& loaded_count) {
    if (contents.reference_fwhm) reference_fwhm = *contents.reference_fwhm;
    store_piece(contents.pieces[0], k, name, loaded_count);
    store_origin(contents, contents.pieces[0], k);
    int last = k;
    if (contents.piece_count == 2) {
        last = next_position(k);
        store_piece(contents.pieces[1], last, name, loaded_count);
        store_origin(contents, contents.pieces[1], last);
        store_trailer(contents.trailer, last);
    }
    store_trailer(contents.trailer, k);
    return last;
}

void select_and_load_spectrum(std::int16_t& start_status, std::int16_t& loaded_count,
                              std::int16_t& chosen_slot, bool& spectrum_given,
                              const std::function<bool()>& ensure_xray_table) {
    draw_panel();
    int k = loaded_count >= kSpectrumCount ? 1 : loaded_count + 1;

    if (spectrum_given) {
        spectrum_given = false;
        const rec::FixedText<kNameLength> name = spectrum_names.name[1];
        if (const auto path = find_spectrum_file(name.view())) {
            if (!load_into_position(*path, name.view(), k, loaded_count, ensure_xray_table)) {
                start_status = 0;
                return;
            }
            k = next_position(k);
        } else {
            show_box_message(kNoSuchFile, 221);
        }
    }

    for (;;) {
        platform::set_text_position(2 * k + 6, 27);
        platform::set_text_cursor(true);
        const int code = wait_for_key_or_click();
        platform::set_text_cursor(false);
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
            const int r = (y - 111) % 32;
            int j = (r > 0 && r < 19) ? (y - 111) / 32 + 1 : k + 1;
            if (j > loaded_count + 1) j = loaded_count + 1;
            if (j < 1 || j > kSpectrumCount) continue;
            chosen_slot = static_cast<std::int16_t>(j <= loaded_count ? j : 1);
            k = j;
            continue;
        }
        if (code == key::enter) {
            if (k <= loaded_count) k = next_position(k);
            continue;
        }
        if (code == ' ') {
            if (k == loaded_count) {
                --loaded_count;
                draw_name_box(k);
                draw_progress_box(k);
                fill_count_block(k);
            }
            continue;
        }
        if (is_start_menu_key(code)) {
            apply_chosen_slot_rule(chosen_slot, k);
            return;
        }
        if (code < kFirstNameCode || code > kLastNameCode) continue;

        std::string typed;
        switch (type_name(k, code, typed, start_status)) {
            case NameEntry::escaped: start_status = key::escape; return;
            case NameEntry::dropped: continue;
            case NameEntry::accepted: break;
        }
        const rec::FixedText<kNameLength> name(typed);
        const auto path = find_spectrum_file(name.view());
        if (!path) {
            draw_name_box(k);
            show_box_message(kNoSuchFile, 221);
            if (!spectrum_names.name[k].blank()) draw_name(k, spectrum_names.name[k].view());
            continue;
        }
        if (!load_into_position(*path, name.view(), k, loaded_count, ensure_xray_table)) {
            start_status = 0;
            return;
        }
        k = next_position(k);
    }
}

}  // namespace display
