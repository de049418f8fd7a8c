// START ANALYSIS: what it resets before the first display pass, and what it keeps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/app/program.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/state/records.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace app;

namespace {

// A state that a long session could have left: nothing at its start value.
void leave_a_used_session(Records& records) {
    CommandLoopState& state = records.loop;
    state.overlay_mode = state.multi_display = state.click_in_plot = true;
    state.pf_cell_lit = state.help_shown = state.peak_search_keep = true;
    records.page.mirrored = records.display.greek_axis_titles = true;
    state.peak_search_request.fill(true);
    state.slot_curve_colours.fill(3);
    state.overlay_base_colour = 14;
    state.keep_message = 1;
    state.current_slot = 4;
    state.selected_spectrum = 2;
    state.current_spectrum = 2;
    records.display.list.count = 4;
    // Spectrum 2 in all entries, so that finding spectrum 1 in the first one proves it was
    // rewritten.
    records.display.list.spectrum.fill(2);
    state.overlay_count = 3;
    records.display.counts_title_x = 300;
    records.display.spinners.value.fill(3);
    records.display.views.scale_mode.fill(2);
    records.display.views.zoom_exponent.fill(4);
    records.display.views.saved_low.fill(7);
    // Differs from both results expected later, 1024 for spectrum 1 and 0 for spectrum 2; where 9
    // is still found, the entry was not touched.
    records.display.views.saved_high.fill(9);
    state.slot_expansion_choice.fill(6);
    state.background_set.count.fill(3);
    state.background_set.window_low.fill(10);
    state.background_set.window_high.fill(20);
    // Not zero, so the test can tell a kept coefficient from a cleared one.
    state.background_set.coefficient(2, 1) = 1.5f;
    state.overlay_members.fill(1);
    records.display.windows.low.fill(5);
    records.display.windows.high.fill(6);
    state.peak_label_count = 7;
    state.text_annotation_count = 8;
    records.background.max_order = 2;
    records.fit.fwhm_flags = {true, true};
    records.fit.asymmetric_shape = false;
}

// Sets only the two calibration values whose product is the energy range, for example 1024 x 0.5 =
// 512 keV. The loaded count is left alone, so a caller must set it for the entry to count as
// loaded.
void load(Records& records, int k, std::int16_t channels, float kev_per_channel) {
    records.spectra.calibration.nch[k] = channels;
    records.spectra.calibration.b[k] = kev_per_channel;
}

class StartAnalysis : public testing::Test {
protected:
    void SetUp() override {
        reset_screen_size();
        platform::set_video_mode();
    }
    Records records;
    // Refers into records, so records has to be declared first. Assigning a new value to records
    // keeps this reference valid, since the object stays the same.
    CommandLoopState& state = records.loop;
};

}  // namespace

TEST_F(StartAnalysis, ResetsTheDisplayAndTheLoopButKeepsTheSpectraAndTheFits) {
    load(records, 1, 1024, 0.5f);
    load(records, 2, 2048, 1.0f);
    state.loaded_count = 2;
    // Neither range loaded above, 512 and 2048 keV, is below 200 keV, so this value has to survive
    // the start.
    records.fit.reference_fwhm = 1.7f;
    leave_a_used_session(records);
    platform::set_colour(9);
    // Covers all 640 x 480 pixels with a colour other than 0, so the pixel checks at the end can
    // only pass if the screen was cleared.
    platform::rectangle(platform::Fill::solid, 0, 0, 639, 479);

    start_analysis(records);

    EXPECT_EQ(state.report_count, 2);
    for (bool flag : {state.overlay_mode, state.multi_display, state.click_in_plot, records.page.mirrored,
                      records.display.greek_axis_titles, state.pf_cell_lit, state.help_shown, state.peak_search_keep})
        EXPECT_FALSE(flag);
    // The per-slot arrays are indexed from 1, as are the value cells and spectra below.
    for (int i = 1; i <= kSlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(state.peak_search_request[i]);
        EXPECT_EQ(state.slot_curve_colours[i], 11);
        EXPECT_EQ(records.display.views.scale_mode[i], 1);
        EXPECT_EQ(records.display.views.zoom_exponent[i], 0);
        EXPECT_EQ(state.slot_expansion_choice[i], 1);
    }
    EXPECT_EQ(state.overlay_base_colour, 11);
    EXPECT_EQ(state.keep_message, 0);
    EXPECT_EQ(state.current_slot, 1);
    EXPECT_EQ(state.selected_spectrum, 1);
    EXPECT_EQ(state.current_spectrum, 1);
    EXPECT_EQ(records.display.list.count, 1);
    EXPECT_EQ(records.display.list.spectrum[1], 1);
    EXPECT_EQ(state.overlay_count, 1);
    EXPECT_EQ(records.display.counts_title_x, -50);

    const int spinners[] = {1, 1, 1, 1, 5, 11, 1};
    // The value cells count from 1 but the plain array from 0, hence i - 1: cell 5 expects 5 and
    // cell 6 expects 11.
    for (int i = 1; i <= kSpinnerCount; ++i) EXPECT_EQ(records.display.spinners.value[i], spinners[i - 1]) << "value cell " << i;

    for (int k = 1; k <= kSpectrumCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(state.background_set.count[k], 0);
        EXPECT_EQ(state.background_set.window_low[k], 0);
        EXPECT_EQ(state.background_set.window_high[k], 0);
        // Only spectrum 1 remains a member, in step with the overlay count of 1.
        EXPECT_EQ(state.overlay_members[k], k == 1 ? 1 : 0);
    }
    EXPECT_FLOAT_EQ(state.background_set.coefficient(2, 1), 1.5f);  // the coefficients stay

    // Slot 1 shows all of spectrum 1, and RET goes back to the same; the other
    // loaded spectra have nothing saved.
    EXPECT_EQ(records.display.windows.low[1], 1);
    // The upper limit is the channel count loaded for spectrum 1.
    EXPECT_EQ(records.display.windows.high[1], 1024);
    EXPECT_EQ(records.display.views.saved_low[1], 1);
    EXPECT_EQ(records.display.views.saved_high[1], 1024);
    EXPECT_EQ(records.display.views.saved_high[2], 0);
    EXPECT_EQ(records.display.views.saved_high[3], 9);  // beyond the loaded spectra

    EXPECT_EQ(state.peak_label_count, 0);
    EXPECT_EQ(state.text_annotation_count, 0);
    EXPECT_EQ(records.background.max_order, 5);

    EXPECT_FLOAT_EQ(records.fit.reference_fwhm, 1.7f);
    EXPECT_TRUE(records.fit.fwhm_flags.fixed);
    EXPECT_TRUE(records.fit.fwhm_flags.common);
    // False is the value the used session left, so this shows that the peak shape is kept, like
    // the two flags above it.
    EXPECT_FALSE(records.fit.asymmetric_shape);

    // Three corners and the centre stand for the whole screen.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}, {0, 479}}) EXPECT_EQ(platform::get_pixel(x, y), 0);
}

// The range is channels times keV per channel, and one loaded spectrum strictly below 200 keV is
// enough to set 0.2: 4096 x 0.04 = 163.84 does, 4096 x 0.05 = 204.8 does not. Otherwise the
// earlier value stays.
TEST_F(StartAnalysis, AnEnergyRangeBelow200KeVSetsTheLowEnergyResolution) {
    const struct {
        std::string name;
        std::vector<std::pair<std::int16_t, float>> spectra;  // channels, keV per channel
        float before, after;
    } cases[] = {
        {"204.8 keV keeps it", {{4096, 0.05f}}, 1.95f, 1.95f},
        {"163.84 keV sets it", {{4096, 0.04f}}, 1.95f, 0.2f},
        {"whatever it was", {{4096, 0.04f}}, 3.5f, 0.2f},
        {"exactly 200 keV keeps it", {{1000, 0.2f}}, 1.95f, 1.95f},
        {"any loaded spectrum counts", {{4096, 1.0f}, {512, 0.1f}}, 1.95f, 0.2f},
        {"only the loaded ones count", {{4096, 1.0f}}, 1.95f, 1.95f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_screen_size();
        // Drops what the previous case loaded and what its start left behind; it must come before
        // the loads and the FWHM below, which it would otherwise wipe out.
        records = Records{};
        // 100 x 0.1 = 10 keV would set the low value if entries past the loaded count were looked
        // at. The case with two spectra overwrites it with 512 x 0.1 = 51.2 keV.
        load(records, 2, 100, 0.1f);  // a low range beyond the loaded count, unless a case loads it
        int k = 0;
        // Counting up before the call puts the first spectrum at index 1 and leaves k equal to the
        // number loaded.
        for (const auto& [channels, kev] : c.spectra) load(records, ++k, channels, kev);
        state.loaded_count = static_cast<std::int16_t>(k);
        records.fit.reference_fwhm = c.before;
        start_analysis(records);
        EXPECT_FLOAT_EQ(records.fit.reference_fwhm, c.after);
    }
}
