#pragma once
// BGRDAT: the channels of the last background fit, kept between runs of the
// program in the current folder. Line 1 the count, then one channel a line,
// free-format integers.
#include <istream>
#include <string>

#include "analysis/state/fit_records.hpp"

namespace files {

using state::BackgroundChannels;
using state::kMaxBackgroundPoints;

// The whole list or nothing: false for a count outside 1..20, text where a
// number belongs, or an end before the announced channels; `out` is then
// left as it was.
bool read_background_channels(std::istream& in, BackgroundChannels& out);

// The file's text: count and channels, each right-justified in six columns, CR LF.
std::string background_channels_text(const BackgroundChannels& channels);

// BGRDAT in the current folder, read as above; false when missing or refused.
bool read_bgrdat(BackgroundChannels& out);
// Written beside it under a scratch name and renamed over it, so a failed
// write leaves the old file; false when it could not be written.
bool write_bgrdat(const BackgroundChannels& channels);

}  // namespace files
