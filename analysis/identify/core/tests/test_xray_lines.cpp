#include "analysis/identify/core/xray_lines.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "analysis/identify/core/tests/xray_fixture_bank.hpp"

namespace {

using identify::XrayLineEntry;
using identify::XrayLineTable;

std::vector<XrayLineEntry> entries(const XrayLineTable& table) {
    std::vector<XrayLineEntry> out;
    for (int i = 1; i <= table.count(); ++i) out.push_back(table.entry(i));
    return out;
}

const identify::EnergyWindow kWindow{1.0f, 30.0f};  // keV, the L lines of Mn and Fe lie below

TEST(XrayLinesNearEnergy, CloseLinesMergeIntoOneNegativeEntryAndGroupsCountElements) {
    // Tolerance half of 0.2 keV around 6.4 keV takes Mn (Kb1 at 6490 eV) as
    // group 1 and Fe as group 2; Fe Ka2 lies 13 eV from Ka1 and merges into it.
    const XrayLineTable left = identify::list_xray_lines_in_window(
        identify_test::fixture_bank(), kWindow, 0.5f, 6.4f, 1, 0.2f);
    const std::vector<XrayLineEntry> expected = {{6404, -(2600 + 20 + 1)}, {6490, 2500 + 10 + 3}};
    EXPECT_EQ(entries(left), expected);
}

TEST(XrayLinesNearEnergy, OtherButtonsListEveryLineOfTheChosenElementsInAscendingEnergy) {
    const XrayLineTable all = identify::list_xray_lines_in_window(
        identify_test::fixture_bank(), kWindow, 0.5f, 6.4f, 2, 0.2f);
    const std::vector<XrayLineEntry> expected = {
        {5899, -(2500 + 10 + 1)}, {6404, -(2600 + 20 + 1)}, {6490, 2500 + 10 + 3}, {7058, 2600 + 20 + 3}};
    EXPECT_EQ(entries(all), expected);
}

TEST(XrayLinesNearEnergy, FineChannelsWidenTheToleranceToTheNearestLine) {
    // 8.0 keV lies 942 eV above Fe Kb1. With coarse channels the tolerance
    // edge falls on that line and the strict test leaves it out; at 0.1 keV
    // per channel half a channel (50 eV) more takes it.
    const identify::XrayBank bank = identify_test::fixture_bank();
    EXPECT_TRUE(identify::list_xray_lines_in_window(bank, kWindow, 0.5f, 8.0f, 1, 0.2f).empty());
    const XrayLineTable fine = identify::list_xray_lines_in_window(bank, kWindow, 0.1f, 8.0f, 1, 0.2f);
    ASSERT_EQ(fine.count(), 1);
    EXPECT_EQ(fine.entry(1), (XrayLineEntry{7058, 2600 + 10 + 3}));
    // Nothing within 100 half-widths (10 keV): nothing is selected.
    EXPECT_TRUE(identify::list_xray_lines_in_window(bank, {1.0f, 100.0f}, 0.1f, 60.0f, 2, 0.2f).empty());
}

TEST(XrayLinesNearEnergy, EnergiesAndFwhmsBeyondThirtyTwoBitsOfElectronvolts) {
    const identify::XrayBank bank = identify_test::fixture_bank();
    // A FWHM of 1e6 keV takes every element; each lists one entry, its
    // other lines merged into it.
    const std::vector<XrayLineEntry> wide = {
        {5899, -(2500 + 10 + 1)}, {6404, -(2600 + 20 + 1)}, {13615, -(9200 + 30 + 5)}};
    EXPECT_EQ(entries(identify::list_xray_lines_in_window(bank, kWindow, 0.5f, 6.4f, 1, 1.0e6f)), wide);
    EXPECT_EQ(entries(identify::list_xray_lines_in_window(bank, kWindow, 0.1f, 6.4f, 2, 1.0e6f)), wide);
    // Energies far below and above every line, and a FWHM that is no width, select nothing.
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(identify::list_xray_lines_in_window(bank, kWindow, 0.5f, -1.0e30f, mode, 0.2f).empty());
        EXPECT_TRUE(identify::list_xray_lines_in_window(bank, kWindow, 0.1f, 3.0e38f, mode, 0.2f).empty());
        EXPECT_TRUE(identify::list_xray_lines_in_window(bank, kWindow, 0.5f, 6.4f, mode, -1.0e30f).empty());
    }
}

TEST(XrayLinesNearEnergy, LinesOutsideThePlotWindowAreLeftOut) {
    const XrayLineTable table = identify::list_xray_lines_in_window(
        identify_test::fixture_bank(), {6.0f, 7.0f}, 0.5f, 6.4f, 2, 0.2f);
    const std::vector<XrayLineEntry> expected = {{6404, -(2600 + 20 + 1)}, {6490, 2500 + 10 + 3}};
    EXPECT_EQ(entries(table), expected);
}

TEST(XrayLinesNearEnergy, GroupNumbersStopAtNine) {
    identify::XrayBank bank;
    for (int z = 1; z <= 12; ++z) identify_test::put_element(bank, z, 'A', 'a', {5000 + z, 0, 0, 0, 0, 0, 0, 0, 0});
    const XrayLineTable table = identify::list_xray_lines_in_window(bank, kWindow, 0.5f, 5.0065f, 1, 0.2f);
    ASSERT_EQ(table.count(), 9);
    for (int i = 1; i <= 9; ++i) {
        const int code = std::abs(table.entry(i).code);
        EXPECT_EQ(code / 100, i);         // the element number is never carried into
        EXPECT_EQ(code / 10 % 10, i);     // by the group digit
    }
}

TEST(ElementLines, SymbolLookupAndLinesInColumnOrder) {
    const identify::XrayBank bank = identify_test::fixture_bank();
    EXPECT_EQ(identify::find_element(bank, 'F', 'e'), 26);
    EXPECT_EQ(identify::find_element(bank, 'U', ' '), 92);
    EXPECT_EQ(identify::find_element(bank, 'X', 'x'), 0);
    const XrayLineTable uranium = identify::list_element_lines(bank, 92, kWindow, 0.2f);
    const std::vector<XrayLineEntry> expected = {
        {13615, 9215}, {13439, 9216}, {17220, 9217}, {16428, 9218}, {20167, 9219}};
    EXPECT_EQ(entries(uranium), expected);
    const XrayLineTable iron = identify::list_element_lines(bank, 26, {0.0f, 30.0f}, 0.2f);
    // Lb1 lies 13 eV above La1 and merges into it.
    const std::vector<XrayLineEntry> iron_expected = {{6404, -2611}, {7058, 2613}, {705, -2615}};
    EXPECT_EQ(entries(iron), iron_expected);
}

TEST(XrayLinesNearEnergy, AThirdMergeKeepsTheCodeNegative) {
    identify::XrayBank bank;
    identify_test::put_element(bank, 30, 'Z', 'n', {8000, 8010, 8020, 0, 0, 0, 0, 0, 0});
    const XrayLineTable table = identify::list_element_lines(bank, 30, kWindow, 0.2f);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.entry(1).code, -3011);
}

}  // namespace
