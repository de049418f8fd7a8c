// FIT on CLB: up to three peaks fitted one at a time, each given its energy,
// then a new calibration from two or three points. The fit and the
// recalibration are stand-ins, so the test sees what the command hands them.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/app/analysis_commands.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fit_command.hpp"

using namespace state;
using namespace app;

namespace {

// channels: the centroid each call of the fit leaves, by point number; 0 or less: no peak.
headless_test::ChildRun run_clb(const std::string& script, std::vector<float> channels) {
    return headless_test::run_headless(script, [channels](std::ostream& out) {
        std::ostringstream calls;
        int n = 0;  // the calls count the points from 1
        ToolCalls tools;
        // Logs apply_to_all as it stands at the moment of the fit. The run starts with it true, so
        // the "all 0" in the expected lines proves that the command clears it before the first fit
        // and keeps it clear for the later ones.
        tools.fit_peaks = [&](Records& records, display::Services&) {
            ++n;
            calls << "fit " << n << " all " << records.loop.apply_to_all << "\n";
            const auto i = static_cast<std::size_t>(n - 1);
            // Call 1 takes channels[0], call 2 channels[1] and so on; once the list is used up the
            // centroid is -1, which the command reads as no peak. An empty list therefore stands
            // for a first fit that finds nothing.
            records.calibration_peak_channel = i < channels.size() ? channels[i] : -1.0f;
            return peaks::FitOutcome{};
        };
        // The energies and channels arrive in two parallel spans counted from 0, of which only the
        // first `points` entries are logged. The results 1, 0.5 and 0 are fixed and do not follow
        // from the points; they serve to show that the command passes them on unchanged to the
        // rewrite.
        tools.fit_energy_calibration = [&](display::Services&, std::int16_t& points, std::span<float> energies,
                                           std::span<float> at, float& a, float& b, float& c) {
            calls << "calibrate " << points;
            for (int i = 0; i < points; ++i) {
                calls << " " << energies[static_cast<std::size_t>(i)] << "@" << at[static_cast<std::size_t>(i)];
            }
            calls << "\n";
            a = 1.0f;
            b = 0.5f;
            c = 0.0f;
        };
        tools.rewrite_spectrum_calibration = [&](Records&, display::Services&, std::int32_t spectrum, float a, float b,
                                                 float c) {
            calls << "rewrite " << spectrum << " " << a << " " << b << " " << c << "\n";
        };
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        state.loaded_count = 2;
        records.display.list.count = 1;
        // Slot 1 shows spectrum 2, so the two numbers differ: "rewrite 2" in the log can only come
        // from the spectrum number, not from the slot.
        records.display.list.spectrum[1] = 2;
        state.current_slot = 1;
        state.current_spectrum = 2;
        state.apply_to_all = true;
        // Starts the FIT spinner away from 1, so the "fit value 1" printed at the end shows that
        // the command has set it back.
        records.display.spinners.value[spinner_fit] = 4;
        records.display.spinners.value[spinner_spectrum] = 2;
        display::ScreenServices services(records);
        const LoopEntry next = handle_fit(records, services, tools);
        out << calls.str();
        out << "fit value " << records.display.spinners.value[spinner_fit] << " code " << state.command_code.trimmed() << " "
            << (next == LoopEntry::dispatch_again ? "again" : "other") << "\n";
    });
}

// Joins the lines so that one comparison covers the whole log: a missing, extra or misplaced call
// fails it just as a wrong number does.
std::string lines_of(const headless_test::ChildRun& run) {
    std::string text;
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
}

TEST(CalibrationPoints, TwoPeaksWithEnergiesGiveANewCalibration) {
    // Three peaks fitted; the third energy is left at 0, which ends the collection.
    const auto run = run_clb("type 121.78\nkey Enter\ntype 344.28\nkey Enter\ntype 0\nkey Enter\n", {120.5f, 340.25f, 700.0f});
    ASSERT_EQ(run.status, 0) << "the script ran out";
    // The third fit does take place, but its energy 0 keeps channel 700 out, so the recalibration
    // gets 2 points and not 3. Each energy must be paired with the centroid of its own fit: 121.78
    // with 120.5, 344.28 with 340.25.
    EXPECT_EQ(lines_of(run),
              "fit 1 all 0\nfit 2 all 0\nfit 3 all 0\n"
              "calibrate 2 121.78@120.5 344.28@340.25\n"
              "rewrite 2 1 0.5 0\n"
              "fit value 1 code RFR again\n");
    EXPECT_NE(run.messages.find("ENTER ENERGY OF FIRST  POINT:"), std::string::npos);
    EXPECT_NE(run.messages.find("ENTER ENERGY OF SECOND POINT:"), std::string::npos);
    EXPECT_NE(run.messages.find("ENTER ENERGY OF THIRD  POINT:"), std::string::npos);
}

TEST(CalibrationPoints, FewerThanTwoPointsChangeNothing) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<float> channels;
        const char* fits;
    };
    // An energy is asked for only after a fit that left a peak, so each script holds just as many
    // answers as there are peaks; the last case needs none.
    const Case cases[] = {
        {"one peak, energy 0", "type 0\nkey Enter\n", {120.5f}, "fit 1 all 0\n"},
        {"one peak, then none fitted", "type 121.78\nkey Enter\n", {120.5f, -1.0f}, "fit 1 all 0\nfit 2 all 0\n"},
        {"no peak at all", "", {}, "fit 1 all 0\n"},
    };
    for (const Case& c : cases) {
        const auto run = run_clb(c.script, c.channels);
        ASSERT_EQ(run.status, 0) << c.name << ": the script ran out";
        // No calibrate or rewrite line may stand between the fits and the last line. That last
        // line is the same as after a successful calibration, so the command leaves by the same
        // way in both cases.
        EXPECT_EQ(lines_of(run), std::string(c.fits) + "fit value 1 code RFR again\n") << c.name;
    }
}

}  // namespace
