/*
 * Checks the text of the spectrum file, its place on disk and the scaling of the counts before
 * output. The text is a header line, a calibration line and rows of ten counts, each ended by CR
 * LF. The line formatters are tested alone first; then a generated spectrum goes through
 * format_spectrum_file and comes back through an independent reader that must return the same
 * numbers. The file written to disk must hold exactly that same text. Spectra count channels from
 * 1, while the reader's counts start at index 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"
#include "simulator/simulation_stop.hpp"
#include "simulator/spectrum_output.hpp"

namespace {

using sim::DetectorType;

// Splits at CR LF and drops the terminators. A last piece without CR LF is reported and left out
// of the result; the check is an EXPECT followed by a break because the ASSERT macros cannot be
// used in a function that returns a value.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

TEST(SpectrumOutput, HeaderAndCalibrationLines) {
    sim::SimulationParameters p;
    p.channel_count = 4096;
    p.detector = DetectorType::ge;
    p.fwhm = 2.2f;
    // The header holds a converted width, not the parameter itself: 2.2 for germanium is written
    // as 2.0, and 8.0 for NaI as 52.9.
    EXPECT_EQ(sim::format_header_line(p), "  4096   2.0");
    p.detector = DetectorType::nai;
    p.fwhm = 8.0f;
    EXPECT_EQ(sim::format_header_line(p), "  4096  52.9");
    // Three fields of twelve columns with seven decimals, so a value of up to four characters
    // before the point, such as -12, still leaves a leading blank.
    EXPECT_EQ(sim::format_calibration_line({0.0f, 0.5f, 0.0f}), "   0.0000000   0.5000000   0.0000000");
    EXPECT_EQ(sim::format_calibration_line({-12.25f, 1.0f, -0.0001f}), " -12.2500000   1.0000000  -0.0001000");
}

// A row starts with two blanks and puts one blank after each count except the tenth. A short row
// therefore ends in a blank, a full one does not, and an empty row is just the two leading blanks.
TEST(SpectrumOutput, CountRows) {
    const std::vector<std::int32_t> ten = {1, 22, 333, 0, 5, 6, 7, 8, 9, 123456789};
    EXPECT_EQ(sim::format_count_row(ten), "  1 22 333 0 5 6 7 8 9 123456789");
    const std::vector<std::int32_t> six = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(sim::format_count_row(six), "  1 2 3 4 5 6 ");
    EXPECT_EQ(sim::format_count_row({}), "  ");
    // Ten-digit counts stay apart from their neighbours.
    const std::vector<std::int32_t> big = {2000000000, 1};
    EXPECT_EQ(sim::format_count_row(big), "  2000000000 1 ");
}

// Since 7919 shares no factor with 100000, no two channels of a spectrum this size hold the same
// count, so a lost, doubled or swapped channel shows up in a comparison. Channel 1 holds 7919, and
// channel 13 holds 102947 % 100000 = 2947.
sim::SimSpectra ramp(int nchan) {
    sim::SimSpectra s;
    s.clear(nchan);
    for (int i = 1; i <= nchan; ++i) s.sim[i] = (i * 7919) % 100000;
    return s;
}

TEST(SpectrumOutput, RowCountsForFullAndShortLastRows) {
    sim::SimulationParameters p;
    p.channel_count = 4096;
    std::vector<std::string> rows = split_lines(sim::format_spectrum_file(p, ramp(4096)));
    // Two leading lines, then 409 full rows and one row with the remaining 6 counts.
    ASSERT_EQ(rows.size(), 2u + 410u);
    for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i].substr(0, 2), "  ") << i;
    EXPECT_EQ(rows.back().back(), ' ');
    EXPECT_NE(rows[rows.size() - 2].back(), ' ');

    p.channel_count = 4000;
    rows = split_lines(sim::format_spectrum_file(p, ramp(4000)));
    // 4000 channels fill exactly 400 rows, and the file still ends with one more row that holds no
    // counts. A reader has to accept that empty row.
    ASSERT_EQ(rows.size(), 2u + 401u);
    EXPECT_EQ(rows.back(), "  ");
}

TEST(SpectrumOutput, ReadBackThroughThePlainLayout) {
    // The last rows hold 2, 0, 5 and 6 counts, which covers the empty last row as well as short
    // ones.
    for (const int nchan : {512, 1000, 4095, 4096}) {
        sim::SimulationParameters p;
        p.channel_count = nchan;
        p.detector = DetectorType::baf2;
        p.fwhm = 12.0f;
        p.calibration = {-3.5f, 0.75f, 0.000125f};
        const sim::SimSpectra spectra = ramp(nchan);
        const sim_test::PlainSpectrum back = sim_test::read_plain_spectrum(sim::format_spectrum_file(p, spectra));
        ASSERT_TRUE(back.ok) << nchan;
        EXPECT_EQ(back.channels, nchan);
        // The width comes back as the header's one-decimal figure for an input of 12, whereas the
        // calibration values must survive unchanged.
        EXPECT_FLOAT_EQ(back.fwhm, 79.3f);
        EXPECT_EQ(back.a, -3.5f);
        EXPECT_EQ(back.b, 0.75f);
        EXPECT_EQ(back.c, 0.000125f);
        for (int i = 1; i <= nchan; ++i) ASSERT_EQ(back.counts[i - 1], spectra.sim[i]) << nchan << " channel " << i;
    }
}

// A calibration too wide for twelve columns keeps its value in a wider field
// (asterisks would lose it) and reads back exactly.
TEST(SpectrumOutput, ACalibrationTooWideForItsFieldReadsBackExactly) {
    // The text 20480.0000000 alone takes 13 columns, so its field grows to 14 to keep the leading
    // blank that separates fields. Where line is null only the reading back is checked, not the
    // exact text.
    const struct {
        sim::Calibration cal;
        const char* line;
    } cases[] = {
        {{20480.0f, 10.0f, 0.0f}, " 20480.0000000  10.0000000   0.0000000"},
        {{12345.678f, 5.0f, 0.0f}, nullptr},
        {{-1000.0f, 0.5f, 0.0f}, " -1000.0000000   0.5000000   0.0000000"},
        {{-1500.125f, 1.0f, 0.00001f}, " -1500.1250000   1.0000000   0.0000100"},
        {{-1999.9999f, 1.0f, -0.0001f}, nullptr},
    };
    for (const auto& c : cases) {
        const sim::Calibration& cal = c.cal;
        if (c.line) {
            EXPECT_EQ(sim::format_calibration_line(cal), c.line);
        }
        sim::SimulationParameters p;
        p.channel_count = 512;
        p.calibration = cal;
        const sim::SimSpectra spectra = ramp(512);
        const sim_test::PlainSpectrum back = sim_test::read_plain_spectrum(sim::format_spectrum_file(p, spectra));
        ASSERT_TRUE(back.ok) << cal.a;
        EXPECT_EQ(back.a, cal.a);
        EXPECT_EQ(back.b, cal.b) << cal.a;
        EXPECT_EQ(back.c, cal.c) << cal.a;
        // The last channel is still right, so the longer calibration line has not shifted the rows
        // after it.
        EXPECT_EQ(back.counts[511], spectra.sim[512]) << cal.a;
    }
}

TEST(SpectrumOutput, WritesIntoSpectraAndCreatesTheFolder) {
    sim_test::ScratchFolder folder;
    sim::SimulationParameters p;
    p.name.assign("OUT.STH");
    p.channel_count = 512;
    const sim::SimSpectra spectra = ramp(512);
    const auto path = sim::write_spectrum_file(folder.path(), p, spectra);
    EXPECT_EQ(path, folder.path() / "SPECTRA" / "OUT.STH");
    EXPECT_EQ(folder.read("SPECTRA/OUT.STH"), sim::format_spectrum_file(p, spectra));

    // An existing folder of another letter case is used, and a file there replaced.
    sim_test::ScratchFolder other;
    std::filesystem::create_directory(other.path() / "spectra");
    other.write("spectra/out.sth", "old");
    EXPECT_EQ(sim::write_spectrum_file(other.path(), p, spectra), other.path() / "spectra" / "out.sth");
    EXPECT_EQ(other.read("spectra/out.sth"), sim::format_spectrum_file(p, spectra));
    // Still a single entry, so the old file was overwritten and no OUT.STH was put beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.path() / "spectra"),
                            std::filesystem::directory_iterator()),
              1);
}

// A plain file already has the folder's name, so the folder cannot be created. The run must stop
// with the message and leave that file as it was.
TEST(SpectrumOutput, AFolderThatCannotBeMadeStopsTheRun) {
    sim_test::ScratchFolder folder;
    folder.write("SPECTRA", "a file, not a folder");
    sim::SimulationParameters p;
    p.name.assign("OUT.STH");
    p.channel_count = 512;
    try {
        sim::write_spectrum_file(folder.path(), p, ramp(512));
        ADD_FAILURE() << "no stop";
    } catch (const sim::SimulationStop& stop) {
        EXPECT_EQ(stop.message, " SPECTRUM FILE CANNOT BE WRITTEN. PROGRAM TERMINATED");
    }
    EXPECT_EQ(folder.read("SPECTRA"), "a file, not a folder");
}

TEST(NormaliseSpectrum, ScalesToTheRequestedPhotons) {
    sim::SimulationParameters p;
    p.detector = DetectorType::nai;
    p.calibration = {0.0f, 1.0f, 0.0f};
    sim::DetectorModel m;
    m.type = DetectorType::nai;
    m.nphot = 20000;
    m.f = 0.5f;  // a factor of 2: 10000 requested
    sim::SimSpectra s;
    // The calibration is 1 keV a channel, so channel numbers are energies here. The ramp factor
    // 0.5 E / 215 + 0.5 reaches 1 at 215 keV, which leaves the counts at 400 keV unramped.
    s.clear(512);
    s.sim[100] = 100;  // 100 keV: the low-energy ramp takes it to (0.5*100/215 + 0.5)
    s.sim[400] = 300;
    const std::int64_t total = sim::normalise_spectrum(p, m, s);
    // The factor is about 0.733, so 100 counts become 73 after truncation. Scaling 73 + 300 = 373
    // counts to 10000 then puts about 1957 into channel 100. The tolerances below allow for the
    // rounding of each channel.
    const int ramped = static_cast<int>((0.5f * 100.0f / 215.0f + 0.5f) * 100.0f);
    EXPECT_NEAR(total, 10000, 2);
    EXPECT_NEAR(s.sim[100], 10000.0 * ramped / (ramped + 300), 1.0);

    // Without counts there is no sum to scale by, and the total must come back as 0.
    sim::SimSpectra empty;
    empty.clear(512);
    EXPECT_EQ(sim::normalise_spectrum(p, m, empty), 0);
}

}  // namespace
