/*
 * Checks the records from outside: storage order, index limits, blank-padded texts, and the
 * capacities of the peak list and the X-ray table. Each case builds its own objects, so the cases
 * can run in any order. Records are made on the heap because the loaded counts alone take 6 * 4096
 * four-byte values, 98304 bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

using namespace state;

// Reads through raw(), since at() would agree with itself under any storage order: (2, 1) lands at
// 6 * 0 + 1 = 1 and (1, 2) at 6 * 1 + 0 = 6.
TEST(State, SpectrumCountsStoreTheSpectrumNumberFastest) {
    auto records = std::make_unique<Records>();
    records->spectra.counts.at(2, 1) = 21;
    records->spectra.counts.at(1, 2) = 12;
    EXPECT_EQ(records->spectra.counts.raw()[1], 21);  // the second value stored
    EXPECT_EQ(records->spectra.counts.raw()[6], 12);  // the seventh
}

// The upper limits are tried one past the end, and the last line shows that channel 4096 itself is
// still accepted.
TEST(State, IndexesOutsideTheirRangeAreRefused) {
    auto records = std::make_unique<Records>();
    const LabelRecords labels;
    const XrfDataBank& xrf_data_bank = labels.xrf_data_bank;
    EXPECT_THROW(records->spectra.counts.at(0, 1), std::out_of_range);
    EXPECT_THROW(records->spectra.counts.at(7, 1), std::out_of_range);
    EXPECT_THROW(records->spectra.counts.at(1, 4097), std::out_of_range);
    EXPECT_THROW(records->display.list.spectrum[0], std::out_of_range);
    EXPECT_THROW(records->display.list.spectrum[7], std::out_of_range);
    EXPECT_THROW(records->spectra.work.counts[4097], std::out_of_range);
    EXPECT_THROW(xrf_data_bank.at(93, 1), std::out_of_range);
    EXPECT_THROW(xrf_data_bank.at(1, 11), std::out_of_range);
    EXPECT_NO_THROW(records->spectra.work.counts[4096]);
}

TEST(State, TextsStartBlankAndCompareWithPadding) {
    auto records = std::make_unique<Records>();
    for (int k = 1; k <= kSpectrumCount; ++k) EXPECT_EQ(records->spectra.names.name[k].view(), std::string(12, ' '));
    CommandLoopState loop;
    EXPECT_EQ(loop.message_buffer.view(), std::string(100, ' '));
    loop.command_code.assign("DS");
    EXPECT_TRUE(code_is(loop.command_code, "DS"));
    // Padding is no wildcard: the code holds a blank where this name has its X.
    EXPECT_FALSE(code_is(loop.command_code, "DSX"));
}

TEST(State, PeakPositionsReachChannel4096) {
    PeakList peak_list;
    peak_list.set_count(1);
    // Channel 4096 in tenths is 40960, more than a signed 16-bit value can hold (32767).
    peak_list.set_position_tenths(1, 40960);
    EXPECT_EQ(peak_list.position_tenths(1), 40960u);
    EXPECT_EQ(peak_list.count(), 1);
}

TEST(State, PeaksBeyondTheListsCapacityAreRefused) {
    PeakList peak_list;
    // ASSERT stops the case at the first refusal, because the checks below need a full list.
    for (int peak = 1; peak <= PeakList::kCapacity; ++peak) ASSERT_TRUE(peak_list.append(10));
    // A full list makes append return false, while the setters throw.
    EXPECT_FALSE(peak_list.append(20));
    EXPECT_EQ(peak_list.count(), PeakList::kCapacity);
    EXPECT_THROW(peak_list.set_position_tenths(PeakList::kCapacity + 1, 20), std::out_of_range);
    EXPECT_THROW(peak_list.set_count(PeakList::kCapacity + 1), std::out_of_range);
}

// The peak list and the X-ray table no longer share storage: a long peak list
// leaves the table as it was.
TEST(State, XrayTableHolds698EntriesApartFromThePeakList) {
    LabelRecords labels;
    XrayLineTable& xray_line_table = labels.xray_line_table;
    PeakList& peak_list = labels.peak_list;
    xray_line_table.set_count(2);
    xray_line_table.set_entry(2, {6, 403, -2611});
    // The table is filled before the list grows, so any overlap would show in entry 2 below.
    for (int peak = 1; peak <= 3000; ++peak) peak_list.append(65535);
    EXPECT_EQ(xray_line_table.count(), 2);
    EXPECT_EQ(xray_line_table.entry(2).kev_quotient, 6);
    EXPECT_EQ(xray_line_table.entry(2).ev_remainder, 403);
    EXPECT_EQ(xray_line_table.entry(2).line_code, -2611);
    EXPECT_NO_THROW(xray_line_table.set_entry(698, {}));
    EXPECT_THROW(xray_line_table.set_entry(699, {}), std::out_of_range);
    EXPECT_THROW(xray_line_table.set_count(699), std::out_of_range);
}

TEST(State, XrfDataBankIsReadByElementAndColumn) {
    XrfDataBank xrf_data_bank;
    xrf_data_bank.at(26, 1) = 70101;  // Fe
    xrf_data_bank.at(26, 2) = 6404;
    EXPECT_EQ(xrf_data_bank.at(26, 1), 70101);
    EXPECT_EQ(xrf_data_bank.at(26, 2), 6404);
    // An element that was not written reads 0.
    EXPECT_EQ(xrf_data_bank.at(27, 1), 0);
}
