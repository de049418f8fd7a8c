#pragma once
// The parameter file PARAMS.DAT: one item a line, written by the front end.
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "devlib/util/records.hpp"
#include "simulator/calibration.hpp"

namespace sim {

enum class DetectorType : std::int16_t { ge = 1, nai = 2, baf2 = 3 };

inline constexpr int kMaxIsotopes = 5;

struct SimulationParameters {
    rec::FixedText<12> name;
    std::int32_t channel_count = 4096;
    DetectorType detector = DetectorType::ge;
    Calibration calibration{0.0f, 0.5f, 0.0f};
    float entered_diameter = 0.0f;
    float diameter_cm = 0.0f;
    float diameter_inches = 0.0f;
    float distance = 0.0f;        // cm; NaI(Tl) includes the 3.5 cm offset
    float peak_to_total = 0.0f;
    float backscatter = 0.0f;     // fraction, not percent
    float fwhm = 0.0f;            // keV for Ge, percent otherwise
    std::int32_t photons = 0;
    std::int16_t isotope_count = 0;
    std::array<rec::FixedText<5>, kMaxIsotopes> isotope_names{};
    std::array<float, kMaxIsotopes> isotope_shares{};
    bool readjusted = false;
};

// A real item: the first 14 characters, decimal commas allowed, an exponent
// after E or D; anything that is not a number reads as 0.0.
float parse_real_field(std::string_view line);
// An integer item: columns 1 to 12, blanks ignored, blank field = 0.
bool parse_integer_field(std::string_view line, long long& value);

// Reads the file, checks and replaces values, writes the console summary.
// Throws SimulationStop on an input error.
SimulationParameters read_simulation_parameters(std::istream& file, std::ostream& console);

}  // namespace sim
