/*
 * Picks X-ray lines out of a bank and packs them into a fixed-size table for labelling, either
 * around an energy or for one element. The energy search settles a tolerance in whole eV, takes
 * elements by rising Z and sorts the table by energy at the end; the element search has neither
 * tolerance nor sort. Both fill the table through list_lines_of, which folds unresolved lines into
 * the last entry, so the table must keep its append order until the last line is in.
 */
#include "analysis/identify/core/xray_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace identify {

namespace {

// The group is the tens digit of a code, so a tenth element would carry into Z: 2600 + 100 + 1
// reads as element 27.
constexpr int kMaxGroups = 9;

// Energies and tolerances in eV are whole numbers held far beyond any line
// (1e15 eV) and summed in 64 bits, so that an energy or a FWHM of any size
// from a file leaves the window arithmetic defined.
constexpr double kFarEv = 1.0e15;

std::int64_t whole_ev(double value) {
    // NaN would pass through std::clamp unchanged, and its cast to an integer is undefined, so it
    // is caught first.
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::clamp(value, -kFarEv, kFarEv));
}

float kev(std::int32_t ev) { return 0.001f * static_cast<float>(ev); }

bool inside(const EnergyWindow& window, std::int32_t ev) {
    const float e = kev(ev);
    return window.low < e && e < window.high;
}

// Appends the lines of one element that pass `wanted`, merging each line into
// the previous entry when it lies closer than the resolution to the last line
// listed (previous_kev, carried from element to element).
template <typename Wanted>
void list_lines_of(const XrayBank& bank, int z, int group, float fwhm_kev, float& previous_kev,
                   XrayLineTable& table, Wanted wanted) {
    // previous_kev may still hold another element's line; this flag keeps an element's first line
    // from being merged into that entry.
    bool first_of_element = true;
    for (int line = 1; line <= XrayBank::kLines; ++line) {
        const std::int32_t ev = bank.energy_ev(z, line);
        if (ev == 0 || !wanted(ev)) continue;
        // At a FWHM of 0.15 keV, lines less than about 0.094 keV apart merge: 6391 eV after 6404
        // eV turns code 2611 into -2611 and the entry keeps 6404. A merge leaves previous_kev
        // alone, so gaps are measured from the listed line.
        if (!first_of_element && 1.6f * std::fabs(kev(ev) - previous_kev) < fwhm_kev) {
            table.mark_last_merged();
            continue;
        }
        const auto code = static_cast<std::int16_t>(100 * z + 10 * group + line);
        if (!table.append({ev, code})) return;
        previous_kev = kev(ev);
        first_of_element = false;
    }
}

}  // namespace

bool XrayLineTable::append(XrayLineEntry entry) {
    if (full()) return false;
    entries_[static_cast<std::size_t>(count_++)] = entry;
    return true;
}

void XrayLineTable::mark_last_merged() {
    if (count_ == 0) return;
    XrayLineEntry& last = entries_[static_cast<std::size_t>(count_ - 1)];
    last.code = static_cast<std::int16_t>(-std::abs(last.code));
}

void XrayLineTable::sort_by_energy() {
    // An exchange sort: entries of equal energy keep the order it gives.
    for (int i = 0; i + 1 < count_; ++i)
        for (int j = i + 1; j < count_; ++j)
            if (entries_[static_cast<std::size_t>(i)].energy_ev > entries_[static_cast<std::size_t>(j)].energy_ev)
                std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
}

EnergyWindow plot_energy_window(std::int32_t first_channel, std::int32_t last_channel, float a,
                                float b, float c) {
    const auto lo = static_cast<float>(first_channel);
    const auto hi = static_cast<float>(last_channel);
    return {a + b * lo + c * lo * lo, a + b * hi + c * hi * hi};
}

XrayLineTable list_xray_lines_in_window(const XrayBank& bank, const EnergyWindow& window,
                                        float kev_per_channel, float energy_kev, int mode,
                                        float fwhm_kev) {
    std::int64_t tolerance = whole_ev(500.0f * fwhm_kev + 0.5f);
    const std::int64_t centre = whole_ev(1000.0f * energy_kev);
    // Only a line closer than 100 tolerances lowers this start value. At 9.0 keV, FWHM 0.15 keV
    // and 0.02 keV per channel the tolerance is 75 and the start 7500; with the nearest line at
    // 7058 eV, the distance 1942 plus 10 makes the tolerance 1952 and the limits 7048 and 10952,
    // both exclusive.
    std::int64_t nearest = 100 * tolerance;
    for (int z = 1; z <= XrayBank::kElements; ++z)
        for (int line = 1; line <= XrayBank::kLines; ++line) {
            const std::int32_t ev = bank.energy_ev(z, line);
            if (ev != 0 && std::abs(centre - ev) < nearest) nearest = std::abs(centre - ev);
        }
    if (kev_per_channel <= 0.2f) nearest += whole_ev(500.0f * kev_per_channel);
    if (nearest > tolerance) tolerance = nearest;
    const std::int64_t w1 = centre - tolerance;
    const std::int64_t w2 = centre + tolerance;
    const auto near = [&](std::int32_t ev) { return w1 < ev && ev < w2; };

    XrayLineTable table;
    int group = 0;
    float previous_kev = 0.0f;
    // When more than nine elements qualify, those of highest Z are left out, however close their
    // lines are.
    for (int z = 1; z <= XrayBank::kElements && group < kMaxGroups && !table.full(); ++z) {
        bool selected = false;
        for (int line = 1; line <= XrayBank::kLines && !selected; ++line) {
            const std::int32_t ev = bank.energy_ev(z, line);
            selected = ev != 0 && near(ev);
        }
        if (!selected) continue;
        // Counted before the plot window is tested, so an element can use up a group and list
        // nothing.
        ++group;
        list_lines_of(bank, z, group, fwhm_kev, previous_kev, table, [&](std::int32_t ev) {
            return inside(window, ev) && (mode != 1 || near(ev));
        });
    }
    table.sort_by_energy();
    return table;
}

int find_element(const XrayBank& bank, char first, char second) {
    // 'F' and 'e' give 70 * 1000 + 101 = 70101. The casts keep bytes above 127 from counting as
    // negative.
    const std::int32_t code = 1000 * static_cast<unsigned char>(first) + static_cast<unsigned char>(second);
    for (int z = 1; z <= XrayBank::kElements; ++z)
        if (bank.symbol_of(z) == code) return z;
    return 0;
}

XrayLineTable list_element_lines(const XrayBank& bank, int z, const EnergyWindow& window,
                                 float fwhm_kev) {
    XrayLineTable table;
    if (z < 1 || z > XrayBank::kElements) return table;
    float previous_kev = 0.0f;
    list_lines_of(bank, z, 1, fwhm_kev, previous_kev, table,
                  [&](std::int32_t ev) { return inside(window, ev); });
    return table;
}

}  // namespace identify
