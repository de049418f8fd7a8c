/*
 * Checks the functions that turn simulation parameters into a detector model and that weigh
 * energies and scattering angles. The constants are computed per crystal type and compared with
 * values worked out by hand. The energy response and the scattering weight are called directly
 * with chosen energies. The multiplication factor runs in two steps, reading it from a keyboard
 * stream and then applying it to a model's photon number. No state passes from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "simulator/detector_model.hpp"

namespace {

using sim::DetectorType;

// The distance is stored as passed, without adding an offset, so a caller must include it. Both
// diameter fields are set because the constants need inches as well as centimetres: 3 inches gives
// 7.62 cm, a radius of 3.81.
sim::SimulationParameters detector(DetectorType type, float inches, float distance) {
    sim::SimulationParameters p;
    p.detector = type;
    p.diameter_inches = inches;
    p.diameter_cm = inches * 2.54f;
    p.distance = distance;
    p.peak_to_total = 1.0f;
    return p;
}

TEST(DetectorModel, SodiumIodideGeometry) {
    // 3 inches at 5 cm (8.5 cm with the offset): d stays 3 and the distance enters cubed.
    const sim::DetectorModel m = sim::compute_detector_constants(detector(DetectorType::nai, 3.0f, 8.5f), 0.0f);
    EXPECT_FLOAT_EQ(m.d, 3.0f);
    EXPECT_FLOAT_EQ(m.h3, 8.5f * 8.5f * 8.5f);
    // 614.125 is 8.5 cubed, so the root is about 25.07 and g comes to about 0.924.
    EXPECT_NEAR(m.g, 1.0 - 0.5 * 3.81 / std::sqrt(3.81 * 3.81 + 614.125), 1e-6);
    EXPECT_EQ(m.z, 53.0f);

    // A small crystal is taken as a larger one, and the share 3/d caps at 1.
    const sim::DetectorModel small = sim::compute_detector_constants(detector(DetectorType::nai, 2.0f, 8.5f), 0.0f);
    // The terms add up to 2.2742, so d grows beyond the 2 inches given while d0 keeps the real
    // size.
    EXPECT_NEAR(small.d, 1.653 - 0.072 + 0.786 - 0.0928, 1e-5);
    EXPECT_FLOAT_EQ(small.d0, 2.0f);
}

TEST(DetectorModel, GermaniumAndBariumFluorideConstants) {
    const sim::DetectorModel ge = sim::compute_detector_constants(detector(DetectorType::ge, 1.5f, 5.0f), 0.0f);
    EXPECT_EQ(ge.z, 32.0f);
    EXPECT_EQ(ge.g, 1.0f);
    EXPECT_FLOAT_EQ(ge.s, 0.5f);
    EXPECT_FLOAT_EQ(ge.pt, 0.08f);
    EXPECT_EQ(ge.peak.p3, 1720250.75);
    // The coefficient is a float value widened to double. The cast repeats that rounding, since an
    // exact comparison with the double literal 3.9081917 would fail.
    EXPECT_EQ(ge.peak.p2, static_cast<double>(3.9081917f));

    // PT has a floor of 0.01.
    sim::SimulationParameters low = detector(DetectorType::ge, 2.0f, 5.0f);
    low.peak_to_total = 0.1f;
    EXPECT_FLOAT_EQ(sim::compute_detector_constants(low, 0.0f).pt, 0.01f);

    const sim::DetectorModel baf = sim::compute_detector_constants(detector(DetectorType::baf2, 3.0f, 5.0f), 0.0f);
    EXPECT_EQ(baf.z, 56.0f);
    EXPECT_FLOAT_EQ(baf.pt, 0.1f);
    EXPECT_EQ(baf.peak.p1, 300.0);
    EXPECT_EQ(baf.total.p4, static_cast<double>(1.2f));
}

TEST(DetectorModel, EnergyResponse) {
    const sim::ResponseCoefficients flat{1.0, 0.0, 0.0, 0.0};  // R = 1 / (1 + 0)
    EXPECT_EQ(sim::compute_energy_response(0.0f, flat), 0.0f);
    EXPECT_EQ(sim::compute_energy_response(-5.0f, flat), 0.0f);
    EXPECT_FLOAT_EQ(sim::compute_energy_response(100.0f, flat), 1.0f);
    // Above 1200 keV a rising term is added.
    EXPECT_FLOAT_EQ(sim::compute_energy_response(1300.0f, flat), 1.0f + 3e-5f * 100.0f + 1e-8f * 10000.0f);
    // Limits: tiny values vanish, huge ones are capped.
    EXPECT_EQ(sim::compute_energy_response(100.0f, {1e-30, 0.0, 0.0, 0.0}), 0.0f);
    // The cap of 1e36 keeps the result finite, as 1e300 does not fit in a float.
    EXPECT_EQ(sim::compute_energy_response(100.0f, {1e300, 0.0, 0.0, 0.0}), 1e36f);
}

TEST(DetectorModel, KleinNishinaFavoursForwardScatteringAtHighEnergy) {
    // The last argument is the cosine of the scattering angle. At 1000 keV a photon thrown
    // straight back keeps only 1 / (1 + 2 * 1000 / 511), about a fifth, of its energy, which
    // pushes its weight far below the forward one.
    const float forward = sim::compute_klein_nishina(1000.0f, 32.0f, 1.0f);
    const float backward = sim::compute_klein_nishina(1000.0f, 32.0f, -1.0f);
    EXPECT_GT(forward, 5.0f * backward);
    // At low energy the weight approaches the symmetric Thomson shape.
    EXPECT_NEAR(sim::compute_klein_nishina(0.001f, 32.0f, 1.0f) / sim::compute_klein_nishina(0.001f, 32.0f, -1.0f),
                1.0f, 1e-3f);
    EXPECT_NEAR(sim::compute_klein_nishina(0.0f, 1.0f, 1.0f), 0.1, 0.01);  // Z * r^2 with r^2 about 0.1
}

// A factor k gives f = 1/k and k times the photons: 2.5 turns 1000 into 2500 with f = 0.4. A comma
// serves as the decimal point and blanks inside the number are skipped, so "1 0" is 10. Empty,
// unreadable or out-of-range input such as 200 or 0.005 counts as 1.
TEST(DetectorModel, MultiplicationFactor) {
    const struct {
        const char* keyboard;
        float f;
        std::int32_t nphot;
    } cases[] = {
        {"1\n", 1.0f, 1000},    {"10\n", 0.1f, 10000},      {"2.5\n", 0.4f, 2500},     {"2,5\n", 0.4f, 2500},
        {"200\n", 1.0f, 1000},  {"0.005\n", 1.0f, 1000},    {"100\n", 0.01f, 100000},  {"\n", 1.0f, 1000},
        {"", 1.0f, 1000},       {"what\n", 1.0f, 1000},     {"1 0\n", 0.1f, 10000},    {"1234567\n", 1.0f, 1000},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.keyboard);
        std::ostringstream console;
        sim::DetectorModel m;
        sim::apply_multiplication_factor(m, sim::read_multiplication_factor(in, console), 1000);
        EXPECT_EQ(console.str(), " ENTER MULTIPLICATION FACTOR : ");
        EXPECT_FLOAT_EQ(m.f, c.f) << c.keyboard;
        EXPECT_EQ(m.nphot, c.nphot) << c.keyboard;
    }
    // A hundred times the largest 32-bit number would overflow, so the photon number stays at that
    // limit.
    sim::DetectorModel huge;
    sim::apply_multiplication_factor(huge, 100.0f, 2147483647);
    EXPECT_EQ(huge.nphot, 2147483647);
}

}  // namespace
