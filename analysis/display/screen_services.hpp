#pragma once
// The services over the screen, the mouse and keyboard, and the installation's
// data folders, drawing with the records' fonts.
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace display {

class ScreenServices final : public Services {
public:
    explicit ScreenServices(state::Records& records) : records_(records) {}

    void show_message(std::string_view text, std::int32_t count) override;
    void echo_input_char(int offset, std::string_view text, int position) override;
    YesAnswer ask_yes() override;
    Click read_click(ClickRequest request, ClickContext& context) override;
    ClickAt wait_for_click() override;
    std::int32_t wait_for_key_or_click() override;
    std::ifstream open_data_file(std::string_view name, bool binary) override;
    const state::GlyphFonts& fonts() const override { return records_.fonts; }

private:
    state::Records& records_;
};

}  // namespace display
