/*
 * Fetches the second line of a text file and turns its words into calibration texts.
 * read_second_line delivers either a line or a message, split_words cuts the line, and
 * apply_calibration_words fills in a, b and c.
 */
#include "frontend/core/calibration_import.hpp"

#include <fstream>
#include <system_error>

#include "frontend/core/messages.hpp"
#include "platform/dos_files.hpp"

namespace frontend {

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // Taken as unsigned so that bytes above 127 count as word characters instead of comparing as
    // negative.
    for (unsigned char c : line) {
        if (c > 32) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

void apply_calibration_words(const std::vector<std::string>& words, CalibrationTexts& texts) {
    texts.c = std::string("0");  // a literal here trips a false -Wrestrict of GCC 12
    if (words.size() > 0) texts.a = words[0];
    if (words.size() > 1) texts.b = words[1];
    if (words.size() > 2) texts.c = words[2];
}

SecondLine read_second_line(const std::filesystem::path& file, const std::string& title) {
    std::error_code error;
    std::ifstream in;
    // A folder or a missing file leaves the stream closed, and so ends in the cannot-read message
    // below.
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) return {messages::cannot_read(title), {}};
    std::string first;
    std::string second;
    if (!platform::read_text_line(in, first) || !platform::read_text_line(in, second))
        return {in.bad() ? messages::cannot_read(title) : messages::no_second_line(title), {}};
    return {{}, second};
}

}  // namespace frontend
