#pragma once
// Runs the korlan binary headless in a folder with an input script, and
// collects its exit status, standard output and final snapshot.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/child_process.hpp"
#include "platform/tests/png_reader.hpp"

namespace korlan_test {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
    std::string errors;  // standard error, when the options keep it
    fs::path snapshot;
    platform::png_test::IndexedImage image() const { return platform::png_test::read_indexed_png(snapshot.string()); }
};

// The build tree's data folder, with the fonts and the emblem, beside the
// folder of the korlan binary.
inline fs::path build_data_folder() {
    return fs::path(KORLAN_BINARY).parent_path().parent_path() / "share" / "korlan";
}

struct RunOptions {
    std::string script;
    fs::path data_folder = build_data_folder();  // KORLAN_DOS_DIR and KORLAN_HOME
    bool no_mouse = false;
    bool keep_errors = false;  // standard error into RunResult::errors, not the test's
};

inline std::string read_file(const fs::path& path) { return platform::process_test::read_text_file(path); }

// Runs korlan with `folder` as its current folder; its standard error is the
// test's unless the options keep it.
inline RunResult run_korlan(const fs::path& folder, const RunOptions& options) {
    const fs::path script = folder / "input.script";
    RunResult result;
    result.snapshot = folder / "final.png";
    std::ofstream(script) << options.script;

    platform::process_test::ChildRun run;
    run.arguments = {KORLAN_BINARY};
    run.folder = folder;
    run.caller_korlan = platform::process_test::CallerKorlanSettings::only_test_settings;
    run.settings = {{"KORLAN_SCRIPT", script.string()},
                    {"KORLAN_SNAPSHOT", result.snapshot.string()},
                    {"KORLAN_MESSAGE_LOG", (folder / "messages.log").string()},
                    {"KORLAN_DOS_DIR", options.data_folder.string()},
                    {"KORLAN_HOME", options.data_folder.string()}};
    if (options.no_mouse) run.settings.emplace_back("KORLAN_NO_MOUSE", "1");
    run.output = folder / "stdout.txt";
    if (options.keep_errors) run.errors = folder / "stderr.txt";
    run.limit = std::chrono::seconds(300);
    const platform::process_test::ChildResult child = platform::process_test::run_program(run);
    result.status = child.exit_status;
    result.output = child.output;
    result.errors = child.error_output;
    return result;
}

}  // namespace korlan_test
