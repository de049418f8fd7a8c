#pragma once
// The front end's own folder. The installed data folder is read-only for
// users, so params.dat, run.sh, isotopes.dat and SPECTRA/ live in a work
// folder of the user's, filled from the installation on first start.
#include <filesystem>
#include <string>

namespace frontend {

inline constexpr const char* kScriptName = "run.sh";
inline constexpr const char* kSpectraFolderName = "SPECTRA";

struct WorkFolderEnvironment {
    std::string work_dir;       // KORLAN_WORK_DIR
    std::string xdg_data_home;  // XDG_DATA_HOME
    std::string home;           // HOME
    static WorkFolderEnvironment from_process();
};

// KORLAN_WORK_DIR, else $XDG_DATA_HOME/korlan, else ~/.local/share/korlan.
std::filesystem::path work_folder_location(const WorkFolderEnvironment& environment);

// Creates the folder and SPECTRA/ below it, puts the installation's run.sh
// there (every time: the script belongs to the installation) and copies
// isotopes.dat where the folder has none yet (a list the user edited stays).
// Returns the message to show, empty on success.
std::string prepare_work_folder(const std::filesystem::path& folder, const std::filesystem::path& installation);

}  // namespace frontend
