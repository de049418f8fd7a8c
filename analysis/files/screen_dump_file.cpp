/*
 * Picks the screen encoder for the printer, builds the whole dump in memory and only then hands it
 * to the file replacement, so an encoder that yields nothing leaves the disk untouched.
 */
#include "analysis/files/screen_dump_file.hpp"

#include <string_view>
#include <vector>

#include "devlib/util/replace_file.hpp"
#include "platform/screen.hpp"

using namespace output;

namespace files {
namespace {

std::vector<std::uint8_t> dump_bytes(DumpPrinter printer, const DumpProgress& progress) {
    const auto screen = platform::framebuffer();
    // The progress box lies on the message line, below every row dumped.
    switch (printer) {
        case DumpPrinter::epson: return dump_screen_epson(screen, progress);
        case DumpPrinter::laser: return dump_screen_laser(screen, progress);
        case DumpPrinter::inkjet_cmy: return dump_screen_inkjet_cmy(screen, progress);
        case DumpPrinter::inkjet_kcmy: return dump_screen_inkjet_kcmy(screen, progress);
    }
    // Reached only for a value outside the enumerators; the empty result then makes
    // write_screen_dump return false before `path` is touched.
    return {};
}

}  // namespace

bool write_screen_dump(DumpPrinter printer, const std::filesystem::path& path, const DumpProgress& progress) {
    const std::vector<std::uint8_t> bytes = dump_bytes(printer, progress);
    if (bytes.empty()) return false;
    return replace_file_contents(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace files
