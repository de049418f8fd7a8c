/*
 * Supplies the wording for the front end's error reports: constants for fixed sentences, inline
 * functions for those that carry a name, a sum or an exit status. The functions only join strings,
 * so their arguments appear exactly as the caller formatted them. prepare_work_folder returns such
 * a text as its result, with an empty string for success, so no text here may become empty.
 */
#pragma once
// Every text the front end shows in a message box, and the one it writes
// when it cannot open a window.
#include <string>

namespace frontend::messages {

inline constexpr const char* kProgramTitle = "quarveline";

inline constexpr const char* kDuplicateIsotope = "Error! This isotope is already given.";
inline constexpr const char* kPeakRatioRange = "Error! The Peak/Total Relative Ratio must be between 0.2 and 5.";
inline constexpr const char* kMissingParameters = "Error! Please provide all the parameters needed.";
inline constexpr const char* kRangeZero = "Error! The spectrum range must be >0!";
inline constexpr const char* kPercentageNotNumber = "Error! Ratio percentages must be numbers.";
inline constexpr const char* kPercentageNegative = "Error! Ratio percentages must not be negative.";
inline constexpr const char* kOutfileNotPlain =
    "Error! The output filename must be a plain file name (no folder, not \".\" or \"..\").";
inline constexpr const char* kOutfileIsParams = "Error! The output filename must not be params.dat.";

// The sum comes as text, so its rounding and decimal separator are the caller's: "99.5" gives "add
// up to 99.5! It must be 100."
inline std::string percentages_add_up_to(const std::string& sum) {
    return "Error! Ratio percentages add up to " + sum + "! It must be 100.";
}
// `what` opens the sentence, so it needs its capital and article: "The distance" gives "Error! The
// distance must be a number."
inline std::string not_a_number(const std::string& what) { return "Error! " + what + " must be a number."; }
inline std::string not_a_whole_number(const std::string& what) {
    return "Error! " + what + " must be a whole number.";
}
inline constexpr const char* kPhotonsNotPositive = "Error! The number of detected photons must be above 0.";

inline std::string cannot_write(const std::string& name) {
    return "Error! The file " + name + " cannot be written.";
}
inline std::string cannot_read(const std::string& name) { return "Error! The file " + name + " cannot be read."; }
inline std::string no_second_line(const std::string& name) {
    return "Error! The file " + name + " has no second line.";
}
inline std::string cannot_start(const std::string& name) {
    return "Error! The script " + name + " cannot be started.";
}
// The full stop after `log` ends the sentence and is not part of the file name.
inline std::string road_failed(int status, const std::string& log) {
    return "Error! The script run.sh ended with status " + std::to_string(status) + ". Its console is kept in " +
           log + ".";
}
inline std::string road_ended_by_signal(const std::string& log) {
    return "Error! The script run.sh was ended by a signal. Its console is kept in " + log + ".";
}
// prepare_work_folder returns this one text whichever of its steps failed, so it names the folder
// and not the step.
inline std::string cannot_set_up(const std::string& folder) {
    return "Error! The work folder " + folder + " cannot be set up.";
}

// On standard error: there are no message boxes without a display.
inline std::string no_display(const std::string& variables) {
    return "no display available (" + variables +
           "); the dialog needs a desktop: start quarveline there, with DISPLAY (X11) or WAYLAND_DISPLAY "
           "(Wayland) naming a running display; without one, write PARAMS.DAT by hand and run simulate, "
           "then korlan headless with KORLAN_SCRIPT (see the README)";
}

}  // namespace frontend::messages
