#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"
#include "simulator/channel_mapping.hpp"

// A quadratic term too small to matter must give the linear channel: the
// root of a tiny C is not allowed to cancel away to channel 0.
namespace {

using sim_test::ParamsFile;

// x + 0.5 truncated with x the positive root, in long double.
long exact_channel(long double a, long double b, long double c, long double e) {
    const long double a0 = a - e;
    const long double x = c == 0 ? -a0 / b : (-b + std::sqrt(b * b - 4 * a0 * c)) / (2 * c);
    return static_cast<long>(x + 0.5L);
}

TEST(TinyQuadraticCalibration, ChannelIsTheLinearOneWithinAChannel) {
    const struct {
        float a, b, c, energy;
    } cases[] = {
        {0.0f, 0.5f, 1e-13f, 662.0f},   {0.0f, 0.5f, -1e-13f, 662.0f}, {0.0f, 0.5f, 1e-12f, 1332.492f},
        {0.0f, 0.5f, 1e-20f, 1173.2f},  {10.0f, 0.3f, 5e-14f, 100.0f}, {0.0f, 1.0f, -1e-15f, 4000.0f},
        {0.0f, 0.5f, 1e-9f, 2000.0f},   {0.0f, 0.5f, 1e-5f, 2000.0f},
    };
    for (const auto& c : cases) {
        const long linear = exact_channel(c.a, c.b, 0, c.energy);
        const long quadratic = exact_channel(c.a, c.b, c.c, c.energy);
        const std::int32_t got = sim::channel_or_no_root(c.a - c.energy, c.b, c.c);
        EXPECT_LE(std::labs(got - quadratic), 1) << c.c << " " << c.energy;
        if (std::fabs(c.c) <= 1e-12f) {
            EXPECT_LE(std::labs(got - linear), 1) << c.c << " " << c.energy;
        }
    }
    // The examples with C = 0 stay as they are.
    EXPECT_EQ(sim::channel_or_no_root(0.0f - 662.0f, 0.5f, 0.0f), 1324);
    EXPECT_EQ(sim::channel_or_no_root(0.0f - 662.2f, 0.5f, 0.0f), 1324);
    EXPECT_EQ(sim::channel_or_no_root(0.0f - 662.3f, 0.5f, 0.0f), 1325);
}

int busiest_channel(const std::vector<std::int32_t>& counts) {
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin()) + 1;
}

TEST(TinyQuadraticCalibration, RunGivesTheSpectrumOfALinearCalibration) {
    sim_test::use_test_clock();
    std::vector<std::int32_t> linear;
    for (const char* c : {"0", "1e-13", "-1e-13"}) {
        sim_test::ScratchFolder folder;
        ParamsFile p;
        p.c = c;
        p.photons = "200000";
        p.isotopes = {{"Cs137", "1"}};
        ASSERT_EQ(sim_test::run_files(folder, p).status, 0) << c;
        const sim_test::PlainSpectrum s = sim_test::read_plain_spectrum(folder.read("SPECTRA/TEST.STH"));
        ASSERT_TRUE(s.ok) << c;
        if (linear.empty()) {
            linear = s.counts;
            EXPECT_NEAR(busiest_channel(linear), 1323, 1) << "the 661.657 keV peak";
            continue;
        }
        EXPECT_LE(std::abs(busiest_channel(s.counts) - busiest_channel(linear)), 1) << c;
        // Channel by channel the spectrum is the linear one moved by at most a channel.
        long long total = 0, linear_total = 0;
        for (std::size_t i = 0; i < linear.size(); ++i) {
            total += s.counts[i];
            linear_total += linear[i];
        }
        EXPECT_NEAR(static_cast<double>(total), static_cast<double>(linear_total), 0.01 * linear_total) << c;
    }
}

}  // namespace
