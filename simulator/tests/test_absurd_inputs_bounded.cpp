#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "sim_test_support.hpp"
#include "simulator/random_generator.hpp"
#include "simulator/smearing.hpp"

// Inputs that the range checks let through but that would make a run far
// slower than its size: a resolution so wide that no smeared count can land
// in the spectrum, and a Ge crystal so large that the model's line counts
// run into the billions.
namespace {

// Draws taken between two states of the generator (up to `limit`); -1 beyond.
long draws_between(sim::RandomGenerator from, const sim::RandomGenerator& to, long limit) {
    for (long n = 0; n <= limit; ++n) {
        sim::RandomGenerator probe = from;
        sim::RandomGenerator target = to;
        if (probe.next_raw() == target.next_raw() && probe.next_raw() == target.next_raw() &&
            probe.next_raw() == target.next_raw())
            return n;
        from.next_raw();
    }
    return -1;
}

TEST(AbsurdInputsBounded, ACountThatCannotLandCostsItsChannelOneRedrawLimit) {
    std::ostringstream console;
    const auto table = std::make_unique<sim::GaussianTable>();
    sim::build_gaussian_table(*table, console);
    const sim::Calibration cal;
    const struct {
        float fwhm;
        std::int32_t counts;
    } cases[] = {{3.4e38f, 5000}, {1e30f, 5000}};
    for (const auto& c : cases) {
        auto spectra = std::make_unique<sim::SimSpectra>();
        spectra->clear(4096);
        sim::RandomGenerator random;
        random.seed(sim::RandomGenerator::kRunSeed);
        const sim::RandomGenerator before = random;
        sim::smear_line_events(662.0f, 1324, cal, c.counts, sim::DetectorType::ge, c.fwhm, *table, random, *spectra);
        // Every count stays in its channel, and the channel costs one count's
        // redraws rather than every count's.
        EXPECT_EQ(spectra->sim[1324], c.counts) << c.fwhm;
        const long draws = draws_between(before, random, 4L * sim::kMaxSmearRedraws);
        EXPECT_GE(draws, sim::kMaxSmearRedraws) << c.fwhm;
        EXPECT_LE(draws, 2L * sim::kMaxSmearRedraws) << c.fwhm;
    }
}

TEST(AbsurdInputsBounded, AGermaniumCrystalBeyondAMetreIsRefused) {
    const struct {
        const char* diameter;
        int status;
    } cases[] = {{"1e4", 1}, {"101", 1}, {"100", 0}, {"40", 0}};
    for (const auto& c : cases) {
        sim_test::use_test_clock();
        sim_test::ScratchFolder folder;
        sim_test::ParamsFile p;
        p.diameter = c.diameter;
        p.photons = "10000";
        const sim_test::RunResult r = sim_test::run_files(folder, p);
        EXPECT_EQ(r.status, c.status) << c.diameter;
        // Refused as it is read, before the summary is written.
        if (c.status == 1) {
            EXPECT_EQ(r.console, std::string(" WRONG INPUT DATA !!!\n DETECTOR DIAMETER (LINE 7) OUT OF RANGE UP TO 100 cm FOR Ge: ") +
                                     c.diameter + "\n")
                << c.diameter;
        }
    }
}

}  // namespace
