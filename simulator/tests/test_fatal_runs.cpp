#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/clock.hpp"
#include "sim_test_support.hpp"
#include "simulator/simulation_run.hpp"

namespace {

namespace fs = std::filesystem;
using sim_test::ParamsFile;
using sim_test::ScratchFolder;

const char* const kWrongInput = " WRONG INPUT DATA !!!";
const char* const kEarlierSpectrum = "an earlier spectrum\r\n";

// The console as it stood at the last step of a pause: whatever the program
// writes after pausing would be missing from it.
const std::ostringstream* watched_console = nullptr;
std::string console_at_last_pause;
// The hook takes no arguments, so the stream reaches it through the global pointer, which is used
// unchecked: set the pointer before installing the hook and remove the hook before clearing it.
// Successive calls overwrite the copy, which leaves the one from the last step.
void note_console() { console_at_last_pause = watched_console->str(); }

// 14:00:00.00 gives 5,040,000. The count starts again at midnight, so differences hold only within
// one day; the test clock starts at 14:00, far enough from it.
long long hundredths_of_day() {
    const platform::TimeOfDay t = platform::time_of_day();
    return ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

// Photons drop from the default 2,000,000 to 10,000 to keep runs that get as far as simulating
// short. The change is applied afterwards, so a case can still set its own photon number.
ParamsFile with(const std::function<void(ParamsFile&)>& change) {
    ParamsFile file;
    file.photons = "10000";
    change(file);
    return file;
}

struct FatalCase {
    const char* title;
    std::optional<std::string> params;  // none: no PARAMS.DAT at all
    std::string intensities = sim_test::kTestIntensities;
    const char* message = kWrongInput;
    std::string detail = "";  // the line after the message; none when empty
    double pause = 3.0;  // seconds on the clock in all
    // Puts an older spectrum under the very name the run would write, so that a stop which
    // overwrites or removes it shows up.
    std::function<void(const ScratchFolder&)> prepare = [](const ScratchFolder& folder) {
        fs::create_directory(folder.path() / "SPECTRA");
        folder.write("SPECTRA/TEST.STH", kEarlierSpectrum);
    };
};

std::vector<FatalCase> fatal_cases() {
    const auto text = [](const std::function<void(ParamsFile&)>& change) { return with(change).text(); };
    const std::string full = with([](ParamsFile&) {}).text();
    std::string count_in_words = full;
    count_in_words.replace(count_in_words.find("\r\n2\r\nCs137"), 5, "\r\ntwo\r\n");
    const auto refused = [](const char* title, std::optional<std::string> params, std::string detail) {
        FatalCase c{title, std::move(params)};
        c.detail = std::move(detail);
        return c;
    };
    const std::string photons_range = " NUMBER OF PHOTONS (LINE 12) OUT OF RANGE 1 TO 2147483647: ";
    std::vector<FatalCase> cases = {
        refused("no parameter file", std::nullopt, " FILE PARAMS.DAT MISSING"),
        refused("empty parameter file", "", " PARAMS.DAT ENDS BEFORE LINE 1 (OUTPUT FILE NAME)"),
        refused("channel count with a point", text([](ParamsFile& f) { f.channels = "4096.0"; }),
                " CHANNEL COUNT (LINE 2) NOT AN INTEGER: 4096.0"),
        refused("letters in the type", text([](ParamsFile& f) { f.type = "Ge"; }),
                " DETECTOR TYPE (LINE 3) NOT AN INTEGER: Ge"),
        refused("FWHM of 0", text([](ParamsFile& f) { f.fwhm = "0"; }), " FWHM (LINE 11) OUT OF RANGE ABOVE 0: 0"),
        refused("negative FWHM", text([](ParamsFile& f) { f.fwhm = "-2.2"; }),
                " FWHM (LINE 11) OUT OF RANGE ABOVE 0: -2.2"),
        refused("FWHM not a number", text([](ParamsFile& f) { f.fwhm = "wide"; }),
                " FWHM (LINE 11) NOT A NUMBER: wide"),
        refused("photons with an exponent", text([](ParamsFile& f) { f.photons = "2E6"; }),
                " NUMBER OF PHOTONS (LINE 12) NOT AN INTEGER: 2E6"),
        refused("no photons", text([](ParamsFile& f) { f.photons = "0"; }), photons_range + "0"),
        refused("negative photons", text([](ParamsFile& f) { f.photons = "-5"; }), photons_range + "-5"),
        refused("photons beyond 32 bits", text([](ParamsFile& f) { f.photons = "3000000000"; }),
                photons_range + "3000000000"),
        refused("isotope count in words", count_in_words, " NUMBER OF ISOTOPES (LINE 13) NOT AN INTEGER: two"),
        refused("six isotopes", text([](ParamsFile& f) {
                    f.isotopes = {{"Cs137", "0.2"}, {"Co60", "0.2"}, {"Cs137", "0.2"},
                                  {"Co60", "0.2"}, {"Cs137", "0.1"}, {"Co60", "0.1"}};
                }),
                " NUMBER OF ISOTOPES (LINE 13) OUT OF RANGE 0 TO 5: 6"),
        refused("negative share", text([](ParamsFile& f) { f.isotopes = {{"Cs137", "-0.5"}}; }),
                " SHARE OF ISOTOPE 1 (LINE 15) OUT OF RANGE 0 OR MORE: -0.5"),
        refused("file ends before a share", full.substr(0, full.rfind("0.5\r\n")),
                " PARAMS.DAT ENDS BEFORE LINE 17 (SHARE OF ISOTOPE 2)"),
        refused("file ends before an isotope name", full.substr(0, full.rfind("Co60\r\n")),
                " PARAMS.DAT ENDS BEFORE LINE 16 (NAME OF ISOTOPE 2)"),
        refused("file ends before the photons",
                sim_test::lines({"A.STH", "4096", "1", "0", "0.5", "0", "3.5", "5", "1", "2", "2.2"}),
                " PARAMS.DAT ENDS BEFORE LINE 12 (NUMBER OF PHOTONS)"),
        refused("name with a separator", text([](ParamsFile& f) { f.name = "../X.STH"; }),
                " OUTPUT FILE NAME (LINE 1) NOT A PLAIN FILE NAME: ../X.STH"),
        refused("name ..", text([](ParamsFile& f) { f.name = ".."; }),
                " OUTPUT FILE NAME (LINE 1) NOT A PLAIN FILE NAME: .."),
        refused("blank name", text([](ParamsFile& f) { f.name = ""; }),
                " OUTPUT FILE NAME (LINE 1) BLANK OR STARTING WITH A BLANK"),
        refused("Ge crystal beyond a metre", text([](ParamsFile& f) { f.diameter = "150"; }),
                " DETECTOR DIAMETER (LINE 7) OUT OF RANGE UP TO 100 cm FOR Ge: 150"),
    };

    FatalCase warned{"calibration warning, then a negative share",
                     text([](ParamsFile& f) {
                         f.b = "12";
                         f.isotopes = {{"Cs137", "-1"}};
                     })};
    warned.detail = " SHARE OF ISOTOPE 1 (LINE 15) OUT OF RANGE 0 OR MORE: -1";
    warned.pause = 6.0;
    cases.push_back(warned);

    FatalCase missing{"intensity file missing", full, ""};
    missing.message = " FILE INTENS.DAT MISSING. PROGRAM TERMINATED";
    FatalCase unknown{"isotope not in the intensity file", text([](ParamsFile& f) { f.isotopes = {{"Xx999", "1"}}; })};
    unknown.message = " SORRY, THE INTENSITY FILE DATA ARE WRONG";
    unknown.detail = " ISOTOPE Xx999 IS NOT IN INTENS.DAT";
    // Found by the second isotope's search, which starts again at the top.
    FatalCase second_unknown{"second isotope not in the intensity file",
                             text([](ParamsFile& f) { f.isotopes = {{"Co60", "0.5"}, {"Cs-13", "0.5"}}; })};
    second_unknown.message = unknown.message;
    second_unknown.detail = " ISOTOPE Cs-13 IS NOT IN INTENS.DAT";
    FatalCase no_lines{"a block of no lines", full, "Cs137\r\n0\r\nCo60\r\n1\r\n 1173.228 99.85\r\n"};
    no_lines.message = " SORRY, THE INTENSITY FILE DATA ARE WRONG";
    no_lines.detail = " LINE COUNT OF ISOTOPE Cs137 OUT OF RANGE 1 OR MORE: 0";
    FatalCase no_count{"a name without a line count", full, "Co60\r\n2\r\n 1173.228 99.85\r\n 1332.492 99.98\r\nCs137\r\n"};
    no_count.message = unknown.message;
    no_count.detail = " NO LINE COUNT AFTER THE NAME OF ISOTOPE Cs137";
    FatalCase no_weight{"all shares 0", text([](ParamsFile& f) { f.isotopes = {{"Cs137", "0"}, {"Co60", "0"}}; })};
    no_weight.message = " SORRY, WRONG INTENSITY DATA";
    no_weight.detail = " THE WEIGHTS OF ALL LINES ADD UP TO LESS THAN 0.000001";
    FatalCase curved{"calibration without a root",  // C < 0: nothing above A + B^2/(4|C|) = 500 keV
                     text([](ParamsFile& f) { f.c = "-0.000125"; })};
    curved.message = " WRONG CALIBRATION PARAMETERS";
    FatalCase blocked{"SPECTRA is a file", full};
    blocked.message = " SPECTRUM FILE CANNOT BE WRITTEN. PROGRAM TERMINATED";
    blocked.prepare = [](const ScratchFolder& folder) { folder.write("SPECTRA", kEarlierSpectrum); };
    FatalCase folder_in_the_way{"the spectrum name is a folder in SPECTRA", full};
    folder_in_the_way.message = blocked.message;
    folder_in_the_way.prepare = [](const ScratchFolder& folder) {
        fs::create_directories(folder.path() / "SPECTRA" / "TEST.STH");
        folder.write("SPECTRA/TEST.STH/KEEP", kEarlierSpectrum);
    };
    for (FatalCase* c : {&missing, &unknown, &second_unknown, &no_lines, &no_count, &no_weight, &curved, &blocked,
                         &folder_in_the_way}) {
        c->pause = 0.0;
        cases.push_back(*c);
    }
    return cases;
}

// Every fatal message through a whole run: its text last on the console,
// a non-zero status, the pause where the message has one, and nothing on
// disk changed.
TEST(FatalRun, EveryMessageEndsTheRunWithAStatusAndLosesNothing) {
    for (const FatalCase& c : fatal_cases()) {
        ScratchFolder folder;
        if (c.params) folder.write("PARAMS.DAT", *c.params);
        if (!c.intensities.empty()) folder.write("INTENS.DAT", c.intensities);
        c.prepare(folder);

        sim_test::use_test_clock();
        const long long start = hundredths_of_day();
        std::istringstream keyboard("1\n\n");
        std::ostringstream console;
        watched_console = &console;
        console_at_last_pause.clear();
        platform::set_clock_idle_hook(note_console);
        const int status = sim::run_spectrum_simulation({folder.path(), folder.dos()}, keyboard, console);
        platform::set_clock_idle_hook(nullptr);
        watched_console = nullptr;

        EXPECT_NE(status, 0) << c.title;
        const std::string last_line = std::string(c.message) + "\n" + (c.detail.empty() ? "" : c.detail + "\n");
        const std::string out = console.str();
        ASSERT_GE(out.size(), last_line.size()) << c.title;
        EXPECT_EQ(out.substr(out.size() - last_line.size()), last_line) << c.title << '\n' << out;

        // The pause on the (virtual) clock, after the message and before the end.
        EXPECT_NEAR(static_cast<double>(hundredths_of_day() - start) / 100.0, c.pause, 0.015) << c.title;
        if (c.pause > 0.0) {
            EXPECT_EQ(console_at_last_pause, out) << c.title;
        }

        if (fs::is_directory(folder.path() / "SPECTRA" / "TEST.STH")) {
            EXPECT_EQ(folder.read("SPECTRA/TEST.STH/KEEP"), kEarlierSpectrum) << c.title;
        } else if (fs::is_directory(folder.path() / "SPECTRA")) {
            EXPECT_EQ(folder.read("SPECTRA/TEST.STH"), kEarlierSpectrum) << c.title;
        } else {
            EXPECT_EQ(folder.read("SPECTRA"), kEarlierSpectrum) << c.title;
        }
        if (fs::is_directory(folder.path() / "SPECTRA")) {
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "SPECTRA"), fs::directory_iterator()), 1)
                << c.title << ": no scratch file is left behind";
        }
    }
}

TEST(FatalRun, NoParameterFileGivesTheMessageAndItsReasonAlone) {
    sim_test::use_test_clock();
    ScratchFolder empty;
    const sim_test::RunResult r = sim_test::run_in(empty);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.console, " WRONG INPUT DATA !!!\n FILE PARAMS.DAT MISSING\n");
}

// The calibration warning pauses too, and the run goes on after it.
TEST(FatalRun, TheCalibrationWarningPausesWithoutEndingTheRun) {
    ScratchFolder folder;
    folder.write("PARAMS.DAT", with([](ParamsFile& f) { f.b = "12"; }).text());
    folder.write("INTENS.DAT", sim_test::kTestIntensities);
    sim_test::use_test_clock();
    const long long start = hundredths_of_day();
    const sim_test::RunResult r = sim_test::run_in(folder);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(static_cast<double>(hundredths_of_day() - start) / 100.0, 3.0, 0.015);
    // The summary line directly after the warning shows that the run carried on.
    EXPECT_NE(r.console.find(" CALIBRATION PARAMETERES RE-ADJUSTED \n PEAK/TOTAL"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder.path() / "SPECTRA" / "TEST.STH"));
}

}  // namespace
