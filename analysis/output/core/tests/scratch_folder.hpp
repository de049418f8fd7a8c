/*
 * Ties a temporary directory to the lifetime of one object: the constructor creates it under a
 * unique name, and the destructor deletes it with its contents. Reads, writes and listings resolve
 * plain names against it.
 */
#pragma once
// A fresh folder for the file tests, removed afterwards, with whole-file
// reads and writes and a sorted listing.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, which afterwards holds
        // the real name.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // A test may have taken rights away from the folder; without them its entries could not be
        // deleted. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would delete the same folder a second time, while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    // Readable by others too, so a step run as another user can read it.
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the rights change.
        std::ofstream(path(name), std::ios::binary) << text;
        std::filesystem::permissions(path(name), std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
    }
    std::string read(const std::string& name) const {
        // A file that cannot be opened reads as an empty string, just like an empty file.
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no set order; sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace test_support
