// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/display/message_line.hpp"
#include "analysis/identify/peak_labels.hpp"
#include "analysis/identify/xray_lists.hpp"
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


// placeholder: label_lines_and_identify
void label_lines_and_identify(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t,
                              float, float, float, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, bool) {}
// end placeholder: label_lines_and_identify

// placeholder: list_xray_lines_in_window
void identify::list_xray_lines_in_window(std::int16_t&, std::int16_t&, float&, float&, float&, float&,
                                         std::int16_t&) {
    xray_line_table.set_count(0);
}
// end placeholder: list_xray_lines_in_window

// placeholder: run_print_menu
// Until the print menu exists: only the PostScript-only choice of the result menus.
void output::run_print_menu(rec::FixedText<12>& name, bool& postscript) {
    const bool only_postscript = postscript;
    postscript = false;
    if (!only_postscript) return;
    std::int16_t selection = 100;
    choose_with_fkeys(selection);
    if (selection == 2) postscript = open_postscript_file(name);
}
// end placeholder: run_print_menu
