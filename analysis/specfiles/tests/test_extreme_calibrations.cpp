// Calibrations that read as numbers but give no usable energies: energies
// over the spectrum's channels beyond the range of 32-bit reals, or a slope
// below the smallest normal 32-bit real. The loader treats them as an
// unreadable calibration line: A = 0, B = 1, C = 0 in the plain layout, a
// failed load in the keyword layout.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace specfiles {
namespace {

std::string counts(int channels) {
    std::string text;
    for (int x = 1; x <= channels; ++x) text += std::to_string(x % 50) + (x % 10 == 0 || x == channels ? "\n" : " ");
    return text;
}

std::string at_column(int column, const std::string& label, const std::string& text) {
    std::string line = label;
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    return line + text + "\n";
}

std::string keyword_file(int channels, const std::string& calibration) {
    std::string text = at_column(17, "Conversion gain", std::to_string(channels)) + "Offset\nThreshold\nLLD\nULD\n" +
                       at_column(26, "Calibration (keV)", calibration) + "Data:\n";
    for (int x = 1; x <= channels; ++x) text += std::to_string(x) + " " + std::to_string(x % 50) + "\n";
    return text;
}

struct Case {
    const char* line;
    int channels;
    bool usable;
};

const Case kCases[] = {
    {"0 1 -1e38", 1024, false},     // minus infinity from channel 2 on
    {"0 1 1e38", 1024, false},      // plus infinity
    {"1e38 1 3.4e38", 1024, false},
    {"3e38 900 1e32", 1024, false},  // the offset and the curvature add up beyond the largest real
    {"0 1e-45 -1e-30", 1024, false},  // a slope below the smallest normal real
    {"0 1e-39 0", 1024, false},
    {"0 1 1e32", 1024, true},        // large, but every energy is a real
    {"0 1 4e30", 8192, true},
    {"0 1 1e32", 8192, false},       // beyond it over the channels of a split file
    {"0 2e-38 0", 1024, true},       // the smallest normal real is about 1.18e-38
    {"-5 0.5 1e-6", 4096, true},
};

TEST(ExtremeCalibrations, PlainLayoutTakesTheDefaultCalibration) {
    for (const Case& c : kCases) {
        std::istringstream in(std::to_string(c.channels) + " 2.0\n" + c.line + "\n" + counts(c.channels));
        SpectrumFileContents contents;
        read_spectrum_file(in, "TEST.DAT", contents);
        ASSERT_TRUE(contents.ok()) << c.line;
        std::istringstream values(c.line);
        Calibration written;
        values >> written.a >> written.b >> written.c;
        const Calibration expected = c.usable ? written : Calibration{0.0f, 1.0f, 0.0f};
        EXPECT_EQ(contents.pieces[0].calibration, expected) << c.line << " over " << c.channels;
        EXPECT_EQ(contents.pieces[0].counts[9], 10) << c.line;  // the counts are read all the same
    }
}

TEST(ExtremeCalibrations, KeywordLayoutFailsTheLoad) {
    for (const Case& c : kCases) {
        if (c.channels > 4096) continue;
        std::istringstream in(keyword_file(c.channels, c.line));
        SpectrumFileContents contents;
        read_spectrum_file(in, "TEST.TSV", contents);
        EXPECT_EQ(contents.error, c.usable ? LoadError::none : LoadError::unreadable_calibration) << c.line;
    }
}

}  // namespace
}  // namespace specfiles
