#pragma once
// The simulator as one run: parameters, detector model, intensities, events,
// smearing, normalisation, spectrum file and the final wait.
#include <filesystem>
#include <istream>
#include <ostream>

#include "simulator/run_clock.hpp"

namespace sim {

struct SimulationFolders {
    std::filesystem::path work;  // PARAMS.DAT, INTENS.DAT and SPECTRA/ are here
    std::filesystem::path dos;   // "C:\DOS\", the second place for INTENS.DAT
};

// Console input and output go through the streams; the run report's times
// come from the clock. Returns the exit status: 0 after a run, 1 after a
// fatal message.
int run_spectrum_simulation(const SimulationFolders& folders, std::istream& keyboard, std::ostream& console,
                            const RunClock& clock = RunClock{});

}  // namespace sim
