/*
 * Builds one-detector setups from parameter text and checks that a germanium crystal of 15 or 30
 * cm never leaves a count below zero. The first two tests call the continuum shaping and the line
 * events on spectra held in memory, with inputs prepared by the same steps in the same order. The
 * last one runs the whole program on files in a scratch folder and examines the spectrum it wrote,
 * both as text and as numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <sstream>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"
#include "simulator/channel_mapping.hpp"
#include "simulator/continuum_shaping.hpp"
#include "simulator/detector_model.hpp"
#include "simulator/event_generation.hpp"
#include "simulator/line_intensities.hpp"
#include "simulator/simulation_parameters.hpp"

// A Ge crystal far larger than the model was made for (no upper limit is set
// on its diameter) pushes the size offset s beyond 1: the continuum factor
// and the photopeak efficiency turn negative. Such counts are dropped, never
// written as negative counts.
namespace {

using sim_test::ParamsFile;

const char* const kIntensities =
    "Cs137\r\n1\r\n 661.657  85.10\r\n"
    "Co60\r\n2\r\n 1173.228  99.85\r\n 1332.492  99.9826\r\n"
    "Co57\r\n2\r\n 122.06065  85.60\r\n 136.47356  10.68\r\n";

// Fields not set here keep the ParamsFile defaults. channel_of relies on this, as its 0.5 keV a
// channel is the default calibration with A and C at 0.
ParamsFile germanium(const char* diameter_cm, std::vector<std::pair<std::string, std::string>> isotopes) {
    ParamsFile p;
    p.diameter = diameter_cm;
    p.photons = "200000";
    p.isotopes = std::move(isotopes);
    return p;
}

struct RunInputs {
    sim::SimulationParameters params;
    sim::DetectorModel model;
    sim::LineTable lines;

    // The order matters: the model and the line table are both computed from params, so the
    // parameters have to be read first. A factor of 1 keeps the simulated photons at the requested
    // 200000.
    explicit RunInputs(const ParamsFile& file) {
        sim_test::use_test_clock();
        std::ostringstream console;
        std::istringstream text(file.text());
        params = sim::read_simulation_parameters(text, console);
        model = sim::compute_detector_constants(params, 0.0f);
        sim::apply_multiplication_factor(model, 1.0f, params.photons);
        std::istringstream intensities(kIntensities);
        lines = sim::load_line_intensities(intensities, params, console);
    }
};

// The channel of an energy at 0.5 keV a channel, rounded.
int channel_of(double energy) { return static_cast<int>(energy / 0.5 + 0.5); }

TEST(OversizedGermanium, NegativeContinuumFactorsAddNothing) {
    const RunInputs fifteen(germanium("15", {{"Cs137", "1"}}));
    // Makes sure the case really lies beyond the model: with s at 1 or less the checks below could
    // pass without meeting a negative factor.
    ASSERT_GT(fifteen.model.s, 2.0f);
    auto spectra = std::make_unique<sim::SimSpectra>();
    spectra->clear(4096);
    // A flat input makes each channel of the result depend on the shaping factor alone. Channels
    // are counted from 1.
    for (int i = 1; i <= 4096; ++i) spectra->sim[i] = 1000;
    sim::shape_continuum_germanium(*spectra, fifteen.params.calibration, fifteen.model.s);
    for (int i = 1; i <= 4096; ++i) {
        ASSERT_GE(spectra->line[i], 0) << i;
        ASSERT_EQ(spectra->sim[i], 0) << i;
    }
    EXPECT_EQ(spectra->line[channel_of(100.0f)], 0);  // 1 - v is below 0 there
    EXPECT_GT(spectra->line[channel_of(430.0f)], 0);
}

TEST(OversizedGermanium, NegativePhotopeakCountsAreDropped) {
    const int photopeak = channel_of(122.06065f);
    const struct {
        const char* diameter;
        bool photopeak_counted;
    } cases[] = {{"3.5", true}, {"30", false}};
    // The 3.5 cm crystal is the control: it shows that channel 244 (122.06065 / 0.5 + 0.5 = 244.6,
    // cut to 244) does collect the photopeak, so the zero at 30 cm comes from the size.
    for (const auto& c : cases) {
        const RunInputs setup(germanium(c.diameter, {{"Co57", "1"}}));
        auto spectra = std::make_unique<sim::SimSpectra>();
        spectra->clear(setup.params.channel_count);
        sim::RandomGenerator random;
        random.seed(sim::RandomGenerator::kRunSeed);
        std::ostringstream console;
        sim::generate_line_events(setup.params, setup.model, setup.lines, random, *spectra, console);
        EXPECT_EQ(spectra->line[photopeak] > 0, c.photopeak_counted) << c.diameter;
        EXPECT_TRUE(std::all_of(spectra->line.begin(), spectra->line.end(), [](std::int32_t n) { return n >= 0; }))
            << c.diameter;
    }
}

TEST(OversizedGermanium, ARunWritesNoNegativeCount) {
    const struct {
        const char* diameter;
        std::vector<std::pair<std::string, std::string>> isotopes;
    } cases[] = {{"15", {{"Cs137", "0.5"}, {"Co60", "0.5"}}}, {"30", {{"Co57", "0.5"}, {"Cs137", "0.5"}}}};
    for (const auto& c : cases) {
        sim_test::use_test_clock();
        sim_test::ScratchFolder folder;
        folder.write("PARAMS.DAT", germanium(c.diameter, c.isotopes).text());
        folder.write("INTENS.DAT", kIntensities);
        ASSERT_EQ(sim_test::run_in(folder).status, 0) << c.diameter;
        const std::string file = folder.read("SPECTRA/TEST.STH");
        // Skips the first two lines, where a minus sign would say nothing about counts: the inner
        // search finds the end of line one, the outer one the end of line two.
        const std::size_t counts = file.find("\r\n", file.find("\r\n") + 2) + 2;
        EXPECT_EQ(file.find('-', counts), std::string::npos) << c.diameter;
        const sim_test::PlainSpectrum s = sim_test::read_plain_spectrum(file);
        ASSERT_TRUE(s.ok) << c.diameter;
        EXPECT_TRUE(std::all_of(s.counts.begin(), s.counts.end(), [](std::int32_t n) { return n >= 0; }))
            << c.diameter;
        // An all-zero spectrum would pass the checks above, so some counts must remain.
        EXPECT_GT(std::accumulate(s.counts.begin(), s.counts.end(), 0LL), 0) << c.diameter;
    }
}

}  // namespace
