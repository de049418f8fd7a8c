#pragma once
// Taking a, b and c of the calibration from line 2 of a spectrum file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct CalibrationTexts {
    std::string a;
    std::string b;
    std::string c;
};

// Words are runs of characters with codes above 32.
std::vector<std::string> split_words(std::string_view line);

// c becomes "0"; then the first three words replace a, b and c in turn, as
// text. Fewer words leave the rest as they were.
void apply_calibration_words(const std::vector<std::string>& words, CalibrationTexts& texts);

struct SecondLine {
    std::string error;  // message to show; empty when the line was read
    std::string line;
};

// `title` names the file in the messages.
SecondLine read_second_line(const std::filesystem::path& file, const std::string& title);

}  // namespace frontend
