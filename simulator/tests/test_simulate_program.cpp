#include <gtest/gtest.h>

#include <string>

#include "platform/tests/child_process.hpp"
#include "sim_test_support.hpp"

// The installed program as the batch file starts it: no arguments, the
// keyboard on standard input, its status seen by the caller.
namespace {

namespace fs = std::filesystem;
using sim_test::ParamsFile;
using sim_test::ScratchFolder;

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs simulate in `folder` on the virtual clock; a caller's KORLAN_ settings stay out.
ProgramRun run_program(const ScratchFolder& folder, const std::string& keyboard, const std::string& clock) {
    const ScratchFolder io;
    io.write("keyboard", keyboard);
    platform::process_test::ChildRun run;
    run.arguments = {SIMULATE_PROGRAM};
    run.folder = folder.path();
    run.settings = {{"KORLAN_CLOCK", clock}, {"KORLAN_DOS_DIR", folder.dos().string()}};
    run.input = io.path() / "keyboard";
    run.output = io.path() / "output";
    run.errors_into_output = true;
    const platform::process_test::ChildResult child = platform::process_test::run_program(run);
    return {child.exit_status, child.output};
}

TEST(SimulateProgram, ExitStatusAfterARunAndAfterAFatalMessage) {
    ParamsFile calibrated;
    calibrated.photons = "10000";
    ParamsFile readjusted = calibrated;
    readjusted.b = "12";  // its 3-second pause runs on the virtual clock, across midnight
    const struct {
        const char* title;
        std::string params;  // empty: no PARAMS.DAT
        bool intensities;
        bool succeeds;
        std::string output_end;
    } cases[] = {
        {"a run", calibrated.text(), true, true, " PRESS ANY KEY TO VIEW THE SPECTUM "},
        {"a run with the calibration warning", readjusted.text(), true, true, " PRESS ANY KEY TO VIEW THE SPECTUM "},
        {"no parameter file", "", true, false, " WRONG INPUT DATA !!!\n FILE PARAMS.DAT MISSING\n"},
        {"no intensity file", calibrated.text(), false, false, " FILE INTENS.DAT MISSING. PROGRAM TERMINATED\n"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        if (!c.params.empty()) folder.write("PARAMS.DAT", c.params);
        if (c.intensities) folder.write("INTENS.DAT", sim_test::kTestIntensities);
        const ProgramRun run = run_program(folder, "1\n\n", "2026-12-31 23:59:58");
        if (c.succeeds) {
            EXPECT_EQ(run.status, 0) << c.title << '\n' << run.output;
        } else {
            EXPECT_GT(run.status, 0) << c.title << '\n' << run.output;
        }
        ASSERT_GE(run.output.size(), c.output_end.size()) << c.title;
        EXPECT_EQ(run.output.substr(run.output.size() - c.output_end.size()), c.output_end) << c.title;
        EXPECT_EQ(fs::exists(folder.path() / "SPECTRA" / "TEST.STH"), c.succeeds) << c.title;
    }
}

}  // namespace
