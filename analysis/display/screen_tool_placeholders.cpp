// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/display/message_line.hpp"
#include "analysis/output/annotation_export.hpp"
#include "analysis/output/postscript_file.hpp"
#include "analysis/output/print_menu.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: export_annotations
void export_annotations(std::int16_t& label_count, std::int16_t& text_count) {
    label_count = 0;
    text_count = 0;
}
// end placeholder: export_annotations

// placeholder: run_print_menu
// Until the print menu exists: POSTSCRIPT (F6) opens a numbered file.
void output::run_print_menu(rec::FixedText<12>& name, bool& postscript) {
    std::int16_t selection = postscript ? 100 : 0;
    choose_with_fkeys(selection);
    postscript = selection == 2 && open_postscript_file(name);
}
// end placeholder: run_print_menu
