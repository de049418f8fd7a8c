/*
 * Drives check_simulation_inputs with filled-in dialog inputs and compares the error text, or the
 * lines it returns for params.dat. The table test builds inputs with one_isotope, applies a case's
 * change, converts the number boxes to the locale and compares with expected_message, once for the
 * point and once for the comma. The other tests look at the returned lines and at what the check
 * writes back into the inputs. For the exact bytes, params_bytes hands the lines on to
 * write_params_file.
 */
#include "frontend/core/ok_checks.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "frontend/core/dialog_defaults.hpp"
#include "frontend/core/params_file.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using frontend::NumberFormat;
using frontend::SimulationInputs;

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};

// The dialog after load with Co60 chosen in the first row (100 %).
SimulationInputs one_isotope(const NumberFormat& format) {
    // The defaults are built for the given format, so their numbers already carry its separator:
    // the diameter is 3.5 or 3,5.
    SimulationInputs inputs = frontend::initial_inputs(format);
    inputs.isotopes[0] = "Co60";
    inputs.ratios[0] = "100";
    return inputs;
}

// Replaces all rows: both arrays are emptied first, so the row from one_isotope does not survive,
// and the pairs then fill the rows from the top. An empty list leaves no isotope chosen. The index
// is not checked, so a caller must not pass more pairs than the arrays have rows.
void set_rows(SimulationInputs& in, std::initializer_list<std::pair<const char*, const char*>> rows) {
    in.isotopes = {};
    in.ratios = {};
    int i = 0;
    for (const auto& [isotope, ratio] : rows) {
        in.isotopes[i] = isotope;
        // The index moves on only here, after both halves of the row are stored.
        in.ratios[i++] = ratio;
    }
}

// The changes type numbers with a point; each case runs in the decimal-comma
// locale too, with every point in a number box turned into a comma.
struct CheckCase {
    const char* title;
    // Runs on inputs fresh from one_isotope, so a case spells out just what differs from a dialog
    // that passes.
    std::function<void(SimulationInputs&)> change;
    std::string message;           // empty: the checks pass
    const char* sum = nullptr;     // else the message is that the shares add up to this
};

// Turns each point in the number boxes into the locale's separator, so "3.5cm" becomes "3,5cm" and
// "2.000.000" becomes "2,000,000". With the point format nothing changes.
void type_in_locale(SimulationInputs& in, const NumberFormat& format) {
    // The pointers lead into the caller's inputs, so the loop below edits them in place. The
    // outfile and the isotope names are left out because their points are not decimal points:
    // "../x.sth" must stay a path. A new number box has to be added here, or its cases run with a
    // point in both locales.
    std::vector<std::string*> boxes = {&in.peak_ratio, &in.photons,  &in.resolution, &in.calibration_a,
                                       &in.calibration_b, &in.calibration_c, &in.diameter, &in.distance,
                                       &in.range, &in.backscattering};
    for (auto& ratio : in.ratios) boxes.push_back(&ratio);
    for (std::string* box : boxes)
        for (char& c : *box)
            if (c == '.') c = format.decimal_point[0];
}

std::string expected_message(const CheckCase& c, const NumberFormat& format) {
    // A null sum means a fixed message, the same in both locales; an empty one means that the
    // checks pass.
    if (!c.sum) return c.message;
    // The sum is shown in the locale's own form, so "99.99" is expected as "99,99" with the comma,
    // while "0" stays as it is.
    std::string sum = c.sum;
    for (char& ch : sum)
        if (ch == '.') ch = format.decimal_point[0];
    return "Error! Ratio percentages add up to " + sum + "! It must be 100.";
}

// Builds the table anew on each call. Cases with two faults at once pin the order of the checks:
// the message must be that of the earlier one. A range of "0" is refused while "00" and "-5" pass,
// so a plain numeric test for above zero would break those rows.
std::vector<CheckCase> check_cases() {
    const std::string missing = "Error! Please provide all the parameters needed.";
    std::vector<CheckCase> cases = {
        {"defaults with one isotope", [](SimulationInputs&) {}, ""},
        {"same isotope twice", [](SimulationInputs& in) { set_rows(in, {{"Co60", "50"}, {"Co60", "50"}}); },
         "Error! This isotope is already given."},
        {"duplicate is found before a bad ratio",
         [](SimulationInputs& in) {
             // The repeated isotope and the ratio of 9, which is above the limit of 5, are both
             // wrong; the duplicate must be reported.
             set_rows(in, {{"Co60", "50"}, {"Co60", "50"}});
             in.peak_ratio = "9";
         },
         "Error! This isotope is already given."},
        {"ratio 0.2 passes", [](SimulationInputs& in) { in.peak_ratio = "0.2"; }, ""},
        {"ratio 5 passes", [](SimulationInputs& in) { in.peak_ratio = "5"; }, ""},
        {"ratio 0.19", [](SimulationInputs& in) { in.peak_ratio = "0.19"; }, "Error! The Peak/Total Relative Ratio must be between 0.2 and 5."},
        {"ratio 5.01", [](SimulationInputs& in) { in.peak_ratio = "5.01"; }, "Error! The Peak/Total Relative Ratio must be between 0.2 and 5."},
        {"ratio no number", [](SimulationInputs& in) { in.peak_ratio = "one"; }, "Error! The Peak/Total Relative Ratio must be between 0.2 and 5."},
        {"ratio empty is a missing parameter", [](SimulationInputs& in) { in.peak_ratio = ""; }, missing},
        {"ratio empty comes before the sum",
         [](SimulationInputs& in) {
             // With the ratio box empty and the shares adding up to 90, the missing parameter must
             // win over the sum.
             in.peak_ratio = "";
             in.ratios[0] = "90";
         },
         missing},
        {"three times 33.33",
         [](SimulationInputs& in) { set_rows(in, {{"Co60", "33.33"}, {"Cs137", "33.33"}, {"Na22", "33.33"}}); },
         "", "99.99"},
        {"no isotope adds up to 0", [](SimulationInputs& in) { set_rows(in, {}); }, "", "0"},
        {"52.2 + 23.1 + 24.7 is 100",
         [](SimulationInputs& in) { set_rows(in, {{"Co60", "52.2"}, {"Cs137", "23.1"}, {"Na22", "24.7"}}); }, ""},
        {"percentage no number", [](SimulationInputs& in) { set_rows(in, {{"Co60", "1OO"}}); },
         "Error! Ratio percentages must be numbers."},
        {"negative percentage",
         [](SimulationInputs& in) { set_rows(in, {{"Co60", "70"}, {"Cs137", "50"}, {"Na22", "-20"}}); },
         "Error! Ratio percentages must not be negative."},
        {"no detector", [](SimulationInputs& in) { in.detector = frontend::kNoDetector; }, missing},
        {"range 0", [](SimulationInputs& in) { in.range = "0"; }, "Error! The spectrum range must be >0!"},
        {"range 00 passes", [](SimulationInputs& in) { in.range = "00"; }, ""},
        {"outfile with a folder", [](SimulationInputs& in) { in.outfile = "../x.sth"; }, "Error! The output filename must be a plain file name (no folder, not \".\" or \"..\")."},
        {"outfile ..", [](SimulationInputs& in) { in.outfile = ".."; }, "Error! The output filename must be a plain file name (no folder, not \".\" or \"..\")."},
        {"outfile params.dat", [](SimulationInputs& in) { in.outfile = "params.dat"; }, "Error! The output filename must not be params.dat."},
        {"outfile PARAMS.DAT", [](SimulationInputs& in) { in.outfile = " PARAMS.DAT "; }, "Error! The output filename must not be params.dat."},
        {"outfile Params.Dat as the simulator cuts it",
         [](SimulationInputs& in) { in.outfile = "Params.Dat  x"; }, "Error! The output filename must not be params.dat."},
        {"outfile params.dat1 passes", [](SimulationInputs& in) { in.outfile = "params.dat1"; }, ""},
        {"c may be empty", [](SimulationInputs& in) { in.calibration_c = ""; }, ""},
        {"range no number", [](SimulationInputs& in) { in.range = "abc"; },
         "Error! The spectrum range must be a whole number."},
        {"range with decimals", [](SimulationInputs& in) { in.range = "4096.0"; },
         "Error! The spectrum range must be a whole number."},
        {"range beyond 32 bits", [](SimulationInputs& in) { in.range = "99999999999"; },
         "Error! The spectrum range must be a whole number."},
        {"negative range is the simulator's to replace", [](SimulationInputs& in) { in.range = "-5"; }, ""},
        {"photons with group separators", [](SimulationInputs& in) { in.photons = "2.000.000"; },
         "Error! The number of detected photons must be a whole number."},
        {"photons 0", [](SimulationInputs& in) { in.photons = "0"; }, "Error! The number of detected photons must be above 0."},
        {"photons with a sign pass", [](SimulationInputs& in) { in.photons = "+2000000"; }, ""},
        {"a no number", [](SimulationInputs& in) { in.calibration_a = "x"; }, "Error! Parameter a must be a number."},
        {"b with two points", [](SimulationInputs& in) { in.calibration_b = "1.5.0"; },
         "Error! Parameter b must be a number."},
        {"c no number", [](SimulationInputs& in) { in.calibration_c = "abc"; }, "Error! Parameter c must be a number."},
        {"c with an exponent passes", [](SimulationInputs& in) { in.calibration_c = "1.2E-07"; }, ""},
        {"diameter with its unit", [](SimulationInputs& in) { in.diameter = "3.5cm"; },
         "Error! The detector diameter must be a number."},
        {"distance no number", [](SimulationInputs& in) { in.distance = "five"; },
         "Error! The source distance must be a number."},
        {"backscattering with its unit", [](SimulationInputs& in) { in.backscattering = "2%"; },
         "Error! The backscattering must be a number."},
        {"resolution no number", [](SimulationInputs& in) { in.resolution = "x"; },
         "Error! The detector resolution must be a number."},
        {"the range comes before the other numbers",
         [](SimulationInputs& in) {
             // Both boxes hold text that is no number, and the range must be named first.
             in.range = "abc";
             in.resolution = "x";
         },
         "Error! The spectrum range must be a whole number."},
        {"a range of 0 comes before the numbers",
         [](SimulationInputs& in) {
             // The refusal of a zero range must also come ahead of the check of the resolution.
             in.range = "0";
             in.resolution = "x";
         },
         "Error! The spectrum range must be >0!"},
        {"a missing box comes before the numbers",
         [](SimulationInputs& in) {
             // An empty box anywhere is reported before the range is read as a number, although
             // the range is wrong here as well.
             in.photons = "";
             in.range = "abc";
         },
         missing},
    };
    // Every box the check names, emptied on its own (blanks count as empty).
    const std::pair<const char*, std::string SimulationInputs::*> boxes[] = {
        {"PhotonNumber", &SimulationInputs::photons},     {"Resolution", &SimulationInputs::resolution},
        {"bCalibration", &SimulationInputs::calibration_b}, {"aCalibration", &SimulationInputs::calibration_a},
        {"Outfile", &SimulationInputs::outfile},          {"txtDiameter", &SimulationInputs::diameter},
        {"txtDistance", &SimulationInputs::distance},     {"txtRange", &SimulationInputs::range},
        {"txtBackscattering", &SimulationInputs::backscattering},
    };
    // The member pointer is copied into the lambda by an init capture: C++17 does not let a lambda
    // capture a structured binding directly, and the case is run long after this loop has ended.
    // Parameter c is not in the list because it may be empty; the peak ratio has its own row
    // above.
    for (const auto& [name, member] : boxes)
        cases.push_back({name, [member = member](SimulationInputs& in) { in.*member = "  "; }, missing});
    return cases;
}

TEST(OkChecks, EachMessageInItsOrderInBothLocales) {
    for (const NumberFormat& format : {kPoint, kComma}) {
        for (const auto& c : check_cases()) {
            // Built anew for each case, because the change and the check itself both alter the
            // inputs.
            SimulationInputs inputs = one_isotope(format);
            c.change(inputs);
            // Must come after the change, which types its numbers with a point, and before the
            // check.
            type_in_locale(inputs, format);
            EXPECT_EQ(frontend::check_simulation_inputs(inputs, format).error, expected_message(c, format))
                << c.title << " (decimal " << format.decimal_point << ")";
        }
    }
}

// The simulator reads a point as well as a comma, so a point is a decimal
// point in a decimal-comma locale too (more in test_decimal_separators).
TEST(OkChecks, APointIsADecimalPointInADecimalCommaLocaleToo) {
    SimulationInputs inputs = one_isotope(kComma);
    // The refusal of 0.1 alone would not settle the matter, since text that is no number gets the
    // same message. It is the pass at 0.2 below that shows the point was read as a decimal point.
    inputs.peak_ratio = "0.1";
    EXPECT_EQ(frontend::check_simulation_inputs(inputs, kComma).error,
              "Error! The Peak/Total Relative Ratio must be between 0.2 and 5.");
    inputs = one_isotope(kComma);
    inputs.peak_ratio = "0.2";
    EXPECT_EQ(frontend::check_simulation_inputs(inputs, kComma).error, "");
    inputs = one_isotope(kComma);
    inputs.diameter = "3.5";
    const auto result = frontend::check_simulation_inputs(inputs, kComma);
    EXPECT_EQ(result.error, "");
    // Stops the test before the index below could run past the end of a short vector.
    ASSERT_GT(result.lines.size(), 6u);
    // The text goes into the file as typed: the point is not turned into the locale's comma.
    EXPECT_EQ(result.lines[6], "3.5");
}

TEST(OkChecks, EmptyPercentageOfAChosenIsotopeBecomesZero) {
    SimulationInputs inputs = one_isotope(kPoint);
    // The shares add up to 100 without the second row, so the empty percentage is the one thing
    // under test.
    set_rows(inputs, {{"Co60", "100"}, {"Cs137", ""}});
    const auto result = frontend::check_simulation_inputs(inputs, kPoint);
    EXPECT_EQ(result.error, "");
    // The check takes the inputs by reference and fills the box itself, so the dialog can show the
    // 0 that was used.
    EXPECT_EQ(inputs.ratios[1], "0");
    EXPECT_EQ(result.lines.back(), "0");

    // Also when a later check fails: the "0" stays in the box.
    set_rows(inputs, {{"Cs137", ""}});
    EXPECT_EQ(frontend::check_simulation_inputs(inputs, kPoint).error, "Error! Ratio percentages add up to 0! It must be 100.");
    EXPECT_EQ(inputs.ratios[0], "0");
}

TEST(OkChecks, NoLineBreakOrControlCharacterReachesTheFile) {
    SimulationInputs inputs = one_isotope(kPoint);
    // Every line of params.dat is one value, so a break inside a value would shift all that
    // follow. It is dropped and the digits close up to 2000000.
    inputs.photons = "2000\r\n000";
    inputs.calibration_a = " 0\t";
    inputs.isotopes[0] = "Co\x01" "60";
    const auto result = frontend::check_simulation_inputs(inputs, kPoint);
    ASSERT_EQ(result.error, "");
    // Twelve lines of settings, the number of isotopes, then a name and a share for the one
    // isotope.
    ASSERT_EQ(result.lines.size(), 15u);
    EXPECT_EQ(result.lines[3], "0");
    EXPECT_EQ(result.lines[11], "2000000");
    EXPECT_EQ(result.lines[13], "Co60");

    // Unlike the boxes above, a file name with a line break is refused and not cleaned up.
    inputs.outfile = "Out\nfile.sth";
    EXPECT_EQ(frontend::check_simulation_inputs(inputs, kPoint).error, "Error! The output filename must be a plain file name (no folder, not \".\" or \"..\").");
}

// Takes the inputs by value, so what the check writes into them does not reach the caller's copy.
// The expectations are EXPECT and not ASSERT because ASSERT returns without a value, which a
// function returning a string does not allow.
std::string params_bytes(SimulationInputs inputs, const NumberFormat& format) {
    testing_support::TempFolder folder;
    const auto result = frontend::check_simulation_inputs(inputs, format);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(frontend::write_params_file(folder.path(), result.lines), "");
    return folder.read("params.dat");
}

TEST(OkChecks, ExactBytesOfParamsDat) {
    // The twelve lines that come before the isotopes. The two heads differ in the diameter and the
    // resolution, the two defaults with decimals.
    const char* head_point = "Outfile.sth\r\n4096\r\n1\r\n0\r\n1\r\n0\r\n3.5\r\n5\r\n1\r\n2\r\n2.2\r\n2000000\r\n";
    const char* head_comma = "Outfile.sth\r\n4096\r\n1\r\n0\r\n1\r\n0\r\n3,5\r\n5\r\n1\r\n2\r\n2,2\r\n2000000\r\n";

    EXPECT_EQ(params_bytes(one_isotope(kPoint), kPoint), std::string(head_point) + "1\r\nCo60\r\n1\r\n");
    EXPECT_EQ(params_bytes(one_isotope(kComma), kComma), std::string(head_comma) + "1\r\nCo60\r\n1\r\n");

    SimulationInputs two = one_isotope(kPoint);
    // Percentages are written as fractions of 1, so 50 becomes 0.5, or 0,5 in the comma locale.
    set_rows(two, {{"Co60", "50"}, {"Cs137", "50"}});
    EXPECT_EQ(params_bytes(two, kPoint), std::string(head_point) + "2\r\nCo60\r\n0.5\r\nCs137\r\n0.5\r\n");
    two = one_isotope(kComma);
    set_rows(two, {{"Co60", "50"}, {"Cs137", "50"}});
    EXPECT_EQ(params_bytes(two, kComma), std::string(head_comma) + "2\r\nCo60\r\n0,5\r\nCs137\r\n0,5\r\n");
}

TEST(OkChecks, DetectorPositionAndSharesOfUnevenRows) {
    SimulationInputs inputs = one_isotope(kPoint);
    // Detector index 2 is expected as 3 in the third line. The diameter and the resolution change
    // with it, from 3.5 and 2.2 to 3 and 12.
    frontend::apply_detector_settings(inputs, 2, kPoint);
    // The filled rows lie between empty ones. The file must close the gaps, keep the order of the
    // rows and count just the two chosen, which makes 12 + 1 + 2 * 2 = 17 lines.
    inputs.isotopes = {"", "Na22", "", "Co60", ""};
    inputs.ratios = {"", "25", "", "75", ""};
    const auto result = frontend::check_simulation_inputs(inputs, kPoint);
    ASSERT_EQ(result.error, "");
    const std::vector<std::string> expected = {"Outfile.sth", "4096", "3", "0", "1", "0", "3", "5", "1", "2",
                                               "12", "2000000", "2", "Na22", "0.25", "Co60", "0.75"};
    EXPECT_EQ(result.lines, expected);
}

}  // namespace
