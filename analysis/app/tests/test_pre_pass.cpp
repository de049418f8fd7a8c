/*
 * Checks the decisions made between a click on a command cell and the running of the command. Each
 * test fills a PrePassValues, passes it to decide_pre_pass and reads the outcome: the changed
 * values, flags for what is to be reset or painted, and go_to, which is empty when the command is
 * to be dispatched. No screen or global state is set up, so a sequence of clicks is played by
 * feeding the returned values into the next call. The table covers the rules for applying a
 * command to all spectra, and the later tests cover wrapping, PFI, HEL and RST.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "analysis/app/pre_pass.hpp"

using namespace state;
using namespace app;

namespace {

// One row of the table, inputs first. A selector of 0 stands for ALL, and shown is the display
// count.
struct PrePassCase {
    std::string name;
    std::string code;
    int button, selector, loaded, shown;
    // expected
    std::string code_after;
    // Becomes 0 in most rows that apply to all, but COM applies to all and keeps its 1.
    int selector_after;
    bool apply_to_all;
    int selected_after, slot_after, shown_after;
    bool reset_display;
    // True when go_to is empty; the ignored DS and RST are the rows where it is set.
    bool dispatched;
};

// Slot, current spectrum and selected spectrum all start at 1, so a selected_after of 2 means that
// the pass moved on to the spectrum after the current one.
PrePassValues values_of(const PrePassCase& c) {
    PrePassValues v;
    v.code.assign(c.code);
    v.mouse_button = static_cast<std::int16_t>(c.button);
    v.selector = static_cast<std::int16_t>(c.selector);
    v.loaded_count = static_cast<std::int16_t>(c.loaded);
    v.display_count = c.shown;
    v.current_slot = 1;
    v.current_spectrum = 1;
    v.selected_spectrum = 1;
    return v;
}

}  // namespace

TEST(PrePass, ApplyToAllRulesTable) {
    // A right BGR with two loaded turns selector 1 into 0 and moves the selection from 1 to 2.
    // With one loaded and two shown, IP still applies to all but the selection wraps back to 1. DS
    // for ALL becomes ADD and empties slot and display count, and only the left button also resets
    // the display.
    const PrePassCase cases[] = {
        // name                           code  btn sel ld sh  code  sel  all   sel' slot sh  reset  disp
        {"left click, one spectrum",      "BGR", 1, 1, 1, 1, "BGR", 1, false, 1, 1, 1, false, true},
        {"right BGR, two loaded",         "BGR", 2, 1, 2, 1, "BGR", 0, true, 2, 1, 1, false, true},
        {"right BGR, one spectrum/slot",  "BGR", 2, 1, 1, 1, "BGR", 1, false, 1, 1, 1, false, true},
        {"right IP, one loaded two shown","IP",  2, 1, 1, 2, "IP",  0, true, 1, 1, 2, false, true},
        {"right DS one and one: ignored", "DS",  2, 1, 1, 1, "DS",  1, false, 1, 1, 1, false, false},
        {"right DS, ALL, three loaded",   "DS",  2, 0, 3, 1, "ADD", 0, true, 1, 0, 0, false, true},
        {"right DS, selector 2",          "DS",  2, 2, 3, 1, "DS",  2, false, 1, 1, 1, false, true},
        {"left DS, ALL, three loaded",    "DS",  1, 0, 3, 1, "ADD", 0, true, 1, 0, 0, true, true},
        {"right RFR, two loaded",         "RFR", 2, 1, 2, 1, "RFR", 0, true, 2, 1, 1, false, true},
        {"right YSC keeps the selector",  "YSC", 2, 1, 2, 1, "YSC", 1, false, 1, 1, 1, false, true},
        {"right YSC, one loaded 2 shown", "YSC", 2, 1, 1, 2, "YSC", 0, true, 1, 1, 2, false, true},
        {"right ADD, one loaded 2 shown", "ADD", 2, 1, 1, 2, "ADD", 1, false, 1, 1, 2, false, true},
        {"ADD for all, one loaded: kept", "ADD", 1, 0, 1, 2, "ADD", 0, true, 1, 1, 2, false, true},
        {"ADD for all, two loaded",       "ADD", 1, 0, 2, 1, "ADD", 0, true, 1, 0, 0, false, true},
        {"right FIT, three loaded",      "FIT", 2, 3, 3, 1, "FIT", 0, true, 2, 1, 1, false, true},
        {"right COM applies to all",      "COM", 2, 1, 1, 1, "COM", 1, true, 1, 1, 1, false, true},
        {"MVL with ALL selector",         "MVL", 1, 0, 2, 1, "MVL", 0, true, 1, 1, 1, false, true},
        {"left MVR, selector 1",          "MVR", 1, 1, 2, 1, "MVR", 1, false, 1, 1, 1, false, true},
        {"RST is not dispatched",         "RST", 1, 1, 1, 1, "RST", 1, false, 1, 1, 1, false, false},
    };
    for (const PrePassCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PrePassOutcome out = decide_pre_pass(values_of(c));
        EXPECT_EQ(out.values.code.trimmed(), c.code_after);
        EXPECT_EQ(out.values.selector, c.selector_after);
        EXPECT_EQ(out.values.apply_to_all, c.apply_to_all);
        // In every row show_all follows apply_to_all, so the table has no column of its own for
        // it.
        EXPECT_EQ(out.show_all, c.apply_to_all);
        EXPECT_EQ(out.values.selected_spectrum, c.selected_after);
        EXPECT_EQ(out.values.current_slot, c.slot_after);
        EXPECT_EQ(out.values.display_count, c.shown_after);
        EXPECT_EQ(out.reset_display_state, c.reset_display);
        EXPECT_EQ(!out.go_to.has_value(), c.dispatched);
    }
}

TEST(PrePass, AllSpectraStartAfterTheCurrentOneAndWrap) {
    // With three loaded, current 2 leads to 3, and current 3 wraps to 1 because there is no
    // spectrum 4.
    for (const auto& [current, expected] : {std::pair{2, 3}, std::pair{3, 1}}) {
        PrePassValues v;
        v.code.assign("BGR");
        v.mouse_button = 2;
        v.loaded_count = 3;
        v.current_spectrum = current;
        const PrePassOutcome out = decide_pre_pass(v);
        EXPECT_EQ(out.values.selected_spectrum, expected) << "current " << current;
    }
}

TEST(PrePass, RightClickOnPfKeepsTheSearchAndLightsTheCellOnce) {
    PrePassValues v;
    v.code.assign("PFI");
    v.mouse_button = 2;
    PrePassOutcome out = decide_pre_pass(v);
    EXPECT_TRUE(out.values.peak_search_keep);
    EXPECT_TRUE(out.values.pf_cell_lit);
    EXPECT_TRUE(out.paint_pf_green);
    // The right button is spent by the pass and goes on as a left click.
    EXPECT_EQ(out.values.mouse_button, 1);

    v = out.values;
    // The button has to be set again, since the first pass turned it into 1.
    v.mouse_button = 2;
    out = decide_pre_pass(v);
    EXPECT_FALSE(out.paint_pf_green);  // already lit

    v = out.values;
    // A left click withdraws the keep flag but leaves the cell lit; in these tests it is RST that
    // clears it.
    v.mouse_button = 1;
    out = decide_pre_pass(v);
    EXPECT_FALSE(out.values.peak_search_keep);
    EXPECT_TRUE(out.values.pf_cell_lit);
}

TEST(PrePass, HelpRemembersItsButton) {
    PrePassValues v;
    v.code.assign("HEL");
    v.mouse_button = 2;
    v.loaded_count = 1;
    const PrePassOutcome out = decide_pre_pass(v);
    // The button is saved in its own field because mouse_button is overwritten with 1.
    EXPECT_EQ(out.values.help_click_button, 2);
    EXPECT_EQ(out.values.mouse_button, 1);
    EXPECT_FALSE(out.values.apply_to_all);
}

TEST(PrePass, ResetClearsTheLitPfCellAndKeepsTheMessage) {
    PrePassValues v;
    v.code.assign("RST");
    v.pf_cell_lit = true;
    const PrePassOutcome out = decide_pre_pass(v);
    EXPECT_TRUE(out.reset_marks);
    EXPECT_FALSE(out.values.pf_cell_lit);
    // Stops the test here if go_to is empty, as reading an empty optional on the next line would
    // be undefined.
    ASSERT_TRUE(out.go_to.has_value());
    EXPECT_EQ(*out.go_to, LoopEntry::loop_top_keep_message);
}
