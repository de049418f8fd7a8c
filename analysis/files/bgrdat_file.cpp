/*
 * Keeps a short list of background channels as text in the current folder and reads it back. The
 * stream reader and the text builder do the format, while the two file functions find the path and
 * pass the data through them.
 */
#include "analysis/files/bgrdat_file.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "devlib/util/records.hpp"
#include "devlib/util/replace_file.hpp"
#include "platform/dos_files.hpp"

namespace files {

namespace {

constexpr std::string_view kFileName = "BGRDAT";

}  // namespace

bool read_background_channels(std::istream& in, BackgroundChannels& out) {
    std::int32_t count = 0;
    if (rec::free_read(in, {&count}) != rec::FreeStatus::ok) return false;
    // Checked before the loop, because count bounds the indexes into the fixed channel array.
    if (count < 1 || count > kMaxBackgroundPoints) return false;
    BackgroundChannels read;
    read.count = count;
    for (int i = 0; i < count; ++i) {
        if (rec::free_read(in, {&read.channel.at(static_cast<std::size_t>(i))}) != rec::FreeStatus::ok) return false;
    }
    // Copied only once all channels are in: a count of 3 followed by two numbers returns false
    // above and leaves out untouched.
    out = read;
    return true;
}

std::string background_channels_text(const BackgroundChannels& channels) {
    std::string text = rec::I(channels.count, 6) + std::string(platform::kLineEnd);
    for (const std::int16_t channel : channels.used()) text += rec::I(channel, 6) + std::string(platform::kLineEnd);
    return text;
}

bool read_bgrdat(BackgroundChannels& out) {
    const auto path = platform::find_in_current_folder(kFileName);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    return in && read_background_channels(in, out);
}

bool write_bgrdat(const BackgroundChannels& channels) {
    std::error_code error;
    // The error_code form reports a missing current folder as false instead of throwing.
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) return false;
    const auto target = platform::path_for_writing(folder, kFileName);
    return target && replace_file_contents(*target, background_channels_text(channels));
}

}  // namespace files
