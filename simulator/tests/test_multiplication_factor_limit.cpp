#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "sim_test_support.hpp"
#include "simulator/detector_model.hpp"

// Photons times the multiplication factor must fit the 32-bit count of
// simulated photons: a larger factor is lowered to the largest that fits,
// so that the scaled-back spectrum still holds the requested photons.
namespace {

constexpr double kMaxPhotons = std::numeric_limits<std::int32_t>::max();

TEST(MultiplicationFactorLimit, IsLoweredToTheLargestThatFits) {
    const struct {
        std::int32_t photons;
        float factor;
        double used;  // the factor in effect
    } cases[] = {
        {100000000, 100.0f, kMaxPhotons / 100000000},
        {2147483647, 2.0f, 1.0},
        {30000000, 80.0f, kMaxPhotons / 30000000},
        {20000000, 100.0f, 100.0},  // fits exactly as typed
        {2000000, 10.0f, 10.0},
    };
    for (const auto& c : cases) {
        sim::DetectorModel m;
        const float used = sim::apply_multiplication_factor(m, c.factor, c.photons).value_or(c.factor);
        EXPECT_NEAR(used, c.used, 1e-4 * c.used) << c.photons << " x " << c.factor;
        EXPECT_NEAR(1.0 / m.f, c.used, 1e-4 * c.used) << c.photons << " x " << c.factor;
        EXPECT_LE(m.nphot, kMaxPhotons);
        // NPHOT times f, the total the spectrum is scaled back to, is the request.
        EXPECT_NEAR(m.nphot * static_cast<double>(m.f), c.photons, 1e-5 * c.photons) << c.photons << " x " << c.factor;
    }
}

TEST(MultiplicationFactorLimit, TheConsoleSaysSo) {
    sim_test::use_test_clock();
    for (const auto& [photons, factor, notice] :
         {std::tuple{"100000000", "100\n\n", " MULTIPLICATION FACTOR LOWERED TO  21.47\n"},
          std::tuple{"100000000", "10\n\n", ""}}) {
        sim_test::ScratchFolder folder;
        sim_test::ParamsFile p;
        p.photons = photons;
        folder.write("PARAMS.DAT", p.text());  // no INTENS.DAT: the run stops after the factor
        const sim_test::RunResult r = sim_test::run_in(folder, factor);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.console.ends_with(std::string(" ENTER MULTIPLICATION FACTOR : ") + notice +
                                        " FILE INTENS.DAT MISSING. PROGRAM TERMINATED\n"))
            << r.console;
    }
}

}  // namespace
