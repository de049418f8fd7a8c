#pragma once
// XRFDAT.BNF: 92 rows (Z = 1..92) of ten little-endian 32-bit integers, the
// symbol code and nine line energies in eV, no header.
#include <istream>

#include "analysis/state/records.hpp"

namespace files {

enum class XrfTableRead { complete, short_file };

// Reads whole rows into the bank; a file that ends early leaves the rows read so far.
XrfTableRead read_xrf_table(std::istream& in, state::XrfDataBank& bank);

enum class XrfLoad { loaded, missing, unreadable };

// Looks for XRFDAT.BNF like every data file and reads it into the labels'
// xrf_data_bank; xrf_data_bank_loaded tells whether the whole table was read.
XrfLoad load_xrf_data_bank(state::LabelRecords& labels);
// Loads it unless it is loaded; false when its file is missing.
bool ensure_xrf_data_bank(state::LabelRecords& labels);

}  // namespace files
