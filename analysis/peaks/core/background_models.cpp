/*
 * Fits a background to points of a spectrum and evaluates it by channel, in one of two shapes: a
 * weighted least-squares polynomial, or a step that falls smoothly from a left to a right level.
 * Both shapes travel as a count and an array of coefficients; a negative count marks the step,
 * whose six values fill the array in a fixed order. A fit that cannot be made is returned early,
 * with count or ok not set.
 */
#include "analysis/peaks/core/background_models.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "analysis/peaks/core/matrix_inversion.hpp"
#include "devlib/util/numeric.hpp"

namespace peaks {

// The order here must match to_step_background, which reads the values back by position.
std::array<float, max_background_coefficients> to_coefficients(const StepBackground& s) {
    return {s.x1, s.x2, s.xm, s.y_left, s.y_right, s.k};
}

StepBackground to_step_background(std::span<const float, max_background_coefficients> v) {
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Fills 1, x, x squared and so on: x = 3 with n = 4 gives 1, 3, 9, 27. An n below 1 counts as 1,
// and places past n keep their old content.
void fill_power_vector(float x, std::span<float> v, int n) {
    if (v.empty()) return;
    v[0] = 1.0f;
    const std::size_t last = std::min(v.size(), static_cast<std::size_t>(std::max(n, 1)));
    for (std::size_t i = 1; i < last; ++i) v[i] = v[i - 1] * x;
}

PolynomialFit fit_polynomial_background(std::span<const float> x, std::span<const float> y, std::int16_t count) {
    PolynomialFit fit;
    const std::size_t points = std::min(x.size(), y.size());
    if (count < 1 || count > max_background_coefficients || static_cast<std::size_t>(count) > points) return fit;
    constexpr int ld = max_background_coefficients;
    std::array<double, ld * ld> matrix{};
    std::array<double, ld> vector{};
    std::array<float, ld> v{};
    const int nc = count;
    for (std::size_t p = 0; p < points; ++p) {
        fill_power_vector(x[p], v, nc);
        // Weight 1/y is the inverse variance of a count, so 400 counts weigh a hundredth of 4; a
        // zero gets weight 1 to avoid the division.
        const float w = y[p] == 0.0f ? 1.0f : 1.0f / y[p];
        for (int i = 0; i < nc; ++i) {
            const float t = v[i] * w;
            // Sums one triangle of the symmetric matrix; the loop after the points mirrors it. The
            // row stride stays ld even when nc is smaller, so ld is passed to the inversion too.
            for (int j = 0; j <= i; ++j) matrix[j * ld + i] += static_cast<double>(v[j]) * t;
            vector[i] += static_cast<double>(y[p]) * t;
        }
    }
    for (int i = 0; i < nc; ++i)
        for (int j = 0; j < i; ++j) matrix[i * ld + j] = matrix[j * ld + i];
    // Zero means the inversion failed, and count stays unset. Otherwise vector now holds the
    // solution.
    if (invert_matrix(matrix, count, vector, ld) == 0) return fit;
    fit.count = count;
    for (int i = 0; i < nc; ++i) fit.coefficients[i] = static_cast<float>(vector[i]);
    return fit;
}

// The first two points mark the edges of the step. The caller's arrays are sorted in place, so x1
// and x2 are taken out before the sort moves them.
StepFit build_step_background(std::span<float> x, std::span<float> y) {
    StepFit fit;
    const std::size_t np = std::min(x.size(), y.size());
    if (np < 2) return fit;
    auto swap_points = [&](std::size_t i, std::size_t j) {
        std::swap(x[i], x[j]);
        std::swap(y[i], y[j]);
    };
    if (x[1] < x[0]) swap_points(0, 1);
    StepBackground& s = fit.step;
    s.x1 = x[0];
    s.x2 = x[1];
    if (np > 2)
        for (std::size_t i = 0; i + 1 < np; ++i)
            for (std::size_t j = i + 1; j < np; ++j)
                if (x[i] > x[j]) swap_points(i, j);
    std::size_t m = 0;
    while (m < np && x[m] != s.x1) ++m;
    if (m == np) return fit;  // x1 not a number
    const std::size_t left = m + 1;  // points up to and including x1
    // With whole-number edges this makes xm a whole channel: 100 and 105 sum to 205, x2 becomes
    // 106 and xm 103.
    if (saturate_to_int32(s.x1 + s.x2) % 2 != 0) s.x2 += 1.0f;
    s.xm = (s.x1 + s.x2) * 0.5f;
    float sum_left = 0.0f, sum_right = 0.0f;
    for (std::size_t i = 0; i < left; ++i) sum_left += y[i];
    for (std::size_t i = left; i < np; ++i) sum_right += y[i];
    s.y_left = sum_left / static_cast<float>(left);
    // x1 is the lower edge and x2 follows it, so at least one point lies right of x1.
    s.y_right = left < np ? sum_right / static_cast<float>(np - left) : 0.0f;
    if (left >= np || s.y_right >= s.y_left || s.xm - s.x1 <= 0.0f) return fit;
    // Makes both parabolas reach the mean level at xm. With edges 100 and 110 and levels 50 and
    // 30, k is 10 / 5 / 5 = 0.4; channel 102 then has 50 - 0.4 * 4 = 48.4 before conversion.
    s.k = ((s.y_left - s.y_right) * 0.5f) / (s.xm - s.x1) / (s.xm - s.x1);
    fit.ok = true;
    return fit;
}

std::int32_t evaluate_polynomial_background(std::int16_t channel, std::span<const float> coefficients,
                                            std::int16_t count) {
    const int nc = std::min<int>({count, max_background_coefficients, static_cast<int>(coefficients.size())});
    if (nc <= 0) return 0;
    std::array<float, max_background_coefficients> v{};
    fill_power_vector(static_cast<float>(channel), v, nc);
    float sum = coefficients[0];
    for (int i = 1; i < nc; ++i) sum = sum + coefficients[i] * v[i];
    const float rounded = sum + 0.4999f;
    return saturate_to_int32(rounded);
}

std::int32_t evaluate_step_background(std::int16_t channel, const StepBackground& s) {
    const float x = channel;
    float value;
    if (x <= s.x1) value = s.y_left;
    else if (x < s.xm) value = s.y_left - s.k * ((x - s.x1) * (x - s.x1));
    else if (x == s.xm) value = (s.y_left + s.y_right) * 0.5f;
    else if (x < s.x2) value = s.y_right + s.k * ((s.x2 - x) * (s.x2 - x));
    else value = s.y_right;
    return saturate_to_int32(value);
}

// A count of 0 goes to the polynomial branch and gives 0.
std::int32_t evaluate_background(std::int16_t channel, const BackgroundCoefficients& background) {
    if (background.count < 0) return evaluate_step_background(channel, to_step_background(background.values));
    return evaluate_polynomial_background(channel, background.values, background.count);
}

void evaluate_background(std::int16_t nc, std::span<const float> coefficients, std::int32_t first_channel,
                         std::span<float> values) {
    BackgroundCoefficients background;
    background.count = nc;
    std::copy_n(coefficients.begin(), std::min<std::size_t>(coefficients.size(), max_background_coefficients),
                background.values.begin());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The sum is formed in 64 bits and clamped, so it cannot wrap; channels past 32767 take
        // the value at 32767.
        const auto channel = static_cast<std::int16_t>(
            std::clamp<std::int64_t>(first_channel + static_cast<std::int64_t>(i), INT16_MIN, INT16_MAX));
        values[i] = static_cast<float>(evaluate_background(channel, background));
    }
}

}  // namespace peaks
