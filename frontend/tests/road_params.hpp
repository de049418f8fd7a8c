#pragma once
// The simulate program the road tests run (none when the build has no
// simulator) and the hand-over file the dialog writes for them.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/core/dialog_defaults.hpp"
#include "frontend/core/ok_checks.hpp"
#include "frontend/core/params_file.hpp"

namespace frontend::testing {

#ifdef KORLAN_SIMULATE_PROGRAM
inline const char* const kSimulate = KORLAN_SIMULATE_PROGRAM;
#else
inline const char* const kSimulate = nullptr;
#endif

// What the dialog writes for the Ge defaults and 20000 photons of `isotope`
// into ROAD.STH; a given `diameter` replaces the default one, and a given
// `first_line` replaces the checked output file name, as an older front end or
// a hand-written file may have it.
inline void write_road_params(const std::filesystem::path& folder, const char* isotope,
                              const char* diameter = nullptr, const char* first_line = nullptr) {
    const NumberFormat point{"."};
    SimulationInputs inputs = initial_inputs(point);
    inputs.outfile = "ROAD.STH";
    inputs.photons = "20000";
    if (diameter) inputs.diameter = diameter;
    inputs.isotopes[0] = isotope;
    inputs.ratios[0] = "100";
    auto checked = check_simulation_inputs(inputs, point);
    ASSERT_EQ(checked.error, "");
    if (first_line) checked.lines[0] = first_line;
    ASSERT_EQ(write_params_file(folder, checked.lines), "");
}

}  // namespace frontend::testing
