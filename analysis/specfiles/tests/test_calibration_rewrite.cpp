// The rewrite of a spectrum file's calibration line: a golden rewrite of a
// plain file with a trailer, twice in a row, a folder that cannot be written,
// a read-only file, the mode kept, and the layouts that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/output/core/tests/scratch_folder.hpp"
#include "analysis/output/core/tests/unwritable_folder.hpp"
#include "analysis/specfiles/recalibration.hpp"
#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace {

namespace fs = std::filesystem;
using specfiles::Calibration;
using specfiles::RewriteStatus;

// GoogleTest builds a new fixture object for each test, so no test sees files another one left.
// The helpers take bare names and resolve them inside that folder.
class SpectrumFolder : public ::testing::Test {
protected:
    fs::path path(const std::string& name) const { return folder_.path(name); }
    void write(const std::string& name, const std::string& text) const { folder_.write(name, text); }
    std::string read(const std::string& name) const { return folder_.read(name); }
    std::vector<std::string> entries() const { return folder_.entries(); }
    RewriteStatus rewrite(const std::string& name, const Calibration& c) const {
        // The backup goes into the same folder as the spectrum, so entries() shows both and can
        // prove that a refused or failed rewrite left nothing behind.
        return specfiles::rewrite_spectrum_calibration_file(path(name), path("SPEBAK"), c);
    }
    // Must stay declared before dir_: members are initialised in declaration order, and the
    // initialiser of dir_ calls folder_.dir().
    test_support::ScratchFolder folder_{"recalibration-test"};
    const fs::path& dir_ = folder_.dir();
};

// 25 channels with uneven blanks in the count rows, the third row taking two
// lines, and a trailer whose blanks must stay as they are.
const std::string kOldFile =
    "\r\n"
    "  25    2.0\r\n"
    "  0.0   0.5   0.0\r\n"
    "  1    2  3 4 5 6 7 8 9   10\r\n"
    "11 12 13 14 15 16 17 18 19 20  \r\n"
    "  21  22\r\n"
    "23    24 25\r\n"
    "Acquisition started on      27-12/14:00 by  the  MCA\r\n"
    "Real time    3700\r\n"
    "Live time:               3600      s\r\n";

// Only the calibration line and the blanks in the count rows differ from kOldFile. Each run of
// blanks shrinks to one, so "  1    2" becomes " 1 2", trailing blanks go, and the third row still
// takes two lines. 1.35 appears as 1.35000002 because nine significant digits are enough to get
// the same 32-bit real back.
const std::string kNewFile =
    "\r\n"
    "  25    2.0\r\n"
    "-13 1.35000002 0\r\n"
    " 1 2 3 4 5 6 7 8 9 10\r\n"
    "11 12 13 14 15 16 17 18 19 20\r\n"
    " 21 22\r\n"
    "23 24 25\r\n"
    "Acquisition started on      27-12/14:00 by  the  MCA\r\n"
    "Real time    3700\r\n"
    "Live time:               3600      s\r\n";

// The two pieces hold 2 x 4096 counts of 4 bytes, 32 KB in all, which the heap carries here. A
// failed load still returns an object, so callers check ok() where it matters.
std::unique_ptr<specfiles::SpectrumFileContents> load(const fs::path& file) {
    auto contents = std::make_unique<specfiles::SpectrumFileContents>();
    specfiles::read_spectrum_file(file, file.filename().string(), *contents);
    return contents;
}

// Exact equality is intended: a coefficient written with too few digits would read back as a
// neighbouring real and fail here.
bool same_calibration(const Calibration& read, const Calibration& written) {
    return read.a == written.a && read.b == written.b && read.c == written.c;
}

TEST_F(SpectrumFolder, GoldenRewriteOfAPlainFileWithATrailer) {
    write("EU152.DAT", kOldFile);
    const auto before = load(path("EU152.DAT"));
    // Without this check two failed loads could both hold all-zero counts, and the comparison
    // further down would pass for nothing.
    ASSERT_TRUE(before->ok());

    ASSERT_EQ(rewrite("EU152.DAT", {-13.0f, 1.35f, 0.0f}), RewriteStatus::rewritten);
    EXPECT_EQ(read("EU152.DAT"), kNewFile);
    EXPECT_EQ(read("SPEBAK"), kOldFile);
    EXPECT_EQ(entries(), (std::vector<std::string>{"EU152.DAT", "SPEBAK"}));

    const auto after = load(path("EU152.DAT"));
    ASSERT_TRUE(after->ok());
    EXPECT_TRUE(same_calibration(after->pieces[0].calibration, {-13.0f, 1.35f, 0.0f}));
    // Compares all 4096 elements, so it also shows that the channels beyond 25 stayed 0.
    EXPECT_EQ(after->pieces[0].counts, before->pieces[0].counts);
    EXPECT_EQ(after->pieces[0].channel_count, 25);
    EXPECT_EQ(after->reference_fwhm, 2.0f);
    // The trailer is read by column: 28 characters stand before the date, which puts it at column
    // 29. Were its blanks squeezed like those of the count rows, the date would move to column 24
    // and be misread.
    EXPECT_EQ(after->trailer.start_date_time, "27-12/14:00");
    EXPECT_EQ(after->trailer.live_time_seconds, 3600);
}

TEST_F(SpectrumFolder, TwiceInARowKeepsOnlyThePreviousVersion) {
    write("EU152.DAT", kOldFile);
    ASSERT_EQ(rewrite("EU152.DAT", {-13.0f, 1.35f, 0.0f}), RewriteStatus::rewritten);
    // A curvature this small would turn into 0.000000 if written with six fixed decimals.
    const Calibration second{0.25f, 0.4999f, 1.25e-7f};
    ASSERT_EQ(rewrite("EU152.DAT", second), RewriteStatus::rewritten);
    // The second rewrite replaces the backup, so the text of kOldFile is no longer on disk.
    EXPECT_EQ(read("SPEBAK"), kNewFile);
    EXPECT_TRUE(same_calibration(load(path("EU152.DAT"))->pieces[0].calibration, second));
    EXPECT_EQ(entries(), (std::vector<std::string>{"EU152.DAT", "SPEBAK"}));
}

TEST_F(SpectrumFolder, AFolderThatCannotBeWrittenKeepsTheOriginal) {
    write("EU152.DAT", kOldFile);
    const int status = test_support::run_in_unwritable_folder(
        dir_, [&] { return static_cast<int>(rewrite("EU152.DAT", {-13.0f, 1.35f, 0.0f})); });
    EXPECT_EQ(status, static_cast<int>(RewriteStatus::cannot_write));
    EXPECT_EQ(read("EU152.DAT"), kOldFile);
    // A failed rewrite leaves neither a backup nor a partly written file.
    EXPECT_EQ(entries(), std::vector<std::string>{"EU152.DAT"});
}

TEST_F(SpectrumFolder, AReadOnlyFileIsLeftAndAWritableOneKeepsItsMode) {
    const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Mode 0660 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that did not carry the mode over would be noticed.
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write;
    write("RO.DAT", kOldFile);
    fs::permissions(path("RO.DAT"), read_only);
    // Refused for every user, root too: the file says it is not to be changed.
    EXPECT_EQ(rewrite("RO.DAT", {-13.0f, 1.35f, 0.0f}), RewriteStatus::read_only);
    EXPECT_EQ(read("RO.DAT"), kOldFile);
    EXPECT_EQ(fs::status(path("RO.DAT")).permissions(), read_only);
    EXPECT_EQ(entries(), std::vector<std::string>{"RO.DAT"});

    write("EU152.DAT", kOldFile);
    fs::permissions(path("EU152.DAT"), shared);
    ASSERT_EQ(rewrite("EU152.DAT", {-13.0f, 1.35f, 0.0f}), RewriteStatus::rewritten);
    EXPECT_EQ(read("EU152.DAT"), kNewFile);
    EXPECT_EQ(fs::status(path("EU152.DAT")).permissions(), shared);
}

TEST_F(SpectrumFolder, LayoutsThatCannotTakeAPlainCalibrationAreRefused) {
    // A valid keyword file: the channel count stands at column 17 and A at column 26, so the
    // refusal comes from the layout and not from a failed load.
    const std::string keyword = "Spectrum exported by the MCA\n"
                                "Conversion gain 4\n"
                                "Offset\nThreshold\nLLD\nULD\n"
                                "Calibration (keV)        0 1\n"
                                "Data:\n1 10\n2 20\n3 30\n4 40\n";
    std::string split = "4100 2.0\n0 0.5 0\n";
    // 410 rows of ten give the 4100 channels of the header, four more than one slot holds, so the
    // file loads in two pieces.
    for (int row = 0; row < 410; ++row) split += "1 1 1 1 1 1 1 1 1 1\n";
    struct Case {
        const char* name;
        std::string text;
        RewriteStatus status;
    };
    const Case cases[] = {
        {"KEYWORD.TSV", keyword, RewriteStatus::keyword_layout},
        {"SPLIT.DAT", split, RewriteStatus::split_file},
        {"WORDS.DAT", "not a spectrum\n", RewriteStatus::cannot_read},
    };
    for (const Case& c : cases) {
        write(c.name, c.text);
        EXPECT_EQ(rewrite(c.name, {0.0f, 1.0f, 0.0f}), c.status) << c.name;
        EXPECT_EQ(read(c.name), c.text) << c.name;
    }
    EXPECT_EQ(rewrite("MISSING.DAT", {0.0f, 1.0f, 0.0f}), RewriteStatus::cannot_read);
    EXPECT_FALSE(fs::exists(path("SPEBAK")));
    // The three case files share the folder; a fourth entry would mean that a refusal, or the
    // attempt on the missing file, had created something.
    EXPECT_EQ(entries().size(), 3u);
}

TEST_F(SpectrumFolder, ASlopeTheLoaderWouldNotTakeFailsTheCheck) {
    // The loader puts 1.0 in place of a slope above 1000 keV per channel.
    write("EU152.DAT", kOldFile);
    // 2000 would come back from the loader as 1.0, which is not the slope asked for.
    EXPECT_EQ(rewrite("EU152.DAT", {0.0f, 2000.0f, 0.0f}), RewriteStatus::check_failed);
    EXPECT_EQ(read("EU152.DAT"), kOldFile);
    EXPECT_EQ(entries(), std::vector<std::string>{"EU152.DAT"});
}

}  // namespace
