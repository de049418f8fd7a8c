#include <gtest/gtest.h>

#include <stdexcept>

#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

TEST(State, SpectrumCountsStoreTheSpectrumNumberFastest) {
    reset_all_records();
    spectrum_counts.at(2, 1) = 21;
    spectrum_counts.at(1, 2) = 12;
    EXPECT_EQ(spectrum_counts.raw()[1], 21);  // the second value stored
    EXPECT_EQ(spectrum_counts.raw()[6], 12);  // the seventh
}

TEST(State, IndexesOutsideTheirRangeAreRefused) {
    reset_all_records();
    EXPECT_THROW(spectrum_counts.at(0, 1), std::out_of_range);
    EXPECT_THROW(spectrum_counts.at(7, 1), std::out_of_range);
    EXPECT_THROW(spectrum_counts.at(1, 4097), std::out_of_range);
    EXPECT_THROW(display_list.spectrum[0], std::out_of_range);
    EXPECT_THROW(display_list.spectrum[7], std::out_of_range);
    EXPECT_THROW(work_spectrum.counts[4097], std::out_of_range);
    EXPECT_THROW(xrf_data_bank.at(93, 1), std::out_of_range);
    EXPECT_THROW(xrf_data_bank.at(1, 11), std::out_of_range);
    EXPECT_NO_THROW(work_spectrum.counts[4096]);
}

TEST(State, TextsStartBlankAndCompareWithPadding) {
    reset_all_records();
    for (int k = 1; k <= kSpectrumCount; ++k) EXPECT_EQ(spectrum_names.name[k].view(), std::string(12, ' '));
    EXPECT_EQ(command_loop_state.message_buffer.view(), std::string(100, ' '));
    command_loop_state.command_code.assign("DS");
    EXPECT_TRUE(code_is(command_loop_state.command_code, "DS"));
    EXPECT_FALSE(code_is(command_loop_state.command_code, "DSX"));
}

TEST(State, PeakPositionsReachChannel4096) {
    reset_all_records();
    peak_search_buffer.set_peak_count(1);
    peak_search_buffer.set_position_tenths(1, 40960);
    EXPECT_EQ(peak_search_buffer.position_tenths(1), 40960u);
    EXPECT_EQ(peak_search_buffer.peak_count(), 1);
}

TEST(State, XrayTableLivesFromElement2001) {
    reset_all_records();
    peak_search_buffer.set_xray_count(2);
    peak_search_buffer.set_xray_entry(2, {6, 403, -2611});
    EXPECT_EQ(peak_search_buffer.element(2001), 2);
    EXPECT_EQ(peak_search_buffer.element(2006), 6);
    EXPECT_EQ(peak_search_buffer.element(2007), 403);
    EXPECT_EQ(peak_search_buffer.element(2008), -2611);
    EXPECT_THROW(peak_search_buffer.set_xray_entry(699, {}), std::out_of_range);
}

TEST(State, XrfDataBankIsReadByElementAndColumn) {
    reset_all_records();
    xrf_data_bank.at(26, 1) = 70101;  // Fe
    xrf_data_bank.at(26, 2) = 6404;
    EXPECT_EQ(xrf_data_bank.at(26, 1), 70101);
    EXPECT_EQ(xrf_data_bank.at(26, 2), 6404);
    EXPECT_EQ(xrf_data_bank.at(27, 1), 0);
}
