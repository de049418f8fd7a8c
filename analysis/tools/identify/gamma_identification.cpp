/*
 * Measures the peaks listed in AUTOLIST within a channel window of the work spectrum and stores
 * the identification lines in a results file. identify_listed_peaks gathers the library, the peak
 * list, the window and the settings, then hands identify_peaks a callback that measures one peak.
 * For the api kind the callback sums counts over a level background; otherwise it fits a Gaussian
 * on a sloping line. Either way gives nullopt on failure. The peaks come from the file and not
 * from the records, so the list must be written before the call.
 */
#include "analysis/tools/identify/gamma_identification.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "analysis/display/services.hpp"
#include "analysis/files/identification_files.hpp"
#include "analysis/files/postscript_names.hpp"
#include "analysis/identify/core/gamma_library.hpp"
#include "analysis/peaks/core/integration_sums.hpp"
#include "analysis/peaks/core/multiplet_fit.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace identify {

namespace {


// The summed area over the limits with the walks' level as background.
std::optional<identify::PeakMeasure> summed_area(const identify::CountsWindow& window,
                                                 const identify::PeakLimits& limits, float a, float b,
                                                 float c) {
    // Limits are channel numbers while the span counts from 0. With a window from channel 100 and
    // limits 120 to 130, the sum starts at index 20 and covers 11 channels, both limits included.
    // The limits must lie inside the window, or the subspan runs out of range.
    const auto first = static_cast<std::size_t>(limits.left - window.first);
    const auto n = static_cast<std::size_t>(limits.right - limits.left + 1);
    const std::vector<std::int32_t> level(n, limits.level);
    const peaks::Integration sums =
        peaks::integrate_counts(window.counts.subspan(first, n), level, limits.left, {a, b, c});
    if (sums.status != peaks::IntegrationStatus::ok) return std::nullopt;
    return identify::PeakMeasure{sums.sums.energy, 0.0f, sums.sums.net, sums.sums.error};
}

// One Gaussian over the straight line through the limits, started at the
// peak channel with its full height and the expected FWHM.
std::optional<identify::PeakMeasure> fitted_area(const identify::CountsWindow& window,
                                                 const identify::PeakLimits& limits,
                                                 const identify::AnalysisSettings& settings,
                                                 const FwhmFlags& fwhm_flags, peaks::FitWorkspace& workspace) {
    const identify::LimitsLine line = identify::line_through_limits(window, limits);
    // The outer marks start at 0 percent of the height and the middle one at 100. The casts to 16
    // bits lose nothing while the limits stay in the window, whose ends come from 16-bit lo and
    // hi.
    const std::array<std::int16_t, 3> marks = {static_cast<std::int16_t>(limits.left),
                                               static_cast<std::int16_t>(limits.peak),
                                               static_cast<std::int16_t>(limits.right)};
    const std::array<std::int16_t, 3> percentages = {0, 100, 0};
    peaks::MultipletFitRequest request;
    request.spectrum = {window.counts, window.first};
    request.marks = marks;
    request.percentages = percentages;
    request.background.count = 2;
    request.background.values[0] = line.intercept;
    request.background.values[1] = line.slope;
    request.fwhm_channels = limits.fwhm_channels;
    request.shape = {settings.asymmetric_shape, fwhm_flags.fixed, fwhm_flags.common};
    peaks::PeakParameters fitted;
    peaks::ParameterErrors errors{};
    // A failed fit leaves before the fitted values are read. One peak was asked for, so index 0 is
    // the whole result.
    if (!peaks::fit_multiplet(request, fitted, errors, workspace).ok) return std::nullopt;
    return identify::fitted_peak_measure(limits, line, fitted.height(0), fitted.centroid(0), fitted.width(0),
                                         settings);
}

}  // namespace

void identify_listed_peaks(const Records& records, display::Services& services, identify::AnalysisKind kind,
                           std::int16_t lo, std::int16_t hi, const specfiles::Calibration& calibration) {
    const FitSettings& fit = records.fit;
    const float a = calibration.a, b = calibration.b, c = calibration.c;
    const identify::GammaLibrary library = load_gamma_library();
    const std::optional<std::vector<identify::FoundPeak>> peaks = read_autolist("AUTOLIST");
    // Channels count from 1 and the span from 0: lo 0 and hi 200 give first 1, offset 0 and 200
    // counts. An empty range must return before the subspan, whose length would be zero or wrap
    // around; no file or message follows then.
    const std::int32_t first = std::max<std::int32_t>(lo, 1);
    const std::int32_t last = std::min<std::int32_t>(hi, kChannelCount);
    if (last < first) return;
    const std::span<const std::int32_t> held =
        std::span<const std::int32_t>(records.spectra.work.counts.all()).subspan(static_cast<std::size_t>(first - 1),
                                                                        static_cast<std::size_t>(last - first + 1));
    const identify::CountsWindow window{held, first};
    identify::AnalysisSettings settings;
    settings.kind = kind;
    settings.a = a;
    settings.b = b;
    settings.c = c;
    settings.reference_fwhm_kev = fit.reference_fwhm;
    settings.asymmetric_shape = fit.asymmetric_shape;
    // One fit's storage for all the peaks, off the stack; every fit overwrites it.
    const auto workspace = std::make_unique<peaks::FitWorkspace>();
    // Holds references to locals, so it must not outlive this function.
    const auto measure = [&](const identify::PeakLimits& limits) {
        return kind == identify::AnalysisKind::api ? summed_area(window, limits, a, b, c)
                                                   : fitted_area(window, limits, settings, fit.fwhm_flags, *workspace);
    };
    // When no list could be read an empty one takes its place, so a results file is still written.
    const std::vector<std::string> lines =
        identify::identify_peaks(window, peaks.value_or(std::vector<identify::FoundPeak>{}), settings, library,
                                 measure);
    const std::string name =
        identify::results_file_name(numbered_name_base(records.spectra.current_name.trimmed()), kind);
    if (!write_results_file(name, lines)) {
        services.show("UNABLE TO WRITE FILE " + name);
        return;
    }
    std::string done = "RESULTS STORED IN FILE " + name;
    // A damaged library is used as far as it reads; the user learns where it stops.
    if (library.damaged_line > 0) done += ". GAMALIST UNREADABLE FROM LINE " + std::to_string(library.damaged_line);
    services.show(done);
}

}  // namespace identify
