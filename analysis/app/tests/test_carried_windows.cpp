// Windows carried from one spectrum to another, in korlan run headless on
// spectrum files: IP for all spectra in one plot takes each end of its
// starting window to the next spectrum by energy; a window carried by ADD
// never reaches past the channels of its spectrum; moving an overlay of
// spectra that share no energies keeps every window inside its spectrum.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

// A plain spectrum of `channels` channels on a flat 40 with one Gaussian peak
// of 1000 counts at `peak` (its 1/e half-width `width` channels).
std::string peaked_spectrum(int channels, const std::string& calibration, double peak, double width) {
    std::ostringstream text;
    text << channels << "\r\n" << calibration << "\r\n";
    for (int ch = 1; ch <= channels; ++ch) {
        const double u = (ch - peak) / width;
        text << static_cast<int>(40 + 1000 * std::exp(-u * u)) << (ch % 10 == 0 || ch == channels ? "\r\n" : " ");
    }
    return text.str();
}

// The one-plot frame's columns.
constexpr int kX0 = 68, kX1 = 579;

// The screen column that shows channel ch of the window lo..hi (the first
// whose channel is ch or more).
int column_of(int ch, int lo, int hi) {
    for (int x = kX0; x <= kX1; ++x) {
        const int shown = static_cast<int>(static_cast<double>(x - kX0) / (kX1 - kX0) * (hi - lo) + lo + 0.5);
        if (shown >= ch) return x;
    }
    return kX1;
}
std::string click_at(int ch, int lo, int hi) { return "click " + std::to_string(column_of(ch, lo, hi)) + " 250\n"; }

const std::string kLoadAB = "click 120 15\ntype A.DAT\nkey Enter\ntype B.DAT\nkey Enter\nkey Esc\nkey F2\n";
// EXP with the DEF value: limits typed after a click on the message line.
std::string typed_window(int lo, int hi) {
    return "click 258 10\nclick 300 461\ntype " + std::to_string(lo) + " " + std::to_string(hi) + "\nkey Enter\n";
}
const std::string kIpForAll = "rclick 420 29\n", kYes = "click 573 461\n", kNo = "click 300 300\n";

// The records of a peak report: its lines stamped with the virtual clock's date.
std::vector<std::string> records_of(const std::string& report) {
    std::vector<std::string> records;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.find("27-12/14:00") != std::string::npos) records.push_back(line);
    return records;
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The column of the highest pixel of the curve's colour in the plot, the
// peak info panel left out.
int peak_column(const platform::png_test::IndexedImage& screen, int colour) {
    int best_x = -1, best_y = 480;
    for (int x = kX0 + 1; x < kX1; ++x)
        for (int y = 58; y < best_y && y < 423; ++y) {
            const bool in_panel = x >= 76 && x <= 258 && y >= 78 && y <= 158;
            if (!in_panel && screen.index_at(x, y) == colour) {
                best_x = x;
                best_y = y;
                break;
            }
        }
    return best_x;
}

korlan_test::RunResult run_in(const testing_support::TempFolder& folder, const std::string& script) {
    korlan_test::RunOptions options;
    options.script = script;
    return korlan_test::run_korlan(folder.path(), options);
}

TEST(CarriedWindows, IpForAllInOnePlotCarriesEachEndOfTheWindowByEnergy) {
    struct Case {
        const char* what;
        std::string b_spectrum;
        int window_lo, window_hi;        // typed on A (1 keV a channel)
        int limit_lo, limit_hi;          // clicked on A
        double b_energy;                 // the peak's energy, where B's record must be
        int b_window_lo, b_window_hi;    // B's window on the screen at its question
        double b_peak_channel;
    };
    const Case cases[] = {
        // A twin of 512 channels: 100..900 becomes 100..512, not shifted to 1..512.
        {"a 512-channel twin", peaked_spectrum(512, "0 1 0", 300, 4), 100, 900, 290, 310, 300.0, 100, 512, 300},
        // Zero energies 8000 channels apart: the window still goes by energy.
        {"a calibration 8000 channels away", peaked_spectrum(4096, "2000 0.25 0", 2000, 16), 2049, 4096, 2480,
         2520, 2500.0, 196, 4096, 2000},
    };
    for (const Case& c : cases) {
        const testing_support::TempFolder folder;
        folder.write("A.DAT", peaked_spectrum(4096, "0 1 0", c.b_energy, 4));
        folder.write("B.DAT", c.b_spectrum);
        const std::string script = kLoadAB + typed_window(c.window_lo, c.window_hi) + kIpForAll +
                                   click_at(c.limit_lo, c.window_lo, c.window_hi) + kNo +
                                   click_at(c.limit_hi, c.window_lo, c.window_hi) + kYes + "snapshot second.png\n" +
                                   kYes;
        const korlan_test::RunResult run = run_in(folder, script);
        EXPECT_EQ(run.status, 3) << c.what << "\n" << run.output;
        const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
        EXPECT_EQ(count_of(messages, "RECORD IT IN FILE ? (Y/N)"), 2u) << c.what << "\n" << messages;
        for (const char* report : {"A.$RS", "B.$RS"}) {
            const std::vector<std::string> records =
                folder.exists(report) ? records_of(folder.read(report)) : std::vector<std::string>{};
            ASSERT_EQ(records.size(), 1u) << c.what << ": " << report;
            EXPECT_NEAR(std::stod(records[0].substr(0, 8)), c.b_energy, 1.0) << c.what << ": " << records[0];
        }
        const platform::png_test::IndexedImage screen =
            platform::png_test::read_indexed_png((folder.path() / "second.png").string());
        ASSERT_TRUE(screen.ok) << c.what;
        const int expected = column_of(static_cast<int>(c.b_peak_channel), c.b_window_lo, c.b_window_hi);
        EXPECT_NEAR(peak_column(screen, 11), expected, 3) << c.what << ": B drawn over another window";
    }
}

// A 5000-channel file fills two slots; its second piece starts 4090 channels on.
TEST(CarriedWindows, AddKeepsTheCarriedWindowInsideTheSecondPieceOfASplitFile) {
    const testing_support::TempFolder folder;
    folder.write("SPLIT.DAT", peaked_spectrum(5000, "10 0.5 0", 4200, 4));
    // The selector to the second piece, ADD, then a click on the peak drawn in
    // the upper plot.
    const std::string script = "key F1\ntype SPLIT.DAT\nkey Enter\nkey F2\nclick 127 28\nclick 60 28\n"
                               "click 130 150\n";
    const korlan_test::RunResult run = run_in(folder, script);
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
    const std::size_t at = messages.find("CHANNEL NO:");
    ASSERT_NE(at, std::string::npos) << messages;
    std::istringstream readout(messages.substr(at + 11));
    int channel = 0;
    std::string comma, label;
    int counts = 0;
    readout >> channel >> comma >> label >> counts;
    // The peak lies at channel 4200 - 4090 of the piece.
    EXPECT_NEAR(channel, 110, 4) << messages;
    EXPECT_GT(counts, 500) << "the click is on the drawn peak: " << messages;
}

// Calibrations whose energies never meet: B's lie near -1e12 keV.
TEST(CarriedWindows, MovingAnOverlayOfSpectraWithoutSharedEnergiesKeepsItsWindows) {
    const testing_support::TempFolder folder;
    folder.write("A.DAT", peaked_spectrum(1024, "0 1 0", 300, 4));
    folder.write("B.DAT", peaked_spectrum(1024, "-1e12 1 0", 300, 4));
    // OVL for all, MVR, a click in the plot; then HEL and the overlay read-out.
    const std::string script = kLoadAB + "rclick 90 29\nclick 490 29\nclick 300 250\nclick 530 10\nclick 300 250\n";
    const korlan_test::RunResult run = run_in(folder, script);
    EXPECT_EQ(run.status, 3) << "the script ran out, nothing ended the run before\n" << run.output;
    const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
    EXPECT_NE(messages.find("CHANNEL NO: 465    , COUNTS: 40"), std::string::npos)
        << "the window stays 1..1024: " << messages;
    EXPECT_NE(messages.find("SPECTRUM NO 1 : A.DAT,         40 COUNTS,    465 CHAN"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("****"), std::string::npos) << messages;
}

}  // namespace
