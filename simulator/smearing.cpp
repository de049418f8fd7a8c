/*
 * Spreads the counts of each line channel over its neighbours as the detector's resolution would.
 * The fixed histogram is unrolled into a table in which a value occurs in proportion to its bin,
 * so a uniformly drawn index yields the line shape. Each draw becomes an energy shift scaled by
 * smearing_width, and the calibration turns the shifted energy back into a channel. Counts are
 * added to sim while line is only read, and those that cannot be placed stay in their own channel,
 * so none are lost.
 */
#include "simulator/smearing.hpp"

#include <memory>

#include "simulator/channel_mapping.hpp"
#include "simulator/float_to_count.hpp"
#include "simulator/simulation_stop.hpp"

namespace sim {

const std::array<std::int32_t, 181> kLineShapeHistogram = {
    0,                                                            // unused
    0,   0,   0,   0,   0,   0,   0,   0,   0,   1,               // 1-10
    0,   0,   1,   0,   0,   1,   0,   0,   1,   0,               // 11-20
    0,   1,   0,   1,   0,   1,   0,   1,   0,   1,               // 21-30
    1,   1,   1,   1,   1,   1,   1,   1,   1,   1,               // 31-40
    1,   1,   1,   1,   1,   1,   2,   2,   2,   2,               // 41-50
    2,   2,   2,   3,   3,   3,   3,   4,   4,   5,               // 51-60
    5,   6,   7,   8,   10,  12,  14,  17,  21,  26,              // 61-70
    32,  39,  48,  59,  73,  89,  107, 129, 155, 184,             // 71-80
    217, 254, 295, 340, 389, 439, 492, 547, 603, 660,             // 81-90
    715, 769, 820, 866, 908, 943, 971, 992, 1004, 1007,           // 91-100
    1002, 988, 966, 936, 898, 855, 807, 755, 700, 643,            // 101-110
    586, 529, 473, 420, 369, 321, 278, 238, 202, 170,             // 111-120
    141, 117, 96,  78,  63,  50,  39,  31,  24,  18,              // 121-130
    14,  11,  8,   6,   4,   3,   2,   2,   1,   1,               // 131-140
    1,   0,   1,   0,   1,   0,   1,   0,   1,   0,               // 141-150
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,               // 151-160
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,               // 161-170
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,               // 171-180
};

// A bin of height h gets h entries spread evenly over its width of 0.001. Bin 61 with height 5
// gives 0.4610, 0.4612 and so on to 0.4618; the peak, bin 100, starts at 0.500, which means no
// shift.
void build_gaussian_table(GaussianTable& table, std::ostream& console) {
    console << " PLEASE WAIT\n";
    std::int32_t n = 0;
    for (int i = 1; i <= 180; ++i) {
        const std::int32_t h = kLineShapeHistogram[i];
        if (h <= 0) continue;
        // Checked before the bin is written, so a changed histogram with too large a sum stops the
        // run instead of writing past the array.
        if (n + h > kGaussianTableSize) throw SimulationStop{kGaussianTableFull, false};
        for (std::int32_t j = 0; j < h; ++j)
            table.values[n + 1 + j] =
                (static_cast<float>(i + 400) + static_cast<float>(j) / static_cast<float>(h)) * 0.001f;
        n += h;
    }
    table.count = n;
}

float smearing_width(DetectorType type, float e, float fwhm) {
    switch (type) {
        case DetectorType::nai: {
            const float e2 = e * e;
            const float e3 = e2 * e;
            const float e4 = e3 * e;
            return (0.10120828f * e - 0.3367e-4f * e2 - 0.435232e-8f * e3 + 0.3832487e-11f * e4 + 6.38526f) *
                   fwhm / 8.0f;
        }
        case DetectorType::baf2: {
            float low = 0.0f;
            // An extra narrowing that fades out at 200 keV, so the curve has no jump there; at 100
            // keV it takes 2.5 * 2.5 = 6.25 off the bracket.
            if (e < 200.0f) {
                const float t = 0.025f * (200.0f - e);
                low = t * t;
            }
            return (0.07f * e - low + 33.2f) * fwhm / 12.0f;
        }
        case DetectorType::ge: break;
    }
    return (0.00035646f * e + 0.525f) * fwhm;
}

void smear_line_events(float energy, int channel, const Calibration& cal, std::int32_t n, DetectorType type,
                       float fwhm, const GaussianTable& table, RandomGenerator& random, SimSpectra& spectra) {
    // One histogram bin shifts the energy by 2 * 0.001 * 20 = 0.04 widths. The histogram is about
    // 25 bins wide at half its height, so the result is about one width across.
    const float spread = 20.0f * smearing_width(type, energy, fwhm);
    const float entries = static_cast<float>(table.count);
    bool hopeless = false;
    for (std::int32_t placed = 0; placed < n; ++placed) {
        // A count that could not land says the resolution throws this
        // channel's counts out of the spectrum: the others stay put at once.
        if (hopeless) {
            // The count that failed is already in the channel: with n = 50 and the first count
            // failing, 49 are added here and the total stays 50.
            spectra.sim[channel] += n - placed;
            return;
        }
        int misses = 0;
        for (;;) {
            const std::int32_t index = saturate_to_int32(entries * random.draw() + 0.5f);
            // Entry 0 is unused, so an index outside 1 to count is drawn again and counts as a
            // miss.
            if (index != 0 && index <= table.count) {
                const float t = table.values[index];
                const float smeared = energy + spread * (2.0f * t - 1.0f);
                // With E=A+B*X+C*X*X, A minus the energy is the constant term of the equation for
                // the channel.
                const std::int32_t ch = compute_channel_for_energy(cal.a - smeared, cal.b, cal.c);
                if (spectra.in_range(ch)) {
                    ++spectra.sim[ch];
                    break;
                }
            }
            // Counts that the resolution keeps pushing out of the spectrum stay put.
            if (++misses >= kMaxSmearRedraws) {
                ++spectra.sim[channel];
                hopeless = true;
                break;
            }
        }
    }
}

void smear_spectrum(const SimulationParameters& params, RandomGenerator& random, SimSpectra& spectra,
                    std::ostream& console) {
    console << " START GAUSSIAN PROCEDURE\n";
    const auto table = std::make_unique<GaussianTable>();
    build_gaussian_table(*table, console);
    for (int i = 1; i <= spectra.channel_count; ++i) {
        const std::int32_t n = spectra.line[i];
        // A channel with fewer than two counts is added as it stands and uses no random draws.
        if (n >= 2)
            smear_line_events(specfiles::channel_energy_nested_f32(params.calibration, i), i, params.calibration, n, params.detector,
                              params.fwhm, *table, random, spectra);
        else
            spectra.sim[i] += n;
    }
}

}  // namespace sim
