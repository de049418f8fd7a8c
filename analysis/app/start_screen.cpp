/*
 * Draws the opening display in three separate steps: growing rectangles, emblem pictures read from
 * a file, and the menu bar with an optional title. The rectangles are scaled from screen_size,
 * while the emblem and the menu use fixed pixel positions. The emblem is optional: when its file
 * cannot be found, opened or read in full, that step ends with status 0.
 */
#include "analysis/app/start_screen.hpp"

#include <array>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/display/glyph_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/screen/strokefont.hpp"
#include "devlib/screen/widgets.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"
#include "platform/screen.hpp"

using namespace display;

namespace app {

const char kStartNotice[31] = "Linux port c 2026 the authors.";

namespace {

struct EmblemPosition {
    int x, y;
};
// One position for each record, in file order; the array's length also sets how many records are
// read.
constexpr std::array<EmblemPosition, 3> kEmblemPositions = {{{252, 170}, {305, 186}, {365, 266}}};

// Unlike the other data files, the emblem is looked for in the fixed folders first.
std::optional<std::filesystem::path> find_emblem_file() {
    for (std::string_view folder : {"C:\\DOS\\", "C:\\KORLAN\\", ""}) {
        if (auto found = platform::find_file(platform::map_dos_folder(folder), "PELNA.BNF")) return found;
    }
    return std::nullopt;
}

// Reads one record's count and bytes; refuses a record that would not fit
// the buffer or that the file does not hold completely.
bool read_emblem_record(std::istream& in, std::int16_t& count, std::vector<std::uint8_t>& buffer) {
    std::array<unsigned char, 2> raw{};
    if (!in.read(reinterpret_cast<char*>(raw.data()), 2)) return false;
    // The count is little-endian: bytes 00 18 (hex) give 6144, the largest accepted. A second byte
    // of 80 or above makes it negative.
    count = static_cast<std::int16_t>(raw[0] | (raw[1] << 8));
    if (count < 0 || static_cast<std::size_t>(count) > kEmblemBufferBytes) return false;
    buffer.assign(static_cast<std::size_t>(count), 0);
    if (count == 0) return true;
    return static_cast<bool>(in.read(reinterpret_cast<char*>(buffer.data()), count));
}

struct MenuChoice {
    std::string_view key;
    std::string_view label;
};
// The order matches the choice numbers 1 to 4 of the menu loop, and the drawing code gives the
// fourth entry its own text offsets.
constexpr std::array<MenuChoice, 4> kMenuChoices = {{
    {"F1", "ENTER FILENAME"},
    {"F2", "START ANALYSIS"},
    {"F3", "LIST DIRECTORY"},
    {"ESC", "RETURN TO DOS"},
}};

}  // namespace

void play_splash_rectangles(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2) {
    const int cx = screen_size.width / 2;
    const int cy = screen_size.height / 2;
    int colour = 15;
    platform::set_colour(15);
    delay_seconds(0.8);
    platform::rectangle(platform::Fill::outline, cx - 1, cy - 1, cx + 1, cy + 1);
    delay_seconds(0.1);
    // These stay 0 on a screen too low for the loop to run, and the returned corners then all fall
    // on the centre.
    int w = 0;
    int last_h = 0;
    // On a 640 x 480 screen h runs 1, 9, ... 217 and w ends at 640 x 217 / 480 = 289, so the
    // corners are (31, 23) and (609, 457).
    for (int h = 1; h <= cy - 19; h += 8) {
        w = (screen_size.width * h) / screen_size.height;
        ++colour;
        // The colours cycle through 1..6 and 9..15, skipping 0, 7 and 8.
        if (colour == 16) colour = 1;
        if (colour == 7) colour = 9;
        platform::set_colour(colour);
        platform::rectangle(platform::Fill::outline, cx - w, cy - h, cx + w, cy + h);
        delay_seconds(0.002);
        // Redrawing the same outline in colour 0 erases it, the last one included, which is why
        // the final frame is drawn again after the loop.
        platform::set_colour(0);
        platform::rectangle(platform::Fill::outline, cx - w, cy - h, cx + w, cy + h);
        last_h = h;
    }
    x1 = static_cast<std::int16_t>(cx - w);
    y1 = static_cast<std::int16_t>(cy - last_h);
    x2 = static_cast<std::int16_t>(cx + w);
    y2 = static_cast<std::int16_t>(cy + last_h);
    platform::set_colour(1);
    platform::rectangle(platform::Fill::outline, x1, y1, x2, y2);
}

void show_start_emblem(std::int16_t& status) {
    status = 0;
    const auto path = find_emblem_file();
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return;
    platform::set_colour(15);
    // Drawn once the file is open, so a malformed file still leaves the square and the pictures
    // already shown.
    platform::rectangle(platform::Fill::solid, 240, 160, 400, 320);
    std::vector<std::uint8_t> buffer;
    buffer.reserve(kEmblemBufferBytes);
    for (const EmblemPosition& at : kEmblemPositions) {
        std::int16_t count = 0;
        // A malformed file counts as a missing one: nothing beyond the buffer
        // or the file's end is ever read.
        if (!read_emblem_record(in, count, buffer)) {
            // An earlier picture may have set a nonzero status.
            status = 0;
            return;
        }
        status = count;
        // An empty record draws nothing but still uses up its position.
        if (count > 0) platform::put_image(at.x, at.y, buffer);
    }
}

void draw_start_screen(const state::Records& records, std::int32_t hand_over) {
    draw_raised_panel(27, 3, 611, 46, 7);
    for (int i = 1; i <= 4; ++i) {
        const int x1 = 103 + 127 * (i - 1);
        const MenuChoice& choice = kMenuChoices[static_cast<std::size_t>(i - 1)];
        draw_raised_panel(static_cast<std::int16_t>(x1), 7, static_cast<std::int16_t>(x1 + 50), 26, 7);
        // At 8 pixels a character, the three letters of ESC start 4 pixels further left than F1 to
        // stay centred; the fourth label, one character shorter than the others, starts 4 pixels
        // further right.
        const int key_x = (i == 4) ? x1 + 14 : x1 + 18;
        draw_glyph_text(records.fonts, choice.key, static_cast<std::int32_t>(choice.key.size()), key_x, 11);
        draw_framed_box(static_cast<std::int16_t>(x1 - 35), 31, static_cast<std::int16_t>(x1 + 85), 42, 8);
        const int label_x = (i == 4) ? x1 - 27 : x1 - 31;
        draw_boxed_glyph_text(records.fonts, static_cast<std::int16_t>(label_x), 33, choice.label,
                              static_cast<std::int32_t>(choice.label.size()), 0, 11);
    }
    if (hand_over > 0) return;
    draw_button_outline(29, 64, 611, 384, -3);
    draw_stroke_text("SPECTRUM ANALYSIS PROGRAM", -101.5, 0.3, 82, 140, 1509, 11);
    draw_glyph_text(records.fonts, kStartNotice, 30, 343, 352);
    platform::set_colour(15);
    // At the same pitch the 12th character starts at 343 + 11 x 8 = 431, so this circle surrounds
    // it; moving the notice means moving the circle.
    platform::ellipse(platform::Fill::outline, 435, 359, 7, 7);
}

}  // namespace app
