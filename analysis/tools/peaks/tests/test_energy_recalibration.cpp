// The recalibration on the program's records, headless: the calibration in
// memory changes only with the file, and every refusal or failure is said on
// the message line.
#include "analysis/tools/peaks/energy_recalibration.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "analysis/display/screen_services.hpp"
#include "analysis/files/spectrum_store.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace display;
using files::store_spectrum;

namespace {

namespace fs = std::filesystem;

// Twenty channels under the calibration 0, 0.5, the values the tests expect in memory before any
// rewrite.
const std::string kPlain = "20 2.0\r\n0 0.5 0\r\n1 2 3 4 5 6 7 8 9 10\r\n11 12 13 14 15 16 17 18 19 20\r\n";
// Starts from the same 0 and 0.5 as the plain text, so one expected calibration line serves every
// refusal case.
const std::string kKeyword = "Spectrum exported by the MCA\r\nConversion gain 4\r\nOffset\r\nThreshold\r\nLLD\r\nULD\r\n"
                             "Calibration (keV)        0 0.5\r\nData:\r\n1 10\r\n2 20\r\n3 30\r\n4 40\r\n";

// What is write-protected before the rewrite: nothing, the folder that holds the file, or the file
// alone in a writable folder. The last two end in different statuses and messages.
enum class Folder { writable, read_only, read_only_file };

// Loads `text` as `name` into position 1 in a folder of its own, then asks for
// A = -13, B = 1.35. Reports the status, the calibration in memory and the file.
headless_test::ChildRun recalibrate(const std::string& name, const std::string& text, Folder folder) {
    // The body changes the working directory, permissions and possibly the user of its process, so
    // it runs in the child and hands its findings back as printed lines.
    return headless_test::run_headless("", [&](std::ostream& out) {
        const fs::path log = std::getenv("KORLAN_MESSAGE_LOG");
        fs::permissions(log.parent_path(), fs::perms::all);  // still writable once root is given up
        // Created now and opened to everybody, because the process may later run as a user who
        // could not create the log or write to one owned by root.
        std::ofstream(log).close();
        fs::permissions(log, fs::perms::all);
        const fs::path work = log.parent_path() / "work";
        fs::create_directories(work);
        std::ofstream(work / name, std::ios::binary) << text;
        if (folder == Folder::read_only_file)
            fs::permissions(work / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The spectrum is stored and rewritten under its bare name, which is then looked up in
        // this folder.
        fs::current_path(work);
        auto contents = std::make_unique<specfiles::SpectrumFileContents>();
        std::istringstream in(text);
        specfiles::read_spectrum_file(in, name, *contents);
        std::int16_t loaded = 0;
        state::FitSettings fit;
        auto records = std::make_unique<Records>();
        headless_test::start_display(records->display);
        // Memory is filled from the same text as the file on disk, so calibration and file agree
        // before the rewrite is tried.
        store_spectrum(records->spectra, *contents, 1, name, loaded, fit);
        if (folder == Folder::read_only) {
            fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
            // Root ignores permission bits, so the read-only folder would not stop the write
            // unless root is given up. The group goes first: once the user has changed, the
            // process may no longer change its group. If either call fails, exit code 4 makes the
            // test's status check fail instead of letting it run with root's rights.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(4);
        }
        display::ScreenServices services(*records);
        const auto status = peaks::rewrite_spectrum_calibration(*records, services, 1, -13.0f, 1.35f, 0.0f);
        // Four lines in a fixed order that the tests read by index: status number, A and B in
        // memory, whether SPEBAK exists, and whether the file still equals the original text byte
        // for byte.
        out << static_cast<int>(status) << "\n"
            << records->spectra.calibration.a[1] << " " << records->spectra.calibration.b[1] << "\n"
            << (fs::exists(work / "SPEBAK") ? "SPEBAK" : "no backup") << "\n"
            << (headless_test::slurp(work / name) == text ? "unchanged" : "rewritten") << "\n";
        std::error_code ignored;  // the folder can be cleared again (as root it is anyway)
        fs::permissions(work, fs::perms::owner_all, ignored);
    });
}

// The one case that succeeds: the new values reach both file and memory, a backup appears, and the
// message line stays empty.
TEST(EnergyRecalibrationRecords, APlainFileTakesTheCalibrationAndMemoryFollows) {
    const auto run = recalibrate("EU152.DAT", kPlain, Folder::writable);
    ASSERT_EQ(run.status, 0);
    // Asserted rather than expected, since the checks below index up to the fourth line and must
    // not run on a shorter output.
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], std::to_string(static_cast<int>(specfiles::RewriteStatus::rewritten)));
    // The default stream format prints six significant digits, so the float 1.35f reads back as
    // 1.35.
    EXPECT_EQ(run.lines[1], "-13 1.35");
    EXPECT_EQ(run.lines[2], "SPEBAK");
    EXPECT_EQ(run.lines[3], "rewritten");
    EXPECT_EQ(run.messages, "");
}

TEST(EnergyRecalibrationRecords, RefusalsAndFailuresKeepTheFileAndTheCalibration) {
    struct Case {
        const char* name;
        const std::string& text;
        Folder folder;
        specfiles::RewriteStatus status;
        const char* message;
    };
    // The keyword file is refused although it could be written, so its layout alone decides. The
    // other two use the plain text that succeeds above, so just the permissions can cause their
    // failure.
    const Case cases[] = {
        {"EU152.TSV", kKeyword, Folder::writable, specfiles::RewriteStatus::keyword_layout,
         "KEYWORD FILE - CALIBRATION NOT WRITTEN"},
        {"EU152.DAT", kPlain, Folder::read_only, specfiles::RewriteStatus::cannot_write,
         "CANNOT WRITE THE NEW FILE - NOTHING CHANGED"},
        {"EU152.DAT", kPlain, Folder::read_only_file, specfiles::RewriteStatus::read_only,
         "READ-ONLY FILE - CALIBRATION NOT WRITTEN"},
    };
    // The cases differ in status and message but share the outcome: memory keeps 0 and 0.5, no
    // backup is left behind and the file is unchanged.
    for (const Case& c : cases) {
        const auto run = recalibrate(c.name, c.text, c.folder);
        ASSERT_EQ(run.status, 0) << c.name;
        ASSERT_EQ(run.lines.size(), 4u) << c.name;
        EXPECT_EQ(run.lines[0], std::to_string(static_cast<int>(c.status))) << c.name;
        EXPECT_EQ(run.lines[1], "0 0.5") << c.name;
        EXPECT_EQ(run.lines[2], "no backup") << c.name;
        EXPECT_EQ(run.lines[3], "unchanged") << c.name;
        // Looks for the text within the log, so other messages may stand beside it; the whole log
        // is printed when it is not found.
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << c.name << ": " << run.messages;
    }
}

}  // namespace
