#pragma once
// The isotope names the dialog offers, from isotopes.dat in the program folder.
#include <istream>
#include <string>
#include <vector>

namespace frontend {

inline constexpr const char* kIsotopeListName = "isotopes.dat";

// Fields are separated by commas or line ends, each optionally in double
// quotes (which may hold commas); blanks around a field are dropped. Empty
// fields and control characters are left out: an empty entry would look like
// no choice, and a line end inside a name would shift params.dat.
std::vector<std::string> parse_isotope_list(std::istream& in);

// "(None)" first, then the names sorted as a sorted list box sorts them
// (letter case ignored).
std::vector<std::string> isotope_choices(std::vector<std::string> names);

}  // namespace frontend
