// The reader's typed answers: each kind of click comes back as its own value,
// and the window closing ends the read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace display;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

// Flattens the typed click to one line, so that a table case can compare its kind and all its
// fields as a single string. A plot point whose channel is empty prints "none", and its energy is
// cut to a whole number.
std::string describe(const Click& click) {
    if (std::holds_alternative<WindowClosed>(click)) return "closed";
    if (const auto* c = std::get_if<BarCommand>(&click))
        return "command " + c->code.trimmed() + " button " + std::to_string(c->button) + " selector " +
               std::to_string(c->selector);
    if (const auto* r = std::get_if<ResetClick>(&click)) return "reset button " + std::to_string(r->button);
    if (const auto* p = std::get_if<PlotPoint>(&click))
        return "plot slot " + std::to_string(p->slot) + " spectrum " + std::to_string(p->spectrum) + " channel " +
               (p->channel ? std::to_string(*p->channel) : "none") + " energy " +
               std::to_string(static_cast<int>(p->energy)) + " button " + std::to_string(p->button);
    if (const auto* m = std::get_if<MessageLineClick>(&click))
        return std::string("line ") + (m->on_right_button ? "right button" : "text");
    if (const auto* o = std::get_if<OutsidePlots>(&click)) return "outside button " + std::to_string(o->button);
    // Whatever is left must be a HelpTopic: std::get throws for another kind, so a new alternative
    // of Click needs its own branch above.
    const auto& h = std::get<HelpTopic>(click);
    return "help " + std::to_string(h.topic) + (h.command ? " " + h.command->code.trimmed() : "");
}

// One plot in slot 1 showing spectrum 1, channels 1 to 4096 across x 100 to 500. A click at x 300
// is halfway: 1 + 0.5 * 4095 = 2048.5, expected below as channel 2049, and b = 0.5 puts the energy
// near 1024.
void set_up_one_plot(Records& records) {
    DisplayRecords& display = records.display;
    headless_test::start_display(display);
    display.list.count = 1;
    display.list.spectrum[1] = 1;
    display.frames.x0[1] = 100, display.frames.x1[1] = 500, display.frames.y0[1] = 60, display.frames.y1[1] = 240;
    display.windows.low[1] = 1, display.windows.high[1] = 4096;
    records.spectra.calibration.b[1] = 0.5f;
    records.spectra.calibration.nch[1] = 4096;
}

TEST(TypedClicks, EachClickComesBackAsItsKind) {
    struct Case {
        ClickRequest request;
        std::string script, expected;
    };
    // The same point appears under several requests, since the request decides the kind: a right
    // click at 418 10 is "outside" for plots_only but a help topic for help. The empty script
    // holds no click, so its read has to end as closed.
    const std::vector<Case> cases = {
        {ClickRequest::normal, "click 418 10\n", "command BGR button 1 selector 1"},
        {ClickRequest::normal, "rclick 58 28\n", "command ADD button 2 selector 1"},
        {ClickRequest::normal, "click 375 28\n", "reset button 1"},
        {ClickRequest::normal, "click 300 150\n", "plot slot 1 spectrum 1 channel 2049 energy 1024 button 1"},
        {ClickRequest::normal, "rclick 300 150\n", "plot slot 1 spectrum 1 channel none energy 0 button 1"},
        {ClickRequest::normal, "click 550 461\n", "line right button"},
        {ClickRequest::normal, "click 200 461\n", "line text"},
        {ClickRequest::plots_only, "rclick 418 10\n", "outside button 2"},
        {ClickRequest::help, "rclick 418 10\n", "help 11 BGR"},
        {ClickRequest::help, "click 385 28\n", "help 24"},
        {ClickRequest::help, "click 375 28\n", "help 25"},
        {ClickRequest::normal, "", "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Records and context are built anew for each case, so nothing that one read changes
        // reaches the next.
        const ChildRun run = run_headless(c.script, [&](std::ostream& out) {
            const auto records = std::make_unique<Records>();
            set_up_one_plot(*records);
            ClickContext context{3, 0, 1};
            out << describe(read_click(*records, c.request, context)) << "\n";
        });
        // Both ASSERTs stand before lines[0] is read, as a failed child may have printed nothing;
        // a failure here also ends the loop.
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(run.lines[0], c.expected);
    }
}

TEST(TypedClicks, ButtonValuesMapToTheirRequests) {
    EXPECT_EQ(click_request_of(-1), ClickRequest::plots_only);
    EXPECT_EQ(click_request_of(4), ClickRequest::message_button);
    EXPECT_EQ(click_request_of(6), ClickRequest::message_line);
    EXPECT_EQ(click_request_of(10), ClickRequest::help);
    EXPECT_EQ(click_request_of(20), ClickRequest::help_tick);
    // Values without a request of their own fall back to normal, among them the gap at 5 and 11,
    // just past help.
    for (std::int16_t other : {0, 1, 2, 3, 5, 11}) EXPECT_EQ(click_request_of(other), ClickRequest::normal);
}

}  // namespace
