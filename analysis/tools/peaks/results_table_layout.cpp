/*
 * Computes the table's geometry and text without drawing anything. The width of the plot decides
 * the column class, from which the gap, the compact form and the placing of the blocks follow; the
 * row format then has to use the same compact choice so that its text fits the boxes.
 */
#include "analysis/tools/peaks/results_table_layout.hpp"

#include <algorithm>
#include <cmath>

#include "devlib/util/records.hpp"

namespace peaks {

namespace {

constexpr std::int32_t kBarWidth = 584;  // right end 611 less left end 27 of the bar
constexpr std::int32_t kBlockWidthBase = 144;

}  // namespace

ResultsTableLayout layout_results_table(std::int32_t x0, std::int32_t x1, int peaks) {
    ResultsTableLayout layout;
    const std::int32_t width = x1 - x0;
    // Whole-number division: a plot 511 wide gives 1, one 250 wide gives 2 and one 180 wide gives
    // 3. Plots wider than the bar would give 0 and are raised to 1; a width of zero or less counts
    // as the narrowest class.
    layout.columns = width > 0 ? std::clamp(kBarWidth / width, 1, 3) : 3;
    // Three blocks side by side need the small gap: at gap 2 they take 3 * 168 + 2 * 2 = 508
    // pixels, at gap 8 they would take 3 * 240 + 2 * 8 = 736.
    layout.compact = (layout.columns == 1 && peaks > 2 * kPeaksPerBlock) || layout.columns == 3;
    layout.gap = layout.compact ? 2 : 8;
    layout.side_by_side = layout.columns == 1;
    peaks = std::clamp(peaks, 0, kPeaksPerBlock * kMaxTableBlocks);
    layout.block_count = (peaks + kPeaksPerBlock - 1) / kPeaksPerBlock;
    // A single block shrinks to its peaks. With several, each panel keeps six rows, so a short
    // last block still covers the one it replaces: 13 peaks give rows of 6, 6 and 1.
    layout.panel_rows = layout.block_count == 1 ? peaks : kPeaksPerBlock;
    std::int32_t left = layout.columns == 3 ? x0 - 2 : x0 + layout.gap;
    for (int b = 0; b < layout.block_count; ++b) {
        ResultsTableBlock& block = layout.blocks.at(static_cast<std::size_t>(b));
        block.left = left;
        block.right = left + kBlockWidthBase + 12 * layout.gap;
        block.first_peak = kPeaksPerBlock * b + 1;
        block.rows = std::min(kPeaksPerBlock, peaks - kPeaksPerBlock * b);
        if (layout.side_by_side) left = block.right + layout.gap;
    }
    return layout;
}

ResultsRowFormat::ResultsRowFormat(bool compact, float b)
    : compact_(compact), energy_decimals_(b < 0.1f ? 2 : 1), fwhm_decimals_(2) {}

std::string ResultsRowFormat::row(double energy, double fwhm, std::int64_t area) {
    // 10000.0 would need seven characters in a field of six.
    if (energy >= 10000.0) energy_decimals_ = 0;
    if (fwhm >= 100.0) fwhm_decimals_ = 1;
    std::string text = rec::F(energy, 6, energy_decimals_);
    text += rec::F(fwhm, compact_ ? 5 : 8, fwhm_decimals_);
    text += rec::I(area, compact_ ? 9 : 12);
    return text;
}

std::string chi_message(float chi) {
    // The width follows the value as it will be shown: 9.96 is written 10.0.
    const double shown = std::round(static_cast<double>(chi) * 10.0) / 10.0;
    int width = 3;
    // Zero is kept away from the logarithm. A shown value of 10.0 gives width 4 and 123.4 gives 5,
    // while values below 1 stay at 3.
    if (shown > 0.0) width = 3 + std::max(0, static_cast<int>(std::log10(shown)));
    width = std::min(width, 8);
    return rec::A("CHI=" + rec::F(chi, width, 1), 40);
}

}  // namespace peaks
