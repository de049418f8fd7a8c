#include "analysis/peaks/fit_model_bridge.hpp"

#include <cmath>

#include "analysis/app/state.hpp"

// placeholder: fit core declarations (until the numeric core is merged)
std::int32_t evaluate_fitted_sum(float x, std::span<const float> a, int first, int last, bool asymmetric);
std::int32_t evaluate_polynomial_background(std::int32_t channel, std::span<const float> coefficients,
                                            std::int16_t count);
std::int32_t evaluate_step_background(std::int32_t channel, std::span<const float> step);
// end placeholder: fit core declarations

std::int32_t fitted_peaks_at(float x, PeakValues parameters, int first, int last) {
    return evaluate_fitted_sum(x, parameters, first, last, asymmetric_shape);
}

std::int32_t background_at(std::int32_t channel, std::int16_t count, std::span<const float> coefficients) {
    if (count < 0) return evaluate_step_background(channel, coefficients);
    return evaluate_polynomial_background(channel, coefficients, count);
}
