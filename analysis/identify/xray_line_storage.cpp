/*
 * Holds the shared table of listed lines and copies the loaded element data into an independent
 * bank.
 */
#include "analysis/identify/xray_line_storage.hpp"

#include "analysis/app/state.hpp"

identify::XrayLineTable xray_line_table;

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
