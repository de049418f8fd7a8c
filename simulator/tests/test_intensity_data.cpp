// The installation's INTENS.DAT and isotopes.dat must agree with each other
// and load without a stop.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_files.hpp"
#include "simulator/line_intensities.hpp"
#include "simulator/simulation_stop.hpp"

namespace {

// The folder comes from a macro that the build has to define as a string.
const std::string kDataDir = KORLAN_INTENSITY_DATA_DIR;

// A file that cannot be opened gives an empty list instead of an error, so callers must check the
// size.
std::vector<std::string> offered_names() {
    std::ifstream in(kDataDir + "/isotopes.dat", std::ios::binary);
    std::vector<std::string> names;
    std::string line;
    while (platform::read_text_line(in, line))
        if (!line.empty()) names.push_back(line);
    return names;
}

TEST(IntensityData, EveryOfferedIsotopeLoads) {
    const std::vector<std::string> names = offered_names();
    // Stops here when the list is missing or cut short; otherwise the loop below would pass
    // without testing anything.
    ASSERT_GE(names.size(), 10u);
    std::set<std::string> first_five;
    for (const std::string& name : names) {
        EXPECT_LE(name.size(), 5u) << name;
        // Blocks are looked up by a name of five characters, so two names alike in those would
        // lead to the same block. insert reports false in second for a repeat.
        EXPECT_TRUE(first_five.insert(name.substr(0, 5)).second) << "two names alike in five characters: " << name;

        sim::SimulationParameters p;
        p.isotope_count = 1;
        p.isotope_names[0].assign(name);
        p.isotope_shares[0] = 1.0f;
        // Loading reads on through the stream, so a fresh one is opened for each isotope.
        std::ifstream file(kDataDir + "/INTENS.DAT", std::ios::binary);
        std::ostringstream console;
        // Catching the stop lets one bad isotope be reported by name while the rest are still
        // checked.
        try {
            const sim::LineTable t = sim::load_line_intensities(file, p, console);
            EXPECT_GE(t.count, 1) << name;
            // Energies must rise strictly, so a line listed twice fails as well. A table with one
            // line passes.
            for (int i = 1; i < t.count; ++i) EXPECT_LT(t.lines[i - 1].energy, t.lines[i].energy) << name;
        } catch (const sim::SimulationStop& stop) {
            ADD_FAILURE() << name << ": " << stop.message;
        }
    }
}

TEST(IntensityData, CalibrationNuclidesHaveTheirMainLines) {
    const struct {
        const char* name;
        float energy;
    } lines[] = {{"Am241", 59.5409f}, {"Ba133", 356.0129f}, {"Co57", 122.06065f}, {"Co60", 1332.492f},
                 {"Cs137", 661.657f}, {"Eu152", 1408.013f}, {"Mn54", 834.848f},   {"Na22", 1274.537f},
                 {"Y88", 1836.063f},  {"K40", 1460.822f}};
    for (const auto& expected : lines) {
        sim::SimulationParameters p;
        p.isotope_count = 1;
        p.isotope_names[0].assign(expected.name);
        p.isotope_shares[0] = 1.0f;
        std::ifstream file(kDataDir + "/INTENS.DAT", std::ios::binary);
        std::ostringstream console;
        // A stop is not caught here: it ends the test as a failure.
        const sim::LineTable t = sim::load_line_intensities(file, p, console);
        bool found = false;
        // The floats are compared exactly, so changing an energy in the file, even slightly, means
        // changing the table above.
        for (int i = 0; i < t.count; ++i) found = found || t.lines[i].energy == expected.energy;
        EXPECT_TRUE(found) << expected.name;
    }
}

}  // namespace
