#pragma once
// The listing of the current folder's spectrum files (LIST DIRECTORY).
#include <cstdint>
#include <istream>

#include "analysis/display/services.hpp"

namespace app {

// Writes the folder listing into the scratch file TEMPL.
void list_directory_to_file();

// Pages through the listing with TEMPL open; key: the key that ended it (2
// for a click; the code of F1 for any answer but Y to the More question).
void show_spectrum_directory(display::Services& services, std::istream& listing, std::int16_t& key);

// Opens TEMPL, shows it and closes it again.
void show_directory_listing(display::Services& services, std::int16_t& key);

}  // namespace app
