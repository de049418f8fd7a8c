// RST (the "!" of the colour cell) through the loop's pre-pass: the marks go,
// and only the displayed slots forget their peak-search requests.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/app/command_loop.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace app;

// Puts a command state with RST pending through run_pre_pass, for one, two and six displayed
// slots. Requests are raised in all slots beforehand, so the test sees both which ones are cleared
// and which survive. The marks, the lit cell and a screen pixel are then checked against the same
// records.
TEST(ResetMarks, ClearsTheDisplayedSlotsRequestsAndTheMarks) {
    for (int shown : {1, 2, 6}) {
        SCOPED_TRACE(shown);
        reset_screen_size();
        screen_size = {640, 480};
        platform::set_video_mode();
        auto records = std::make_unique<Records>();
        CommandLoopState& state = records->loop;
        records->display.layout = {16, 19, 27, 611};
        state.loaded_count = 2;
        state.command_code.assign("RST");
        state.mouse_button = 1;
        state.peak_label_count = 4;
        state.text_annotation_count = 3;
        state.pf_cell_lit = true;
        state.peak_search_request.fill(true);
        records->display.spinners.value[spinner_spectrum] = 1;
        records->display.list.count = shown;

        EXPECT_EQ(run_pre_pass(*records), LoopEntry::loop_top_keep_message);

        // With two slots shown, slots 1 and 2 must read false and those from 3 on must still be
        // true.
        for (int slot = 1; slot <= kSlotCount; ++slot)
            EXPECT_EQ(state.peak_search_request[slot], slot > shown) << "slot " << slot;
        EXPECT_EQ(state.peak_label_count, 0);
        EXPECT_EQ(state.text_annotation_count, 0);
        EXPECT_FALSE(state.pf_cell_lit);
        // The displayed count bounds the clearing and must itself come through unchanged.
        EXPECT_EQ(records->display.list.count, shown);
        EXPECT_EQ(platform::get_pixel(378, 21), 1);  // the "!" cell repainted blue
    }
}
