#pragma once
// A stand-in for the screen's services: keeps every message shown and answers
// the questions, clicks and keys from the lists a test gives it (an empty list
// answers as a closed window does).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/display/services.hpp"

namespace fake_services {

class FakeServices final : public display::Services {
public:
    std::vector<std::string> messages;  // the texts shown, as many characters as asked for
    std::deque<display::YesAnswer> yes_answers;
    std::deque<display::Click> clicks;
    std::deque<display::ClickAt> mouse_clicks;
    std::deque<std::int32_t> keys;
    int questions = 0;                // how often YES was drawn
    state::GlyphFonts glyph_fonts{};  // blank unless a test fills them

    void show_message(std::string_view text, std::int32_t count) override {
        messages.emplace_back(text.substr(0, count > 0 ? static_cast<std::size_t>(count) : 0));
    }
    void echo_input_char(int, std::string_view, int) override {}
    display::YesAnswer ask_yes() override {
        ++questions;
        return next(yes_answers, display::YesAnswer::elsewhere);
    }
    display::Click read_click(display::ClickRequest, display::ClickContext&) override {
        return next(clicks, display::Click{display::WindowClosed{}});
    }
    display::ClickAt wait_for_click() override { return next(mouse_clicks, display::ClickAt{}); }
    std::int32_t wait_for_key_or_click() override { return next(keys, 27); }
    std::ifstream open_data_file(std::string_view, bool) override { return {}; }
    const state::GlyphFonts& fonts() const override { return glyph_fonts; }

private:
    template <typename T>
    static T next(std::deque<T>& answers, T closed) {
        if (answers.empty()) return closed;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace fake_services
