#pragma once
// DOS-style keyboard: a type-ahead queue of bytes. An ordinary key is its
// character code 1-255 (code page 737); an extended key is a 0 followed by its
// scan code. read_char mirrors DOS "read character without echo": it waits.
#include <cstdint>

namespace platform::keyboard {

namespace scan {
inline constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65,
                     f8 = 66, f9 = 67, f10 = 68;
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79,
                     down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan

int read_char();       // waits; 0 then the scan code for an extended key
bool key_waiting();
void flush();

// Backend side.
void push_char(std::uint8_t code);
void push_extended(std::uint8_t scan_code);
std::size_t queued();

}  // namespace platform::keyboard
