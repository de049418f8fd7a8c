#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"

// Beyond the sizes the detector model was made for, a Ge crystal gives
// negative counts, which are dropped, or no counts at all. The spectrum is
// still written, but the console says so where the run's figures stand.
namespace {

const char* const kWarning = "          W A R N I N G \n";
const char* const kDropped = " DETECTOR BEYOND THE MODEL'S RANGE: NEGATIVE COUNTS DROPPED\n";
const char* const kEmpty = " THE SPECTRUM HOLDS NO COUNTS\n";

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(ModelRangeWarning, NamesDroppedAndMissingCountsTwice) {
    using Isotopes = std::vector<std::pair<std::string, std::string>>;
    const Isotopes both = {{"Cs137", "0.5"}, {"Co60", "0.5"}};
    const struct {
        const char* diameter_cm;
        Isotopes isotopes;
        bool dropped, empty;
        const char* found_before;  // where the first warning stands
    } cases[] = {{"3.5", both, false, false, ""},
                 {"15", both, true, false, " TIME SO FAR:"},
                 {"40", {{"Cs137", "1"}}, true, true, " TIME SO FAR:"}};
    for (const auto& c : cases) {
        sim_test::use_test_clock();
        sim_test::ScratchFolder folder;
        sim_test::ParamsFile p;
        p.diameter = c.diameter_cm;
        p.photons = "100000";
        p.isotopes = c.isotopes;
        const sim_test::RunResult r = sim_test::run_files(folder, p);
        ASSERT_EQ(r.status, 0) << c.diameter_cm;
        // Each where it is found, both together in the run report.
        const int expected = c.dropped + c.empty + (c.dropped || c.empty);
        EXPECT_EQ(occurrences(r.console, kWarning), expected) << c.diameter_cm << r.console;
        EXPECT_EQ(occurrences(r.console, kDropped), c.dropped ? 2 : 0) << c.diameter_cm;
        EXPECT_EQ(occurrences(r.console, kEmpty), c.empty ? 2 : 0) << c.diameter_cm;
        if (expected) {
            const std::size_t rate = r.console.find(" CREATION RATE:");
            EXPECT_LT(r.console.find(kWarning), r.console.find(c.found_before)) << c.diameter_cm;
            EXPECT_GT(r.console.rfind(kWarning), rate) << c.diameter_cm;
            EXPECT_LT(r.console.rfind(kWarning), r.console.find(" THE SPECTRUM FILE IS:")) << c.diameter_cm;
            if (c.empty) {
                EXPECT_LT(r.console.find(kEmpty), r.console.find(" NUMBER OF EVENTS :")) << c.diameter_cm;
            }
        }
        const sim_test::PlainSpectrum s = sim_test::read_plain_spectrum(folder.read("SPECTRA/TEST.STH"));
        ASSERT_TRUE(s.ok) << c.diameter_cm;
        EXPECT_EQ(std::accumulate(s.counts.begin(), s.counts.end(), 0LL) == 0, c.empty) << c.diameter_cm;
    }
}

}  // namespace
