#pragma once
// A small X-ray bank: Mn, Fe and U with a few lines each (eV), the rest empty.
#include "analysis/identify/core/xray_lines.hpp"

namespace identify_test {

inline void put_element(identify::XrayBank& bank, int z, char first, char second,
                        std::array<std::int32_t, 9> lines) {
    bank.symbol.at(static_cast<std::size_t>(z - 1)) = 1000 * first + second;
    bank.line_ev.at(static_cast<std::size_t>(z - 1)) = lines;
}

inline identify::XrayBank fixture_bank() {
    identify::XrayBank bank;
    for (int z = 1; z <= identify::XrayBank::kElements; ++z)
        bank.symbol.at(static_cast<std::size_t>(z - 1)) = 1000 * 'Q' + 'a' + (z % 26);
    //                       Ka1   Ka2   Kb1   Kb2  La1  La2  Lb1  Lb2  Lg1
    put_element(bank, 25, 'M', 'n', {5899, 5888, 6490, 0, 637, 0, 649, 0, 0});
    put_element(bank, 26, 'F', 'e', {6404, 6391, 7058, 0, 705, 0, 718, 0, 0});
    put_element(bank, 92, 'U', ' ', {0, 0, 0, 0, 13615, 13439, 17220, 16428, 20167});
    return bank;
}

}  // namespace identify_test
