#pragma once
// The spectrum panel's drawing: six load positions, each with its label, name
// box, progress bar and channel count, and the panel's message box.
#include <cstdint>
#include <string_view>

#include "analysis/specfiles/spectrum_file_reader.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/spectrum_records.hpp"

namespace display {

// The panel with the names of the loaded positions and empty progress bars.
void draw_slot_panel(const state::GlyphFonts& fonts, const state::SpectrumNames& names);

// Position k's name box, empty or with the name in it.
void clear_slot_name(int k);
void draw_slot_name(const state::GlyphFonts& fonts, int k, std::string_view name);

// One typed character of position k's name: drawn at index (0-based), or the
// last of n characters wiped.
void draw_slot_name_character(const state::GlyphFonts& fonts, int k, int index, char c);
void erase_slot_name_character(int k, int n);

// Position k's name box, progress bar and channel count emptied.
void clear_slot_row(int k);

// The progress of a piece read into position k.
void show_slot_progress(int k, const specfiles::SpectrumPiece& piece);

// Position k's channel count, and the mark of a file split into two positions.
void show_slot_channel_count(const state::GlyphFonts& fonts, int k, int count);
void show_slot_split_mark(const state::GlyphFonts& fonts, int k);

// The message box: emptied, or a message at x (also logged).
void clear_slot_panel_message();
void show_slot_panel_message(const state::GlyphFonts& fonts, std::string_view text, int x);

// The text cursor at column (27 the first character) of position k's row.
void place_slot_cursor(int k, int column, bool visible);

}  // namespace display
