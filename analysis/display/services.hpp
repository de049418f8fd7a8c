#pragma once
// What the tools ask of the screen and of the installation: the message line,
// the YES question, clicks and keys, and the data files. The program top makes
// the one over the screen (ScreenServices) next to the records; a test hands
// in a stand-in that records the messages and answers as the test scripts.
#include <cstdint>
#include <fstream>
#include <string_view>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/state/display_records.hpp"

namespace display {

// Where one mouse click landed and with which buttons (0: the window was closed).
struct ClickAt {
    int x = -1, y = -1;
    std::int16_t button = 0;
};

class Services {
public:
    virtual ~Services() = default;

    // The message line showing the first `count` characters of text (0: empty).
    virtual void show_message(std::string_view text, std::int32_t count) = 0;
    // The whole of text on the message line.
    void show(std::string_view text) { show_message(text, static_cast<std::int32_t>(text.size())); }
    // Redraws character `position` of a typed text, `offset` columns after the prompt mark.
    virtual void echo_input_char(int offset, std::string_view text, int position) = 0;
    // Draws YES on the message line and waits for one click.
    virtual YesAnswer ask_yes() = 0;
    // The command reader: clicks until one answers the request.
    virtual Click read_click(ClickRequest request, ClickContext& context) = 0;
    // One click anywhere.
    virtual ClickAt wait_for_click() = 0;
    // A key code, or 2 for a left click.
    virtual std::int32_t wait_for_key_or_click() = 0;
    // The installation's data file `name`, open for reading; closed when it is nowhere.
    virtual std::ifstream open_data_file(std::string_view name, bool binary) = 0;
    // The fonts the screen's texts are drawn with, for the kit's drawing routines.
    virtual const state::GlyphFonts& fonts() const = 0;
};

}  // namespace display
