/*
 * Proposes percentages for the chosen isotopes from the texts alone. A sum of 0 or 100 is shared
 * out anew in equal parts, even over typed values; with another sum only empty boxes are filled,
 * with what is missing to 100. When there are as many percentages as isotopes, the loop ends at
 * once.
 */
#include "frontend/core/share_out.hpp"

#include <cmath>

#include "frontend/core/percent_sum.hpp"

namespace frontend {
namespace {

int count_filled(const std::array<std::string, kIsotopeRows>& boxes) {
    int count = 0;
    for (const auto& text : boxes)
        if (!is_empty_text(text)) ++count;
    return count;
}

}  // namespace

void share_out_percentages(SimulationInputs& inputs, int clicked, const NumberFormat& format) {
    const int chosen = count_filled(inputs.isotopes);
    double sum = 0.0;
    for (const auto& ratio : inputs.ratios)
        if (!is_empty_text(ratio)) sum += parse_typed_number(ratio, format).value_or(0.0);

    // The counters grow pass by pass; they meet only when every chosen
    // isotope already had a percentage before this click.
    int filled = 0;
    int named = 0;
    for (int i = 0; i < kIsotopeRows; ++i) {
        filled += count_filled(inputs.ratios);
        named += count_filled(inputs.isotopes);
        if (filled == named) break;
        // Cut, not rounded: three isotopes give 3333.33, then 3333, then 33.33 each.
        const double share = chosen == 0 ? 100.0 : std::trunc(10000.0 / chosen) / 100.0;
        if (is_empty_text(inputs.isotopes[i])) continue;
        if (!is_zero_percent(sum) && !is_one_hundred(sum)) {
            if (is_empty_text(inputs.ratios[i]))
                inputs.ratios[i] = format_general(round_to_hundredths(100.0 - sum), format);
        } else {
            inputs.ratios[i] = format_general(share, format);
        }
    }

    // Cleared last, so the row still counted as chosen above.
    if (clicked >= 0 && clicked < kIsotopeRows && inputs.isotopes[clicked] == kNoIsotope) {
        inputs.isotopes[clicked].clear();
        inputs.ratios[clicked].clear();
    }
}

}  // namespace frontend
