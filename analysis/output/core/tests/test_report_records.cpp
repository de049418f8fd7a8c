// The report's record lines, date stamp and header, column by column.
#include <gtest/gtest.h>

#include <string>

#include "analysis/output/core/report_layout.hpp"
#include "analysis/output/core/report_records.hpp"

namespace {

TEST(FormatDateTime, TwoDigitFieldsWithLeadingZeros) {
    struct Case {
        output::ClockReading clock;
        const char* text;
    };
    // The clock reading lists the month first while the text puts the day first, so {7, 3, 9, 5}
    // must give 03-07. The 31-12 case would expose a swap.
    const Case cases[] = {
        {{7, 3, 9, 5}, "03-07/09:05"},
        {{12, 31, 23, 59}, "31-12/23:59"},
        {{1, 1, 0, 0}, "01-01/00:00"},
        {{10, 10, 10, 10}, "10-10/10:10"},
    };
    for (const Case& c : cases) EXPECT_EQ(output::format_date_time(c.clock), c.text);
}

TEST(ReportRecords, FitResultColumns) {
    output::FitResultRecord r;
    r.energy = 1173.24f;
    r.centroid_error = 0.05f;
    r.fwhm = 2.21f;
    r.net_area = 12345;
    r.area_error = 120;
    r.background = 3456;
    r.date_time.assign("27-12/14:00");
    r.channel = 2346.48f;
    r.chi = 1.2f;
    //                        F8.2       F5.2    F7.2       I11            I7         I12
    const std::string line = std::string(" 1173.24") + " 0.05" + "   2.21" + "      12345" + "    120" +
                             "        3456" + "  " + "27-12/14:00" + "   2346.480" + "  1.2";
    // The field widths 8, 5, 7, 11, 7, 12, 2, 11, 11 and 5 add up to 79, which puts the channel at
    // offset 63.
    EXPECT_EQ(output::format_fit_result_record(r), line);
    EXPECT_EQ(line.size(), 79u);
}

TEST(ReportRecords, CentroidErrorKeptWithinItsField) {
    output::FitResultRecord r;
    r.date_time.assign("27-12/14:00");
    // The printed error stays within 0.01 to 9.99: 0.001 would otherwise round to 0.00, and 12.5
    // would fill all five columns and touch the energy before it.
    const std::pair<float, std::string> cases[] = {{0.001f, " 0.01"}, {12.5f, " 9.99"}, {0.5f, " 0.50"}};
    for (const auto& [error, field] : cases) {
        r.centroid_error = error;
        EXPECT_EQ(output::format_fit_result_record(r).substr(8, 5), field) << error;
    }
}

TEST(ReportRecords, IntegrationColumns) {
    output::IntegrationRecord r;
    r.energy = 104.84f;
    r.net_area = 2660;
    r.area_error = 75;
    r.background = 440;
    r.date_time.assign("03-07/09:05");
    r.channel = 104.837f;
    // The 12 blanks cover the 5 error and 7 FWHM columns of a fit record, so the later columns of
    // both kinds line up. Without the 5 columns of chi the line is 74 characters long, not 79.
    const std::string line = std::string("  104.84") + std::string(12, ' ') + "       2660" + "     75" +
                             "         440" + "  " + "03-07/09:05" + "    104.837";
    EXPECT_EQ(output::format_integration_record(r), line);
    EXPECT_EQ(line.size(), 74u);
}

TEST(ReportHeader, SixLinesWithTheirFormats) {
    // The name is passed with its blanks up to 12 characters, since the closing mark's column
    // depends on it: 3 + 22 + 16 + 12 + 23 + 3 = 79. A prints with three decimals, B and C with
    // four.
    const auto lines = output::report_header_lines({"CO60.DAT    ", "27-12/14:00", 3600, 0.125f, 0.5f, 0.0f});
    EXPECT_EQ(lines[0], "==>" + std::string(22, ' ') + "DATA FROM FILE: CO60.DAT    " + std::string(23, ' ') + "<==");
    EXPECT_EQ(lines[0].size(), 79u);
    EXPECT_EQ(lines[1], " STARTED ON 27-12/14:00,  ELAPSED LIVE TIME:   3600 sec,  A=   0.125 B=  0.5000 C=  0.0000");
    EXPECT_EQ(lines[1].size(), 90u);
    EXPECT_EQ(lines[2], std::string(79, '\xCD'));
    EXPECT_EQ(lines[3], " CENTROID +-    FWHM   NET AREA    +-    BACKGROUND  DATE/TIME    CENTROID  CHI");
    EXPECT_EQ(lines[4], "    keV   keV    keV    Counts   Error     Counts                 CHANNELS");
    EXPECT_EQ(lines[5], lines[2]);
}

}  // namespace
