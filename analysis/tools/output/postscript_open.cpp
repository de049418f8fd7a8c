// The PostScript file's questions and messages on the message line.
#include "analysis/tools/output/postscript_open.hpp"

#include <string>

#include "analysis/display/message_line.hpp"
#include "analysis/display/services.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/postscript_names.hpp"
#include "analysis/state/records.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace output {

namespace {

// Holds the text for two seconds before returning, so that whatever the caller shows next does not
// replace it at once.
void show_timed_message(display::Services& services, const std::string& text) {
    services.show(text);
    delay_seconds(2.0);
}

}  // namespace

bool open_postscript_file(state::Records& records, display::Services& services, rec::FixedText<12>& name) {
    // The name is replaced before anything can fail, so the caller has the numbered name even when
    // the result is false.
    make_numbered_file_name(name, "P01");
    const auto path = platform::path_for_writing(std::filesystem::current_path(), name.trimmed());
    records.page.landscape = false;
    // The file is begun before the question is put, so a failed start never asks for an
    // orientation. Testing path first keeps an empty one from being dereferenced.
    if (!path || !begin_postscript_file(records.page, *path, false)) {
        show_timed_message(services, "UNABLE TO OPEN FILE " + name.trimmed());
        return false;
    }
    const std::string question = "FORMAT: PORTRAIT. CHANGE TO LANDSCAPE? (Y/N) ";
    services.show_message(question, 45);
    // An answer other than yes keeps portrait and still returns true; the question offers no way
    // to give up the file.
    const bool yes = services.ask_yes() == YesAnswer::yes;
    records.page.landscape = yes;
    return true;
}

bool close_postscript_file(state::Records& records, display::Services& services) {
    // False without a message means that no file was open; after a failed finish the message below
    // has been shown.
    if (!postscript_file_open(records.page)) return false;
    // The name is fetched while the file is still open, because the error message needs it after
    // finish_postscript_file has run.
    const std::string name = postscript_file_path(records.page).filename().string();
    if (finish_postscript_file(records.page)) return true;
    show_timed_message(services, "ERROR WRITING FILE " + name + ". IT IS INCOMPLETE");
    return false;
}

}  // namespace output
