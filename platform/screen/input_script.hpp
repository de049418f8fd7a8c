#pragma once
// Input scripts of headless runs, one command a line:
//   key NAME              one key (see dos_keys.hpp)
//   type TEXT             the text after the blank, one character a step
//   click X Y / rclick X Y   left / right press at the point, release next step
//   press X Y [left|right|both]   release   move X Y
//   wait SECONDS          moves the virtual clock on
//   snapshot FILE.png     writes the screen as it stands
//   close                 closes the window, as the user would; it must be the last command
// Blank lines and lines starting with # are skipped. Each step is one turn of
// the program's wait loop, so a run is the same every time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/dos_keys.hpp"

namespace platform::detail {

struct ScriptStep {
    enum class Kind { key, press, release, move, wait, snapshot, close };
    Kind kind = Kind::key;
    DosKey key;            // key
    int x = 0, y = 0;      // press, move
    int buttons = 0;       // press
    double seconds = 0;    // wait
    std::string file;      // snapshot
    int line = 0;          // where it was written
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the whole script was understood
};

ParsedScript parse_input_script(std::string_view text);

}  // namespace platform::detail
