#pragma once
// The PostScript copy of the screen: the open plot file, its orientation and
// whether the drawing routines are copying the screen into it.
#include <filesystem>
#include <fstream>

namespace state {

struct PageCopy {
    std::ofstream file;  // open from the prolog to the trailer
    std::filesystem::path path;
    bool landscape = false;  // the trailer turns the page
    bool mirrored = false;   // what is drawn on the screen goes into the file too
    std::ofstream discard;   // never opened: swallows what is written while no file is open
};

}  // namespace state
