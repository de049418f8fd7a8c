// Layout and texts of the fit results table: where the blocks stand for each
// plot width, the row fields and their widening, and the CHI message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/tools/peaks/results_table_layout.hpp"

namespace {

using namespace peaks;

struct LayoutCase {
    const char* name;
    int x0, x1, peaks;
    bool compact, side_by_side;
    int panel_rows;
    std::vector<ResultsTableBlock> blocks;  // left, right, first peak, rows
};

TEST(ResultsTableLayout, BlocksForEachPlotWidth) {
    const LayoutCase cases[] = {
        // Full width, 12 peaks: two blocks of 240 pixels (144 + 12 x 8), 8 apart.
        {"511px_12", 68, 579, 12, false, true, 6, {{76, 316, 1, 6}, {324, 564, 7, 6}}},
        // Full width, 13 peaks: compact (gap 2, 168 pixels), three blocks 6/6/1.
        {"511px_13", 68, 579, 13, true, true, 6, {{70, 238, 1, 6}, {240, 408, 7, 6}, {410, 578, 13, 1}}},
        // Half width, 8 peaks: both blocks in one place, shown one after the other.
        {"255px_8", 46, 301, 8, false, false, 6, {{54, 294, 1, 6}, {54, 294, 7, 2}}},
        // Narrow plot, 3 peaks: compact, starting 2 pixels left of the frame.
        {"163px_3", 46, 209, 3, true, false, 3, {{44, 212, 1, 3}}},
        // One block of fewer than six rows: the panel is sized to them.
        {"511px_4", 68, 579, 4, false, true, 4, {{76, 316, 1, 4}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultsTableLayout layout = layout_results_table(c.x0, c.x1, c.peaks);
        EXPECT_EQ(layout.compact, c.compact);
        EXPECT_EQ(layout.gap, c.compact ? 2 : 8);
        EXPECT_EQ(layout.side_by_side, c.side_by_side);
        EXPECT_EQ(layout.panel_rows, c.panel_rows);
        ASSERT_EQ(layout.block_count, static_cast<int>(c.blocks.size()));
        for (std::size_t b = 0; b < c.blocks.size(); ++b) EXPECT_EQ(layout.blocks.at(b), c.blocks[b]) << "block " << b + 1;
    }
}

TEST(ResultsTableLayout, RowFieldsAndTheirStickyWidening) {
    // Full rows: F6.1, F8.2, I12; two decimals of energy when B < 0.1 keV.
    ResultsRowFormat fine(false, 0.05f);
    EXPECT_EQ(fine.row(122.061, 0.5234, 1234), "122.06    0.52        1234");
    ResultsRowFormat normal(false, 0.5f);
    EXPECT_EQ(normal.row(1173.228, 1.8812, 987654), "1173.2    1.88      987654");
    // An energy of 10000 keV or more drops the decimals, for this row and the
    // block's later rows; FWHM of 100 keV or more keeps one decimal likewise.
    ResultsRowFormat wide(false, 3.0f);
    EXPECT_EQ(wide.row(512.3, 45.0, 10), " 512.3   45.00          10");
    EXPECT_EQ(wide.row(10234.6, 150.04, 20), "10235.   150.0          20");
    EXPECT_EQ(wide.row(600.44, 50.26, 30), "  600.    50.3          30");
    // Compact rows: F6.1, F5.2, I9.
    ResultsRowFormat compact(true, 0.5f);
    EXPECT_EQ(compact.row(1332.49, 1.9, 55555), "1332.5 1.90    55555");
    EXPECT_EQ(compact.row(661.7, 123.4, 7), " 661.7123.4        7");
    // The next block starts with the plain fields again.
    ResultsRowFormat next(true, 0.5f);
    EXPECT_EQ(next.row(661.7, 2.0, 7), " 661.7 2.00        7");
}

TEST(ResultsTableLayout, ChiMessageWidthFollowsTheRoundedValue) {
    const struct {
        float chi;
        const char* shown;
    } cases[] = {{0.0f, "CHI=0.0"}, {0.8f, "CHI=0.8"}, {9.96f, "CHI=10.0"}, {12.34f, "CHI=12.3"}, {99.96f, "CHI=100.0"}};
    for (const auto& c : cases) {
        const std::string text = chi_message(c.chi);
        EXPECT_EQ(text.size(), 40u);
        EXPECT_EQ(text, std::string(c.shown) + std::string(40 - std::string(c.shown).size(), ' ')) << c.chi;
    }
}

}  // namespace
