#pragma once
// The gamma-line library GAMALIST: line 1 the number of lines (I10), then per
// line the energy in keV (F12.3, columns 1-12) and the nuclide (columns
// 15-20), in ascending energy.
#include <istream>
#include <string>
#include <vector>

namespace identify {

struct GammaLine {
    float energy_kev = 0.0f;
    std::string nuclide;  // six characters, blank-padded
};

struct GammaLibrary {
    std::vector<GammaLine> lines;  // in file order
    // 0 when the file read as it says; else the first line (counted from 1)
    // that was not a library line: the lines before it are kept.
    int damaged_line = 0;
    bool empty() const { return lines.empty(); }
};

// A count below 1 gives an empty library; a file that ends before its count
// keeps the lines it has.
GammaLibrary read_gamma_library(std::istream& in);

// The text after a peak's numbers: "==>   " and the names of the first eight
// lines with |energy - E| < 0.5 fwhm_kev (a name equal to this peak's previous
// match is not repeated), or "==>    U N K N O W N", or for an empty library
// "     GAMALIST FILE EMPTY". The scan stops at the first line above
// E + 4 reference_fwhm_kev.
std::string identify_energy(const GammaLibrary& library, float energy_kev, float fwhm_kev,
                            float reference_fwhm_kev);

}  // namespace identify
