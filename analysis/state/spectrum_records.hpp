#pragma once
// The loaded spectra, their calibrations and names, and the work spectrum,
// in fixed-size records that live for the whole run.
#include <cstdint>
#include <span>

#include "analysis/state/one_based.hpp"
#include "devlib/util/records.hpp"

namespace state {

// Counts of the six loaded spectra; the spectrum number varies fastest in
// storage, so (s, x) is the (6(x-1)+s)-th value of raw().
class SpectrumCounts {
public:
    std::int32_t& at(int spectrum, int channel) { return values_.at(offset(spectrum, channel)); }
    std::int32_t at(int spectrum, int channel) const { return values_.at(offset(spectrum, channel)); }
    std::span<std::int32_t> raw() { return values_; }
    std::span<const std::int32_t> raw() const { return values_; }
    void clear() { values_.fill(0); }

private:
    static std::size_t offset(int spectrum, int channel);
    std::array<std::int32_t, kSpectrumCount * kChannelCount> values_{};
};

// E = a + b x + c x^2 (keV) and the channel count, by spectrum number.
struct SpectrumCalibration {
    OneBased<float, kSpectrumCount> a, b, c;
    OneBased<std::int16_t, kSpectrumCount> nch;
};

using SpectrumName = rec::FixedText<12>;

struct SpectrumNames {
    OneBased<SpectrumName, kSpectrumCount> name;  // blank: position empty
};

// From the spectrum file's trailer, by spectrum number.
struct AcquisitionInfo {
    OneBased<std::int32_t, kSpectrumCount> live_time;  // seconds
    OneBased<rec::FixedText<11>, kSpectrumCount> start; // DD-MM/HH:MM
};

// How the loader made each spectrum, by spectrum number: the recalibration
// rewrite refuses what the plain layout's calibration line cannot describe,
// and the report of a second piece counts its channels in the whole file.
struct SpectrumOrigins {
    OneBased<bool, kSpectrumCount> keyword_layout;
    OneBased<bool, kSpectrumCount> split;                  // a piece of a file of more than 4096 channels
    OneBased<std::int32_t, kSpectrumCount> channel_shift;  // file channel = channel + shift (second piece)
};

// Counts of the window being drawn or analysed; element x holds channel x.
struct WorkSpectrum {
    OneBased<std::int32_t, kChannelCount> counts;
};

// The loaded spectra and the work spectrum, owned by Records.
struct SpectrumRecords {
    SpectrumCounts counts;
    SpectrumCalibration calibration;
    SpectrumNames names;
    SpectrumName current_name;  // the spectrum being drawn or analysed
    AcquisitionInfo acquisition;
    SpectrumOrigins origins;
    WorkSpectrum work;
};

// Channels low..high of the spectrum's counts into the work spectrum, the
// window kept inside 1..kChannelCount.
void load_work_window(SpectrumRecords& spectra, int spectrum, int low, int high);

}  // namespace state
