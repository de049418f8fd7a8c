#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/dialog_defaults.hpp"
#include "frontend/core/messages.hpp"
#include "frontend/core/ok_checks.hpp"
#include "frontend/core/share_out.hpp"

// The simulator reads a decimal point and a decimal comma alike, so OK takes
// both in either locale: a calibration imported from a spectrum that simulate
// wrote (points) passes in a decimal-comma locale, and a typed "2,2" in a
// decimal-point one. What the user typed is written as typed.
namespace {

using frontend::NumberFormat;
using frontend::SimulationInputs;
namespace messages = frontend::messages;

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};

SimulationInputs typed(const NumberFormat& format, const std::string& value) {
    SimulationInputs in = frontend::initial_inputs(format);
    in.isotopes[0] = "Co60";
    in.isotopes[1] = "Cs137";
    in.ratios[0] = "50" + value.substr(1, 1) + "0";  // 50.0 or 50,0
    in.ratios[1] = "50";
    in.calibration_a = value;
    in.calibration_b = value;
    in.calibration_c = value;
    in.diameter = value;
    in.distance = "1" + value;
    in.peak_ratio = value;
    in.backscattering = value;
    in.resolution = value;
    return in;
}

TEST(DecimalSeparators, BothAreAcceptedInBothLocalesAndWrittenAsTyped) {
    for (const NumberFormat& format : {kPoint, kComma}) {
        for (const std::string value : {"0.5", "0,5"}) {
            SimulationInputs in = typed(format, value);
            const auto result = frontend::check_simulation_inputs(in, format);
            ASSERT_EQ(result.error, "") << value << " with decimal " << format.decimal_point;
            ASSERT_EQ(result.lines.size(), 17u);
            // Lines 4 to 11 of params.dat: A, B, C, diameter, distance, ratio, backscattering, FWHM.
            const std::vector<std::string> expected = {value, value, value, value, "1" + value, value, value, value};
            EXPECT_EQ(std::vector<std::string>(result.lines.begin() + 3, result.lines.begin() + 11), expected)
                << value << " with decimal " << format.decimal_point;
            // The shares are the dialog's own numbers, in the locale's form.
            EXPECT_EQ(result.lines[14], format.decimal_point == "." ? "0.5" : "0,5");
        }
    }
}

TEST(DecimalSeparators, TheImportedCalibrationOfASimulatedSpectrumPasses) {
    SimulationInputs in = typed(kComma, "2,2");
    in.calibration_a = "0.0000000";
    in.calibration_b = "0.5000000";
    in.calibration_c = "0.0000000";
    const auto result = frontend::check_simulation_inputs(in, kComma);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.lines[4], "0.5000000");
}

TEST(DecimalSeparators, NumbersWithBothOrTwoSeparatorsStayRefused) {
    const struct {
        const char* text;
        NumberFormat format;
    } cases[] = {{"1.000,5", kComma}, {"1,000.5", kPoint}, {"1.5.0", kComma}, {"1,5,0", kPoint}};
    for (const auto& c : cases) {
        SimulationInputs in = typed(c.format, c.format.decimal_point == "." ? "0.5" : "0,5");
        in.resolution = c.text;
        EXPECT_EQ(frontend::check_simulation_inputs(in, c.format).error,
                  messages::not_a_number("The detector resolution"))
            << c.text;
    }
}

TEST(DecimalSeparators, SharingOutCountsPercentagesWithEitherSeparator) {
    for (const NumberFormat& format : {kPoint, kComma}) {
        SimulationInputs in = frontend::initial_inputs(format);
        in.isotopes = {"Co60", "Cs137", "", "", ""};
        in.ratios = {format.decimal_point == "." ? "25,5" : "25.5", "", "", "", ""};
        frontend::share_out_percentages(in, -1, format);
        EXPECT_EQ(in.ratios[1], format.decimal_point == "." ? "74.5" : "74,5") << format.decimal_point;
    }
}

}  // namespace
