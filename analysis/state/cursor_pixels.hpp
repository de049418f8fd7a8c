#pragma once
// The screen pixels under the command reader's last cursor line and its energy
// read-out, kept so that the next click can put them back.
#include <cstdint>
#include <vector>

namespace state {

struct SavedPixels {
    std::vector<std::uint8_t> image;  // empty: nothing saved
    int x = 0, y = 0;                 // the saved rectangle's top-left corner
};

struct CursorPixels {
    SavedPixels column, label;
};

}  // namespace state
