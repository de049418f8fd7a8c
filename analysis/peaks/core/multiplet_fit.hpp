#pragma once
// Levenberg-Marquardt fit of up to 18 Gaussian peaks (optional low-side tail)
// over a fixed background in one window of at most 512 channels.
// Parameters and data are 32-bit, matrices and right-hand sides 64-bit.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "analysis/peaks/core/background_models.hpp"
#include "analysis/peaks/core/vector_width.hpp"

namespace peaks {

inline constexpr int max_fit_channels = 512;
inline constexpr int max_fit_peaks = 18;
inline constexpr int max_fit_parameters = 3 * max_fit_peaks;
inline constexpr int fit_matrix_dimension = max_fit_parameters;
// The width w of exp(-((x - c) / w)^2) whose FWHM is 1.
inline constexpr float fwhm_to_width = 0.6005612f;

// Three values per peak k (0-based) at 3k, 3k + 1, 3k + 2: height above the
// background, centroid as a window index (1.0 = the window's first channel),
// width w (FWHM = 1.66511 w).
struct PeakParameters {
    std::array<float, max_fit_parameters> values{};
    float& height(int k) { return values[3 * k]; }
    float& centroid(int k) { return values[3 * k + 1]; }
    float& width(int k) { return values[3 * k + 2]; }
    float height(int k) const { return values[3 * k]; }
    float centroid(int k) const { return values[3 * k + 1]; }
    float width(int k) const { return values[3 * k + 2]; }
};
using ParameterErrors = std::array<float, max_fit_parameters>;

// Column-major, 54 elements per column whatever the number of parameters.
// work: the trial curvature matrix with its diagonal times 1 + lambda, replaced
// by its inverse (after a successful fit: the covariance matrix);
// curvature: alpha at the last accepted parameters.
struct FitMatrices {
    std::array<double, fit_matrix_dimension * fit_matrix_dimension> work{}, curvature{};
};

// The smallest and largest width a step may give: 0.2 and 6.0 times the start width.
struct WidthBounds {
    float smallest = 0.0f, largest = 0.0f;
};

struct PeakShape {
    bool asymmetric = false;    // add the low-side tail 0.02 T
    bool fixed_width = false;   // widths kept at their start values
    bool common_width = false;  // all peaks share one width
};

// Storage of one fit, sized for the limits; static or owned by the caller,
// overwritten by every fit. Nothing is allocated while fitting.
struct FitWorkspace {
    FitMatrices matrices;
    WidthBounds width_bounds;
    PeakShape shape;
    std::array<float, max_fit_channels> data{};   // counts - background
    std::array<float, max_fit_channels> sigma{};  // sqrt(counts + background), or 1
    std::array<float, max_fit_parameters> trial{};
    std::array<float, max_fit_parameters> derivatives{};
    std::array<double, max_fit_parameters> step{};
    std::array<double, max_fit_parameters> gradient{};
    float previous_chisq = 0.0f;
};

// Model value at x, and in dyda[0 .. nparam) its derivatives from the
// Gaussian alone (the tail stays out). The running total is set to 0 whenever
// it is below 1.0 after a peak.
float evaluate_peak_model(float x, std::span<const float> a, std::int16_t nparam, bool asymmetric,
                          std::span<float> dyda);

// The peaks from parameter position kfirst (0-based, a multiple of 3) to
// nparam summed at x, without the reset, plus 0.5, truncated (saturating).
std::int32_t evaluate_fitted_sum(float x, std::span<const float> a, std::int16_t kfirst, std::int16_t nparam,
                                 bool asymmetric);

// Curvature matrix alpha (column-major, leading dimension 54), gradient beta
// and chi-square of the parameters a over y (data) and s (sigma), ndata channels.
void build_normal_equations(std::span<const float> y, std::span<const float> s, std::int32_t ndata,
                            std::span<const float> a, std::int16_t nparam, bool asymmetric,
                            std::span<double> alpha, std::span<double> beta, float& chisq,
                            std::span<float> dyda);

// The same at a chosen width (quads only where available, else pairs).
void build_normal_equations(VectorWidth width, std::span<const float> y, std::span<const float> s,
                            std::int32_t ndata, std::span<const float> a, std::int16_t nparam, bool asymmetric,
                            std::span<double> alpha, std::span<double> beta, float& chisq, std::span<float> dyda);

// One step on work.data and work.sigma (ndata channels) with work.shape and
// work.width_bounds, as fit_multiplet sets them. lambda < 0 starts a fit,
// lambda = 0 leaves the covariance matrix in work.matrices.work. nparam comes
// back 0 when the system is singular or a value became NaN.
void take_marquardt_step(FitWorkspace& work, std::int32_t ndata, PeakParameters& a, std::int16_t& nparam,
                         float& chisq, float& lambda);

// Counts of consecutive spectrum channels from first_channel on.
struct ChannelCounts {
    std::span<const std::int32_t> counts;
    std::int32_t first_channel = 1;
};

struct MultipletFitRequest {
    ChannelCounts spectrum;
    // marks[0] the window's low channel, marks[1 .. n-2] the channel of each
    // peak, marks[n-1] the high channel; percentages[k]: start height of the
    // peak marked at marks[k] in per cent of the counts there.
    std::span<const std::int16_t> marks;
    std::span<const std::int16_t> percentages;
    BackgroundCoefficients background;
    float fwhm_channels = 0.0f;  // start FWHM of every peak
    bool improve = false;        // start from the parameters passed in
    PeakShape shape;
};

struct MultipletFitResult {
    bool ok = false;        // false: the fit failed (the caller's N = 0)
    float chi = 0.0f;       // sqrt(chi-square / channels)
    float lambda = 0.0f;    // where the step loop ended
    std::int32_t steps = 0; // steps of the loop
};

// Receives, after a step, the number to hand to show_value_box (which shows
// one less); called only when that number changes.
using StepDisplay = std::function<void(std::int32_t)>;

// Fails (ok false, a and err not to be used) for fewer than 3 or more than
// 512 channels, no peak or more than 18, a mark or a channel outside the
// counts given, a start FWHM not above 0, a singular system or a NaN.
MultipletFitResult fit_multiplet(const MultipletFitRequest& request, PeakParameters& a, ParameterErrors& err,
                                 FitWorkspace& work, const StepDisplay& show_step = {});

}  // namespace peaks
