#pragma once
// The texts of the simulation dialog's boxes as they stand: the rules work on
// these, the forms copy them in and out.
#include <array>
#include <string>

namespace frontend {

inline constexpr int kIsotopeRows = 5;
inline constexpr int kNoDetector = -1;

struct SimulationInputs {
    int detector = kNoDetector;  // position in the list: 0 Ge, 1 NaI, 2 BaF
    std::string diameter;
    std::string distance;
    std::string peak_ratio;
    std::string backscattering;
    std::string resolution;
    std::array<std::string, kIsotopeRows> isotopes;  // "" when nothing is selected
    std::array<std::string, kIsotopeRows> ratios;
    std::string photons;
    std::string range;
    std::string outfile;
    std::string calibration_a;
    std::string calibration_b;
    std::string calibration_c;
};

// A box counts as empty when it holds nothing but blanks.
bool is_empty_text(const std::string& text);

}  // namespace frontend
