/*
 * Holds the constant table of bar commands and gives it out whole, in order, or one row at a time
 * by code. Nothing has to be set up before use, and the texts in the rows are literals, so the
 * views in them stay valid for the whole run.
 */
#include "analysis/display/command_table.hpp"

#include <array>

#include "devlib/util/records.hpp"

namespace display {

namespace {

// The flags follow RightClickRule's order: several loaded first, then several shown.
constexpr RightClickRule kAllWhenSeveral{RightClick::plain, true, true};
constexpr RightClickRule kAllWhenSeveralShown{RightClick::plain, false, true};
constexpr RightClickRule kAllWhenSeveralLoaded{RightClick::plain, true, false};
// Both flags are off because they belong to the plain rule; the kind alone says that the command
// goes to all spectra.
constexpr RightClickRule kAllSpectra{RightClick::all_spectra, false, false};

// code, row, cell, label, inset, arrow, highlight width, right click, help topic
constexpr std::array<CommandRow, 24> kRows = {{
    {"RMV", 1, 1, "RMV", 3, 0, 0, kAllWhenSeveral, 1},
    {"NEW", 1, 2, "NEW", 3, 0, 0, kAllWhenSeveralShown, 2},
    {"DS ", 1, 3, " DS", 3, 0, 0, {RightClick::display_single, false, false}, 3},
    {"YSC", 1, 5, "YSC", 3, 0, 0, kAllWhenSeveralShown, 4},
    {"MOD", 1, 7, "MODE", 3, 0, 0, kAllWhenSeveral, 5},
    {"EXP", 1, 9, "EXP", 3, 0, 0, kAllWhenSeveral, 6},
    {"REV", 1, 10, "REV", 3, 0, 0, kAllWhenSeveralShown, 7},
    {"COM", 1, 11, "COM", 3, 0, 0, kAllSpectra, 8},
    {"PFI", 1, 12, "PF", 3, 0, 0, {RightClick::keep_peak_search, false, true}, 9},
    {"TXT", 1, 14, "TX", 3, 0, 0, kAllWhenSeveralShown, 10},
    {"BGR", 1, 16, "BGR", 3, 0, 0, kAllWhenSeveral, 11},
    {"FIT", 1, 17, "FIT", 3, 0, 0, kAllWhenSeveral, 12},
    {"MVL", 1, 19, "", 0, 1, 0, kAllSpectra, 13},
    {"HEL", 1, 21, " ?", 3, 0, 0, {RightClick::help_button, false, true}, 14},
    {"COP", 1, 23, "COPY", 3, 0, 0, kAllWhenSeveralShown, 15},
    {"ADD", 2, 1, "ADD", 3, 0, 0, kAllWhenSeveralLoaded, 16},
    {"OVL", 2, 2, "OVL", 3, 0, 0, kAllWhenSeveral, 17},
    {"RET", 2, 10, "RET", 3, 0, 0, kAllWhenSeveralShown, 18},
    {"RFR", 2, 11, "RFR", 3, 0, 0, kAllWhenSeveral, 19},
    {"IP ", 2, 16, "IP", 7, 0, 0, kAllWhenSeveral, 20},
    {"MVR", 2, 19, "", 0, -1, 0, kAllSpectra, 21},
    {"MVC", 2, 21, "", 0, 11, 0, kAllSpectra, 22},
    {"QUI", 2, 23, "QUIT", 3, 0, 0, kAllWhenSeveralShown, 23},
    // The "!" left part of the colour cell; the reader finds it through that value cell.
    {"RST", 2, 14, "!", -1, 0, 6, kAllWhenSeveralShown, 25},
}};

}  // namespace

// The span points at static data, so callers may keep it.
std::span<const CommandRow> command_rows() { return kRows; }

// Searches from the top and returns a copy of the first match. An unknown code gives nullopt, so
// test the result unless the code is known to be in the table.
std::optional<CommandRow> find_command_row(std::string_view code) {
    for (const CommandRow& row : kRows) {
        if (rec::padded_equal(code, row.code)) return row;
    }
    return std::nullopt;
}

}  // namespace display
