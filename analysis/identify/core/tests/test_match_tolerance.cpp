// The identification's distances at both sides: a library line matches a
// peak when it lies closer than half the FWHM expected at the peak's energy,
// and the scan goes on up to 4 reference FWHM above the peak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/identify/core/gamma_library.hpp"
#include "analysis/identify/core/peak_identification.hpp"

namespace {

identify::GammaLibrary library_of(const std::vector<std::pair<double, const char*>>& lines) {
    char text[32];
    std::snprintf(text, sizeof text, "%10zu\r\n", lines.size());
    std::string file = text;
    for (const auto& [energy, name] : lines) {
        std::snprintf(text, sizeof text, "%12.3f  %-6s\r\n", energy, name);
        file += text;
    }
    std::istringstream in(file);
    return identify::read_gamma_library(in);
}

const std::string kUnknown = "==>    U N K N O W N";

// The comparison is strict: at exactly half the FWHM a line no longer matches.
TEST(MatchTolerance, HalfTheFwhmIsTheFirstDistanceRefused) {
    const struct {
        double line;
        bool matches;
    } cases[] = {{500.999, true}, {501.000, false}, {499.001, true}, {499.000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const identify::GammaLibrary library = library_of({{c.line, "NUC"}});
        EXPECT_EQ(identify::identify_energy(library, 500.0f, 2.0f, 2.0f), c.matches ? "==>   NUC   " : kUnknown);
    }
}

// A line exactly 4 reference FWHM above the peak does not stop the scan; one
// just beyond does, so a matching line filed after it is not reached.
TEST(MatchTolerance, TheScanStopsOnlyBeyondFourReferenceFwhm) {
    const struct {
        double far_line;
        const char* text;
    } cases[] = {{508.000, "==>   AA    CC    "}, {508.001, "==>   AA    "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.far_line);
        const identify::GammaLibrary library = library_of({{500.0, "AA"}, {c.far_line, "BB"}, {500.2, "CC"}});
        EXPECT_EQ(identify::identify_energy(library, 500.0f, 1.0f, 2.0f), c.text);
    }
}

// Through the identification of found peaks: the FWHM is the reference one
// carried to the peak's energy, 3.0 × (0.68 + 0.32 × 50 / 1332.5) keV at
// 50 keV, about 2.0760 keV, so lines are matched within 1.0380 keV of the
// centroid energy the measure gives (here 50.000 keV).
TEST(MatchTolerance, TheFwhmAtThePeaksEnergySetsTheDistance) {
    const double half = 0.5 * 3.0 * (0.68 + 0.32 * 50.0 / 1332.5);
    ASSERT_NEAR(half, 1.0380, 1e-4);
    std::vector<std::int32_t> counts(100, 100);
    counts[47] = 110, counts[48] = 150, counts[49] = 300, counts[50] = 150, counts[51] = 110;
    const identify::CountsWindow window{counts, 1};
    identify::AnalysisSettings settings;
    settings.kind = identify::AnalysisKind::api;
    settings.b = 1.0f;
    settings.reference_fwhm_kev = 3.0f;
    const identify::FoundPeak peaks[] = {{50.0f, 50.0f}};
    const identify::MeasurePeak measure = [](const identify::PeakLimits&) {
        return std::optional<identify::PeakMeasure>(identify::PeakMeasure{50.0f, 0.0f, 400, 30});
    };
    const struct {
        double line;
        bool matches;
    } cases[] = {
        {50.0 + half - 0.001, true}, {50.0 + half + 0.001, false},
        {50.0 - half + 0.001, true}, {50.0 - half - 0.001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const identify::GammaLibrary library = library_of({{c.line, "NUC"}});
        const std::vector<std::string> lines = identify::identify_peaks(window, peaks, settings, library, measure);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "      50.000       400   30  " + (c.matches ? std::string("==>   NUC") : kUnknown));
    }
}

}  // namespace
