#pragma once
// The two spectra of a run, channels 1 to NCHAN (element 0 unused).
#include <array>
#include <cstdint>

namespace sim {

inline constexpr int kMaxChannels = 4096;

struct SimSpectra {
    int channel_count = 0;                               // NCHAN
    std::array<std::int32_t, kMaxChannels + 1> sim{};    // SimSpectrum
    std::array<std::int32_t, kMaxChannels + 1> line{};   // LineChannels: counts still to be smeared
    bool negative_counts_dropped = false;  // the model gave a line negative counts

    void clear(int nchan) {
        channel_count = nchan;
        sim.fill(0);
        line.fill(0);
        negative_counts_dropped = false;
    }
    bool in_range(std::int32_t channel) const {
        return static_cast<std::uint32_t>(channel - 1) < static_cast<std::uint32_t>(channel_count);
    }
};

}  // namespace sim
