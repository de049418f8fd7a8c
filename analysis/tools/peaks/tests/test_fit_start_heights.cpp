// Start heights set with the right button travel with their marks to the
// further spectra of an apply-to-all fit. The multiplet fit is watched, so
// the test sees the start percentages each fit is handed.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"
#include "analysis/tools/peaks/tests/fit_session_support.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;

namespace {

using namespace fit_test;

constexpr int kLo = 2200, kHi = 2711;

TEST(FitStartHeights, RightButtonHeightsTravelToTheNextSlot) {
    testing_support::TempFolder folder;
    const std::string script = click_channel(2300, kLo, kHi) + click_channel(2700, kLo, kHi) +
                               click_channel(2346, kLo, kHi, "rclick") + click_channel(2665, kLo, kHi) +
                               click_fit_cell() + kRecord + kRecord;
    const auto run = headless_test::run_headless(script, [](std::ostream& out) {
        state::Records records;
        headless_test::start_display(records.display);
        load_spectrum(records, 1, SpectrumSpec{"CO60A.DAT", 0.0f, 0.5f, 4096});
        load_spectrum(records, 2, SpectrumSpec{"CO60B.DAT", 0.0f, 0.5f, 4096});
        show_single_slot(records, kLo, kHi, 2);
        show_second_slot(records, kLo, kHi, records.display.y_limits.upper[1]);
        std::string fit_calls;  // one line per fit: its marks' start percentages
        const peaks::MultipletFit watched = [&fit_calls](const state::Records& held, peaks::FitMarks marks,
                                                         peaks::FitBackground background, std::span<float> parameters,
                                                         peaks::FitErrors errors, float& fwhm_chi, bool improve) {
            for (int k = 0; k < marks.count; ++k) {
                fit_calls += std::to_string(marks.percents[static_cast<std::size_t>(k)]) + " ";
            }
            fit_calls += "\n";
            return peaks::fit_multiplet_over_work(held, marks, background, parameters, errors, fwhm_chi, improve);
        };
        run_fit(records, true, records.loop.loaded_count, watched);
        out << fit_calls;
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(run.lines.size(), 2u) << run.messages;  // one fit per slot
    // The pointer at row 300 is below the top of the first line: a start height under 100 %.
    const std::string first = run.lines[0];
    EXPECT_EQ(first.substr(0, 4), "100 ");
    EXPECT_NE(first.substr(4, 4), "100 ") << first;
    EXPECT_EQ(run.lines[1], first);
}

}  // namespace
