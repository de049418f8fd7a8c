#pragma once
// The full-spectrum analyses of the found peaks: limits walked out from each
// peak to where the counts level off, the area (a one-peak fit for APA, a sum
// for API, measured by the caller), the match against the gamma-line library
// and the lines of the results file.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/identify/core/gamma_library.hpp"

namespace identify {

// Counts of the channels a window holds: counts[i] is channel first + i.
struct CountsWindow {
    std::span<const std::int32_t> counts;
    std::int32_t first = 1;
    std::int32_t last() const { return first + static_cast<std::int32_t>(counts.size()) - 1; }
    bool holds(std::int32_t channel) const { return channel >= first && channel <= last(); }
    std::int32_t at(std::int32_t channel) const {
        return counts[static_cast<std::size_t>(channel - first)];
    }
};

enum class AnalysisKind { apa, api };  // fitted areas (".FIT"), summed areas (".INT")

struct AnalysisSettings {
    AnalysisKind kind = AnalysisKind::api;
    float a = 0.0f, b = 0.0f, c = 0.0f;  // calibration, keV
    float reference_fwhm_kev = 0.0f;
    bool asymmetric_shape = false;
};

// A found peak as the label pass lists it: channel (tenths resolved) and energy.
struct FoundPeak {
    float channel = 0.0f;
    float energy_kev = 0.0f;
};

struct PeakLimits {
    std::int32_t peak = 0;           // the peak's channel
    std::int32_t left = 0, right = 0;
    std::int32_t half_width = 0;     // the FWHM in whole channels
    float fwhm_kev = 0.0f;           // the FWHM expected at the peak's energy
    float fwhm_channels = 0.0f;
    std::int32_t level = 0;          // background level per channel, from the walks' ends
};

// The limits of one peak. next_peak is the next peak's channel (or 0 for the
// last peak), previous_right the right limit of the peak before (0 for the
// first). The walks read only channels the window holds; an APA window is cut
// to 512 channels around the peak. nullopt when the peak leaves no room (its
// channel outside the window, a right limit not above it or a left limit not
// below it) or the calibration has no positive slope.
std::optional<PeakLimits> find_peak_limits(const CountsWindow& window, const FoundPeak& peak,
                                           std::int32_t next_peak, std::int32_t previous_right,
                                           const AnalysisSettings& settings);

struct PeakMeasure {
    float energy_kev = 0.0f;
    float fwhm_kev = 0.0f;  // APA only
    std::int32_t area = 0;
    std::int32_t error = 0;
};

// The straight background of the APA fit through the counts at the limits.
struct LimitsLine {
    std::int32_t left_counts = 0, right_counts = 0;
    float intercept = 0.0f, slope = 0.0f;
};
LimitsLine line_through_limits(const CountsWindow& window, const PeakLimits& limits);

// The APA numbers from the fitted height, centroid (window index, 1 = the left
// limit) and width w of exp(-((x - c)/w)^2).
PeakMeasure fitted_peak_measure(const PeakLimits& limits, const LimitsLine& line, float height,
                                float centroid_index, float width, const AnalysisSettings& settings);

// A peak is written when its area exceeds half its error.
bool is_significant(const PeakMeasure& measure);

// "F12.3,F8.2,I10,I5,2X,A" (APA) or "F12.3,I10,I5,2X,A" (API), trailing blanks cut.
std::string format_result_line(AnalysisKind kind, const PeakMeasure& measure,
                               const std::string& identification);

// The results file's name: the spectrum's name base and ".FIT" or ".INT".
std::string results_file_name(const std::string& base, AnalysisKind kind);

// Measures one peak inside its limits; nullopt when it cannot (a failed fit).
using MeasurePeak = std::function<std::optional<PeakMeasure>(const PeakLimits&)>;

// Every result line of the peaks, in their order.
std::vector<std::string> identify_peaks(const CountsWindow& window, std::span<const FoundPeak> peaks,
                                        const AnalysisSettings& settings, const GammaLibrary& library,
                                        const MeasurePeak& measure);

}  // namespace identify
