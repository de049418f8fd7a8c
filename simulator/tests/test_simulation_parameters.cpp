/*
 * Checks how the text of PARAMS.DAT becomes simulation parameters, from single fields up to the
 * whole file. The field tests fix which spellings count as numbers. The summary test feeds
 * complete files to the reader and compares the console output character by character, so replaced
 * values show up in what is printed. The last test looks at the returned structure instead, for
 * what the summary doesn't show, such as converted units and the readjusted flag.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "simulator/simulation_parameters.hpp"
#include "simulator/simulation_stop.hpp"
#include "sim_test_support.hpp"

namespace {

using sim::DetectorType;
using sim_test::ParamsFile;

// Comma and point both mark decimals, and D works as an exponent letter like E. Text after a blank
// is ignored, but a malformed number such as 1.2.3 or 1E gives 0 as a whole, not its readable
// beginning. The 14-character cut leaves twelve threes after "0.", which the exact comparison
// expects.
TEST(ParseRealField, Forms) {
    const struct {
        const char* field;
        float value;
    } cases[] = {
        {"2.2", 2.2f},           {"2,2", 2.2f},           {"0,5", 0.5f},        {"  -1.5  ", -1.5f},
        {"+3", 3.0f},            {"1E3", 1000.0f},        {"1.5e-2", 0.015f},   {"2.5D1", 25.0f},
        {".5", 0.5f},            {"5.", 5.0f},            {"7 and text", 7.0f}, {"abc", 0.0f},
        {"", 0.0f},              {"     ", 0.0f},          {"1.2.3", 0.0f},      {"E5", 0.0f},
        {"1E", 0.0f},            {"nan", 0.0f},           {"inf", 0.0f},
        // characters after the 14th are not read
        {"0.333333333333333", 0.333333333333f}, {"12345678901234567", 12345678901234.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(sim::parse_real_field(c.field), c.value) << '"' << c.field << '"';
}

// Blanks are skipped even between digits, so "1 2" reads as 12, and an empty field is a valid 0.
// Only the first 12 characters are read: 123456789012345 gives 123456789012. A decimal point or
// comma makes the field fail, unlike in a real field.
TEST(ParseIntegerField, Forms) {
    const struct {
        const char* field;
        bool ok;
        long long value;
    } cases[] = {
        {"4096", true, 4096}, {"  -12", true, -12}, {"+7", true, 7},       {"1 2", true, 12},
        {"", true, 0},        {"    ", true, 0},    {"4096.0", false, 0},  {"1,5", false, 0},
        {"x", false, 0},      {"1-2", false, 0},    {"123456789012345", true, 123456789012},
    };
    for (const auto& c : cases) {
        // No case expects -99, so a successful parse that forgets to store its result is noticed.
        // After a failure the value is left unchecked.
        long long value = -99;
        EXPECT_EQ(sim::parse_integer_field(c.field, value), c.ok) << '"' << c.field << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.field << '"';
        }
    }
}

std::string summary(const std::string& head, const std::string& calibration, const std::string& tail) {
    return head + " ======================================\n CALIBRATION PARAMETERS:  E=A+B*X+C*X*X\n" +
           calibration + tail;
}

// What the reader prints for an unchanged ParamsFile. If the defaults in the test support change,
// these texts have to change with them.
const char* const kGeHead =
    " SPECTRUM RANGE: 4096 Channels\n"
    " DETECTOR=GeLi-Hp\n"
    " DETECTOR DIAMETER: 3.5 cm\n"
    " FWHM= 2.200 keV at 1332.5 keV\n"
    " DETECTOR-SOURCE DISTANCE: 5.0 cm\n";
const char* const kDefaultCalibration = " A=  0.0000, B=  0.5000, C=  0.0000\n";
// Follows the calibration line, which by then already shows the default values and not the refused
// ones.
const char* const kWarning = "          W A R N I N G \n CALIBRATION PARAMETERES RE-ADJUSTED \n";
const char* const kDefaultTail =
    " PEAK/TOTAL REL. RATIO= 1.00\n"
    " EXTERNAL BACKSCATTERING:  2.0%\n"
    " NUMBER OF PHOTONS=   2000000\n"
    " NUMBER OF ISOTOPES=  2\n"
    " ISOTOPES  RATIO OF ISOTOPES\n"
    " --------  -----------------\n"
    " Cs137         0.50000\n"
    " Co60          0.50000\n";

// The file is kept as fields, not as text, so that the same content can be written with either
// line end.
struct SummaryCase {
    const char* title;
    ParamsFile file;
    std::string line_end;
    std::string expected;
};

// The summary from the ratio line on, for a ratio and a backscattering as printed.
std::string tail(const std::string& ratio, const std::string& backscatter) {
    // Both arguments carry their leading blanks, since the printed fields have fixed widths: five
    // characters for the ratio (" 1.00") and four for the backscattering (" 2.5").
    const std::string defaults = kDefaultTail;
    return " PEAK/TOTAL REL. RATIO=" + ratio + "\n EXTERNAL BACKSCATTERING: " + backscatter + "%\n" +
           defaults.substr(defaults.find(" NUMBER OF PHOTONS"));
}

// The distance fills four characters, as in "25.0" or " 0.5".
std::string ge_head(const std::string& distance) {
    const std::string head = kGeHead;
    return head.substr(0, head.find(" DETECTOR-SOURCE")) + " DETECTOR-SOURCE DISTANCE:" + distance + " cm\n";
}

std::string barium_fluoride_head(const std::string& inches) {
    return " SPECTRUM RANGE: 4096 Channels\n DETECTOR=BaF2   \n DETECTOR DIAMETER:" + inches +
           " Inches\n FWHM= 12.00 % at 661.7 keV \n DETECTOR-SOURCE DISTANCE: 5.0 cm\n";
}

// The typed inches are checked in centimetres: 0.3 in is 0.762 cm and 4 in is 10.16 cm, both
// outside 1 to 10 cm and replaced by 3.0 in, while 0.4 in is 1.016 cm and stays. The FWHM of 12
// has to match the one in barium_fluoride_head.
ParamsFile barium_fluoride(const char* inches) {
    ParamsFile file;
    file.type = "3";
    file.diameter = inches;
    file.fwhm = "12";
    return file;
}

// Takes a plain function pointer, so the lambdas passed in can't capture anything. Each call
// starts from fresh defaults, and no case affects another.
ParamsFile with(void (*change)(ParamsFile&)) {
    ParamsFile file;
    change(file);
    return file;
}

TEST(ReadSimulationParameters, GoldenSummaries) {
    sim_test::use_test_clock();
    const SummaryCase cases[] = {
        {"front-end defaults", ParamsFile{}, "\r\n", summary(kGeHead, kDefaultCalibration, kDefaultTail)},
        {"LF line ends", ParamsFile{}, "\n", summary(kGeHead, kDefaultCalibration, kDefaultTail)},
        {"silent replacements",
         with([](ParamsFile& f) {
             // Five values are out of range and are replaced without a warning: 4096 channels, the
             // Ge detector, 25.0 cm, ratio 1.00 and 2.5%. The diameter of 1 is accepted and
             // printed as typed.
             f.channels = "100";
             f.type = "7";
             f.distance = "60";
             f.ratio = "0.2";
             f.backscatter = "0";
             f.diameter = "1";
         }),
         "\r\n",
         summary(" SPECTRUM RANGE: 4096 Channels\n DETECTOR=GeLi-Hp\n DETECTOR DIAMETER: 1.0 cm\n"
                 " FWHM= 2.200 keV at 1332.5 keV\n DETECTOR-SOURCE DISTANCE:25.0 cm\n",
                 kDefaultCalibration,
                 " PEAK/TOTAL REL. RATIO= 1.00\n EXTERNAL BACKSCATTERING:  2.5%\n" +
                     std::string(kDefaultTail).substr(std::string(kDefaultTail).find(" NUMBER OF PHOTONS")))},
        {"B out of range",
         with([](ParamsFile& f) { f.b = "12"; }), "\r\n",
         summary(kGeHead, std::string(kDefaultCalibration) + kWarning, kDefaultTail)},
        {"A above the range, C too large",
         with([](ParamsFile& f) {
             // Two refused values still give a single warning, and the whole calibration returns
             // to its defaults.
             f.a = "2049";
             f.c = "0.06";
         }),
         "\r\n", summary(kGeHead, std::string(kDefaultCalibration) + kWarning, kDefaultTail)},
        {"A at the lower limit and C at its limit are kept",
         with([](ParamsFile& f) {
             // The limits belong to the range, so no warning appears. -1024.0000 needs ten
             // characters and the field has eight, hence the asterisks; the stored value is
             // checked in CheckedValues.
             f.a = "-1024";
             f.c = "0.05";
         }),
         "\r\n", summary(kGeHead, " A=********, B=  0.5000, C=  0.0500\n", kDefaultTail)},
        {"NaI(Tl) in inches",
         with([](ParamsFile& f) {
             // For this detector the typed 4 inches become 3.0 and the distance becomes 8.5 cm,
             // again without a warning.
             f.type = "2";
             f.diameter = "4";
             f.fwhm = "8";
         }),
         "\r\n",
         summary(" SPECTRUM RANGE: 4096 Channels\n DETECTOR=NaI(Tl)\n DETECTOR DIAMETER: 3.0 Inches\n"
                 " FWHM=  8.00 % at 661.7 keV \n DETECTOR-SOURCE DISTANCE: 8.5 cm\n",
                 kDefaultCalibration, kDefaultTail)},
        {"BaF2 name padded",
         with([](ParamsFile& f) {
             // The name fills seven characters like the other two, so three blanks follow BaF2.
             f.type = "3";
             f.diameter = "3";
             f.fwhm = "12";
         }),
         "\n",
         summary(" SPECTRUM RANGE: 4096 Channels\n DETECTOR=BaF2   \n DETECTOR DIAMETER: 3.0 Inches\n"
                 " FWHM= 12.00 % at 661.7 keV \n DETECTOR-SOURCE DISTANCE: 5.0 cm\n",
                 kDefaultCalibration, kDefaultTail)},
        {"decimal commas",
         with([](ParamsFile& f) {
             f.b = "0,5";
             f.fwhm = "2,2";
             f.isotopes = {{"Cs137", "0,5"}, {"Co60", "0,5"}};
         }),
         "\r\n", summary(kGeHead, kDefaultCalibration, kDefaultTail)},
        {"A below half the range under 0",
         with([](ParamsFile& f) { f.a = "-1024.5"; }), "\r\n",
         summary(kGeHead, std::string(kDefaultCalibration) + kWarning, kDefaultTail)},
        {"backscattering, ratio and distance beyond their ranges",
         with([](ParamsFile& f) {
             // Each value lies just past its limit and falls back to its own replacement: 2.5%,
             // 1.00 and 25.0 cm. The next case sets the same three exactly on their limits, where
             // they are kept.
             f.backscatter = "20.5";
             f.ratio = "5.01";
             f.distance = "0.4";
         }),
         "\r\n", summary(ge_head("25.0"), kDefaultCalibration, tail(" 1.00", " 2.5"))},
        {"backscattering, ratio and distance at their limits are kept",
         with([](ParamsFile& f) {
             f.backscatter = "20";
             f.ratio = "5";
             f.distance = "0.5";
         }),
         "\r\n", summary(ge_head(" 0.5"), kDefaultCalibration, tail(" 5.00", "20.0"))},
        {"BaF2 below 1 cm", barium_fluoride("0.3"), "\r\n",
         summary(barium_fluoride_head(" 3.0"), kDefaultCalibration, kDefaultTail)},
        {"BaF2 above 10 cm", barium_fluoride("4"), "\r\n",
         summary(barium_fluoride_head(" 3.0"), kDefaultCalibration, kDefaultTail)},
        {"BaF2 inside 1 to 10 cm", barium_fluoride("0.4"), "\r\n",
         summary(barium_fluoride_head(" 0.4"), kDefaultCalibration, kDefaultTail)},
        {"long isotope names are cut to five",
         with([](ParamsFile& f) { f.isotopes = {{"Cs-137", "0.333333333333333"}}; }), "\r\n",
         summary(kGeHead, kDefaultCalibration,
                 " PEAK/TOTAL REL. RATIO= 1.00\n EXTERNAL BACKSCATTERING:  2.0%\n NUMBER OF PHOTONS=   2000000\n"
                 " NUMBER OF ISOTOPES=  1\n ISOTOPES  RATIO OF ISOTOPES\n --------  -----------------\n"
                 " Cs-13         0.33333\n")},
    };
    for (const auto& c : cases) {
        std::istringstream file(c.file.text(c.line_end));
        std::ostringstream console;
        // The returned parameters are ignored here; only the printed text counts.
        sim::read_simulation_parameters(file, console);
        EXPECT_EQ(console.str(), c.expected) << c.title;
    }
}

// Drops the console text, for tests that look only at the returned values.
sim::SimulationParameters read(const ParamsFile& file) {
    std::istringstream in(file.text());
    std::ostringstream console;
    return sim::read_simulation_parameters(in, console);
}

TEST(ReadSimulationParameters, CheckedValues) {
    sim_test::use_test_clock();
    const sim::SimulationParameters ge = read(ParamsFile{});
    EXPECT_EQ(ge.detector, DetectorType::ge);
    // The stored diameter is smaller than the 3.5 cm that the summary prints for the same file.
    EXPECT_NEAR(ge.diameter_cm, 3.3333f, 1e-4f);
    // The file and the summary give percent, the structure holds a fraction: 2.0% is 0.02.
    EXPECT_FLOAT_EQ(ge.backscatter, 0.02f);
    EXPECT_FALSE(ge.readjusted);
    EXPECT_EQ(ge.name.trimmed(), "TEST.STH");

    const sim::SimulationParameters nai = read(with([](ParamsFile& f) {
        f.type = "2";
        f.diameter = "4";
    }));
    // The replacement of 3 inches, stored in centimetres: 3 x 2.54 = 7.62.
    EXPECT_FLOAT_EQ(nai.diameter_cm, 7.62f);
    EXPECT_FLOAT_EQ(nai.distance, 8.5f);

    const sim::SimulationParameters kept = read(with([](ParamsFile& f) {
        f.a = "-1024";
        f.c = "0.05";
    }));
    // Compared exactly, because a kept value must come through unaltered even where the summary
    // can only print asterisks.
    EXPECT_EQ(kept.calibration.a, -1024.0f);
    EXPECT_EQ(kept.calibration.c, 0.05f);
    EXPECT_FALSE(kept.readjusted);

    // One refused coefficient is enough to set the flag, and A itself goes back to 0.
    const sim::SimulationParameters replaced = read(with([](ParamsFile& f) { f.a = "2049"; }));
    EXPECT_EQ(replaced.calibration.a, 0.0f);
    EXPECT_TRUE(replaced.readjusted);

    const sim::SimulationParameters comma = read(with([](ParamsFile& f) { f.fwhm = "2,2"; }));
    EXPECT_FLOAT_EQ(comma.fwhm, 2.2f);
}

}  // namespace
