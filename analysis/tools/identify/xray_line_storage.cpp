/*
 * Carries the labels' X-ray line list and the element X-ray table between the state records and
 * the forms the identification core works on.
 */
#include "analysis/tools/identify/xray_line_storage.hpp"

namespace identify {

void store_xray_lines(state::XrayLineTable& stored, const identify::XrayLineTable& lines) {
    stored.clear();
    for (int i = 1; i <= lines.count(); ++i) {
        const identify::XrayLineEntry& line = lines.entry(i);
        // An energy of 59541 eV is kept as 59 and 541, two parts small enough for 16-bit fields;
        // stored_xray_lines rebuilds it as 1000 * 59 + 541.
        stored.set_entry(i, {static_cast<std::int16_t>(line.energy_ev / 1000),
                             static_cast<std::int16_t>(line.energy_ev % 1000), line.code});
    }
    stored.set_count(lines.count());
}

identify::XrayLineTable stored_xray_lines(const state::XrayLineTable& stored) {
    identify::XrayLineTable lines;
    for (int i = 1; i <= stored.count(); ++i) {
        const state::XrayLineTable::Entry& entry = stored.entry(i);
        lines.append({1000 * entry.kev_quotient + entry.ev_remainder, entry.line_code});
    }
    return lines;
}

identify::XrayBank loaded_xray_bank(const state::XrfDataBank& table) {
    identify::XrayBank bank;
    for (int z = 1; z <= identify::XrayBank::kElements; ++z) {
        const auto row = static_cast<std::size_t>(z - 1);
        bank.symbol[row] = table.at(z, 1);
        for (int line = 1; line <= identify::XrayBank::kLines; ++line)
            bank.line_ev[row][static_cast<std::size_t>(line - 1)] = table.at(z, line + 1);
    }
    return bank;
}

}  // namespace identify
