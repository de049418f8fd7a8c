#pragma once
// The bar's commands, one row each: the code the reader answers, the cell it
// sits in, the label the bar shows there, how its highlight is painted, what a
// right click does to it and its help topic. The bar, the reader's hit cells,
// the highlights, the loop's right-click rules and help all read this table.
#include <optional>
#include <span>
#include <string_view>

namespace display {

// What a right click on a command asks for, before the loop dispatches it.
enum class RightClick {
    plain,              // the general rule below
    keep_peak_search,   // PFI: the searched peaks stay through later redraws
    all_spectra,        // COM, MVL, MVR, MVC: applies to all (the ALL selector too)
    help_button,        // HEL: the button is kept for the help click
    display_single,     // DS: becomes ADD for ALL, ignored with one spectrum in one slot
};

struct RightClickRule {
    RightClick kind = RightClick::plain;
    // With the plain rule a right click applies the command to all spectra
    // when several are loaded / when one is loaded and several slots are shown.
    bool all_when_several_loaded = false;
    bool all_when_several_shown = true;
};

struct CommandRow {
    std::string_view code;  // three characters, as the reader answers it
    int bar_row;            // 1 or 2
    int cell;               // 1..23: the bar cell bounds the command spans
    std::string_view label;  // drawn in the cell; empty for an arrow
    int label_inset;        // label x from the cell's first inner pixel (highlights paint it there too)
    int arrow;              // arrow glyph kind (see draw_arrow_glyph), 0 for a text label
    int highlight_width;    // 0: the whole cell; else only this many pixels from its left edge
    RightClickRule right_click;
    int help_topic;
};

// The rows in the order of the help file's topics.
std::span<const CommandRow> command_rows();

// The row of a command code ("DS" matches "DS "), nullopt for none.
std::optional<CommandRow> find_command_row(std::string_view code);

// The help topic of the colour cell itself (its "!" part is RST's).
inline constexpr int kColourCellHelpTopic = 24;

}  // namespace display
