#pragma once
// The automatic peak search of one window of a loaded spectrum, on the
// program's records: the counts of the spectrum and the reference FWHM (keV)
// in, the peaks found into `peaks`.
#include <cstdint>
#include <span>

#include "analysis/specfiles/energy_calibration.hpp"
#include "analysis/state/records.hpp"

namespace state {
struct Records;
}

namespace peaks {

void search_peaks(const state::Records& records, std::int16_t low, std::int16_t high, std::int16_t sensitivity,
                  std::int32_t spectrum, const specfiles::Calibration& cal, float reference_fwhm,
                  state::PeakList& peaks);

// The automatic FIT's peaks: list[0], list[1] the window's low and high
// channel; fills list[2..] with at most 18 peak channels (searching with
// lower sensitivity than the PF value while more are found) and sets count to
// their number + 2.
// The PF value is the display's.
void find_peaks_automatically(const state::Records& records, std::span<std::int16_t> list, std::int32_t& count,
                              std::int32_t spectrum, float a, float b, float c, float reference_fwhm);

}  // namespace peaks
