// The background's whole counts over a run of channels, from the numeric core.
#include <algorithm>

#include "analysis/display/background_curve.hpp"
#include "analysis/peaks/core/background_models.hpp"

// Copies no more coefficients than both sides hold, then evaluates one channel per element of
// values, so the caller sets the run's length by the span's size.
void evaluate_background(std::int16_t nc, std::span<const float> coefficients, std::int32_t blo,
                         std::span<float> values) {
    peaks::BackgroundCoefficients background;
    background.count = nc;
    std::copy_n(coefficients.begin(), std::min(coefficients.size(), background.values.size()),
                background.values.begin());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The core takes 16-bit channel numbers, so blo plus the length must stay within that
        // range.
        const auto channel = static_cast<std::int16_t>(blo + static_cast<std::int32_t>(i));
        values[i] = static_cast<float>(peaks::evaluate_background(channel, background));
    }
}
