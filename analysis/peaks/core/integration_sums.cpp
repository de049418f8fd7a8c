/*
 * Turns a window of counts and the background under it into gross, net, error, centroid and
 * energy. One pass gathers exact 64-bit totals for the areas and separate single-precision sums
 * for the centroid, whose value then feeds the energy calibration. The straight-line helper is
 * independent of that pass and works from the two limits alone.
 */
#include "analysis/peaks/core/integration_sums.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace peaks {

namespace {

std::int32_t saturated(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

LinearBackground linear_background_through(std::int32_t count_low, std::int32_t count_high,
                                           std::int32_t low, std::int32_t high) {
    const float left = static_cast<float>(std::max(count_low, 0));
    const float right = static_cast<float>(std::max(count_high, 0));
    LinearBackground line;
    // Equal limits leave the slope at 0, a flat line at the left count, instead of dividing by
    // zero.
    if (high != low) line.slope = (right - left) / static_cast<float>(high - low);
    line.intercept = left - static_cast<float>(low) * line.slope;
    return line;
}

Integration integrate_counts(std::span<const std::int32_t> counts,
                             std::span<const std::int32_t> background, std::int32_t low,
                             const EnergyCalibration& calibration) {
    Integration result;
    // Empty or unequal spans return with the default bad_window status and zero sums.
    if (counts.empty() || counts.size() != background.size()) return result;
    long long gross = 0;
    long long under = 0;
    float first_moment = 0.0f;
    float net_sum = 0.0f;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        gross += counts[i];
        under += background[i];
        const long long net = static_cast<long long>(counts[i]) - background[i];
        // The moment term is a 32-bit product in the integration's own arithmetic.
        const std::int32_t weighted = saturated(net * static_cast<long long>(i + 1));
        first_moment += static_cast<float>(weighted);
        net_sum += static_cast<float>(net);
    }
    if (net_sum == 0.0f) net_sum = 1.0f;
    IntegrationSums& sums = result.sums;
    sums.gross = saturated(gross);
    sums.background = saturated(under);
    sums.net = saturated(gross - under);
    const long long variance = gross + under;
    // The variances of gross and background add, though the areas subtract: 900 and 700 give an
    // error of 40.
    sums.error = variance > 0 ? static_cast<std::int32_t>(std::sqrt(static_cast<double>(variance))) : 0;
    // The weights start at 1, hence the -1. With low 100 and net counts 1, 2, 1 the moment is 8
    // and the sum 4, giving 2 + 100 - 1 = 101.
    sums.centroid = first_moment / net_sum + static_cast<float>(low) - 1.0f;
    sums.centroid_channel = static_cast<std::int32_t>(sums.centroid + 0.5f);
    const float c = sums.centroid;
    sums.energy = calibration.a + calibration.b * c + calibration.c * c * c;
    result.status = IntegrationStatus::ok;
    return result;
}

}  // namespace peaks
