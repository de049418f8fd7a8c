#pragma once
// The parametric detector model: per-run constants of a Ge, NaI(Tl) or BaF2
// detector, the Klein-Nishina weight and the energy response curve.
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

#include "simulator/simulation_parameters.hpp"

namespace sim {

// R(E) = p1 * E^p2 / (E^p4 + 1000 * p3)
struct ResponseCoefficients {
    double p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};

struct DetectorModel {
    DetectorType type = DetectorType::ge;
    float z = 0.0f;
    float d = 0.0f;     // diameter in inches (NaI(Tl): adjusted)
    float d0 = 0.0f;    // diameter in inches as checked
    float dcm = 0.0f;   // diameter in cm
    float h = 0.0f;     // source distance in cm
    float g = 1.0f;     // geometry factor
    float s = 0.0f;     // Ge: |d - 2|
    ResponseCoefficients peak, total;
    float pt = 0.0f;    // peak-to-total value
    float f = 1.0f;     // reciprocal of the multiplication factor
    std::int32_t nphot = 0;
    float t0 = 0.0f;    // start, seconds of the day
    float h3 = 0.0f;    // NaI(Tl): the distance cubed
};

float compute_klein_nishina(float energy, float z, float cos_theta);
float compute_energy_response(float energy, const ResponseCoefficients& response);

// Steps up to the multiplication factor: constants, geometry, responses.
DetectorModel compute_detector_constants(const SimulationParameters& params, float start_seconds);
// Asks for the multiplication factor; end of input or a blank reply give 1.
float read_multiplication_factor(std::istream& in, std::ostream& console);
// Sets f and NPHOT from the factor typed. A factor that would take NPHOT
// beyond 32 bits is lowered to the largest that fits, and returned.
std::optional<float> apply_multiplication_factor(DetectorModel& model, float factor, std::int32_t requested_photons);

}  // namespace sim
