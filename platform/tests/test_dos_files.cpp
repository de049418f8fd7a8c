/*
 * Checks the DOS file name rules against real folders: trimming, plain names, lookup without
 * regard to letter case, the path chosen for writing, the mapping of DOS folders and the reading
 * of text lines. Tests that need files create a TempFolder, which also becomes the current folder,
 * so lookups and fallbacks that use the current folder land in it.
 */
#include "platform/dos_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(DosNames, TrimAndPlainNameRules) {
    EXPECT_EQ(platform::trim_blanks("  EU152.DAT   "), "EU152.DAT");
    EXPECT_EQ(platform::trim_blanks("     "), "");
    EXPECT_EQ(platform::trim_trailing_blanks("  A B  "), "  A B");

    // Names are judged with their outer blanks ignored, so " .. " is refused like "..", while
    // blanks inside a name are fine. Both kinds of slash and control characters are refused; of
    // the names made of dots, "." and ".." fail but "..." passes.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"EU152.DAT   ", true}, {"a;b c", true},   {"", false},        {"   ", false},
        {".", false},           {"..", false},     {" .. ", false},    {"SPECTRA/X.DAT", false},
        {"..\\X.DAT", false},   {"A\tB", false},   {"A\rB", false},    {"\x7f", false},
        {"...", true},          {".hidden", true},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::is_plain_file_name(c.name), c.plain) << '"' << c.name << '"';
}

// Needs a file system that tells letter case apart, since both.dat and BOTH.DAT must exist side by
// side.
TEST(DosNames, FindsNamesIgnoringLetterCaseAndPrefersTheExactOne) {
    TempFolder folder;
    folder.write("eu152.dat", "x");
    folder.write("Co60.TSV", "x");
    folder.write("both.dat", "lower");
    folder.write("BOTH.DAT", "upper");

    EXPECT_EQ(platform::find_file(folder.path(), "EU152.DAT   ")->filename(), "eu152.dat");
    EXPECT_EQ(platform::find_file(folder.path(), "co60.tsv")->filename(), "Co60.TSV");
    EXPECT_EQ(platform::find_file(folder.path(), "BOTH.DAT")->filename(), "BOTH.DAT");
    EXPECT_EQ(platform::find_file(folder.path(), "both.dat")->filename(), "both.dat");
    // Neither entry matches exactly, and "B" (0x42) sorts before "b" (0x62).
    EXPECT_EQ(platform::find_file(folder.path(), "Both.Dat")->filename(), "BOTH.DAT");  // first by byte order
    EXPECT_FALSE(platform::find_file(folder.path(), "CS137.DAT"));
    EXPECT_FALSE(platform::find_file(folder.path(), "../eu152.dat"));
    // A folder that does not exist gives an empty result, not an exception.
    EXPECT_FALSE(platform::find_file(folder.path() / "no-such-folder", "eu152.dat"));
    EXPECT_EQ(platform::find_in_current_folder("EU152.dat")->filename(), "eu152.dat");
}

TEST(DosNames, WritesOverTheExistingEntryElseCreatesTheNameAsGiven) {
    TempFolder folder;
    folder.write("templ", "old");
    // Reusing the entry "templ" avoids a second file that differs only in letter case. A new name
    // keeps its case and loses its trailing blanks.
    EXPECT_EQ(*platform::path_for_writing(folder.path(), "TEMPL"), folder.path() / "templ");
    EXPECT_EQ(*platform::path_for_writing(folder.path(), "New.Txt  "), folder.path() / "New.Txt");
    EXPECT_FALSE(platform::path_for_writing(folder.path(), "a/b"));
    EXPECT_FALSE(platform::path_for_writing(folder.path(), ""));
}

// Both variables are changed within the test, so the mapping has to read them at each call, not
// once at the start.
TEST(DosFolders, FixedFoldersComeFromTheEnvironment) {
    TempFolder folder;
    fs::create_directory(folder.path() / "dos");
    fs::create_directory(folder.path() / "home");
    fs::create_directory(folder.path() / "spectra");
    ::setenv("KORLAN_DOS_DIR", (folder.path() / "dos").c_str(), 1);
    ::setenv("KORLAN_HOME", (folder.path() / "home").c_str(), 1);

    EXPECT_EQ(platform::map_dos_folder("C:\\DOS\\"), folder.path() / "dos");
    EXPECT_EQ(platform::map_dos_folder("c:\\dos\\"), folder.path() / "dos");
    EXPECT_EQ(platform::map_dos_folder("C:\\KORLAN\\"), folder.path() / "home");
    EXPECT_EQ(platform::map_dos_folder(""), fs::current_path());
    // An existing folder is found whatever its letter case; NEW does not exist and is still
    // mapped, spelled as given.
    EXPECT_EQ(platform::map_dos_folder("SPECTRA\\"), folder.path() / "spectra");
    EXPECT_EQ(platform::map_dos_folder("NEW\\"), folder.path() / "NEW");
    // The parent folder and another drive are not followed; both fall back to the current folder.
    EXPECT_EQ(platform::map_dos_folder("..\\"), fs::current_path());
    EXPECT_EQ(platform::map_dos_folder("D:\\DATA\\"), fs::current_path());

    ::unsetenv("KORLAN_DOS_DIR");
    ::unsetenv("KORLAN_HOME");
    EXPECT_EQ(platform::dos_folder(), platform::installed_data_folder());
    EXPECT_EQ(platform::korlan_home_folder(), platform::installed_data_folder());
    EXPECT_FALSE(platform::installed_data_folder().empty());
}

TEST(TextLines, AcceptCrLfAndLfAndNeverKeepACarriageReturn) {
    // Covers a CR LF ending, a bare LF, an empty line that still counts as a line, and a last line
    // that ends in CR with no LF. The fifth read has nothing left and must fail.
    std::istringstream in("EU152.DAT\r\n4096 1.5\n\r\nlast line without end\r");
    std::string line;
    const char* expected[] = {"EU152.DAT", "4096 1.5", "", "last line without end"};
    for (const char* text : expected) {
        // Stops at a failed read, so an old value of line is not compared.
        ASSERT_TRUE(platform::read_text_line(in, line));
        EXPECT_EQ(line, text);
    }
    EXPECT_FALSE(platform::read_text_line(in, line));
}

}  // namespace
