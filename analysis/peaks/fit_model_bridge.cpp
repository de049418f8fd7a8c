#include "analysis/peaks/fit_model_bridge.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/app/state.hpp"
#include "analysis/peaks/core/background_models.hpp"

// placeholder: fit core declarations (until the numeric core is merged)
std::int32_t evaluate_fitted_sum(float x, std::span<const float> a, int first, int last, bool asymmetric);
// end placeholder: fit core declarations

std::int32_t fitted_peaks_at(float x, PeakValues parameters, int first, int last) {
    return evaluate_fitted_sum(x, parameters, first, last, asymmetric_shape);
}

std::int32_t background_at(std::int32_t channel, std::int16_t count, std::span<const float> coefficients) {
    const auto at = static_cast<std::int16_t>(std::clamp<std::int32_t>(channel, INT16_MIN, INT16_MAX));
    if (count < 0) {
        std::array<float, peaks::max_background_coefficients> values{};
        std::copy_n(coefficients.begin(), std::min(coefficients.size(), values.size()), values.begin());
        return peaks::evaluate_step_background(at, peaks::to_step_background(values));
    }
    return peaks::evaluate_polynomial_background(at, coefficients, count);
}

// placeholder: fit_multiplet
// Until the multiplet fit is merged: every fit fails.
bool fit_multiplet_over_work(std::span<const std::int16_t>, std::span<const std::int16_t>, std::int32_t, std::int16_t,
                             std::span<const float>, std::span<float>, std::span<float>, float&, bool) {
    return false;
}
// end placeholder: fit_multiplet
