/*
 * Asks by function key what to produce and for which printer, then carries out the answers. A
 * PostScript choice goes straight to open_postscript_file, whose result becomes the menu's. A
 * screen dump gets the next numbered name, is written with the percentage box as its progress
 * report, and may then go to print_file. The caller's name is not touched until the menu questions
 * are answered, so leaving at one of them keeps it.
 */
#include "analysis/tools/output/print_menu.hpp"

#include <filesystem>
#include <string>

#include "analysis/display/message_line.hpp"
#include "analysis/display/services.hpp"
#include "analysis/files/postscript_names.hpp"
#include "analysis/files/screen_dump_file.hpp"
#include "analysis/tools/output/dump_progress.hpp"
#include "analysis/tools/output/postscript_open.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace output {
namespace {

// Choices count from 1, so 0 cannot be mistaken for one of them.
constexpr int kEscape = 0;

// Asks `menu` until it is dismissed (kEscape) or one of its first `choices` is chosen.
int choose(const state::GlyphFonts& fonts, const ScreenLayout& layout, FkeyMenu menu, int choices) {
    // An answer above `choices`, such as 3 in a menu of two, puts the same menu up again, as does
    // a key that is neither a choice nor a dismissal.
    for (;;) {
        const FkeyAnswer answer = choose_with_fkeys(fonts, layout, menu);
        if (answer.kind == FkeyAnswer::Kind::dismissed) return kEscape;
        if (answer.kind == FkeyAnswer::Kind::chosen && answer.choice <= choices) return answer.choice;
    }
}

}  // namespace

bool run_print_menu(state::Records& records, display::Services& services, rec::FixedText<12>& name,
                    bool postscript_only) {
    const auto& fonts = records.fonts;
    const FkeyMenu menu = postscript_only ? FkeyMenu::postscript_only : FkeyMenu::screen_or_postscript;
    constexpr int kPrintScreen = 1, kPostScript = 2;
    const int what = choose(fonts, records.display.layout, menu, 2);
    // Both menus share their numbering, so choose still accepts 1 in the PostScript-only menu;
    // here it leaves just as Escape does.
    if (menu == FkeyMenu::postscript_only && what != kPostScript) return false;
    if (what == kPostScript) return open_postscript_file(records, services, name);
    if (what != kPrintScreen) return false;

    constexpr int kHewlettPackard = 1;
    const int maker = choose(fonts, records.display.layout, FkeyMenu::hp_or_epson, 2);
    if (maker == kEscape) return false;
    DumpPrinter printer = DumpPrinter::epson;
    std::string_view kind = "E01";
    if (maker == kHewlettPackard) {
        const int model = choose(fonts, records.display.layout, FkeyMenu::three_printers, 3);
        if (model == kEscape) return false;
        // Models 1 to 3 become the enum values 3 to 5, so the order of the menu and that of
        // DumpPrinter must change together.
        printer = static_cast<DumpPrinter>(model + 2);
        kind = "H01";
    }

    make_numbered_file_name(name, kind);
    // 52 is the length of the text: 23 characters, the name padded to 12, and 17 more. The
    // unpadded name would not fit this count; the 36 of the later question is made up the same
    // way.
    services.show_message(" SCREEN DUMPED IN FILE " + name.str() + ", PLEASE WAIT ...", 52);
    const auto path = platform::path_for_writing(std::filesystem::current_path(), name.view());
    const auto progress = [&](int percent) { show_dump_progress(records.fonts, records.display.layout, percent); };
    if (!path || !write_screen_dump(printer, *path, progress)) {
        const std::string failed = "UNABLE TO WRITE FILE " + name.trimmed();
        services.show(failed);
        delay_seconds(2.0);
        services.show_message(" ", 1);
        return false;
    }
    services.show_message("YOUR FILE IS " + name.str() + ", PRINT IT?", 36);
    const bool yes = services.ask_yes() == YesAnswer::yes;
    // The result can be dropped: print_file reports a failure itself, and the dump stays on disk
    // either way.
    if (yes) print_file(records, services, name.view());
    services.show_message(" ", 1);
    return false;
}

}  // namespace output
