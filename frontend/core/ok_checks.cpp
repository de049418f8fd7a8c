#include "frontend/core/ok_checks.hpp"

#include <cmath>

#include "frontend/core/messages.hpp"
#include "platform/dos_files.hpp"

namespace frontend {
namespace {

// One line of the parameter file: a control character would split or shift
// the lines after it, and blanks around a value only eat into the reader's columns.
std::string line_from_text(const std::string& text) {
    std::string clean;
    for (unsigned char c : text)
        if (c >= 32 && c != 127) clean += static_cast<char>(c);
    return platform::trim_blanks(clean);
}

// Typed shares such as 52.2 + 23.1 + 24.7 miss 100 in the last binary digit.
bool is_one_hundred(double sum) { return std::round(sum * 100.0) == 10000.0; }

bool any_required_text_missing(const SimulationInputs& in) {
    for (const std::string* text : {&in.photons, &in.resolution, &in.peak_ratio, &in.calibration_b,
                                    &in.calibration_a, &in.outfile, &in.diameter, &in.distance, &in.range,
                                    &in.backscattering})
        if (is_empty_text(*text)) return true;
    return false;
}

OkCheckResult failure(std::string message) { return {std::move(message), {}}; }

}  // namespace

OkCheckResult check_simulation_inputs(SimulationInputs& in, const NumberFormat& format) {
    int count = 0;
    double sum = 0.0;
    std::array<double, kIsotopeRows> percentages{};
    for (int i = 0; i < kIsotopeRows; ++i) {
        if (is_empty_text(in.isotopes[i])) continue;
        for (int j = 0; j < kIsotopeRows; ++j)
            if (j != i && in.isotopes[j] == in.isotopes[i]) return failure(messages::kDuplicateIsotope);
        if (is_empty_text(in.ratios[i])) in.ratios[i] = std::string("0");  // a literal here trips a false -Wrestrict of GCC 12
        const auto percentage = parse_number(in.ratios[i], format);
        if (!percentage) return failure(messages::kPercentageNotNumber);
        if (*percentage < 0.0) return failure(messages::kPercentageNegative);
        percentages[i] = *percentage;
        ++count;
        sum += *percentage;
    }

    if (is_empty_text(in.peak_ratio)) return failure(messages::kMissingParameters);
    const auto peak_ratio = parse_number(in.peak_ratio, format);
    if (!peak_ratio || *peak_ratio < 0.2 || *peak_ratio > 5.0) return failure(messages::kPeakRatioRange);

    if (!is_one_hundred(sum)) return failure(messages::percentages_add_up_to(format_general(sum, format)));

    if (any_required_text_missing(in) || in.detector == kNoDetector || count == 0 || sum == 0.0)
        return failure(messages::kMissingParameters);

    // "00" still passes, as it always did.
    if (platform::trim_blanks(in.range) == "0") return failure(messages::kRangeZero);
    if (!platform::is_plain_file_name(in.outfile)) return failure(messages::kOutfileNotPlain);

    OkCheckResult result;
    auto& lines = result.lines;
    lines.push_back(line_from_text(in.outfile));
    lines.push_back(line_from_text(in.range));
    lines.push_back(std::to_string(in.detector + 1));
    for (const std::string* text : {&in.calibration_a, &in.calibration_b, &in.calibration_c, &in.diameter,
                                    &in.distance, &in.peak_ratio, &in.backscattering, &in.resolution,
                                    &in.photons})
        lines.push_back(line_from_text(*text));
    lines.push_back(std::to_string(count));
    for (int i = 0; i < kIsotopeRows; ++i) {
        if (is_empty_text(in.isotopes[i])) continue;
        lines.push_back(line_from_text(in.isotopes[i]));
        lines.push_back(format_general(percentages[i] / 100.0, format));
    }
    return result;
}

}  // namespace frontend
