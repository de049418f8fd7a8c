/*
 * Derives the per-run numbers that event generation works from. compute_detector_constants copies
 * the parameters and adjusts them by detector type; apply_multiplication_factor then fills in f
 * and nphot, which stay at their defaults until it is called. The coefficients left in peak and
 * total are evaluated later, per line energy, by compute_energy_response. compute_klein_nishina
 * uses no model state and supplies relative weights for scattering angles.
 */
#include "simulator/detector_model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/dos_files.hpp"
#include "simulator/float_to_count.hpp"

namespace sim {
namespace {

// The model's constants are 32-bit values held in 64-bit records.
constexpr double r32(float value) { return static_cast<double>(value); }

ResponseCoefficients response(float p1, float p2, float p3, float p4) {
    return {r32(p1), r32(p2), r32(p3), r32(p4)};
}

void set_up_germanium(DetectorModel& m) {
    m.z = 32.0f;
    m.peak = response(585.0f, 3.9081917f, 1720250.75f, 4.9678974f);
    m.total = response(31.947763f, 1.3381865f, 1.704145f, 1.9687821f);
    m.s = std::fabs(m.d - 2.0f);
    // The scale is 0.06 for a 2 inch crystal and grows to 0.10 at 1 or 3 inches; the floor keeps a
    // small photopeak share.
    m.pt = m.pt * (0.04f * m.s + 0.06f);
    if (m.pt < 0.01f) m.pt = 0.01f;
}

// Needs d, h3 and g as set_up_geometry leaves them, while d0 is still the diameter before
// adjustment.
void set_up_sodium_iodide(DetectorModel& m) {
    m.z = 53.0f;
    const float d = m.d;
    float t1 = d - 3.0f;
    // The root is taken only above 3 inches; for smaller crystals t1 stays negative and lowers the
    // exponent p2.
    if (t1 > 0.0f) t1 = 0.8f * std::sqrt(d - 3.0f);
    const float w = 0.02f * std::exp(-0.1f * (m.h3 + 1.0f)) + 0.0785f;
    float t2 = 4.7f - 0.605f * m.d0;
    if (d > 3.0f) t2 = 4.22f - 0.126f * d - 0.0934f * d * d;
    if (t2 < 0.0f) t2 = 0.0f;
    float a = 3.0f;
    if (d > 0.0f) a = 3.0f * std::pow(m.g / 3.0f, d);
    float b = 3.0f;
    if (t2 > 0.0f) b = 3.0f * std::pow(m.g / 3.0f, t2);
    m.peak = response(86.2305f, 1.090753f + t1 * w, 21.848305f * a, 1.8743048f - t1 * w);
    m.total = response(86.2305f, 1.090753f + (t2 - 3.0f) * w, 21.848305f * b, 1.8743048f - (t2 - 3.0f) * w);
    const float t3 = t2 - 3.0f;
    // Only a positive t3 reduces pt further. For d0 = 2, t2 is 3.49 and t3 is 0.49, so the divisor
    // is about 1.735 * g.
    const float m3 = t3 >= 0.0001f ? 1.5f : 0.0f;
    m.pt = m.pt * 0.12f / ((t3 * m3 + 1.0f) * m.g);
}

void set_up_barium_fluoride(DetectorModel& m) {
    m.z = 56.0f;
    m.peak = response(300.0f, 0.24f, 0.18f, 1.2f);
    m.total = m.peak;
    m.pt = 0.1f * m.pt;
}

// NaI(Tl): a small crystal looks bigger than it is, and the solid angle enters.
void set_up_geometry(DetectorModel& m) {
    // A 2 inch crystal becomes about 2.27 inches; at 3 inches the curve gives 3.0003, so it joins
    // the unadjusted diameters almost without a step.
    if (m.d < 3.0f) m.d = 1.653f - 0.036f * m.d + 0.1965f * m.d * m.d - 0.0116f * m.d * m.d * m.d;
    m.dcm = 2.54f * m.d;
    const float r = m.dcm / 2.0f;
    m.h3 = m.h * m.h * m.h;
    float q = r * r + m.h3;
    if (q > 0.0f) q = std::sqrt(q);
    const float share = std::min(3.0f / m.d, 1.0f);
    // At distance 0 q equals r and the bracket is 0.5. Above 3 inches share lowers g as well, for
    // example to 0.75 of its value at 4 inches.
    m.g = (1.0f - 0.5f * r / q) * share;
}

}  // namespace

// p is the ratio of scattered to incoming photon energy, with k the energy in electron rest
// masses. The angle table divides by the sum of the weights, so constant factors such as z and r2
// cancel there. Forward scattering (cos = 1) in Ge gives 32 * 1 * 0.1 = 3.2.
float compute_klein_nishina(float energy, float z, float cos_theta) {
    const float k = energy / 511.0f;
    const float p = 1.0f / (1.0f + k * (1.0f - cos_theta));
    const float q = 1.0f + cos_theta * cos_theta;
    const float s = 1.0f + (1.0f - cos_theta) * (1.0f - cos_theta) * k * k * p / q;
    const double r = r32(1e-14f);
    const double r2 = r * r * 1e27;
    return static_cast<float>(r32(z) * (r32(q) / 2.0) * r32(p) * r32(p) * r32(s) * r2);
}

float compute_energy_response(float energy, const ResponseCoefficients& c) {
    if (energy <= 0.0f) return 0.0f;
    const double e = energy;
    // Computed in 64 bits, because the powers can exceed the 32-bit range; the two clamps below
    // then keep r convertible to a float.
    double r = c.p1 * std::pow(e, c.p2) / (std::pow(e, c.p4) + 1000.0 * c.p3);
    if (r < r32(1e-18f)) r = 0.0;
    if (r > r32(1e36f)) r = r32(1e36f);
    if (energy >= 1200.0f) {
        const double d = e - 1200.0;
        // The added term is 0 at 1200 keV, so the curve has no step there; at 1408 keV it adds
        // about 0.0067.
        return static_cast<float>(r + 3e-5 * d + 1e-8 * d * d);
    }
    return static_cast<float>(r);
}

DetectorModel compute_detector_constants(const SimulationParameters& params, float start_seconds) {
    DetectorModel m;
    m.type = params.detector;
    m.t0 = start_seconds;
    m.g = 1.0f;
    m.d = params.diameter_inches;
    m.d0 = m.d;
    m.dcm = params.diameter_cm;
    m.h = params.distance;
    m.pt = params.peak_to_total;
    switch (m.type) {
        case DetectorType::ge: set_up_germanium(m); break;
        case DetectorType::nai:
            // Geometry must come first: the NaI(Tl) coefficients are built from the d, h3 and g it
            // sets.
            set_up_geometry(m);
            set_up_sodium_iodide(m);
            break;
        case DetectorType::baf2: set_up_barium_fluoride(m); break;
    }
    return m;
}

float read_multiplication_factor(std::istream& in, std::ostream& console) {
    console << " ENTER MULTIPLICATION FACTOR : " << std::flush;
    std::string reply;
    if (!platform::read_text_line(in, reply)) return 1.0f;
    // Six columns, blanks ignored; a decimal comma is taken as a point.
    std::string digits;
    for (char c : reply.substr(0, 6))
        if (c != ' ' && c != '\t') digits += (c == ',' ? '.' : c);
    // The 0 returned for a blank reply becomes 1 in apply_multiplication_factor.
    if (digits.empty()) return 0.0f;
    return parse_real_field(digits);
}

std::optional<float> apply_multiplication_factor(DetectorModel& m, float factor, std::int32_t requested_photons) {
    if (factor < 0.01f) factor = 1.0f;
    m.f = 1.0f / factor;
    // Reached by factors above 100, which count as 1 just like those below 0.01. A factor of 2
    // gives f = 0.5 and turns 1000 requested photons into 2000.
    if (m.f < 0.01f) m.f = 1.0f;
    // NPHOT is a 32-bit count: a factor that would take it beyond is lowered,
    // else the spectrum would be scaled back from a cut-off count.
    constexpr double kMaxPhotons = std::numeric_limits<std::int32_t>::max();
    const double photons = requested_photons;
    std::optional<float> lowered;
    if (photons > 0.0 && photons / m.f > kMaxPhotons) {
        // Rounding the quotient to 32 bits may land just above the limit, so the loop steps down
        // until the product fits.
        float largest = static_cast<float>(kMaxPhotons / photons);
        while (photons * largest > kMaxPhotons) largest = std::nextafter(largest, 0.0f);
        m.f = 1.0f / largest;
        lowered = largest;
    }
    m.nphot = saturate_to_int32(static_cast<float>(requested_photons) / m.f);
    return lowered;
}

}  // namespace sim
