#include "analysis/state/spectrum_records.hpp"

#include <algorithm>

namespace state {

std::size_t SpectrumCounts::offset(int spectrum, int channel) {
    check_one_based(spectrum, kSpectrumCount);
    check_one_based(channel, kChannelCount);
    return static_cast<std::size_t>(kSpectrumCount * (channel - 1) + (spectrum - 1));
}

SpectrumCounts spectrum_counts;
SpectrumCalibration spectrum_calibration;
SpectrumNames spectrum_names;
SpectrumName current_spectrum_name;
AcquisitionInfo acquisition_info;
SpectrumOrigins spectrum_origins;
WorkSpectrum work_spectrum;

void reset_spectrum_records() {
    spectrum_counts.clear();
    spectrum_calibration = {};
    spectrum_names = {};
    current_spectrum_name = {};
    acquisition_info = {};
    spectrum_origins = {};
    work_spectrum = {};
}

void load_work_window(int spectrum, int low, int high) {
    const int last = std::min(high, kChannelCount);
    for (int ch = std::max(low, 1); ch <= last; ++ch) work_spectrum.counts[ch] = spectrum_counts.at(spectrum, ch);
}

}  // namespace state
