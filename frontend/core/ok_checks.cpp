/*
 * Validates the dialog's inputs and, if they pass, builds the lines of the parameter file.
 * check_simulation_inputs runs its checks in a fixed order and returns the first problem as a
 * message with no lines, so that order decides what the user sees. Isotope rows come first, then
 * the ratio and the sum, missing texts, the file name, and last the numbers handed on as text. The
 * helpers test values after line_from_text, in the form in which they are written.
 */
#include "frontend/core/ok_checks.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "frontend/core/messages.hpp"
#include "frontend/core/params_file.hpp"
#include "frontend/core/percent_sum.hpp"
#include "platform/dos_files.hpp"
#include "frontend/core/text_fields.hpp"

namespace frontend {
namespace {

// One line of the parameter file.
std::string line_from_text(const std::string& text) { return printable_and_trimmed(text); }

// Parameter c is left out of the list because an empty c is allowed and read as 0.
bool any_required_text_missing(const SimulationInputs& in) {
    for (const std::string* text : {&in.photons, &in.resolution, &in.peak_ratio, &in.calibration_b,
                                    &in.calibration_a, &in.outfile, &in.diameter, &in.distance, &in.range,
                                    &in.backscattering})
        if (is_empty_text(*text)) return true;
    return false;
}

// The simulator keeps 12 characters of the name; as params.dat it would be
// overwritten by the hand-over file that the script writes beside it.
bool names_the_parameter_file(const std::string& outfile) {
    // Cutting comes before trimming, so "params.dat   x" is tested as "params.dat".
    return is_params_file_name(platform::trim_trailing_blanks(line_from_text(outfile).substr(0, 12)));
}

OkCheckResult failure(std::string message) { return {std::move(message), {}}; }

// An integer item as the simulator reads it: sign and digits in its twelve
// columns, within 32 bits.
std::optional<long long> parse_whole_number(const std::string& text) {
    // The length limit also keeps the sum below within long long, since at most 12 digits are
    // added up.
    if (text.empty() || text.size() > 12) return std::nullopt;
    const std::size_t digits = text.front() == '+' || text.front() == '-' ? 1 : 0;
    // A lone sign has no digits and is refused.
    if (digits == text.size()) return std::nullopt;
    long long value = 0;
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (text.front() == '-') value = -value;
    // 2147483647 passes and 2147483648 does not.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return value;
}

// The numbers only the simulator reads: it would stop on a bad integer and
// read a bad real as 0, long after the dialog has gone.
std::string first_number_problem(const SimulationInputs& in, const NumberFormat& format) {
    if (!parse_whole_number(line_from_text(in.range)))
        return messages::not_a_whole_number("The spectrum range");
    const std::pair<const std::string*, const char*> reals[] = {
        {&in.calibration_a, "Parameter a"},         {&in.calibration_b, "Parameter b"},
        {&in.calibration_c, "Parameter c"},         {&in.diameter, "The detector diameter"},
        {&in.distance, "The source distance"},      {&in.backscattering, "The backscattering"},
        {&in.resolution, "The detector resolution"},
    };
    for (const auto& [text, what] : reals) {
        const std::string line = line_from_text(*text);
        // The address identifies the field, so only c may be empty here.
        if (text == &in.calibration_c && line.empty()) continue;  // read as 0
        if (!parse_typed_number(line, format)) return messages::not_a_number(what);
    }
    const auto photons = parse_whole_number(line_from_text(in.photons));
    if (!photons) return messages::not_a_whole_number("The number of detected photons");
    if (*photons < 1) return messages::kPhotonsNotPositive;
    return {};
}

}  // namespace

OkCheckResult check_simulation_inputs(SimulationInputs& in, const NumberFormat& format) {
    int count = 0;
    double sum = 0.0;
    std::array<double, kIsotopeRows> percentages{};
    for (int i = 0; i < kIsotopeRows; ++i) {
        if (is_empty_text(in.isotopes[i])) continue;
        // Compares with all other rows, so a duplicate is reported at the first row of the pair,
        // before that row's ratio is read. The texts must match exactly.
        for (int j = 0; j < kIsotopeRows; ++j)
            if (j != i && in.isotopes[j] == in.isotopes[i]) return failure(messages::kDuplicateIsotope);
        // This changes the caller's inputs, and the "0" stays there even when a later check fails.
        if (is_empty_text(in.ratios[i])) in.ratios[i] = std::string("0");  // a literal here trips a false -Wrestrict of GCC 12
        const auto percentage = parse_typed_number(in.ratios[i], format);
        if (!percentage) return failure(messages::kPercentageNotNumber);
        if (*percentage < 0.0) return failure(messages::kPercentageNegative);
        // Stored by row rather than by count, so that gaps between chosen isotopes do not shift
        // the shares when the lines are written.
        percentages[i] = *percentage;
        ++count;
        sum += *percentage;
    }

    if (is_empty_text(in.peak_ratio)) return failure(messages::kMissingParameters);
    const auto peak_ratio = parse_typed_number(in.peak_ratio, format);
    // Both limits are allowed; a text that is no number gets the range message too.
    if (!peak_ratio || *peak_ratio < 0.2 || *peak_ratio > 5.0) return failure(messages::kPeakRatioRange);

    if (!is_one_hundred(sum)) return failure(messages::percentages_add_up_to(format_general(sum, format)));

    // Stands before the checks of single fields so that an empty box is reported as missing rather
    // than as a bad name or number.
    if (any_required_text_missing(in) || in.detector == kNoDetector || count == 0 || sum == 0.0)
        return failure(messages::kMissingParameters);

    // "00" still passes, as it always did.
    if (platform::trim_blanks(in.range) == "0") return failure(messages::kRangeZero);
    if (!platform::is_plain_file_name(in.outfile)) return failure(messages::kOutfileNotPlain);
    if (names_the_parameter_file(in.outfile)) return failure(messages::kOutfileIsParams);
    // The message is moved out of the if's own variable; an empty one means every number was
    // accepted.
    if (std::string problem = first_number_problem(in, format); !problem.empty()) return failure(std::move(problem));

    // The order of the lines is the file's layout. Twelve lines come before the isotope count and
    // two follow for each isotope, so two isotopes make 12 + 1 + 4 = 17 lines.
    OkCheckResult result;
    auto& lines = result.lines;
    lines.push_back(line_from_text(in.outfile));
    lines.push_back(line_from_text(in.range));
    // Detectors count from 0 in the inputs and from 1 in the file, so Ge is written as "1".
    lines.push_back(std::to_string(in.detector + 1));
    // These go out as typed, not as parsed values, so a decimal comma stays a comma.
    for (const std::string* text : {&in.calibration_a, &in.calibration_b, &in.calibration_c, &in.diameter,
                                    &in.distance, &in.peak_ratio, &in.backscattering, &in.resolution,
                                    &in.photons})
        lines.push_back(line_from_text(*text));
    // Must equal the number of pairs written below; both loops skip the same rows, those with an
    // empty isotope text.
    lines.push_back(std::to_string(count));
    for (int i = 0; i < kIsotopeRows; ++i) {
        if (is_empty_text(in.isotopes[i])) continue;
        lines.push_back(line_from_text(in.isotopes[i]));
        // Percentages become fractions: 25 is written as 0.25, with the locale's separator.
        lines.push_back(format_general(percentages[i] / 100.0, format));
    }
    return result;
}

}  // namespace frontend
