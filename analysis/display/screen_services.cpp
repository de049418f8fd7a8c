/*
 * Forwards each request to the free function that does the work, adding the fonts, layout or whole
 * record set from records_ where one is needed. The class holds only that reference, so the
 * records must outlive it.
 */
#include "analysis/display/screen_services.hpp"

#include "analysis/display/click_wait.hpp"
#include "analysis/files/data_files.hpp"
#include "devlib/screen/input.hpp"

namespace display {

void ScreenServices::show_message(std::string_view text, std::int32_t count) {
    display::show_message(records_.fonts, records_.display.layout, text, count);
}

void ScreenServices::echo_input_char(int offset, std::string_view text, int position) {
    display::echo_input_char(records_.fonts, records_.display.layout, offset, text, position);
}

YesAnswer ScreenServices::ask_yes() { return display::ask_yes(records_.fonts, records_.display.layout); }

Click ScreenServices::read_click(ClickRequest request, ClickContext& context) {
    return display::read_click(records_, request, context);
}

ClickAt ScreenServices::wait_for_click() {
    ClickAt click;
    display::wait_for_click(click.x, click.y, click.button);
    return click;
}

// The leading :: reaches the global function; unqualified, the name would find this member, which
// would call itself without end.
std::int32_t ScreenServices::wait_for_key_or_click() { return ::wait_for_key_or_click(); }

std::ifstream ScreenServices::open_data_file(std::string_view name, bool binary) {
    std::int16_t unit = binary ? -1 : 1;
    return files::locate_and_open_data_file(name, unit);
}

}  // namespace display
