#pragma once
// The front end hands a spectrum name (or the stop word) to korlan in line 1
// of params.dat in the current folder. The hand-over is that one line; a
// longer file of the name (a simulation's own parameter file) is read for its
// first line but is not korlan's to delete.
#include <filesystem>
#include <string>

namespace app {

enum class HandoverKind {
    none,     // no params.dat
    stop,     // line 1 is "STOP": end at once, the file stays
    name,     // line 1 (perhaps blank) read
};

struct Handover {
    HandoverKind kind = HandoverKind::none;
    std::string name;              // the first 12 characters of line 1, CR stripped, blank-padded
    bool spectrum_exists = false;  // a file of that name exists in the folder
    std::filesystem::path file;    // the params.dat found (in whatever letter case)
    bool one_line = false;         // it holds line 1 alone: the hand-over, to be deleted
};

// Reads line 1 of params.dat in `folder`; touches no file.
Handover read_handover(const std::filesystem::path& folder);

}  // namespace app
