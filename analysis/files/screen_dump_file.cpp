#include "analysis/files/screen_dump_file.hpp"

#include <fstream>
#include <system_error>
#include <vector>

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
    return {};
}

}  // namespace

bool write_screen_dump(DumpPrinter printer, const std::filesystem::path& path, const DumpProgress& progress) {
    const std::vector<std::uint8_t> bytes = dump_bytes(printer, progress);
    if (bytes.empty()) return false;
    std::filesystem::path scratch = path;
    scratch += ".korlan-new";
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(scratch, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(scratch, path, error);
    if (!error) return true;
    std::filesystem::remove(scratch, error);
    return false;
}

}  // namespace files
