#include "analysis/tools/output/print_menu.hpp"

#include <filesystem>
#include <string>

#include "analysis/display/message_line.hpp"
#include "analysis/files/postscript_names.hpp"
#include "analysis/files/screen_dump_file.hpp"
#include "analysis/tools/output/dump_progress.hpp"
#include "analysis/tools/output/postscript_open.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"

using namespace display;
using namespace files;

namespace output {
namespace {

// The F-key menu's modes.
constexpr std::int16_t kScreenOrPostScript = 0, kPostScriptOnly = 100, kHpOrEpson = -1, kHpPrinters = 1;
constexpr std::int16_t kEscape = 0;

// Asks in `mode` until the answer is Escape or one of the `choices` offered.
std::int16_t choose(std::int16_t mode, std::int16_t choices) {
    for (;;) {
        std::int16_t answer = mode;
        choose_with_fkeys(answer);
        if (answer >= kEscape && answer <= choices) return answer;
    }
}

void show_text(const std::string& text, std::int32_t count) { show_message(text, count); }

}  // namespace

void run_print_menu(rec::FixedText<12>& name, bool& postscript) {
    const std::int16_t mode = postscript ? kPostScriptOnly : kScreenOrPostScript;
    postscript = false;
    constexpr std::int16_t kPrintScreen = 1, kPostScript = 2;
    const std::int16_t what = choose(mode, 2);
    if (mode == kPostScriptOnly && what != kPostScript) return;
    if (what == kPostScript) {
        postscript = open_postscript_file(name);
        return;
    }
    if (what != kPrintScreen) return;

    constexpr std::int16_t kHewlettPackard = 1;
    const std::int16_t maker = choose(kHpOrEpson, 2);
    if (maker == kEscape) return;
    DumpPrinter printer = DumpPrinter::epson;
    std::string_view kind = "E01";
    if (maker == kHewlettPackard) {
        const std::int16_t model = choose(kHpPrinters, 3);
        if (model == kEscape) return;
        printer = static_cast<DumpPrinter>(model + 2);
        kind = "H01";
    }

    make_numbered_file_name(name, kind);
    show_text(" SCREEN DUMPED IN FILE " + name.str() + ", PLEASE WAIT ...", 52);
    const auto path = platform::path_for_writing(std::filesystem::current_path(), name.view());
    if (!path || !write_screen_dump(printer, *path, show_dump_progress)) {
        const std::string failed = "UNABLE TO WRITE FILE " + name.trimmed();
        show_text(failed, static_cast<std::int32_t>(failed.size()));
        delay_seconds(2.0);
        show_text(" ", 1);
        return;
    }
    show_text("YOUR FILE IS " + name.str() + ", PRINT IT?", 36);
    bool yes = false, on_bar = false;
    ask_yes(yes, on_bar);
    if (yes) print_file(name.view());
    show_text(" ", 1);
}

}  // namespace output
