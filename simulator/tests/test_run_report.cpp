// The run report's times on a clock that moves by known amounts between the
// run's readings: the start (T0), "TIME SO FAR" and the report after the
// normalisation. Expected lines follow the report's rules: elapsed = now - T0
// in F5.1, creation rate = elapsed / (total / 1000000) * f in F5.1 with f the
// reciprocal of the multiplication factor.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/tests/sim_test_support.hpp"

namespace {

// Hands out the readings in turn; the last one stays.
struct ScriptedClock {
    std::vector<float> readings;
    std::size_t next = 0;
    float read() {
        const float value = readings[std::min(next, readings.size() - 1)];
        ++next;
        return value;
    }
};

std::string fixed_5_1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f", value);
    const std::string s = text;
    return s.size() > 5 ? std::string(5, '*') : s;
}

std::string line_starting(const std::string& console, const std::string& start) {
    std::istringstream lines(console);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) return line;
    return "(no line " + start + ")";
}

TEST(RunReport, TimesAndRateFollowTheClockAndTheFactor) {
    const struct {
        const char* title;
        std::vector<float> readings;  // T0, TIME SO FAR, the report
        const char* photons;
        const char* factor;
        double factor_reciprocal;
        double so_far, total;
    } cases[] = {
        {"factor 1", {50000.0f, 50012.5f, 50030.0f}, "1000000", "1", 1.0, 12.5, 30.0},
        // NPHOT = 4 x 250000 photons are simulated for a total near 250000:
        // without f the rate would be four times larger.
        {"factor 4", {50000.0f, 50012.5f, 50030.0f}, "250000", "4", 0.25, 12.5, 30.0},
        {"across midnight", {86395.5f, 86398.0f, 4.5f}, "1000000", "1", 1.0, 2.5, 9.0},
        {"the widest time that fits", {1000.0f, 1000.5f, 1999.9f}, "1000000", "1", 1.0, 0.5, 999.9},
        {"a time too wide for its field", {1000.0f, 1400.0f, 2000.0f}, "1000000", "2", 0.5, 400.0, 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        sim_test::use_test_clock();
        const sim_test::ScratchFolder folder;
        sim_test::ParamsFile params;
        params.photons = c.photons;
        folder.write("PARAMS.DAT", params.text());
        folder.write("INTENS.DAT", sim_test::kTestIntensities);
        ScriptedClock clock{c.readings};
        std::istringstream keyboard(std::string(c.factor) + "\n\n");
        std::ostringstream console;
        ASSERT_EQ(sim::run_spectrum_simulation({folder.path(), folder.dos()}, keyboard, console,
                                               sim::RunClock{[&clock] { return clock.read(); }}),
                  0);
        EXPECT_EQ(clock.next, 3u);
        const std::string text = console.str();
        EXPECT_EQ(line_starting(text, " TIME SO FAR:"), " TIME SO FAR:" + fixed_5_1(c.so_far) + " sec");
        EXPECT_EQ(line_starting(text, " TOTAL  TIME:"), " TOTAL  TIME:" + fixed_5_1(c.total) + " sec");

        const std::string events = line_starting(text, " NUMBER OF EVENTS : ");
        const double total_events = std::stod(events.substr(std::string(" NUMBER OF EVENTS : ").size()));
        const double rate = c.total / (total_events / 1000000.0) * c.factor_reciprocal;
        EXPECT_EQ(line_starting(text, " CREATION RATE:"), " CREATION RATE:" + fixed_5_1(rate) + " sec/Million Events");
    }
}

}  // namespace
