// The reference FWHM a spectrum brings from the start menu: its file's value,
// or, when its header has none, 0.2 keV for an energy range (channels times
// keV per channel) below 200 keV and 1.95 keV from 200 keV on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/app/start_menu.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"

using namespace state;
using namespace app;

namespace {

namespace fs = std::filesystem;

std::string plain_file(int channels, const std::string& header, const std::string& calibration) {
    std::string text = header + "\r\n" + calibration + "\r\n";
    for (int first = 1; first <= channels; first += 10) {
        for (int x = first; x < first + 10 && x <= channels; ++x) text += " " + std::to_string(x % 90 + 1);
        text += "\r\n";
    }
    return text;
}

TEST(ReferenceFwhmWiring, ASpectrumWithoutAFwhmGetsTheDefaultOfItsRange) {
    const struct {
        const char* title;
        int channels;
        const char* header;
        const char* calibration;
        const char* fwhm;
    } cases[] = {
        {"512 x 0.39 keV = 199.7 keV", 512, "512", "0 0.39 0", "0.2"},
        {"512 x 0.4 keV = 204.8 keV", 512, "512", "0 0.4 0", "1.95"},
        {"4096 x 0.5 keV", 4096, "4096", "0 0.5 0", "1.95"},
        {"the file's own FWHM is kept", 4096, "4096   2.5", "0 0.5 0", "2.5"},
    };
    for (const auto& c : cases) {
        const fs::path folder = fs::temp_directory_path() / ("korlan_fwhm_wiring_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "S.DAT", std::ios::binary) << plain_file(c.channels, c.header, c.calibration);
        // ENTER FILENAME, the file, Enter; F2 closes the panel and starts the analysis.
        const headless_test::ChildRun run =
            headless_test::run_headless("key F1\ntype S.DAT\nkey Enter\nkey F2\n", [&](std::ostream& out) {
                fs::current_path(folder);
                Records records;
                headless_test::start_display(records.display);
                display::ScreenServices services(records);
                const StartMenuResult result = run_start_menu(records, services, false);
                out << (result == StartMenuResult::exit_program ? "exit" : "start") << " "
                    << records.fit.reference_fwhm << "\n";
            });
        fs::remove_all(folder);
        ASSERT_EQ(run.status, 0) << c.title;
        ASSERT_EQ(run.lines.size(), 1u) << c.title;
        EXPECT_EQ(run.lines[0], std::string("start ") + c.fwhm) << c.title;
    }
}

}  // namespace
