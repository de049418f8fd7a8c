#include "analysis/tools/identify/xray_line_storage.hpp"

#include "analysis/state/records.hpp"

using namespace state;

namespace identify {

void store_xray_lines(const identify::XrayLineTable& lines) {
    xray_line_table.clear();
    for (int i = 1; i <= lines.count(); ++i) {
        const identify::XrayLineEntry& line = lines.entry(i);
        xray_line_table.set_entry(i, {static_cast<std::int16_t>(line.energy_ev / 1000),
                                      static_cast<std::int16_t>(line.energy_ev % 1000), line.code});
    }
    xray_line_table.set_count(lines.count());
}

identify::XrayLineTable stored_xray_lines() {
    identify::XrayLineTable lines;
    for (int i = 1; i <= xray_line_table.count(); ++i) {
        const state::XrayLineTable::Entry& entry = xray_line_table.entry(i);
        lines.append({1000 * entry.kev_quotient + entry.ev_remainder, entry.line_code});
    }
    return lines;
}

identify::XrayBank loaded_xray_bank() {
    identify::XrayBank bank;
    for (int z = 1; z <= identify::XrayBank::kElements; ++z) {
        const auto row = static_cast<std::size_t>(z - 1);
        bank.symbol[row] = xrf_data_bank.at(z, 1);
        for (int line = 1; line <= identify::XrayBank::kLines; ++line)
            bank.line_ev[row][static_cast<std::size_t>(line - 1)] = xrf_data_bank.at(z, line + 1);
    }
    return bank;
}

}  // namespace identify
