// The program's report table: names by slot, appends, and the finish that
// shifts only the channels of a split file's second piece (the loader's shift).
#include "analysis/files/peak_reports.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/spectrum_store.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace files;

namespace fs = std::filesystem;

namespace {

// Reports are opened by bare name in the current folder, so each test moves into a scratch folder
// marked with the process id.
class PeakReports : public testing::Test {
protected:
    void SetUp() override {
        reset_screen_size();
        folder_ = fs::temp_directory_path() / ("korlan_reports_" + std::to_string(::getpid()));
        // Clears leftovers, so that a report from an earlier run cannot take a name the test
        // expects to be free.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        // Leave the folder before it is removed.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Loads a spectrum file's text into position k as the slot panel does.
    void load(const std::string& name, const std::string& text, int k) {
        auto contents = std::make_unique<specfiles::SpectrumFileContents>();
        std::istringstream in(text);
        specfiles::read_spectrum_file(in, name, *contents);
        ASSERT_TRUE(contents->ok());
        // These two only satisfy the call; the tests look at spectra_ alone.
        std::int16_t loaded = 0;
        state::FitSettings fit;
        store_spectrum(spectra_, *contents, k, name, loaded, fit);
    }
    fs::path folder_, previous_;
    SpectrumRecords spectra_;
    OpenReports reports_;
};

// The text of a spectrum file: a header line, the calibration line, then rows of ten ones. A
// channel count that is not a multiple of ten still gets a full last row.
std::string plain_file(int channels, const std::string& calibration) {
    std::string text = std::to_string(channels) + " 2.0\r\n" + calibration + "\r\n";
    for (int i = 0; i < channels; i += 10) text += "1 1 1 1 1 1 1 1 1 1\r\n";
    return text;
}

// The channel column (64-74) of the last record of a finished report.
std::string last_channel(const std::string& report) {
    // A record is 79 characters and CR LF, 81 in all. substr counts from 0, so 63 is column 64. A
    // report shorter than one record makes substr throw.
    return report.substr(report.size() - 81, 79).substr(63, 11);
}

// 4100 channels are too many for one piece, so a single load fills positions 1 and 2 under the
// same name. CO60.DAT and CO60.SPE share a base as well, so the later slot of each pair must take
// $R1.
TEST_F(PeakReports, NamesChannelShiftsAndTheEmptyReport) {
    load("SPLIT.DAT", plain_file(4100, "0 0.5 0"), 1);  // pieces in positions 1 and 2
    load("CO60.DAT", plain_file(100, "10 0.5 0"), 3);
    load("CO60.SPE", plain_file(100, "10 0.5 0"), 4);
    for (std::int16_t k = 1; k <= 4; ++k) open_peak_report(spectra_, reports_, k);
    EXPECT_EQ(open_peak_report_name(reports_, 1), "SPLIT.$RS");
    EXPECT_EQ(open_peak_report_name(reports_, 2), "SPLIT.$R1");
    EXPECT_EQ(open_peak_report_name(reports_, 3), "CO60.$RS");
    EXPECT_EQ(open_peak_report_name(reports_, 4), "CO60.$R1");

    FitResultRecord record;
    // Energy and channel agree under the CO60 calibration: 10 + 0.5 x 15 = 17.5. One record goes
    // to three reports, so a differing channel can come only from the position's own data.
    record.energy = 17.5f;
    record.channel = 15.0f;
    format_date_time(record.date_time);
    // Position 4 stays open without a record, which sets up the deletion check below.
    for (std::int16_t k = 1; k <= 3; ++k) append_peak_report_record(reports_, k, format_fit_result_record(record));
    for (std::int16_t k = 1; k <= 4; ++k) {
        finish_peak_report(spectra_, reports_, k, spectra_.calibration.a[k], spectra_.calibration.b[k],
                           spectra_.calibration.c[k]);
    }
    EXPECT_EQ(last_channel(read("SPLIT.$RS")), "     15.000");
    EXPECT_EQ(last_channel(read("SPLIT.$R1")), "   4105.000");  // the second piece starts at file channel 4091
    EXPECT_EQ(last_channel(read("CO60.$RS")), "     15.000");   // A = 10, B = 0.5: no shift
    EXPECT_FALSE(fs::exists("CO60.$R1"));                        // never written to: deleted
    EXPECT_EQ(open_peak_report_name(reports_, 1), "");
}

// The report is read back without a finish, so this also shows that an append reaches the file at
// once.
TEST_F(PeakReports, IntegrationRecordsAreStampedAndAppended) {
    load("EU152.DAT", plain_file(100, "0 0.5 0"), 1);
    open_peak_report(spectra_, reports_, 1);
    append_integration_record(reports_, 1, 104.84f, 2660, 75, 440, 104.837f);
    const std::string text = read("EU152.$RS");
    // 74 columns and CR LF. The two comparisons below leave out the eleven characters from offset
    // 52 to 62.
    ASSERT_EQ(text.size(), 76u);
    EXPECT_EQ(text.substr(0, 52), "  104.84" + std::string(12, ' ') + "       2660     75         440  ");
    EXPECT_EQ(text.substr(63, 13), "    104.837\r\n");
}

}  // namespace
