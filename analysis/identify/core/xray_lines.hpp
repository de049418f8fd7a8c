#pragma once
// X-ray lines of the elements Z = 1..92 picked for the labels: the lines near
// an energy (with the elements they belong to), or all lines of one element,
// inside the energy window of a plot.
#include <array>
#include <cstdint>

namespace identify {

// One row per element: the symbol code 1000 x first letter + second letter
// (a blank for one-letter symbols), then the Kα1, Kα2, Kβ1, Kβ2, Lα1, Lα2,
// Lβ1, Lβ2 and Lγ1 energies in eV (0: no such line).
struct XrayBank {
    static constexpr int kElements = 92;
    static constexpr int kLines = 9;
    std::array<std::int32_t, kElements> symbol{};
    std::array<std::array<std::int32_t, kLines>, kElements> line_ev{};
    std::int32_t symbol_of(int z) const { return symbol.at(static_cast<std::size_t>(z - 1)); }
    std::int32_t energy_ev(int z, int line) const {
        return line_ev.at(static_cast<std::size_t>(z - 1)).at(static_cast<std::size_t>(line - 1));
    }
};

// Listed lines; code = 100 Z + 10 g + l (g the element's group 1..9, l the
// line 1..9), stored as -|code| when the entry stands for lines closer than
// the resolution.
struct XrayLineEntry {
    std::int32_t energy_ev = 0;
    std::int16_t code = 0;
    bool operator==(const XrayLineEntry&) const = default;
};

class XrayLineTable {
public:
    static constexpr int kCapacity = 698;
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == kCapacity; }
    const XrayLineEntry& entry(int i) const { return entries_.at(static_cast<std::size_t>(i - 1)); }  // 1-based
    void clear() { count_ = 0; }
    bool append(XrayLineEntry entry);
    void mark_last_merged();
    void sort_by_energy();

private:
    int count_ = 0;
    std::array<XrayLineEntry, kCapacity> entries_{};
};

// The energies (keV) at the first and last channel of a plot window; a line
// is inside when low < E < high.
struct EnergyWindow {
    float low = 0.0f, high = 0.0f;
};
EnergyWindow plot_energy_window(std::int32_t first_channel, std::int32_t last_channel, float a,
                                float b, float c);

// The lines of every element with a line within the tolerance of energy_kev
// (half the FWHM, widened to the nearest line's distance plus half a channel
// on fine channels), in ascending energy. mode 1 lists only the lines inside
// the tolerance, any other mode every line of those elements in the window.
// At most nine elements are taken.
XrayLineTable list_xray_lines_in_window(const XrayBank& bank, const EnergyWindow& window,
                                        float kev_per_channel, float energy_kev, int mode,
                                        float fwhm_kev);

// Z of the symbol (first letter upper case, second lower case or a blank), 0 when none.
int find_element(const XrayBank& bank, char first, char second);

// Every line of element z inside the window, in line order, group 1.
XrayLineTable list_element_lines(const XrayBank& bank, int z, const EnergyWindow& window,
                                 float fwhm_kev);

}  // namespace identify
