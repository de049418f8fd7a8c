// Report files: names, appends, the finish with an old header, equal keys and
// both record kinds, reports edited elsewhere, the empty report, the channel
// shift of a split spectrum's second piece, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/output/core/report_file.hpp"
#include "analysis/output/core/tests/scratch_folder.hpp"
#include "analysis/output/core/tests/unwritable_folder.hpp"

namespace {

namespace fs = std::filesystem;

class ReportFolder : public ::testing::Test {
protected:
    fs::path path(const std::string& name) const { return folder_.path(name); }
    void write(const std::string& name, const std::string& text) const { folder_.write(name, text); }
    std::string read(const std::string& name) const { return folder_.read(name); }
    std::vector<std::string> entries() const { return folder_.entries(); }
    test_support::ScratchFolder folder_{"report-test"};
    // Bound from folder_, so folder_ has to stay declared before it: members are initialised in
    // the order of their declaration.
    const fs::path& dir_ = folder_.dir();
};

// A record of 79 characters with the energy in columns 1-8 and the channel
// in 64-74, the rest a marker to tell records apart.
std::string record(const std::string& energy8, const std::string& marker, const std::string& channel11) {
    // resize both pads and cuts: with a full energy field the marker has columns 9-63, and a
    // longer one would lose its end rather than push the channel out of column 64.
    std::string line = energy8 + marker;
    line.resize(63, ' ');
    line += channel11;
    line.resize(79, ' ');
    return line;
}

const std::string kRule(79, '\xCD');

// Spelled out by hand instead of calling report_header_lines, so a change of the layout shows as a
// failed comparison. Date, live time and A, B, C are the values finish_for sets by default, and
// the two must change together.
std::string header_for(const std::string& name12) {
    return "==>" + std::string(22, ' ') + "DATA FROM FILE: " + name12 + std::string(23, ' ') + "<==\r\n" +
           " STARTED ON 27-12/14:00,  ELAPSED LIVE TIME:   3600 sec,  A=   0.000 B=  0.5000 C=  0.0000\r\n" + kRule +
           "\r\n" + " CENTROID +-    FWHM   NET AREA    +-    BACKGROUND  DATE/TIME    CENTROID  CHI\r\n" +
           "    keV   keV    keV    Counts   Error     Counts                 CHANNELS\r\n" + kRule + "\r\n";
}

output::ReportFinish finish_for(int shift = 0, float b = 0.5f) {
    output::ReportFinish f;
    // The name is already blank-padded to 12 characters. ReportHeader holds string_views, which
    // stay valid after the return because they look into string literals.
    f.header = {"CO60.DAT    ", "27-12/14:00", 3600, 0.0f, b, 0.0f};
    f.channel_shift = shift;
    return f;
}

TEST_F(ReportFolder, GoldenFinishReplacesTheOldHeaderAndSortsBothKinds) {
    // An earlier finish's header (another calibration), one old record, then
    // this run's fit records and an integration record (74 characters).
    std::string old_header = header_for("CO60.DAT    ");
    // Both pieces are 10 characters long, so the columns stay put. The header must be recognised
    // in spite of its other A, dropped, and written anew with A = 0.000 from finish_for.
    old_header.replace(old_header.find("A=   0.000"), 10, "A=  -1.250");
    const std::string integration = "  662.00" + std::string(12, ' ') + "       2660     75         440  " +
                                    "03-07/09:05   1324.000";
    ASSERT_EQ(integration.size(), 74u);
    // The 74-character integration record must come out padded to 79, and the last line, ended by
    // LF alone, must get CR LF.
    write("CO60.$RS", old_header + record(" 1332.50", "old", "   2665.000") + "\r\n" +
                          record(" 1173.20", "fit A", "   2346.400") + "\r\n" + integration + "\r\n" +
                          record(" 1173.20", "fit B", "   2346.400") + "\r\n" +
                          record("  121.80", "fit C", "    243.600") + "\n");
    EXPECT_EQ(output::finish_report_file(path("CO60.$RS"), finish_for()), output::FinishOutcome::finished);
    // By energy; the equal keys A and B keep their order.
    const std::string expected = header_for("CO60.DAT    ") + record("  121.80", "fit C", "    243.600") + "\r\n" +
                                 integration + std::string(5, ' ') + "\r\n" +
                                 record(" 1173.20", "fit A", "   2346.400") + "\r\n" +
                                 record(" 1173.20", "fit B", "   2346.400") + "\r\n" +
                                 record(" 1332.50", "old", "   2665.000") + "\r\n";
    EXPECT_EQ(read("CO60.$RS"), expected);
    EXPECT_EQ(entries(), std::vector<std::string>{"CO60.$RS"});  // no TTT, no scratch file left
}

// The records of a finished report, its header aside, its line ends CR LF.
std::vector<std::string> records_after_header(const std::string& text, const std::string& name12) {
    const std::string header = header_for(name12);
    EXPECT_EQ(text.substr(0, header.size()), header);
    std::vector<std::string> records;
    for (std::size_t at = header.size(); at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) break;
        records.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return records;
}

TEST_F(ReportFolder, ReportsEditedElsewhereKeepEveryLine) {
    const std::string a = record("  121.80", "a", "    243.600");
    const std::string b = record("  344.30", "b", "    688.600");
    // Starts with "=" (its energy thus no number: it goes last).
    const std::string equals = "=" + record("  100.00", "c", "    200.000").substr(1);
    const std::string wide = record("  200.00", "d", "    400.000") + " a note past column 79";
    std::string five = header_for("CO60.DAT    ");
    // The erased stretch runs from the first title line to the start of the second and so takes
    // the CR LF along. Record b then stands sixth, where the second rule belongs, and
    // starts_with_report_header says no.
    five.erase(five.find(" CENTROID +-"), five.find("    keV") - five.find(" CENTROID +-"));  // one line less
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> records;  // as finished, in order
    };
    // Once the header is not recognised, its lines are ordinary records. None has a number in
    // columns 1-8, so they sort last in their old order; the keV line is padded by 5 blanks to 79,
    // while the longer second line stays whole.
    const std::vector<std::string> five_lines = {
        "==>" + std::string(22, ' ') + "DATA FROM FILE: CO60.DAT    " + std::string(23, ' ') + "<==",
        " STARTED ON 27-12/14:00,  ELAPSED LIVE TIME:   3600 sec,  A=   0.000 B=  0.5000 C=  0.0000", kRule,
        "    keV   keV    keV    Counts   Error     Counts                 CHANNELS" + std::string(5, ' '), kRule};
    std::vector<std::string> after_five = {a, b};
    after_five.insert(after_five.end(), five_lines.begin(), five_lines.end());  // no number: they go last
    // The energies are 121.80 for a, 200.00 for wide, 344.30 for b and none for equals, which
    // gives the orders below. CR, LF and CR LF each end a line, even mixed in one file, and a
    // first line starting with "=" does not make a header by itself.
    const std::vector<Case> cases = {
        {"CR only", b + "\r" + a + "\r", {a, b}},
        {"LF only", b + "\n" + a + "\n", {a, b}},
        {"CR only after a header", header_for("CO60.DAT    ") + b + "\r" + a, {a, b}},
        {"mixed ends, no final end", b + "\r\n" + a + "\n" + wide + "\r" + equals, {a, wide, b, equals}},
        {"records alone, the first starting with =", equals + "\r\n" + b + "\r\n", {b, equals}},
        {"a header of five lines is no header", five + b + "\r\n" + a + "\r\n", after_five},
        {"a line past column 79 is kept whole", wide + "\r\n" + a + "\r\n", {a, wide}},
    };
    for (const Case& c : cases) {
        write("ED.$RS", c.text);
        ASSERT_EQ(output::finish_report_file(path("ED.$RS"), finish_for()), output::FinishOutcome::finished) << c.what;
        EXPECT_EQ(records_after_header(read("ED.$RS"), "CO60.DAT    "), c.records) << c.what;
    }
}

TEST(ReportSort, EqualEnergiesKeepTheirOrderAndUnreadableKeysGoLast) {
    // Marked by their columns 9 on; the exchange sort would give 1, 2b, 2a here.
    std::vector<std::string> records = {"    2.00 a", "    2.00 b", "    1.00 c", "******** d", "    2.00 e",
                                        "    1.00 f", "xyz      g", "   -3.50 h"};
    output::sort_report_records(records);
    EXPECT_EQ(records, (std::vector<std::string>{"   -3.50 h", "    1.00 c", "    1.00 f", "    2.00 a",
                                                 "    2.00 b", "    2.00 e", "******** d", "xyz      g"}));
}

TEST_F(ReportFolder, AFinishedReportFinishedAgainKeepsOneHeader) {
    write("EU.$RS", record("  344.30", "x", "    688.600") + "\r\n" + record("  121.80", "y", "    243.600") + "\r\n");
    ASSERT_EQ(output::finish_report_file(path("EU.$RS"), finish_for()), output::FinishOutcome::finished);
    // The new record lands behind the finished header and records. The second finish has to strip
    // that header before it sorts, or its six lines would end up as records after the last energy.
    ASSERT_TRUE(output::append_report_line(path("EU.$RS"), record("  244.70", "z", "    489.400")));
    ASSERT_EQ(output::finish_report_file(path("EU.$RS"), finish_for()), output::FinishOutcome::finished);
    EXPECT_EQ(read("EU.$RS"), header_for("CO60.DAT    ") + record("  121.80", "y", "    243.600") + "\r\n" +
                                  record("  244.70", "z", "    489.400") + "\r\n" +
                                  record("  344.30", "x", "    688.600") + "\r\n");
}

TEST_F(ReportFolder, UnreadableKeysGoLast) {
    write("R.$RS", "********" + record("", "big", "      1.000").substr(8) + "\r\n" +
                       record("   10.00", "small", "      2.000") + "\r\n");
    ASSERT_EQ(output::finish_report_file(path("R.$RS"), finish_for()), output::FinishOutcome::finished);
    const std::string text = read("R.$RS");
    EXPECT_LT(text.find("small"), text.find("big"));
}

TEST_F(ReportFolder, AnEmptyReportIsDeletedAndAMissingOneIsLeftAlone) {
    // Opening creates the file even when no record follows, and the finish removes it again. For a
    // file that was never there the finish reports missing and creates none, so the folder ends up
    // empty.
    ASSERT_TRUE(output::open_report_file(path("EMPTY.$RS")));
    EXPECT_TRUE(fs::exists(path("EMPTY.$RS")));
    EXPECT_EQ(output::finish_report_file(path("EMPTY.$RS"), finish_for()), output::FinishOutcome::deleted_empty);
    EXPECT_FALSE(fs::exists(path("EMPTY.$RS")));
    EXPECT_EQ(output::finish_report_file(path("NONE.$RS"), finish_for()), output::FinishOutcome::missing);
    EXPECT_TRUE(entries().empty());
}

TEST_F(ReportFolder, OpeningAppendsToAnOldReport) {
    write("GE60.$RS", "old line\r\n");
    // Opening an existing report must not cut it: the old line stays, and the append adds its own
    // CR LF.
    ASSERT_TRUE(output::open_report_file(path("GE60.$RS")));
    ASSERT_TRUE(output::append_report_line(path("GE60.$RS"), "new line"));
    EXPECT_EQ(read("GE60.$RS"), "old line\r\nnew line\r\n");
}

TEST(ReportNames, BaseUpToTheFirstDotOrBlankAndDigitsForNamesHeld) {
    // The name is cut at the first dot or blank, and at nine characters: "BKG SPEC.DAT" ends at
    // the blank, ".HIDDEN" leaves nothing, and twelve letters with neither give "ABCDEFGHI".
    EXPECT_EQ(output::report_base_name("CO60.DAT    "), "CO60");
    EXPECT_EQ(output::report_base_name("EU152       "), "EU152");
    EXPECT_EQ(output::report_base_name("BKG SPEC.DAT"), "BKG");
    EXPECT_EQ(output::report_base_name(".HIDDEN     "), "");
    EXPECT_EQ(output::report_base_name("ABCDEFGHIJKL"), "ABCDEFGHI");

    // The list grows with each choice, so the order of the calls counts: the first CO60 takes $RS,
    // the next two $R1 and $R2, and NA22 starts at $RS again because its base differs.
    std::vector<std::string> held;
    held.push_back(output::choose_report_name("CO60.DAT    ", held));
    held.push_back(output::choose_report_name("CO60.SPE    ", held));
    held.push_back(output::choose_report_name("CO60.TSV    ", held));
    held.push_back(output::choose_report_name("NA22.DAT    ", held));
    EXPECT_EQ(held, (std::vector<std::string>{"CO60.$RS", "CO60.$R1", "CO60.$R2", "NA22.$RS"}));
    // A name free again (its slot finished) is taken again.
    EXPECT_EQ(output::choose_report_name("CO60.STH    ", std::vector<std::string>{"CO60.$R1"}), "CO60.$RS");
    // Typed in other letter case the name is the same file, so it is held all the same.
    EXPECT_EQ(output::choose_report_name("co60.spe    ", std::vector<std::string>{"CO60.$RS"}), "co60.$R1");
    // Both $rs and $R1 are held, whatever their letter case, so the digit becomes 2; the base
    // keeps the case it was typed in.
    EXPECT_EQ(output::choose_report_name("Co60.Sth    ", std::vector<std::string>{"co60.$rs", "CO60.$R1"}),
              "Co60.$R2");
}

TEST_F(ReportFolder, ChannelShiftOnlyForTheSecondPieceOfASplitFile) {
    struct Case {
        const char* what;
        int shift;
        float b;
        const char* channel_in;
        const char* channel_out;
    };
    // 15 + 4090 = 4105 and 15 + 4095 = 4110, while 4105 already lies above the shift of 4090 and
    // stays. The last case has a shift but B = 0; shift_record_channel knows nothing of B, so that
    // condition belongs to the finish.
    const Case cases[] = {
        {"second piece, loader shift 4090", 4090, 0.5f, "     15.000", "   4105.000"},
        {"second piece, shift 4095", 4095, 0.5f, "     15.000", "   4110.000"},
        {"second piece, shifted by an earlier finish", 4090, 0.5f, "   4105.000", "   4105.000"},
        {"ordinary spectrum with A = 10, B = 0.5", 0, 0.5f, "     15.000", "     15.000"},
        {"B <= 0", 4090, 0.0f, "     15.000", "     15.000"},
    };
    for (const Case& c : cases) {
        write("S.$RS", record("   17.50", "r", c.channel_in) + "\r\n");
        output::ReportFinish f = finish_for(c.shift, c.b);
        f.header.a = 10.0f;
        ASSERT_EQ(output::finish_report_file(path("S.$RS"), f), output::FinishOutcome::finished) << c.what;
        const std::string text = read("S.$RS");
        // The last record takes 79 characters and its CR LF, 81 in all; offset 63 and length 11
        // below are its columns 64-74.
        const std::string last = text.substr(text.size() - 81, 79);
        EXPECT_EQ(last.substr(63, 11), c.channel_out) << c.what;
    }
}

TEST_F(ReportFolder, AFolderThatCannotBeWrittenKeepsTheReport) {
    const std::string text = record("   17.50", "r", "     15.000") + "\r\n";
    write("RO.$RS", text);
    const int outcome = test_support::run_in_unwritable_folder(dir_, [&] {
        return static_cast<int>(output::finish_report_file(path("RO.$RS"), finish_for()));
    });
    EXPECT_EQ(outcome, static_cast<int>(output::FinishOutcome::failed));
    // A failed finish must leave the report's bytes as they were, without a new header, and no
    // other file beside it.
    EXPECT_EQ(read("RO.$RS"), text);
    EXPECT_EQ(entries(), std::vector<std::string>{"RO.$RS"});
}

}  // namespace
