// The bar cells of the analysis commands while and after they run: korlan
// headless on a simulated spectrum.
#include <gtest/gtest.h>

#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_fixtures.hpp"

namespace {

using platform::png_test::IndexedImage;

struct Session {
    testing_support::TempFolder folder;
    korlan_test::RunResult run;
    IndexedImage snapshot(const std::string& name) const {
        return platform::png_test::read_indexed_png((folder.path() / name).string());
    }
    std::string messages() const { return korlan_test::read_file(folder.path() / "messages.log"); }
};

void run_script(Session& session, const std::string& steps) {
    session.folder.write("SIM.DAT", korlan_test::simulated_spectrum());
    session.folder.write("params.dat", "SIM.DAT\r\n");
    korlan_test::RunOptions options;
    options.script = "key F2\n" + steps + "click 575 28\nclick 573 461\n";
    session.run = korlan_test::run_korlan(session.folder.path(), options);
}

// The fill of a bar cell, left of its text.
int cell_fill(const IndexedImage& image, int x) { return image.index_at(x, 34); }

TEST(AnalysisCommandCells, PeakLabelsLightTheBangCellUntilReset) {
    Session session;
    // PF value 5 -> M, PF, a click on the bar ends the labels, then the "!" part of the colour cell (RST).
    run_script(session, "click 350 29\nclick 350 10\nclick 100 10\nsnapshot labels.png\nclick 374 29\nsnapshot reset.png\n");
    ASSERT_EQ(session.run.status, 0) << session.run.output;
    const IndexedImage labels = session.snapshot("labels.png"), reset = session.snapshot("reset.png");
    ASSERT_TRUE(labels.ok && reset.ok);
    EXPECT_EQ(cell_fill(labels, 373), 2) << "\"!\" green after the labels";
    EXPECT_EQ(labels.index_at(341, 15), 1) << "PF blue again";
    EXPECT_EQ(cell_fill(reset, 373), 1) << "\"!\" blue after RST";
}

TEST(AnalysisCommandCells, FwhmChoiceAsksAndSetsTheFitCellBackToDef) {
    Session session;
    // FIT value DEF -> AUT -> FWH, FIT, Esc at the prompt.
    run_script(session, "click 450 29\nclick 450 29\nclick 450 10\nkey Esc\nclick 450 29\n");
    ASSERT_EQ(session.run.status, 0) << session.run.output;
    // The spectrum file gives the reference FWHM, 1.5 keV.
    EXPECT_NE(session.messages().find("REDEFINE FWHM [=1.5  keV]:      OR PRESS"), std::string::npos)
        << session.messages();
    // The cell is back on DEF: one more step gives AUT.
    const std::string messages = session.messages();
    EXPECT_NE(messages.find("AUTO PEAK ANALYSIS IN DEFINED RANGE", messages.find("REDEFINE FWHM")), std::string::npos)
        << messages;
}

}  // namespace
