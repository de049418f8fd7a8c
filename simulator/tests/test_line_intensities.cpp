/*
 * Checks how the loader turns intensity-file text and a list of isotopes with shares into a table
 * of weighted lines, and which input makes it stop. Each test builds its parameters with
 * isotopes() and passes them with the file text to load(), which runs the loader on string
 * streams, so no test touches the disk. Tests of order and selection reduce the table to its
 * energies, which tell the lines apart. Refused input arrives as a thrown stop, whose message and
 * detail are compared with the expected console texts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "simulator/line_intensities.hpp"
#include "simulator/simulation_stop.hpp"

namespace {

// Names and shares keep the order of the list, because that order decides the order of the loaded
// lines. An empty list leaves a count of 0, which the "no isotopes" case relies on.
sim::SimulationParameters isotopes(const std::vector<std::pair<const char*, float>>& list) {
    sim::SimulationParameters p;
    p.isotope_count = static_cast<std::int16_t>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        p.isotope_names[i].assign(list[i].first);
        p.isotope_shares[i] = list[i].second;
    }
    return p;
}

// console_text may be null when a test ignores the console. It is filled only after the loader
// returns, so a thrown stop leaves it unchanged.
sim::LineTable load(const std::string& file, const sim::SimulationParameters& p, std::string* console_text = nullptr) {
    std::istringstream in(file);
    std::ostringstream console;
    sim::LineTable table = sim::load_line_intensities(in, p, console);
    if (console_text) *console_text = console.str();
    return table;
}

// Reads only the first t.count entries and keeps their order, so comparing the result checks the
// count and the order together.
std::vector<float> energies(const sim::LineTable& t) {
    std::vector<float> out;
    for (int i = 0; i < t.count; ++i) out.push_back(t.lines[i].energy);
    return out;
}

// Mixes the accepted forms: a comment line, CR LF endings, a blank line between blocks, and a
// space or a comma between the two numbers.
const char* const kTwoBlocks =
    "* comment before the blocks\r\n"
    "Co60\r\n2\r\n1173.228 99.85\r\n1332.492,99.98\r\n"
    "\r\n"
    "Cs137\r\n1\r\n661.657 85.1\r\n";

TEST(LoadLineIntensities, IsotopesComeInTheParameterFileOrder) {
    std::string console;
    // Cs137 is asked for first but stands second in the file, so its 661.657 must come before the
    // two Co60 lines that precede it there.
    const sim::LineTable t = load(kTwoBlocks, isotopes({{"Cs137", 0.5f}, {"Co60", 0.5f}}), &console);
    EXPECT_EQ(energies(t), (std::vector<float>{661.657f, 1173.228f, 1332.492f}));
    EXPECT_EQ(console, " NUMBER OF DETECTED PEAKS =   3\n");
}

// Intensities are percentages, hence the 0.01: the weights are 0.5 x 100 x 0.01 = 0.5 and 0.5 x 50
// x 0.01 = 0.25, which add up to 0.75.
TEST(LoadLineIntensities, WeightsAreShareTimesIntensity) {
    const char* file = "AAAAA\n1\n100 100\nBBBBB\n1\n200 50\n";
    const sim::LineTable t = load(file, isotopes({{"AAAAA", 0.5f}, {"BBBBB", 0.5f}}));
    ASSERT_EQ(t.count, 2);
    EXPECT_FLOAT_EQ(t.lines[0].weight, 0.5f * 100.0f * 0.01f);
    EXPECT_FLOAT_EQ(t.lines[1].weight, 0.5f * 50.0f * 0.01f);
    EXPECT_FLOAT_EQ(t.weight_sum, 0.75f);
}

TEST(LoadLineIntensities, BlockSearchRules) {
    // A name of four characters matches only a record with a blank fifth character.
    const char* file = "Cs134\n1\n604.7 97.6\nCs13\n1\n100 1\nCS137\n1\n5 5\nCs137\n1\n661.657 85.1\n";
    EXPECT_EQ(energies(load(file, isotopes({{"Cs13", 1.0f}}))), (std::vector<float>{100.0f}));
    // Letter case counts.
    EXPECT_EQ(energies(load(file, isotopes({{"Cs137", 1.0f}}))), (std::vector<float>{661.657f}));
}

TEST(LoadLineIntensities, LongBlocksAreCutToFifty) {
    std::string file = "Big\n60\n";
    // Each energy equals its position in the block, so 50 in the last entry shows that the first
    // fifty lines are the ones kept.
    for (int i = 1; i <= 60; ++i) file += std::to_string(i) + " 1\n";
    const sim::LineTable t = load(file, isotopes({{"Big", 1.0f}}));
    ASSERT_EQ(t.count, 50);
    EXPECT_EQ(t.lines[49].energy, 50.0f);
}

TEST(LoadLineIntensities, FurtherBlocksOfTheLastIsotopeAreAdded) {
    const char* file = "Co60\n1\n1332 100\nCs137\n1\n661 85\nCo60\n1\n1173 100\n";
    // Co60 is named last, so both its blocks count, in file order: 1332 from before the Cs137
    // block, then 1173 from after it.
    EXPECT_EQ(energies(load(file, isotopes({{"Cs137", 0.5f}, {"Co60", 0.5f}}))),
              (std::vector<float>{661.0f, 1332.0f, 1173.0f}));
    EXPECT_EQ(energies(load(file, isotopes({{"Co60", 1.0f}}))), (std::vector<float>{1332.0f, 1173.0f}));
    // Blocks of the last isotope before the one found are not read twice.
    EXPECT_EQ(energies(load(file, isotopes({{"Cs137", 1.0f}}))), (std::vector<float>{661.0f}));
}

TEST(LoadLineIntensities, AnIsotopeAfterABlockAtTheEndOfTheFileIsStillFound) {
    // With no newline after the 85, reading the last record reaches the end of the file while
    // Co60, further up, is still to be found. The search must be able to go back from there.
    const char* file = "Co60\n1\n1332 100\nCs137\n1\n661 85";
    EXPECT_EQ(energies(load(file, isotopes({{"Cs137", 0.5f}, {"Co60", 0.5f}}))),
              (std::vector<float>{661.0f, 1332.0f}));
}

TEST(LoadLineIntensities, FatalData) {
    // Each block holds 50 lines and so passes the limit for one block. The first two fill the
    // table to 100, which makes CCCCC the isotope named in the stop.
    std::string hundred_and_one;
    for (const char* name : {"AAAAA", "BBBBB", "CCCCC"}) {
        hundred_and_one += std::string(name) + "\n50\n";
        for (int i = 1; i <= 50; ++i) hundred_and_one += std::to_string(i) + " 1\n";
    }
    const char* const kWrongFile = " SORRY, THE INTENSITY FILE DATA ARE WRONG";
    const struct {
        const char* title;
        std::string file;
        sim::SimulationParameters params;
        const char* message;
        const char* detail;
    } cases[] = {
        {"count of 0", "Cs137\n0\n", isotopes({{"Cs137", 1.0f}}), kWrongFile,
         " LINE COUNT OF ISOTOPE Cs137 OUT OF RANGE 1 OR MORE: 0"},
        {"isotope not in the file", kTwoBlocks, isotopes({{"Na22", 0.5f}, {"Co60", 0.5f}}), kWrongFile,
         " ISOTOPE Na22 IS NOT IN INTENS.DAT"},
        {"second isotope not in the file", kTwoBlocks, isotopes({{"Co60", 0.5f}, {"Na22", 0.5f}}), kWrongFile,
         " ISOTOPE Na22 IS NOT IN INTENS.DAT"},
        {"a name that differs in its letter case", kTwoBlocks, isotopes({{"CS137", 1.0f}}), kWrongFile,
         " ISOTOPE CS137 IS NOT IN INTENS.DAT"},
        {"negative intensity", "Cs137\n1\n661 -5\n", isotopes({{"Cs137", 1.0f}}), kWrongFile,
         " INTENSITY OF LINE 1 OF ISOTOPE Cs137 OUT OF RANGE 0 OR MORE: -5"},
        {"energy of 0", "Cs137\n2\n661 5\n0 5\n", isotopes({{"Cs137", 1.0f}}), kWrongFile,
         " ENERGY OF LINE 2 OF ISOTOPE Cs137 OUT OF RANGE ABOVE 0: 0"},
        {"line record not two numbers", "Cs137\n1\n661 lots\n", isotopes({{"Cs137", 1.0f}}), kWrongFile,
         " LINE 1 OF ISOTOPE Cs137 IS NOT AN ENERGY AND AN INTENSITY"},
        {"file ends inside a block", "Cs137\n2\n661 85\n", isotopes({{"Cs137", 1.0f}}), kWrongFile,
         " INTENS.DAT ENDS BEFORE LINE 2 OF ISOTOPE Cs137"},
        {"more than 100 lines", hundred_and_one, isotopes({{"AAAAA", 0.3f}, {"BBBBB", 0.3f}, {"CCCCC", 0.3f}}),
         kWrongFile, " ISOTOPE CCCCC TAKES THE LINES BEYOND 100 IN ALL"},
        {"all shares 0", kTwoBlocks, isotopes({{"Cs137", 0.0f}}), " SORRY, WRONG INTENSITY DATA",
         " THE WEIGHTS OF ALL LINES ADD UP TO LESS THAN 0.000001"},
        {"no isotopes", kTwoBlocks, isotopes({}), " SORRY, WRONG INTENSITY DATA", " NO ISOTOPE IS NAMED IN PARAMS.DAT"},
    };
    for (const auto& c : cases) {
        try {
            load(c.file, c.params);
            // Reached only if the loader accepts the bad input. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.title << ": no stop";
        } catch (const sim::SimulationStop& stop) {
            EXPECT_EQ(stop.message, c.message) << c.title;
            EXPECT_EQ(stop.detail, c.detail) << c.title;
        }
    }
}

}  // namespace
