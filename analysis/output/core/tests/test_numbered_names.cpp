// Numbered output file names: the base of the spectrum name and the first free number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/output/core/numbered_names.hpp"

namespace {

// The set plays the part of the folder: the callback answers whether a candidate name is taken, so
// no file is needed on disk.
std::string numbered(const std::string& name, char kind, const std::set<std::string>& present) {
    return output::numbered_file_name(name, kind, [&present](const std::string& candidate) {
        return present.count(candidate) > 0;
    });
}

TEST(NumberedNames, FirstFreeNumberOfTheKind) {
    EXPECT_EQ(numbered("CO60.DAT    ", 'E', {"CO60.E01"}), "CO60.E02");
    // Numbers run separately for each kind letter, so a taken E01 leaves H01 free.
    EXPECT_EQ(numbered("CO60.DAT    ", 'H', {"CO60.E01"}), "CO60.H01");
    EXPECT_EQ(numbered("BKG         ", 'H', {}), "BKG.H01");
    // The lowest gap wins, not the number after the highest: 01, 02 and 04 are taken, which gives
    // 03.
    EXPECT_EQ(numbered("EU152.SPE", 'P', {"EU152.P01", "EU152.P02", "EU152.P04"}), "EU152.P03");
}

TEST(NumberedNames, AllNinetyNineTakenReusesNinetyNine) {
    std::set<std::string> present;
    for (int n = 1; n <= 99; ++n) present.insert("CO60.E" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    EXPECT_EQ(numbered("CO60.DAT", 'E', present), "CO60.E99");
}

TEST(NumberedNames, BaseOfTheName) {
    // A blank ends the base just as a dot does.
    EXPECT_EQ(output::numbered_name_base("AM241 DAT"), "AM241");
    EXPECT_EQ(output::numbered_name_base("SPECTRA/NA22.DAT"), "NA22");
    EXPECT_EQ(output::numbered_name_base("LONGNAMES.DAT"), "LONGNAME");  // fits 12 characters
}

}  // namespace
