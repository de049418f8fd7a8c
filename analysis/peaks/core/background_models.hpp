#pragma once
// The two background models under the peaks: a weighted least-squares
// polynomial of up to six coefficients, and a step made of two flat levels
// joined by two parabolas. Evaluated as whole counts at a channel.
#include <array>
#include <cstdint>
#include <span>

namespace peaks {

inline constexpr int max_background_coefficients = 6;
inline constexpr std::int16_t step_background_count = -6;

// Six values read by the count: 1..6 polynomial c1 + c2 x + ... (values above
// the count are 0), -6 a StepBackground, 0 no background.
struct BackgroundCoefficients {
    std::array<float, max_background_coefficients> values{};
    std::int16_t count = 0;
};

// Two levels joined at the midpoint xm by parabolas of zero slope at x1 and x2.
struct StepBackground {
    float x1 = 0.0f, x2 = 0.0f, xm = 0.0f;
    float y_left = 0.0f, y_right = 0.0f;  // y_right below y_left
    float k = 0.0f;                       // (y_left - y_right) / 2 / (xm - x1)^2
};

std::array<float, max_background_coefficients> to_coefficients(const StepBackground& step);
StepBackground to_step_background(std::span<const float, max_background_coefficients> values);

// v[0] = 1, v[i] = v[i-1] * x in single precision, for i < min(n, v.size());
// with n below 2 only v[0] is set.
void fill_power_vector(float x, std::span<float> v, int n);

struct PolynomialFit {
    std::int16_t count = 0;  // coefficients fitted; 0: singular system or bad request
    std::array<float, max_background_coefficients> coefficients{};
};

// x: marked channels, y: counts there (never negative), weights 1/y (1 for a
// zero count). count 1..6 and at most the number of points, else it fails.
PolynomialFit fit_polynomial_background(std::span<const float> x, std::span<const float> y, std::int16_t count);

struct StepFit {
    bool ok = false;  // false: right level not below the left one, or no step width
    StepBackground step;
};

// The first two points give the step's edges; all points are then sorted by
// channel in place (y moving with x). Needs at least two points.
StepFit build_step_background(std::span<float> x, std::span<float> y);

// Whole counts: trunc(sum + 0.4999) with the sum kept in single precision;
// count 0 (or below) gives 0. Saturates at the 32-bit limits.
std::int32_t evaluate_polynomial_background(std::int16_t channel, std::span<const float> coefficients,
                                            std::int16_t count);
std::int32_t evaluate_step_background(std::int16_t channel, const StepBackground& step);
// Picks the evaluator by the count's sign.
std::int32_t evaluate_background(std::int16_t channel, const BackgroundCoefficients& background);
// The same at channels first_channel .. first_channel + values.size() - 1, for
// drawing: count nc and its |nc| coefficients (missing ones read as 0).
void evaluate_background(std::int16_t nc, std::span<const float> coefficients, std::int32_t first_channel,
                         std::span<float> values);

}  // namespace peaks
