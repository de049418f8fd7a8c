// The detector response as a user sees it in a spectrum: the width of a
// smeared line, and how a single line's counts fall into photopeak, Compton
// plateau and backscatter regions, per detector type.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <sstream>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"
#include "simulator/smearing.hpp"

namespace {

using sim::DetectorType;

// Many counts of one line smeared over channels a twentieth of S wide: the
// spread of the counts is 0.44556 S (the line shape's spread) within 1 %.
TEST(DetectorResponse, SmearedWidthFollowsTheResolutionFormula) {
    const struct {
        DetectorType type;
        int type_number;
        double energy, fwhm;
    } cases[] = {
        {DetectorType::ge, 1, 1332.5, 2.2}, {DetectorType::ge, 1, 122.0, 2.2},  {DetectorType::nai, 2, 661.7, 8.0},
        {DetectorType::nai, 2, 200.0, 8.0}, {DetectorType::baf2, 3, 100.0, 12.0}, {DetectorType::baf2, 3, 661.7, 12.0},
    };
    auto table = std::make_unique<sim::GaussianTable>();
    std::ostringstream ignored;
    sim::build_gaussian_table(*table, ignored);
    for (const auto& c : cases) {
        const double s = sim_test::expected_smearing_width(c.type_number, c.energy, c.fwhm);
        const int line_channel = 2048;
        const float b = static_cast<float>(s / 20.0);
        const float a = static_cast<float>(c.energy - line_channel * double(b));
        const sim::Calibration cal{a, b, 0.0f};
        const float energy = a + b * static_cast<float>(line_channel);
        auto spectra = std::make_unique<sim::SimSpectra>();
        spectra->clear(4096);
        sim::RandomGenerator random;
        random.seed(5);
        const std::int32_t n = 200000;
        sim::smear_line_events(energy, line_channel, cal, n, c.type, static_cast<float>(c.fwhm), *table, random,
                               *spectra);
        double sum = 0, squares = 0;
        for (int i = 1; i <= 4096; ++i) {
            const double e = a + double(b) * i;
            sum += spectra->sim[i] * e;
            squares += spectra->sim[i] * e * e;
        }
        const double mean = sum / n;
        const double spread = std::sqrt(squares / n - mean * mean);
        EXPECT_NEAR(spread, sim_test::kShapeSpreadPerWidth * s, 0.01 * sim_test::kShapeSpreadPerWidth * s)
            << "detector " << c.type_number << " at " << c.energy << " keV, S = " << s;
        // The shape's mean T of 0.50010 puts the centre 0.004 S above the line.
        EXPECT_NEAR(mean, energy + 20.0 * s * (2.0 * 0.50010 - 1.0), 0.01 * s) << "detector " << c.type_number;
    }
}

// One Cs-137 line (661.66 keV) at 0.5 keV a channel, 10^5 photons, 10 %
// backscattering, fixed seed: the share of the total in each region of the
// spectrum. Reviewed against the model: the photopeak share follows PT and
// the efficiency ratio of each detector (Ge a small PT, NaI(Tl) and BaF2 a
// larger one); the Compton plateau below the 477 keV edge carries most of the
// rest; the backscatter bump near 184 keV stands out for the scintillators,
// whose law u^2 favours angles near 180 degrees, and the Ge continuum dips
// around 430 keV.
struct Region {
    const char* what;
    double low_kev, high_kev;
    double share;  // of the total
};

struct ResponseCase {
    const char* detector;
    const char* type;
    const char* diameter;
    const char* fwhm;
    std::vector<Region> regions;
};

double region_sum(const std::vector<std::int32_t>& counts, double low_kev, double high_kev) {
    // channel i holds 0.5 i keV
    double total = 0;
    for (int i = static_cast<int>(std::ceil(low_kev / 0.5)); i <= static_cast<int>(high_kev / 0.5); ++i)
        total += counts[i - 1];
    return total;
}

TEST(DetectorResponse, RegionSumsOfASingleLinePerDetector) {
    const ResponseCase cases[] = {
        {"Ge", "1", "3.5", "2.2",
         {{"photopeak", 655, 668, 0.2023},
          {"Compton plateau", 250, 400, 0.1520},
          {"above the Compton edge", 500, 640, 0.0396},
          {"backscatter region", 170, 200, 0.0527},
          {"low-energy region", 20, 150, 0.2887}}},
        {"NaI(Tl)", "2", "3", "8",
         {{"photopeak", 600, 725, 0.3625},
          {"Compton plateau", 250, 400, 0.1718},
          {"above the Compton edge", 500, 560, 0.0268},
          {"backscatter region", 160, 210, 0.0983},
          {"low-energy region", 20, 150, 0.1358}}},
        {"BaF2", "3", "3", "12",
         {{"photopeak", 590, 735, 0.3246},
          {"Compton plateau", 250, 400, 0.1121},
          {"above the Compton edge", 500, 560, 0.0157},
          {"backscatter region", 160, 210, 0.0868},
          {"low-energy region", 20, 150, 0.2372}}},
    };
    sim_test::use_test_clock();
    for (const auto& c : cases) {
        sim_test::ScratchFolder folder;
        sim_test::ParamsFile p;
        p.type = c.type;
        p.diameter = c.diameter;
        p.fwhm = c.fwhm;
        p.backscatter = "10";
        p.photons = "100000";
        p.isotopes = {{"Cs137", "1"}};
        folder.write("PARAMS.DAT", p.text());
        folder.write("INTENS.DAT", sim_test::kTestIntensities);
        ASSERT_EQ(sim_test::run_in(folder).status, 0) << c.detector;
        const sim_test::PlainSpectrum s = sim_test::read_plain_spectrum(folder.read("SPECTRA/TEST.STH"));
        ASSERT_TRUE(s.ok) << c.detector;
        const double total = std::accumulate(s.counts.begin(), s.counts.end(), 0.0);
        for (const Region& r : c.regions) {
            const double counts = region_sum(s.counts, r.low_kev, r.high_kev);
            // three standard deviations of the region's count
            EXPECT_NEAR(counts, r.share * total, 3.0 * std::sqrt(r.share * total) + 1.0)
                << c.detector << " " << r.what << " " << r.low_kev << "-" << r.high_kev << " keV: share "
                << counts / total << ", expected " << r.share;
        }
    }
}

}  // namespace
