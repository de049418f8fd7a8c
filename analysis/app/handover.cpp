/*
 * Looks for params.dat in the folder and classifies its first line as a stop word or a spectrum
 * name, checking for the latter whether such a file exists.
 */
#include "analysis/app/handover.hpp"

#include <fstream>

#include "devlib/util/records.hpp"
#include "platform/dos_files.hpp"

namespace app {

Handover read_handover(const std::filesystem::path& folder) {
    Handover result;
    const auto path = platform::find_file(folder, "params.dat");
    if (!path) return result;
    // Set before the file is opened, so an empty or unreadable file still counts as a name, a
    // blank one.
    result.kind = HandoverKind::name;
    rec::FixedText<12> name;
    std::ifstream in(*path, std::ios::binary);
    std::string line;
    if (in && platform::read_text_line(in, line)) name.assign(line);
    result.name = name.str();
    if (name.equals("STOP")) {
        result.kind = HandoverKind::stop;
        return result;
    }
    // Blank names and names that are not plain file names are not looked up, and spectrum_exists
    // stays false.
    if (!name.blank() && platform::is_plain_file_name(name.view())) {
        result.spectrum_exists = platform::find_file(folder, name.view()).has_value();
    }
    return result;
}

}  // namespace app
