#include "analysis/app/analysis_commands.hpp"

#include <string_view>

#include "analysis/display/message_line.hpp"
#include "devlib/screen/input.hpp"

LoopEntry handle_quit(CommandLoopState&) {
    flush_keyboard();
    constexpr std::string_view question = "ARE YOU SURE YOU WANT TO QUIT? (Y/N) ";
    show_message(question, static_cast<std::int32_t>(question.size()));
    bool yes = false;
    bool on_bar = false;
    ask_yes(yes, on_bar);
    return yes ? LoopEntry::exit_program : LoopEntry::loop_top;
}
