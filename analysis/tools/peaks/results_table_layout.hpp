#pragma once
// Where the results table of a fit stands and how its rows read: pure layout
// and text decisions, kept apart from the drawing so they can be checked by
// table.
#include <array>
#include <cstdint>
#include <string>

namespace peaks {

inline constexpr int kPeaksPerBlock = 6;
inline constexpr int kMaxTableBlocks = 3;  // 18 peaks

struct ResultsTableBlock {
    std::int32_t left = 0, right = 0;  // screen columns of the outer panel
    int first_peak = 0;                // 1-based
    int rows = 0;
    bool operator==(const ResultsTableBlock&) const = default;
};

struct ResultsTableLayout {
    int columns = 0;            // 1 full-width plot, 2 half, 3 narrower
    bool compact = false;
    std::int32_t gap = 0;       // 8, compact 2
    bool side_by_side = false;  // else each further block replaces the previous one
    int panel_rows = 0;         // rows the outer panel is sized for
    int block_count = 0;
    std::array<ResultsTableBlock, kMaxTableBlocks> blocks{};
};

// The layout for a plot frame x0..x1 and the number of fitted peaks (1..18).
ResultsTableLayout layout_results_table(std::int32_t x0, std::int32_t x1, int peaks);

// Field choices of the rows of one block; they start afresh with each block
// and, once widened by a large value, stay so for the block's later rows.
class ResultsRowFormat {
public:
    ResultsRowFormat(bool compact, float b);
    // The row text: energy and FWHM in keV, the net area in counts. 26
    // characters (compact 20).
    std::string row(double energy, double fwhm, std::int64_t area);
    // Characters of the energy and FWHM part (the net area follows).
    int leading_width() const { return compact_ ? 11 : 14; }
    int area_width() const { return compact_ ? 9 : 12; }

private:
    bool compact_;
    int energy_decimals_;
    int fwhm_decimals_;
};

// "CHI=" and CHI with one decimal, the field as wide as the rounded value
// needs (3 to 8 columns), blank-padded to 40 characters.
std::string chi_message(float chi);

}  // namespace peaks
