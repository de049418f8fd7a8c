// A fault nothing caught (an exception out of the program) is said on the
// error stream and ends the run with its own status, but the reports opened by
// START ANALYSIS are finished first, header and all, as at a normal exit.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "analysis/app/program.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/peak_reports.hpp"
#include "analysis/state/records.hpp"
#include "platform/screen.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;

namespace {

class UnexpectedFault : public testing::Test {
protected:
    void SetUp() override {
        reset_screen_size();
        platform::set_video_mode();
    }
    // One spectrum loaded and START ANALYSIS chosen: its report is open with one record.
    void analysis_with_one_record() {
        records = Records{};
        records.spectra.names.name[1].assign("SPEC1.DAT");
        records.spectra.calibration.nch[1] = 1024;
        records.spectra.calibration.b[1] = 0.5f;
        state.loaded_count = 1;
        app::start_analysis(records);
        files::append_peak_report_record(records.reports, 1, "a record of the analysis");
    }

    testing_support::TempFolder folder_;
    Records records;
    CommandLoopState& state = records.loop;
};

}  // namespace

TEST_F(UnexpectedFault, TheOpenReportsAreFinishedAndTheFaultIsNamed) {
    const struct {
        const char* what;
        void (*fault)();
        std::string said;
    } cases[] = {
        {"a bounds fault", [] { throw std::out_of_range("index outside 1..N"); },
         "korlan: unexpected fault (index outside 1..N), the open reports are finished\n"},
        {"something that is no exception class", [] { throw 42; },
         "korlan: unexpected fault, the open reports are finished\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        analysis_with_one_record();
        ASSERT_EQ(files::open_peak_report_name(records.reports, 1), "SPEC1.$RS");
        std::ostringstream errors;

        const int status = app::run_guarded(records, errors, [&]() -> int {
            c.fault();
            return app::kExitNormal;
        });

        EXPECT_EQ(status, app::kExitUnexpectedFault);
        EXPECT_EQ(errors.str(), c.said);
        EXPECT_EQ(files::open_peak_report_name(records.reports, 1), "");
        const std::string report = folder_.read("SPEC1.$RS");
        EXPECT_EQ(report.rfind("==>                      DATA FROM FILE: SPEC1.DAT", 0), 0u) << report;
        EXPECT_NE(report.find("a record of the analysis"), std::string::npos) << report;
    }
}

TEST_F(UnexpectedFault, AProgramThatEndsItselfKeepsItsStatusAndItsReports) {
    analysis_with_one_record();
    std::ostringstream errors;

    EXPECT_EQ(app::run_guarded(records, errors, [] { return app::kExitDataFileError; }), app::kExitDataFileError);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(files::open_peak_report_name(records.reports, 1), "SPEC1.$RS");  // finishing them is the program's own exit path
}
