/*
 * Runs the rename, delete, copy, listing and print commands on real files and checks both the
 * returned status and what is on disk afterwards. The commands take bare names and look in the
 * current folder, so a test that touches files builds its TempFolder before the first call and
 * keeps it alive to the end. Listings are checked as text: lines_of cuts them up with the
 * platform's own line reader, and the tests then compare fixed columns. The time zone and the
 * print command are process-wide environment variables, set just before the calls that depend on
 * them.
 */
#include "platform/shell_commands.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/dos_files.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::FileStatus;
using testing_support::TempFolder;

// The padding spaces are dropped and letter case is ignored, so "NEW.DAT     " meets the existing
// new.dat. Both files must keep their contents.
TEST(Ren, NeverReplacesAnExistingFile) {
    TempFolder folder;
    folder.write("OLD.DAT", "old contents");
    folder.write("new.dat", "new contents");
    EXPECT_EQ(platform::rename_file("OLD.DAT     ", "NEW.DAT     "), FileStatus::exists);
    EXPECT_EQ(folder.read("OLD.DAT"), "old contents");
    EXPECT_EQ(folder.read("new.dat"), "new contents");
}

TEST(Ren, RenamesFindsCaseInsensitivelyAndRefusesBadNames) {
    TempFolder folder;
    folder.write("ttt", "rewritten");
    EXPECT_EQ(platform::rename_file("TTT", "SPEBAK"), FileStatus::ok);
    EXPECT_FALSE(folder.exists("ttt"));
    EXPECT_EQ(folder.read("SPEBAK"), "rewritten");

    // The new name finds the source file itself here. That must not count as an existing target,
    // or a change of letter case would be impossible.
    EXPECT_EQ(platform::rename_file("spebak", "SpeBak"), FileStatus::ok);  // letter case alone
    EXPECT_EQ(folder.read("SpeBak"), "rewritten");

    EXPECT_EQ(platform::rename_file("MISSING", "OTHER"), FileStatus::missing);
    // Each bad name is tried on both sides. With a good source the refusal can come only from the
    // target, and a bad source must give refused, not missing.
    for (const char* bad : {"", "a/b", "..", "*.DAT", "SPE?AK"}) {
        EXPECT_EQ(platform::rename_file("SpeBak", bad), FileStatus::refused) << bad;
        EXPECT_EQ(platform::rename_file(bad, "X"), FileStatus::refused) << bad;
    }
    EXPECT_EQ(folder.read("SpeBak"), "rewritten");
}

TEST(Del, RemovesOneFileAndNothingForAWildcard) {
    TempFolder folder;
    folder.write("A.DAT", "a");
    folder.write("B.DAT", "b");
    // A file whose name really is "*.DAT" makes sure the wildcard is refused for its form, not
    // because nothing matched; it must still be there afterwards.
    folder.write("*.DAT", "literal star");
    fs::create_directory(folder.path() / "SUB");

    // The statuses differ by reason: a wildcard, a path or an empty name is refused, a folder
    // fails, and a file that is not there counts as ok because nothing is left to delete.
    const struct {
        const char* name;
        FileStatus status;
    } cases[] = {
        {"*.DAT", FileStatus::refused}, {"?.DAT", FileStatus::refused}, {"A.*", FileStatus::refused},
        {"SUB/A.DAT", FileStatus::refused}, {"", FileStatus::refused}, {"SUB", FileStatus::failed},
        {"NOTHERE.DAT", FileStatus::ok},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::delete_file(c.name), c.status) << c.name;
    EXPECT_TRUE(folder.exists("A.DAT"));
    EXPECT_TRUE(folder.exists("B.DAT"));
    EXPECT_TRUE(folder.exists("*.DAT"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "SUB"));

    EXPECT_EQ(platform::delete_file("a.dat       "), FileStatus::ok);
    EXPECT_FALSE(folder.exists("A.DAT"));
    EXPECT_TRUE(folder.exists("B.DAT"));
}

TEST(Copy, OverwritesTheTargetButNeverCopiesAFileOntoItself) {
    TempFolder folder;
    folder.write("FROM.DAT", "fresh");
    folder.write("to.dat", "stale");
    EXPECT_EQ(platform::copy_file("FROM.DAT", "TO.DAT"), FileStatus::ok);
    EXPECT_EQ(folder.read("to.dat"), "fresh");
    // On a file system that tells letter case apart, no second file TO.DAT may appear. On one that
    // does not, TO.DAT does exist, and equivalent() shows that it is to.dat.
    EXPECT_FALSE(folder.exists("TO.DAT") && !fs::equivalent(folder.path() / "TO.DAT", folder.path() / "to.dat"));
    // "from.dat" finds FROM.DAT, so source and target are one file. The check after it shows that
    // the contents were not emptied by opening the target for writing.
    EXPECT_EQ(platform::copy_file("FROM.DAT", "from.dat"), FileStatus::failed);
    EXPECT_EQ(folder.read("FROM.DAT"), "fresh");
    EXPECT_EQ(platform::copy_file("NONE.DAT", "X.DAT"), FileStatus::missing);
    EXPECT_EQ(platform::copy_file("FROM.DAT", "../X.DAT"), FileStatus::refused);
}

// Splits a listing with read_text_line, which takes off the line ends, so the expected lines carry
// none. The raw "\r\n" has to be looked for in the text before it is split.
std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; platform::read_text_line(in, line);) lines.push_back(line);
    return lines;
}

TEST(Dir, ListingHasTheDosColumns) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The listing prints local time, so this shows as 12:00p only with the zone set to UTC above.
    const std::time_t noon = 1798372800;  // 2026-12-27 12:00 UTC
    const std::string text = platform::format_directory_listing(
        "/data/run1",
        {{"eu152.dat", 41234, noon}, {"TEMPL", 0, noon}, {"Co60.Sp1", 7, noon},
         {"very long name.spectrum.dat", 1234567, noon}, {"verylongname.dat", 5, noon}, {"a+b.tsv", 9, noon}},
        987654321);
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    const std::vector<std::string> lines = lines_of(text);
    // Four heading lines, six files and two lines of totals. Stopping here keeps the indexes below
    // within the vector.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], " Directory of /data/run1");
    EXPECT_EQ(lines[2].substr(9, 3), "y o");
    EXPECT_EQ(lines[3], "");

    // Sorted by name ignoring letter case; short name in 1-12, real name last.
    const struct {
        const char* columns_1_to_12;
        const char* size_field;
        const char* real_name;
    } expected[] = {
        {"A_B~1    TSV", "             9", "a+b.tsv"},
        {"CO60     SP1", "             7", "Co60.Sp1"},
        {"EU152    DAT", "        41,234", "eu152.dat"},
        {"TEMPL       ", "             0", "TEMPL"},
        {"VERYLO~1 DAT", "     1,234,567", "very long name.spectrum.dat"},
        {"VERYLO~2 DAT", "             5", "verylongname.dat"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string& line = lines[4 + i];
        EXPECT_EQ(line.substr(0, 12), expected[i].columns_1_to_12) << line;
        // The size is right-aligned in columns 13 to 26, with commas between the thousands.
        EXPECT_EQ(line.substr(12, 14), expected[i].size_field) << line;
        EXPECT_EQ(line.substr(line.size() - std::string(expected[i].real_name).size()), expected[i].real_name);
        EXPECT_LE(line.size(), 60u + std::string(expected[i].real_name).size());
    }
    EXPECT_EQ(lines[6], "EU152    DAT        41,234  12-27-26 12:00p eu152.dat");
    // 9 + 7 + 41,234 + 0 + 1,234,567 + 5 = 1,275,822.
    EXPECT_EQ(lines[10], "        6 file(s)      1,275,822 bytes");
    EXPECT_EQ(lines[11], "                  987,654,321 bytes free");
}

// Twelve names share the stem VERYLO, enough to reach two-digit numbers, and two real names
// already hold numbers the sequence would use.
TEST(Dir, NumberedShortNamesStayInEightCharactersAndAvoidRealNames) {
    std::vector<platform::ListedFile> files;
    for (int i = 1; i <= 12; ++i) files.push_back({"verylongname" + std::to_string(100 + i) + ".dat", 1, 0});
    files.push_back({"VERYLO~3.DAT", 1, 0});   // a real 8.3 name that a tail would repeat
    files.push_back({"veryl~11.dat", 1, 0});   // the same, in another letter case
    files.push_back({"verylx long.dat", 1, 0});  // another group, one cut away from the first
    const std::vector<std::string> lines = lines_of(platform::format_directory_listing("/d", files, 0));
    ASSERT_EQ(lines.size(), 4u + files.size() + 2u);

    // Numbers 3 and 11 are skipped because real files have them, so twelve files run up to 14.
    // From 10 on the stem loses a letter (VERYL~10) to stay within eight characters. VERYLX is a
    // different stem and starts again at 1.
    const struct {
        const char* short_name;
        const char* real_name;
    } expected[] = {
        {"VERYLO~1 DAT", "verylongname101.dat"},
        {"VERYLO~2 DAT", "verylongname102.dat"},   {"VERYLO~4 DAT", "verylongname103.dat"},
        {"VERYLO~5 DAT", "verylongname104.dat"},   {"VERYLO~6 DAT", "verylongname105.dat"},
        {"VERYLO~7 DAT", "verylongname106.dat"},   {"VERYLO~8 DAT", "verylongname107.dat"},
        {"VERYLO~9 DAT", "verylongname108.dat"},   {"VERYL~10 DAT", "verylongname109.dat"},
        {"VERYL~12 DAT", "verylongname110.dat"},   {"VERYL~13 DAT", "verylongname111.dat"},
        {"VERYL~14 DAT", "verylongname112.dat"},   {"VERYLO~3 DAT", "VERYLO~3.DAT"},
        {"VERYLX~1 DAT", "verylx long.dat"},       {"VERYL~11 DAT", "veryl~11.dat"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string& line = lines[4 + i];
        // The thirteenth character is compared as well: it must be a space, so no short name
        // spills into the size field.
        EXPECT_EQ(line.substr(0, 13), std::string(expected[i].short_name) + " ") << line;
        EXPECT_EQ(line.substr(line.size() - std::string(expected[i].real_name).size()), expected[i].real_name);
    }
}

TEST(Dir, WritesTheCurrentFoldersFilesWithoutFolders) {
    TempFolder folder;
    folder.write("b.dat", "12345");
    folder.write("A.TSV", "1");
    folder.write(".hidden", "1");
    fs::create_directory(folder.path() / "SPECTRA.DAT");
    // The old text is longer than the new listing, so any of it left behind would show up as extra
    // lines.
    folder.write("TEMPL", "an earlier listing that is much longer than the new one will be ...");

    ASSERT_EQ(platform::write_directory_listing("TEMPL"), FileStatus::ok);
    const std::vector<std::string> lines = lines_of(folder.read("TEMPL"));
    // Four heading lines, three files and two totals; the hidden file and the folder are left out.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], " Directory of " + fs::current_path().string());
    EXPECT_EQ(lines[4].substr(0, 26), "A        TSV             1");
    EXPECT_EQ(lines[5].substr(0, 26), "B        DAT             5");
    // The listing includes its own output file with size 0, so that file must already be emptied
    // when the sizes are read.
    EXPECT_EQ(lines[6].substr(0, 26), "TEMPL                    0");
    // Only the file count is compared, up to where the byte total begins.
    EXPECT_EQ(lines[7].substr(0, 17), "        3 file(s)");
    EXPECT_EQ(platform::write_directory_listing("../TEMPL"), FileStatus::refused);
}

TEST(Print, RunsTheConfiguredProgramWithTheFileAsOneArgument) {
    TempFolder folder;
    fs::create_directory(folder.path() / "printed");
    // The name holds a space, a semicolon and a command substitution, each of which a shell would
    // act on. It has to reach the program unchanged, as one argument.
    const std::string awkward = "a;b c$(touch PWNED)";
    folder.write(awkward, "page");
    folder.write("PLOT.P01", "%!PS");

    ::setenv("KORLAN_PRINT_COMMAND", ("cp -t " + (folder.path() / "printed").string()).c_str(), 1);
    // cp plays the printer, so what it was given can be seen in the "printed" folder. The
    // lower-case name must be turned into the real one, since the copy is expected as PLOT.P01.
    EXPECT_EQ(platform::print_file("plot.p01"), FileStatus::ok);
    EXPECT_EQ(platform::print_file(awkward), FileStatus::ok);
    EXPECT_TRUE(folder.exists("printed/PLOT.P01"));
    EXPECT_TRUE(folder.exists("printed/" + awkward));
    // This file would appear if a shell had run the text inside the parentheses.
    EXPECT_FALSE(folder.exists("PWNED"));
    EXPECT_EQ(platform::print_file("NONE.P01"), FileStatus::missing);

    ::setenv("KORLAN_PRINT_COMMAND", "false", 1);
    // The program starts but ends with a non-zero status; the next case is a program that cannot
    // be started at all. Both count as failed.
    EXPECT_EQ(platform::print_file("PLOT.P01"), FileStatus::failed);
    ::setenv("KORLAN_PRINT_COMMAND", "korlan-no-such-printer-program", 1);
    EXPECT_EQ(platform::print_file("PLOT.P01"), FileStatus::failed);
    ::unsetenv("KORLAN_PRINT_COMMAND");
}

}  // namespace
