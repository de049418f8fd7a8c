#include "analysis/peaks/core/integration_sums.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "devlib/util/numeric.hpp"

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
    if (counts.empty() || counts.size() != background.size()) return result;
    // Exact 64-bit sums: a count is at most 2^31 and a region at most 2^13
    // channels, so even the first moment stays far inside 64 bits.
    long long gross = 0;
    long long under = 0;
    long long first_moment = 0;
    long long net_sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        gross += counts[i];
        under += background[i];
        const long long net = static_cast<long long>(counts[i]) - background[i];
        first_moment += net * static_cast<long long>(i + 1);
        net_sum += net;
    }
    if (net_sum == 0) net_sum = 1;
    IntegrationSums& sums = result.sums;
    sums.gross = saturated(gross);
    sums.background = saturated(under);
    sums.net = saturated(gross - under);
    const long long variance = gross + under;
    sums.error = variance > 0 ? static_cast<std::int32_t>(std::sqrt(static_cast<double>(variance))) : 0;
    // A net sum near 0 under a large first moment puts the centroid far
    // outside the region: its channel is held at the 32-bit limits.
    const double centroid = static_cast<double>(first_moment) / static_cast<double>(net_sum) + low - 1.0;
    sums.centroid = static_cast<float>(centroid);
    sums.centroid_channel = saturate_to_int32(static_cast<double>(sums.centroid) + 0.5);
    const float c = sums.centroid;
    sums.energy = calibration.a + calibration.b * c + calibration.c * c * c;
    result.status = IntegrationStatus::ok;
    return result;
}

}  // namespace peaks
