// simulate: builds a synthetic Ge, NaI(Tl) or BaF2 spectrum from PARAMS.DAT
// and INTENS.DAT in the current folder and writes it into SPECTRA/.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/clock.hpp"
#include "platform/dos_files.hpp"
#include "simulator/simulation_run.hpp"

int main() {
    platform::configure_clock_from_environment();
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error) here = ".";
    const sim::SimulationFolders folders{here, platform::dos_folder()};
    return sim::run_spectrum_simulation(folders, std::cin, std::cout);
}
