// The peak search on the program's records: the counts of the spectrum named,
// ReferenceFwhm, the peak list filled, and the automatic fit's channel list.
#include "analysis/tools/peaks/peak_search.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/state/records.hpp"

using namespace state;

namespace {

constexpr float kReferenceFwhm = 2.0f;  // keV

class PeakSearchRecords : public testing::Test {
protected:
    void SetUp() override {
        reset_screen_size();
        records_->display.spinners.value[spinner_pf] = 3;
        // Spectrum 2: flat 100 with the worked peak 200, 600, 400, 150 at
        // channels 19-22 (position 20.2) and its copy 40 channels on (60.2).
        for (int ch = 1; ch <= 100; ++ch) records_->spectra.counts.at(2, ch) = 100;
        for (int first : {19, 59}) {
            records_->spectra.counts.at(2, first) = 200;
            records_->spectra.counts.at(2, first + 1) = 600;
            records_->spectra.counts.at(2, first + 2) = 400;
            records_->spectra.counts.at(2, first + 3) = 150;
        }
        // Spectrum 1 holds another peak where spectrum 2 has none.
        for (int ch = 1; ch <= 100; ++ch) records_->spectra.counts.at(1, ch) = ch == 40 ? 5000 : 100;
    }
    std::unique_ptr<Records> records_ = std::make_unique<Records>();
};

TEST_F(PeakSearchRecords, FillsThePeakListFromTheNamedSpectrum) {
    PeakList peak_list;
    peak_list.set_count(7);
    peaks::search_peaks(*records_, 1, 100, 3, 2, {10.0f, 1.0f, 0.0f}, kReferenceFwhm, peak_list);
    ASSERT_EQ(peak_list.count(), 2);
    EXPECT_EQ(peak_list.position_tenths(1), 202);
    EXPECT_EQ(peak_list.position_tenths(2), 602);
    peaks::search_peaks(*records_, 1, 100, 3, 7, {10.0f, 1.0f, 0.0f}, kReferenceFwhm, peak_list);  // no such spectrum
    EXPECT_EQ(peak_list.count(), 0);
}

TEST_F(PeakSearchRecords, AutomaticChannelsFollowTheWindowAndKeepThePfValue) {
    std::array<std::int16_t, 20> list{};
    list[0] = 1;
    list[1] = 50;
    std::int32_t count = 0;
    peaks::find_peaks_automatically(*records_, list, count, 2, 10.0f, 1.0f, 0.0f, kReferenceFwhm);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list[2], 21);  // trunc(20.2 + 1.5)
    EXPECT_EQ(records_->display.spinners.value[spinner_pf], 3);
}

}  // namespace
