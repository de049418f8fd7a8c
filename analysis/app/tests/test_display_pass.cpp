// A whole display pass mirrored into a PostScript file: two slots drawn with
// the PostScript stream open, the dot-size and file-name questions answered by
// scripted clicks and keys. The file is compared with a stored copy and
// rendered by Ghostscript.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/app/display_pass.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/state/records.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;
using namespace files;
using namespace app;

namespace {

// A screen point's place on the page: (int(0.8 x + 40.5), int(0.8 (930 - y) + 0.5)).
int page_x(double x) { return static_cast<int>(0.8 * x + 40.5); }
int page_y(double y) { return static_cast<int>(0.8 * (930.0 - y) + 0.5); }

namespace fs = std::filesystem;

// No slot of these passes asks for a peak search.
const SlotPeakLists no_peaks_found{};

// Message-line buttons of the questions.
const std::string kPlus = "click 443 461\n", kMinus = "click 475 461\n", kOk = "click 519 461\n", kEscButton = "click 567 461\n";
const std::string kYes = "click 573 461\n", kNo = "click 300 300\n";

// Slot 1: CO60.DAT, 16 channels of 100 keV, a peak of 640 counts on a linear
// axis. Slot 2: $BKG.DAT, a quadratic calibration and counts over three
// decades on a logarithmic axis; its "$" keeps its name off the screen.
constexpr int kCounts1[16] = {5, 10, 20, 40, 80, 160, 320, 640, 320, 160, 80, 40, 20, 10, 5, 2};
constexpr int kCounts2[16] = {3, 5, 8, 30, 50, 80, 300, 500, 800, 3000, 800, 500, 300, 80, 30, 8};

void load_two_slots(Records& records, int mode) {
    CommandLoopState& state = records.loop;
    for (int ch = 1; ch <= 16; ++ch) {
        records.spectra.counts.at(1, ch) = kCounts1[ch - 1];
        records.spectra.counts.at(2, ch) = kCounts2[ch - 1];
    }
    records.spectra.calibration.b[1] = 100.0f;
    records.spectra.calibration.nch[1] = 16;
    records.spectra.calibration.a[2] = 10.0f;
    records.spectra.calibration.b[2] = 2.5f;
    records.spectra.calibration.c[2] = 0.01f;
    records.spectra.calibration.nch[2] = 16;
    records.spectra.names.name[1].assign("CO60.DAT");
    records.spectra.names.name[2].assign("$BKG.DAT");
    records.display.list.count = 2;
    for (int slot = 1; slot <= 2; ++slot) {
        records.display.list.spectrum[slot] = static_cast<std::int16_t>(slot);
        records.display.windows.low[slot] = 1;
        records.display.windows.high[slot] = 16;
    }
    records.display.views.scale_mode[1] = scale_linear;
    records.display.views.scale_mode[2] = scale_log;
    state.loaded_count = 2;
    state.multi_display = true;
    state.current_slot = 1;
    state.current_spectrum = 1;
    state.overlay_members[1] = 1;
    state.overlay_count = 1;
    state.slot_curve_colours[1] = 11;
    state.slot_curve_colours[2] = 14;
    state.overlay_base_colour = 11;
    records.display.spinners.value[spinner_mode] = static_cast<std::int16_t>(mode);
    records.display.dot_size = 12;
    records.display.counts_title_x = -50;
    records.fit.reference_fwhm = 2.0f;
}

struct PassOutcome {
    headless_test::ChildRun child;
    std::string file;  // the PostScript file after the pass, empty when it is gone
    bool file_exists = false;
    std::string report(std::size_t line) const { return line < child.lines.size() ? child.lines[line] : ""; }
};

// Runs one display pass with the stream open on `name` in the current folder,
// then writes the axis titles and the trailer as the loop's hand-off does.
PassOutcome run_mirrored_pass(const std::string& script, int mode, const std::string& name) {
    PassOutcome outcome;
    outcome.child = headless_test::run_headless(script, [&](std::ostream& out) {
        Records records;
        records.fonts = headless_test::screen_fonts();
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        load_two_slots(records, mode);
        state.output_file_name.assign(name);
        if (!begin_postscript_file(records.page, name, false)) return;
        records.page.mirrored = true;
        display::ScreenServices services(records);
        const LoopEntry next = redraw_plots(LoopEntry::replot_all, records, services, no_peaks_found);
        if (records.page.mirrored) {
            write_postscript_axis_titles(records.page, records.display,
                                         static_cast<std::int32_t>(records.fit.reference_fwhm * 4.0f));
            finish_postscript_file(records.page);
        }
        out << (next == LoopEntry::loop_top ? "loop_top" : "elsewhere") << "\n"
            << "dot size " << records.display.dot_size << "\n"
            << "active " << records.page.mirrored << "\n"
            << "title x " << records.display.counts_title_x << "\n";
    });
    outcome.file_exists = fs::exists(name);
    if (outcome.file_exists) outcome.file = plot_test::read_all(name);
    return outcome;
}

// The stored files lie beside this source file.
fs::path golden_folder() { return fs::path(__FILE__).parent_path() / "golden"; }

TEST(MirroredDisplayPass, TwoSlotsInPointsMatchTheStoredFileAndRender) {
    testing_support::TempFolder folder;
    const PassOutcome pass = run_mirrored_pass(kPlus + kOk + kYes, 2, "CO60.P01");
    ASSERT_EQ(pass.child.status, 0) << "the script ran out";
    ASSERT_TRUE(pass.child.screen.ok);
    EXPECT_EQ(pass.report(0), "loop_top");
    EXPECT_EQ(pass.report(1), "dot size 13") << "one step up from 12, then OK";
    EXPECT_NE(pass.child.messages.find("SELECT SIZE OF DOT"), std::string::npos);
    EXPECT_NE(pass.child.messages.find("MARK SPECTRA WITH FILE NAMES? (Y/N)"), std::string::npos);

    const std::string expected = plot_test::read_all(golden_folder() / "TWO_SLOTS.P01");
    EXPECT_FALSE(expected.empty()) << "stored file missing under " << golden_folder();
    if (pass.file != expected) {
        const fs::path kept = fs::temp_directory_path() / "TWO_SLOTS.P01.actual";
        fs::copy_file(folder.path() / "CO60.P01", kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << "differs from the stored file; this run's file is kept as " << kept;
    }
    // Both names were asked for, the "$" one included, 16 pixels inside the
    // right edge and below the top; only CO60.DAT is on the screen.
    EXPECT_NE(pass.file.find("/Helvetica F11\r\n  439  526 mt (CO60.DAT) show\r\n"), std::string::npos);
    EXPECT_NE(pass.file.find("/Helvetica F11\r\n  439  684 mt ($BKG.DAT) show\r\n"), std::string::npos);
    // On the screen at (x1 - 8 n - 16, y0 + 6).
    EXPECT_TRUE(screen_text::shows_text(pass.child.screen, 579 - 8 * 8 - 16, 57 + 6, std::string(8, ' ')))
        << "no screen label for $BKG.DAT (slot 2, upper row)";
    EXPECT_TRUE(screen_text::shows_text(pass.child.screen, 579 - 8 * 8 - 16, 254 + 6, "CO60.DAT"))
        << "CO60.DAT in slot 1, lower row";

    const postscript_render::Result rendered = postscript_render::render(folder.path() / "CO60.P01");
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    EXPECT_EQ(rendered.log.find("Error"), std::string::npos) << rendered.log;
    // A screen dot (x, y) is printed as a period of Courier 13 set at
    // (0.8 x - 3 + 40.5, 0.8 (930 - y) + 0.5), moved 40 points right on a portrait page.
    auto dot_on_page = [&](int x, int y) {
        return rendered.page.inked_near_point(page_x(x) - 3 + 40 + 4, page_y(y) + 1, 3);
    };
    int dots = 0, dots_on_page = 0;
    const SlotFrame lower{68, 579, 254, 423}, upper{68, 579, 57, 226};
    for (const SlotFrame& f : {lower, upper}) {
        for (int x = f.x0 + 40; x < f.x1 - 40; ++x) {
            for (int y = f.y0 + 1; y < f.y1; ++y) {
                const int colour = pass.child.pixel(x, y);
                if (colour != 11 && colour != 14) continue;
                ++dots;
                dots_on_page += dot_on_page(x, y);
            }
        }
    }
    EXPECT_GE(dots, 20) << "dots on the screen of both slots";
    EXPECT_EQ(dots_on_page, dots);
    // The bottom edge of slot 1 in print, and blank paper above the curve's low tail.
    EXPECT_TRUE(rendered.page.inked_near_point(page_x(300) + 40, page_y(423), 1));
    EXPECT_FALSE(rendered.page.inked_near_point(page_x(540) + 40, page_y(330), 8));
}

TEST(MirroredDisplayPass, DotSizeQuestionAnswers) {
    struct Case {
        const char* name;
        std::string script;
        int mode;
        const char* dot_size;
        bool active, file_kept;
        const char* dots_font;  // the font record of the dots, when drawn
    };
    const Case cases[] = {
        {"ESC key first: invisible dots, then the name question", "key Esc\n" + kNo, 2, "dot size 0", true,
         true, "/Courier findfont  0 scalefont setfont"},
        {"any other key keeps the size", "key A\n" + kNo, 2, "dot size 12", true, true,
         "/Courier findfont 12 scalefont setfont"},
        {"two steps down, then OK", kMinus + kMinus + kOk + kNo, 2, "dot size 10", true, true,
         "/Courier findfont 10 scalefont setfont"},
        {"ESC button cancels the file", kPlus + kEscButton, 2, "dot size 13", false, false, ""},
        {"no question for a staircase", kNo, 1, "dot size 12", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const PassOutcome pass = run_mirrored_pass(c.script, c.mode, "CO60.P01");
        ASSERT_EQ(pass.child.status, 0) << "the script ran out";
    ASSERT_TRUE(pass.child.screen.ok);
        EXPECT_EQ(pass.report(0), "loop_top");
        EXPECT_EQ(pass.report(1), c.dot_size);
        EXPECT_EQ(pass.report(2), c.active ? "active 1" : "active 0");
        EXPECT_EQ(pass.file_exists, c.file_kept);
        EXPECT_EQ(pass.child.messages.find("SELECT SIZE OF DOT") != std::string::npos, c.mode == 2);
        if (!c.file_kept) {
            EXPECT_EQ(pass.child.messages.find("MARK SPECTRA"), std::string::npos);
            EXPECT_EQ(pass.report(3), "title x -50");
            EXPECT_NE(pass.child.pixel(68, 254), 15) << "nothing drawn";
            continue;
        }
        EXPECT_EQ(pass.file.find("(CO60.DAT) show"), std::string::npos) << "names not asked for";
        if (*c.dots_font != '\0') {
            EXPECT_NE(pass.file.find(std::string(c.dots_font) + "\r\n"), std::string::npos) << pass.file;
        } else {
            EXPECT_EQ(pass.file.find(" ms"), std::string::npos);
        }
        EXPECT_EQ(pass.child.pixel(68, 254), 15) << "slot 1's frame";
    }
}

}  // namespace
