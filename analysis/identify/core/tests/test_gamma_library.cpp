/*
 * Parses small gamma line lists from memory and matches peak energies against them. The reader
 * tests fix what survives a short, empty or damaged list, and the matching tests fix the exact
 * text returned, blanks included. Matching walks the lines in list order, so the order of the
 * fixtures decides which names appear and where the scan ends.
 */
#include "analysis/identify/core/gamma_library.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

identify::GammaLibrary library_of(const std::string& text) {
    std::istringstream in(text);
    return identify::read_gamma_library(in);
}

// Fixed-column lines: the energy in columns 1-12, the name in 15-20.
const std::string kFixture =
    "         5\r\n"
    "     121.782  Eu152 \r\n"
    "     661.657  Cs137 \r\n"
    "     661.900  Cs137 \r\n"
    "     662.100  Ba137m\r\n"
    "    1460.822  K40   \r\n";

TEST(GammaLibrary, ReadsTheFixedColumns) {
    const identify::GammaLibrary library = library_of(kFixture);
    // Asserted rather than expected, because the checks below index into the lines and would read
    // past the end of a shorter list.
    ASSERT_EQ(library.lines.size(), 5u);
    EXPECT_FLOAT_EQ(library.lines[1].energy_kev, 661.657f);
    EXPECT_EQ(library.lines[1].nuclide, "Cs137 ");
    EXPECT_EQ(library.lines[3].nuclide, "Ba137m");
    EXPECT_EQ(library.damaged_line, 0);
}

TEST(GammaLibrary, EmptyShortAndDamagedFiles) {
    EXPECT_TRUE(library_of("").empty());
    // The count in the header rules: with 0 announced, the line that follows is not taken. A count
    // that is too high, like the 9 below, just yields the lines present.
    EXPECT_TRUE(library_of("         0\r\n     661.657  Cs137 \r\n").empty());
    EXPECT_TRUE(library_of("        -3\r\n").empty());
    EXPECT_EQ(library_of("         9\r\n     661.657  Cs137 \r\n").lines.size(), 1u);
    const identify::GammaLibrary damaged = library_of("         3\r\n     661.657  Cs137 \r\n  garbage\r\n");
    EXPECT_EQ(damaged.lines.size(), 1u);
    EXPECT_EQ(damaged.damaged_line, 3);
}

TEST(IdentifyEnergy, MatchesWithinHalfTheFwhmAndNamesANuclideOnce) {
    const identify::GammaLibrary library = library_of(kFixture);
    // Two Cs137 lines in a row within 0.75 keV of 661.8: named once.
    EXPECT_EQ(identify::identify_energy(library, 661.8f, 1.5f, 1.5f), "==>   Cs137 Ba137m");
    EXPECT_EQ(identify::identify_energy(library, 121.8f, 1.5f, 1.5f), "==>   Eu152 ");
    EXPECT_EQ(identify::identify_energy(library, 300.0f, 1.5f, 1.5f), "==>    U N K N O W N");
    EXPECT_EQ(identify::identify_energy({}, 300.0f, 1.5f, 1.5f), "     GAMALIST FILE EMPTY");
}

TEST(IdentifyEnergy, OnlyThePreviousMatchIsComparedAndEightNamesAtMost) {
    std::string text = "        12\r\n";
    const char* names[] = {"AA", "BB", "AA", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK"};
    for (int i = 0; i < 12; ++i) {
        char line[32];
        // Each name is padded to six columns, giving 12 + 2 + 6 characters plus the line end, as
        // the fixed columns need. The energies run from 500.00 to 500.11, all well within 1 keV of
        // the peak at 500.05.
        std::snprintf(line, sizeof line, "%12.3f  %-6s\r\n", 500.0 + 0.01 * i, names[i]);
        text += line;
    }
    const identify::GammaLibrary library = library_of(text);
    // AA comes back after BB (only the previous match is compared); the
    // ninth and later names are cut.
    EXPECT_EQ(identify::identify_energy(library, 500.05f, 2.0f, 2.0f),
              "==>   AA    BB    AA    CC    DD    EE    FF    GG    ");
}

TEST(IdentifyEnergy, TheScanStopsAtTheFirstLineFarAboveThePeak) {
    // Out of order after 520 keV: the 500.2 line is never reached.
    const identify::GammaLibrary library =
        library_of("         3\r\n     500.000  AA    \r\n     520.000  BB    \r\n     500.200  CC    \r\n");
    EXPECT_EQ(identify::identify_energy(library, 500.1f, 2.0f, 2.0f), "==>   AA    ");
}

}  // namespace
