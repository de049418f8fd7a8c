/*
 * Fills the X-ray data bank from its binary file and keeps the flag that tells whether the whole
 * table arrived. The loader finds and opens the file, then passes the stream to the row reader; a
 * short file sets the flag to false, so the next ensure call reads again.
 */
#include "analysis/files/xrf_data_bank_file.hpp"

#include <array>
#include <cstdint>

#include "analysis/files/data_files.hpp"

using namespace state;

namespace files {

namespace {
constexpr std::int16_t kXrfUnit = -15;
constexpr std::size_t kRowBytes = 4 * XrfDataBank::kColumns;
}  // namespace

XrfTableRead read_xrf_table(std::istream& in, XrfDataBank& bank) {
    for (int z = 1; z <= XrfDataBank::kElements; ++z) {
        std::array<unsigned char, kRowBytes> row{};
        in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()));
        // Tested before the row is stored, so a partial row never reaches the bank.
        if (static_cast<std::size_t>(in.gcount()) != row.size()) return XrfTableRead::short_file;
        for (int column = 1; column <= XrfDataBank::kColumns; ++column) {
            const std::size_t at = 4 * static_cast<std::size_t>(column - 1);
            // Assembled byte by byte, so the host's byte order does not matter: E8 03 00 00 gives
            // 1000.
            const std::uint32_t bits = static_cast<std::uint32_t>(row[at]) | (static_cast<std::uint32_t>(row[at + 1]) << 8) |
                                       (static_cast<std::uint32_t>(row[at + 2]) << 16) |
                                       (static_cast<std::uint32_t>(row[at + 3]) << 24);
            bank.at(z, column) = static_cast<std::int32_t>(bits);
        }
    }
    return XrfTableRead::complete;
}

XrfLoad load_xrf_data_bank(LabelRecords& labels) {
    std::int16_t unit = kXrfUnit;
    std::ifstream in = locate_and_open_data_file("XRFDAT.BNF", unit);
    // A unit of 0 signals that no file was opened; the loaded flag keeps its value.
    if (unit == 0) return XrfLoad::missing;
    labels.xrf_data_bank_loaded = read_xrf_table(in, labels.xrf_data_bank) == XrfTableRead::complete;
    return labels.xrf_data_bank_loaded ? XrfLoad::loaded : XrfLoad::unreadable;
}

bool ensure_xrf_data_bank(LabelRecords& labels) {
    // True also covers an unreadable file, so callers that need the full table must look at the
    // flag.
    return labels.xrf_data_bank_loaded || load_xrf_data_bank(labels) != XrfLoad::missing;
}

}  // namespace files
