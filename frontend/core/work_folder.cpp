#include "frontend/core/work_folder.hpp"

#include <cstdlib>
#include <system_error>

#include "frontend/core/isotope_list.hpp"
#include "frontend/core/messages.hpp"
#include "platform/dos_files.hpp"

namespace frontend {
namespace {

namespace fs = std::filesystem;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool copy_when_missing(const fs::path& folder, const fs::path& installation, const char* name, fs::perms perms) {
    if (platform::find_file(folder, name)) return true;
    const auto source = platform::find_file(installation, name);
    if (!source) return true;  // reported when it is needed
    std::error_code error;
    const fs::path target = folder / name;
    fs::copy_file(*source, target, error);
    if (!error) fs::permissions(target, perms, error);
    return !error;
}

// Users are not meant to edit the script: each start puts the installed one
// in place, so an update of the installation reaches the work folder. A
// scratch copy renamed over the old one never leaves half a script behind.
bool refresh_from_installation(const fs::path& folder, const fs::path& installation, const char* name,
                               fs::perms perms) {
    const auto source = platform::find_file(installation, name);
    if (!source) return true;  // reported when it is needed
    const auto target = platform::path_for_writing(folder, name);
    if (!target) return false;
    const fs::path scratch = folder / (std::string(".") + name + ".new");
    std::error_code error;
    fs::copy_file(*source, scratch, fs::copy_options::overwrite_existing, error);
    if (!error) fs::permissions(scratch, perms, error);
    if (!error) fs::rename(scratch, *target, error);
    if (!error) return true;
    fs::remove(scratch, error);
    return false;
}

}  // namespace

WorkFolderEnvironment WorkFolderEnvironment::from_process() {
    return {variable("KORLAN_WORK_DIR"), variable("XDG_DATA_HOME"), variable("HOME")};
}

fs::path work_folder_location(const WorkFolderEnvironment& environment) {
    if (!environment.work_dir.empty()) return environment.work_dir;
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (!environment.xdg_data_home.empty() && fs::path(environment.xdg_data_home).is_absolute())
        return fs::path(environment.xdg_data_home) / "korlan";
    return fs::path(environment.home.empty() ? "." : environment.home) / ".local" / "share" / "korlan";
}

std::string prepare_work_folder(const fs::path& folder, const fs::path& installation) {
    const std::string failed = messages::cannot_set_up(folder.string());
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) return failed;

    const auto spectra = platform::find_file(folder, kSpectraFolderName);
    if (!spectra) fs::create_directory(folder / kSpectraFolderName, error);
    if (error || (spectra && !fs::is_directory(*spectra, error))) return failed;

    using fs::perms;
    const perms readable = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    const perms runnable = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
    if (!refresh_from_installation(folder, installation, kScriptName, runnable)) return failed;
    if (!copy_when_missing(folder, installation, kIsotopeListName, readable)) return failed;
    return {};
}

}  // namespace frontend
