/*
 * Builds the message for a failed spectrum read from its error code, the file name and the line
 * number; a successful read gives an empty string.
 */
#include "analysis/specfiles/load_failure_text.hpp"

namespace specfiles {

namespace {

// The switch has no default label, so compilers that warn about unhandled enumerators can point at
// a new error without a phrase. The return after it serves values outside the enumeration.
std::string reason(LoadError error) {
    switch (error) {
        case LoadError::none: return "";
        case LoadError::cannot_open: return "it cannot be opened";
        case LoadError::not_a_spectrum: return "no spectrum header (a plain header, or a \"Conversion \" line) up to it";
        case LoadError::misplaced_calibration_line: return "no \"Calibration\" line five lines after \"Conversion \"";
        case LoadError::unreadable_channel_count: return "the channel count is no whole number";
        case LoadError::unreadable_calibration: return "the calibration is no usable set of numbers";
        case LoadError::no_channels: return "the channel count is not above 0";
        case LoadError::too_many_channels: return "more than " + std::to_string(kMaxFileChannels) + " channels";
        case LoadError::missing_calibration_line: return "the file ends before its calibration line";
        case LoadError::missing_data_line: return "the file ends before its \"Data:\" line";
        case LoadError::bad_count: return "a count that is no whole number";
    }
    return "";
}

}  // namespace

std::string load_failure_text(std::string_view file_name, const SpectrumFileContents& contents) {
    if (contents.ok()) return {};
    std::string text = "spectrum file " + std::string(file_name);
    if (contents.error != LoadError::cannot_open) text += ", line " + std::to_string(contents.error_line);
    return text + ": " + reason(contents.error);
}

}  // namespace specfiles
