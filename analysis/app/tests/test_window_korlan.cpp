// korlan in a real window on an X server of the test's own, driven as a
// person would drive it: keys and clicks through xdotool, what the window
// shows read back with xwd. Each screen must match the one a headless run of
// the same steps leaves in its framebuffer. Skipped where Xvfb, xdotool or xwd
// is missing, or korlan was built without its window.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_window_display.hpp"
#include "test_fixtures.hpp"

namespace {

using korlan_test::simulated_spectrum;

using namespace window_test;
using platform::png_test::IndexedImage;

constexpr milliseconds kStartLimit(30000);  // the server, the window, the opening effect
constexpr milliseconds kStepLimit(20000);   // one screen after a key or click
constexpr milliseconds kExitLimit(30000);

struct Point {
    int x = 0, y = 0;
};

// Where the pointer rests between steps: off the plots, the bar and the message line.
constexpr Point kParking{630, 460};

// The driver's arrow covers 10 x 16 pixels from its hot spot; the framebuffer never holds it.
bool under_pointer(Point pointer, int x, int y) {
    return x >= pointer.x && x < pointer.x + 10 && y >= pointer.y && y < pointer.y + 16;
}

// The colour of the snapshot's pixel through the snapshot's palette (korlan changes entry 5).
bool shows_pixel_of(const WindowPicture& shown, const IndexedImage& expected, int x, int y) {
    const auto& rgb = expected.palette.at(static_cast<std::size_t>(expected.index_at(x, y)));
    return shown.shows(x, y, rgb[0], rgb[1], rgb[2]);
}

// The first screen pixel where the window differs from a framebuffer snapshot, if any.
std::optional<Point> first_difference(const WindowPicture& shown, const IndexedImage& expected, Point pointer) {
    for (int y = 0; y < platform::kScreenHeight; ++y)
        for (int x = 0; x < platform::kScreenWidth; ++x)
            if (!under_pointer(pointer, x, y) && !shows_pixel_of(shown, expected, x, y)) return Point{x, y};
    return std::nullopt;
}

class KorlanWindow : public testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = find_program("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        if (find_program("xdotool").empty() || find_program("xwd").empty())
            GTEST_SKIP() << "xdotool or xwd (x11-apps) is not installed";
        work_ = folder_.path() / "work";
        fs::create_directory(work_);
        display_ = std::make_unique<VirtualDisplay>(xvfb, folder_.path());
        ASSERT_FALSE(display_->display().empty())
            << "Xvfb did not start: " << display_->errors();
        tools_ = std::make_unique<XTools>(display_->display(), folder_.path());
    }

    void TearDown() override {
        korlan_.stop(SIGKILL);
        tools_.reset();
        display_.reset();
    }

    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(work_ / name, std::ios::binary) << contents;
    }

    // The same steps headless, each snapshot named in the script kept in `folder`.
    korlan_test::RunResult run_headless(const fs::path& folder, const std::string& script) const {
        korlan_test::RunOptions options;
        options.script = script;
        return korlan_test::run_korlan(folder, options);
    }

    // Starts korlan in its window; skips the test when it was built without one.
    void open_window() {
        Launch launch;
        launch.argv = {KORLAN_BINARY};
        const std::string data = korlan_test::build_data_folder().string();
        // The system's X libraries keep some memory to the end; not ours to check.
        const char* asan = std::getenv("ASAN_OPTIONS");
        launch.environment.settings = {
            {"DISPLAY", display_->display()},
            {"SDL_VIDEODRIVER", "x11"},
            {"KORLAN_DOS_DIR", data},
            {"KORLAN_HOME", data},
            {"KORLAN_MESSAGE_LOG", (work_ / "messages.log").string()},
            {"KORLAN_SNAPSHOT", (work_ / "final.png").string()},
            {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":detect_leaks=0"},
        };
        launch.environment.removed = {"WAYLAND_DISPLAY"};
        launch.folder = work_;
        launch.output = folder_.path() / "korlan-output.txt";
        launch.errors = folder_.path() / "korlan-errors.txt";
        korlan_ = Process(launch);
        ASSERT_TRUE(korlan_.started());
        const bool found = eventually(
            [&] {
                window_ = tools_->find_window("korlan");
                return !window_.empty() || !korlan_.running();
            },
            kStartLimit, milliseconds(200));
        if (window_.empty() && !korlan_.running() &&
            read_file(launch.output).find("no display available") != std::string::npos) {
            GTEST_SKIP() << "korlan was built without its window";
        }
        ASSERT_TRUE(found && !window_.empty()) << "no korlan window; korlan said: " << read_file(launch.output)
                                               << read_file(launch.errors);
        ASSERT_TRUE(eventually([&] { return capture().ok(); }, kStartLimit)) << "the window is not viewable";
        scale_ = capture().scale();
        EXPECT_EQ(scale_, 2) << "1280 x 1024 takes the whole factor 2";
    }

    WindowPicture capture() const { return tools_->capture(window_); }

    // Waits for the window to show `what`; the last picture seen comes back.
    WindowPicture wait_for(const std::function<bool(const WindowPicture&)>& shows, const std::string& what,
                           milliseconds limit = kStepLimit) {
        WindowPicture last;
        const bool shown = eventually(
            [&] {
                last = capture();
                return last.ok() && shows(last);
            },
            limit);
        EXPECT_TRUE(shown) << "the window never showed " << what;
        return last;
    }

    // Waits for the window to show the headless run's snapshot.
    void wait_for_snapshot(const fs::path& snapshot) {
        const IndexedImage expected = platform::png_test::read_indexed_png(snapshot.string());
        ASSERT_TRUE(expected.ok) << snapshot;
        std::optional<Point> differs;
        wait_for(
            [&](const WindowPicture& shown) {
                differs = first_difference(shown, expected, pointer_);
                return !differs.has_value();
            },
            "the screen of " + snapshot.filename().string());
        if (differs) {
            FAIL() << "first difference at (" << differs->x << ", " << differs->y << "): window colour "
                          << std::hex << capture().colour_at(differs->x, differs->y) << std::dec
                          << ", headless index " << expected.index_at(differs->x, differs->y);
        }
    }

    void move_pointer(Point to) {
        ASSERT_TRUE(tools_->move(window_, to.x * scale_ + scale_ / 2, to.y * scale_ + scale_ / 2));
        pointer_ = to;
    }

    void click(Point at) {
        ASSERT_NO_FATAL_FAILURE(move_pointer(at));
        ASSERT_TRUE(tools_->left_click());
    }

    void key(const std::string& name) { ASSERT_TRUE(tools_->key(name)) << name; }

    std::string messages() const { return read_file(work_ / "messages.log"); }

    void wait_for_message(const std::string& text) {
        EXPECT_TRUE(eventually([&] { return messages().find(text) != std::string::npos; }, kStepLimit))
            << "no message \"" << text << "\" in " << messages();
    }

    // Exit status 0; nothing on standard output; the final snapshot is the text screen again.
    void expect_normal_exit() {
        const std::optional<int> status = korlan_.wait(kExitLimit);
        ASSERT_TRUE(status.has_value()) << "korlan did not end";
        EXPECT_EQ(*status, 0) << read_file(folder_.path() / "korlan-errors.txt");
        EXPECT_EQ(read_file(folder_.path() / "korlan-output.txt"), "");
        const IndexedImage final_screen = platform::png_test::read_indexed_png((work_ / "final.png").string());
        ASSERT_TRUE(final_screen.ok) << "no snapshot at exit";
        int lit = 0;
        for (std::uint8_t index : final_screen.indexes) lit += index != 0;
        EXPECT_EQ(lit, 0) << "the graphics screen was left on";
        EXPECT_FALSE(fs::exists(work_ / "TEMPL"));
    }

    testing_support::TempFolder folder_;
    fs::path work_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<XTools> tools_;
    Process korlan_;
    std::string window_;
    int scale_ = 1;
    Point pointer_ = kParking;  // where the last move left it
};

// The start screen's landmarks (menu bar, key boxes, title colours, emblem square, notice).
bool shows_start_screen(const WindowPicture& p) {
    return p.index_at(60, 20) == 7 && p.index_at(300, 3) == 15 && p.index_at(113, 7) == 15 &&
           p.index_at(494, 7) == 15 && p.index_at(245, 165) == 15 && p.index_at(400, 320) == 15 &&
           p.count(9, 82, 110, 560, 141) > 1000 && p.count(11, 80, 110, 560, 141) > 200 &&
           p.count(15, 343, 352, 582, 365) > 100;
}

TEST_F(KorlanWindow, StartScreenAppearsAndEscapeOrF4Leaves) {
    const fs::path reference = folder_.path() / "headless";
    fs::create_directory(reference);
    ASSERT_EQ(run_headless(reference, "snapshot start.png\nkey Esc\n").status, 0);

    for (const char* leave : {"Escape", "F4"}) {
        SCOPED_TRACE(leave);
        ASSERT_NO_FATAL_FAILURE(open_window());
        if (IsSkipped()) return;
        wait_for(shows_start_screen, "the start screen", kStartLimit);
        ASSERT_NO_FATAL_FAILURE(move_pointer(kParking));
        ASSERT_NO_FATAL_FAILURE(wait_for_snapshot(reference / "start.png"));
        ASSERT_NO_FATAL_FAILURE(key(leave));
        ASSERT_NO_FATAL_FAILURE(expect_normal_exit());
        fs::remove(work_ / "final.png");
    }
}

// Bar cells: commands in row 1 (y 10), their values in row 2 (y 29).
constexpr Point kStartAnalysis{250, 15};
constexpr Point kYscValue{170, 29}, kYsc{170, 10};
constexpr Point kExpValue{258, 29}, kExp{258, 10};
constexpr Point kPlotPoint{300, 200};
constexpr Point kQuit{575, 28}, kYes{573, 461};

TEST_F(KorlanWindow, LogScaleAndExpansionByMouseThenQuit) {
    const std::string spectrum = simulated_spectrum();
    const fs::path reference = folder_.path() / "headless";
    fs::create_directory(reference);
    std::ofstream(reference / "SIM.DAT", std::ios::binary) << spectrum;
    std::ofstream(reference / "params.dat", std::ios::binary) << "SIM.DAT\r\n";
    // Each snapshot is the screen on which the next click is made.
    const struct {
        std::string snapshot;
        Point click;
    } steps[] = {
        {"panel.png", kStartAnalysis}, {"linear.png", kYscValue}, {"log-chosen.png", kYsc},
        {"log.png", kExpValue},        {"exp-1.png", kExpValue},  {"exp-2.png", kExp},
        {"half.png", kPlotPoint},      {"read-out.png", kQuit},   {"question.png", kYes},
    };
    std::string script;
    for (const auto& step : steps) {
        script += "snapshot " + step.snapshot + "\nclick " + std::to_string(step.click.x) + " " +
                  std::to_string(step.click.y) + "\n";
    }
    ASSERT_EQ(run_headless(reference, script).status, 0);

    write("SIM.DAT", spectrum);
    write("params.dat", "SIM.DAT\r\n");
    ASSERT_NO_FATAL_FAILURE(open_window());
    if (IsSkipped()) return;
    // The hand-over opens the spectrum panel with the name loaded.
    wait_for([](const WindowPicture& p) { return p.index_at(100, 300) == 12 && p.index_at(60, 20) == 7; },
             "the spectrum panel", kStartLimit);
    ASSERT_NO_FATAL_FAILURE(move_pointer(kParking));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.snapshot);
        ASSERT_NO_FATAL_FAILURE(wait_for_snapshot(reference / step.snapshot));
        if (step.snapshot == "log.png") {
            // Log axis 10^1..10^4 (limits 50 and 2000): 50 counts at 423 - int(0.699 x 122 + 0.5).
            const WindowPicture log = capture();
            EXPECT_EQ(log.index_at(100, 338), 11);
            EXPECT_EQ(log.index_at(100, 414), 0);
        }
        if (step.snapshot == "half.png") {
            // EXP 1/2 shows channels 1..512 a pixel each: the peak's 1250 counts
            // (row 423 - int(2.097 x 122 + 0.5)) near x = 68 + 300, on the log axis.
            const WindowPicture half = capture();
            EXPECT_GT(half.count(11, 360, 167, 372, 167), 0);
            EXPECT_EQ(half.count(11, 200, 167, 230, 167), 0);
            EXPECT_EQ(half.index_at(100, 338), 11);
        }
        ASSERT_NO_FATAL_FAILURE(click(step.click));
        if (step.click.x == kPlotPoint.x) wait_for_message("CHANNEL NO: 233    , COUNTS: 50");
    }
    ASSERT_NO_FATAL_FAILURE(expect_normal_exit());
    EXPECT_NE(messages().find("ARE YOU SURE YOU WANT TO QUIT? (Y/N)"), std::string::npos) << messages();
}

}  // namespace
