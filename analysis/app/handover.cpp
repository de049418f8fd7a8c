/*
 * Reads params.dat whole but uses only its first line, cut or padded to 12 characters. The stop
 * word is tested before the name is looked up, so a stop never reports an existing spectrum.
 */
#include "analysis/app/handover.hpp"

#include <fstream>
#include <iterator>

#include "devlib/util/records.hpp"
#include "platform/dos_files.hpp"

namespace app {

namespace {

// Nothing, or one line with or without its end (CR LF, LF or CR).
bool holds_one_line(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos) return true;
    // CR LF counts as one line end: "ABC" with CR LF has its end at 3 and after = 5, the size of
    // the text, while any further character makes the result false.
    const std::size_t after = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return after == text.size();
}

}  // namespace

Handover read_handover(const std::filesystem::path& folder) {
    Handover result;
    const auto path = platform::find_file(folder, "params.dat");
    if (!path) return result;
    result.kind = HandoverKind::name;
    result.file = *path;
    std::ifstream in(*path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty text, which would pass as one line; the is_open
    // test keeps one_line false then.
    result.one_line = in.is_open() && holds_one_line(text);
    rec::FixedText<12> name;
    name.assign(text.substr(0, text.find_first_of("\r\n")));
    result.name = name.str();
    if (name.equals("STOP")) {
        result.kind = HandoverKind::stop;
        return result;
    }
    if (!name.blank() && platform::is_plain_file_name(name.view())) {
        result.spectrum_exists = platform::find_file(folder, name.view()).has_value();
    }
    return result;
}

}  // namespace app
