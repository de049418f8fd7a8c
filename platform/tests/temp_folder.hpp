#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents afterwards; made current for the lifetime of the object unless the
// test asks to stay where it is (the simulator's tests, which pass folders on).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testing_support {

class TempFolder {
public:
    enum class Current { enter, stay };

    explicit TempFolder(Current current = Current::enter) {
        std::string pattern = (std::filesystem::temp_directory_path() / "korlan-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        if (current == Current::enter) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::filesystem::path& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
    }
    std::string read(const std::filesystem::path& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool exists(const std::filesystem::path& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
