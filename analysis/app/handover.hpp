#pragma once
// The front end hands a spectrum name (or the stop word) to korlan in line 1
// of params.dat in the current folder.
#include <filesystem>
#include <string>

namespace app {

enum class HandoverKind {
    none,     // no params.dat
    stop,     // line 1 is "STOP": end at once, the file stays
    name,     // line 1 (perhaps blank) read; the file is to be deleted
};

struct Handover {
    HandoverKind kind = HandoverKind::none;
    std::string name;           // the first 12 characters of line 1, CR stripped, blank-padded
    bool spectrum_exists = false;  // a file of that name exists in the folder
};

// Reads line 1 of params.dat in `folder`; touches no file.
Handover read_handover(const std::filesystem::path& folder);

}  // namespace app
