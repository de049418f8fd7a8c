/*
 * Turns the fit command's spans and 1-based positions into the calls of the numeric core, and the
 * core's results back again. The two evaluation functions serve curve drawing and peak reports,
 * one channel at a time. The fit works on local copies and writes to the caller's spans after
 * success, so a failed fit leaves them as they were.
 */
#include "analysis/tools/peaks/fit_model_bridge.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "analysis/state/records.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/peaks/core/background_models.hpp"
#include "analysis/peaks/core/fit_record_errors.hpp"
#include "analysis/peaks/core/multiplet_fit.hpp"

using namespace state;
using namespace display;

namespace peaks {

// The core takes a 0-based start, while last passes unchanged: peak 2 has positions 4..6 and goes
// down as 3 and 6.
std::int32_t fitted_peaks_at(float x, PeakValues parameters, int first, int last, bool asymmetric) {
    return peaks::evaluate_fitted_sum(x, parameters, static_cast<std::int16_t>(first - 1),
                                      static_cast<std::int16_t>(last), asymmetric);
}

// Channels outside 16 bits are held at the nearest end; a bare cast would wrap 40000 to -25536.
std::int32_t background_at(std::int32_t channel, std::int16_t count, std::span<const float> coefficients) {
    const auto at = static_cast<std::int16_t>(std::clamp<std::int32_t>(channel, INT16_MIN, INT16_MAX));
    if (count < 0) {
        std::array<float, peaks::max_background_coefficients> values{};
        std::copy_n(coefficients.begin(), std::min(coefficients.size(), values.size()), values.begin());
        return peaks::evaluate_step_background(at, peaks::to_step_background(values));
    }
    return peaks::evaluate_polynomial_background(at, coefficients, count);
}


// fwhm_chi goes in as the FWHM in channels and comes back as CHI, so a caller that fits again must
// set it anew.
bool fit_multiplet_over_work(const Records& records, FitMarks marks, FitBackground background,
                             std::span<float> parameters, FitErrors errors, float& fwhm_chi, bool improve) {
    const FitSettings& fit = records.fit;
    const std::int32_t n = marks.count;
    // Three marks are the least: low limit, one peak, high limit. Testing n < 3 first also keeps a
    // negative count from becoming a huge size_t.
    if (n < 3 || static_cast<std::size_t>(n) > std::min(marks.channels.size(), marks.percents.size())) return false;
    peaks::MultipletFitRequest request;
    request.spectrum = {records.spectra.work.counts.all(), 1};
    request.marks = marks.channels.first(static_cast<std::size_t>(n));
    request.percentages = marks.percents.first(static_cast<std::size_t>(n));
    request.background.count = background.count;
    std::copy_n(background.coefficients.begin(), std::min(background.coefficients.size(), request.background.values.size()),
                request.background.values.begin());
    request.fwhm_channels = fwhm_chi;
    request.improve = improve;
    request.shape = {fit.asymmetric_shape, fit.fwhm_flags.fixed, fit.fwhm_flags.common};
    peaks::PeakParameters a;
    std::copy_n(parameters.begin(), std::min(parameters.size(), a.values.size()), a.values.begin());
    peaks::ParameterErrors err{};
    // The fit's storage, off the stack; after a successful fit its work matrix is the covariance.
    const auto workspace = std::make_unique<peaks::FitWorkspace>();
    const auto show_iteration = [&records](std::int32_t shown) {
        show_value_box(records.fonts, records.display.layout, shown);
    };
    const peaks::MultipletFitResult result = peaks::fit_multiplet(request, a, err, *workspace, show_iteration);
    if (!result.ok) return false;
    std::copy_n(a.values.begin(), std::min(parameters.size(), a.values.size()), parameters.begin());
    std::copy_n(err.begin(), std::min(errors.parameters.size(), err.size()), errors.parameters.begin());
    // Two of the marks are limits, so 5 marks give 3 peaks; the space for height_width may lower
    // that further.
    const int fitted = std::min({n - 2, peaks::max_fit_peaks, static_cast<int>(errors.height_width.size())});
    // Must run before workspace goes out of scope, since the covariance lives there.
    for (int k = 0; k < fitted; ++k)
        errors.height_width[static_cast<std::size_t>(k)] =
            static_cast<float>(peaks::height_width_standard_error(workspace->matrices.work, a, k));
    fwhm_chi = result.chi;
    return true;
}

}  // namespace peaks
