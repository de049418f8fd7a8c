// A gamma line at the top of the spectrum, on both sides of the last channel:
// 512 channels of 0.5 keV, so channel 512 takes the energies from 255.75 keV
// up to below 256.25 keV (x + 0.5 truncated).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"
#include "simulator/detector_model.hpp"
#include "simulator/event_generation.hpp"
#include "simulator/line_intensities.hpp"
#include "simulator/simulation_parameters.hpp"

namespace {

using sim_test::ParamsFile;

constexpr int kChannels = 512;

std::string intensities(const char* energy) { return std::string("Edge\r\n1\r\n ") + energy + "  100.0\r\n"; }

ParamsFile edge_run() {
    ParamsFile p;
    p.channels = std::to_string(kChannels);
    p.photons = "20000";
    p.isotopes = {{"Edge", "1"}};
    return p;
}

const std::string kRule = " " + std::string(31, '=');
const std::string kNotice = kRule + "\n REST PEAKS EXCEED  512 CHANNELS\n FILL UP ONLY COMPTON BACKGROUND\n" + kRule + "\n";

struct Side {
    const char* energy;
    bool in_last_channel;
};
constexpr Side kSides[] = {{"256.240", true}, {"256.250", false}};

// The photopeak counts of the line go to channel 512 or nowhere.
TEST(LastChannelLine, PhotopeakCountsGoToTheLastChannelOrAreDropped) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.energy);
        sim_test::use_test_clock();
        std::ostringstream console;
        std::istringstream params_text(edge_run().text());
        const sim::SimulationParameters params = sim::read_simulation_parameters(params_text, console);
        sim::DetectorModel model = sim::compute_detector_constants(params, 0.0f);
        sim::apply_multiplication_factor(model, 1.0f, params.photons);
        std::istringstream lines_text(intensities(side.energy));
        const sim::LineTable lines = sim::load_line_intensities(lines_text, params, console);
        auto spectra = std::make_unique<sim::SimSpectra>();
        spectra->clear(params.channel_count);
        sim::RandomGenerator random;
        random.seed(sim::RandomGenerator::kRunSeed);
        std::ostringstream events;
        sim::generate_line_events(params, model, lines, random, *spectra, events);

        // Germanium shapes its continuum after all lines: until then the line
        // counts are the photopeak alone.
        const std::int32_t total = std::accumulate(spectra->line.begin(), spectra->line.end(), 0);
        EXPECT_EQ(spectra->line[kChannels], side.in_last_channel ? total : 0);
        if (side.in_last_channel) EXPECT_GT(total, 0);
        else EXPECT_EQ(total, 0);
        const std::string photopeak = " ENERGY OF PHOTOPEAK   :  " + std::string(side.energy, 6) + " keV\n";
        EXPECT_EQ(events.str(), (side.in_last_channel ? "" : kNotice) + photopeak);
    }
}

// In the written spectrum the smeared photopeak stays inside: the counts
// that would land beyond channel 512 are drawn again, so the peak keeps its
// top in the last channels. Beyond the range only the continuum is left,
// which ends at the Compton edge far below.
TEST(LastChannelLine, TheWrittenSpectrumKeepsThePeakInItsLastChannels) {
    std::int32_t top_sums[2] = {};
    for (int k = 0; k < 2; ++k) {
        const Side& side = kSides[k];
        SCOPED_TRACE(side.energy);
        sim_test::use_test_clock();
        sim_test::ScratchFolder folder;
        const sim_test::RunResult run = sim_test::run_files(folder, edge_run(), intensities(side.energy));
        ASSERT_EQ(run.status, 0) << run.console;
        EXPECT_EQ(run.console.find(" REST PEAKS EXCEED") == std::string::npos, side.in_last_channel) << run.console;
        const sim_test::PlainSpectrum s = sim_test::read_plain_spectrum(folder.read("SPECTRA/TEST.STH"));
        ASSERT_TRUE(s.ok);
        ASSERT_EQ(s.counts.size(), static_cast<std::size_t>(kChannels));
        // Channels 501 to 512: about five widths of the smearing below the line.
        top_sums[k] = std::accumulate(s.counts.end() - 12, s.counts.end(), 0);
        if (side.in_last_channel) {
            const auto highest = std::max_element(s.counts.begin(), s.counts.end());
            EXPECT_GE(highest - s.counts.begin() + 1, kChannels - 5) << "the peak's top";
        }
    }
    EXPECT_GT(top_sums[0], 1000);
    EXPECT_LT(top_sums[1], top_sums[0] / 20);
}

}  // namespace
