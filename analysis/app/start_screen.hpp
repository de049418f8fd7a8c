#pragma once
// What korlan shows before any spectrum is analysed: the opening effect, the
// emblem and the start screen with its menu bar.
#include <cstdint>
#include <cstddef>
#include <span>

#include "analysis/state/records.hpp"

namespace app {

// Coloured rectangles growing from the centre; the last one stays on the
// screen in colour 1 and its corners are returned.
void play_splash_rectangles(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2);

// The three pictures of PELNA.BNF on a white square. status: 0 when the file
// is missing or malformed, else the byte count of the last picture.
void show_start_emblem(std::int16_t& status);

// One picture record of PELNA.BNF: its byte count and the bytes that follow.
// False when the count is negative, above the 6144-byte buffer, or the file
// ends before the bytes.
inline constexpr std::size_t kEmblemBufferBytes = 6144;

// The menu bar; with hand_over > 0 nothing else (short form), otherwise also
// the framed title and the notice.
void draw_start_screen(const state::Records& records, std::int32_t hand_over);

// The start screen's notice, 30 characters, the 12th a small c that the
// screen encircles as the copyright sign.
extern const char kStartNotice[31];

}  // namespace app
