/*
 * Moves the counts gathered in sim into line, channel by channel, after multiplying them by a
 * factor that depends on the channel's energy and the detector type; BaF2 counts move unchanged.
 * Emptying sim is what lets the NaI(Tl) routine run after every gamma line without shaping the
 * counts of earlier lines twice.
 */
#include "simulator/continuum_shaping.hpp"

#include <cmath>

#include "simulator/float_to_count.hpp"

namespace sim {
namespace {

// Moves the channel's continuum into the counts to be smeared; a factor
// below 0 (a model pushed beyond its range) adds nothing rather than
// taking counts away.
void move_shaped(SimSpectra& spectra, int channel, float factor) {
    const std::int32_t shaped = saturate_to_int32(static_cast<float>(spectra.sim[channel]) * factor);
    if (shaped > 0) spectra.line[channel] += shaped;
    if (shaped < 0) spectra.negative_counts_dropped = true;
    spectra.sim[channel] = 0;
}

float sodium_iodide_polynomial(float energy) {
    const double e = energy;
    const double e2 = e * e;
    const double e3 = e2 * e;
    const double e4 = e3 * e;
    return static_cast<float>(0.12f + 0.00400803f * e - 1.385e-5f * e2 + 2.2359107e-8f * e3 -
                              1.267405e-11f * e4);
}

}  // namespace

void shape_continuum_sodium_iodide(SimSpectra& spectra, const Calibration& cal, const NaiContinuumShape& shape) {
    // Holds the factor of the last channel below the cap, so that the tail starts where the
    // polynomial ended.
    float last = 1.0f;
    for (int i = 1; i <= spectra.channel_count; ++i) {
        const float e = specfiles::channel_energy_nested_f32(cal, i);
        float factor = 0.0f;
        if (e <= 0.0f) {
            factor = 0.0f;
        } else if (e < shape.cap) {
            const float poly = sodium_iodide_polynomial(e);
            float bump = 0.0f;
            if (shape.bump_height != 0.0f) {
                const float x = (e - shape.bump_centre) / 70.0f;
                bump = shape.bump_height * std::exp(-(x * x) / 2.0f);
            }
            factor = (1.0f + bump) * poly;
            last = factor;
        } else {
            // The tail decays towards 1: with last = 1.5, a channel 100 keV above the cap gets 0.5
            // * exp(-0.3) + 1, about 1.37.
            factor = (last - 1.0f) * std::exp(-0.003f * (e - shape.cap)) + 1.0f;
        }
        move_shaped(spectra, i, factor);
    }
}

void shape_continuum_germanium(SimSpectra& spectra, const Calibration& cal, float s) {
    for (int i = 1; i <= spectra.channel_count; ++i) {
        const float e = specfiles::channel_energy_nested_f32(cal, i);
        // Channels at or below zero energy are skipped, so their counts stay in sim.
        if (e < 0.0001f) continue;
        const float x1 = (e - 430.0f) / 118.90607f;
        float g1 = std::exp(-(x1 * x1) / 2.0f);
        // The power 0.4 widens the upper flank of this peak; g2 below gets the same on its lower
        // flank, which fills the valley between them.
        if (e > 430.0f && g1 > 0.0f) g1 = std::pow(g1, 0.4f);
        g1 = g1 * 0.4f;
        const float x2 = (e - 1000.0f) / 169.86581f;
        float g2 = std::exp(-(x2 * x2) / 2.0f);
        if (e < 1000.0f && g2 > 0.0f) g2 = std::pow(g2, 0.4f);
        g2 = g2 * 0.32f;
        float v = g1 + g2;
        // s blends from the two peaks (0) to a plain exponential (1). At 430 keV with s = 0, v is
        // about 0.434, so 1000 counts become 566.
        v = v + (0.7f * std::exp(-e / 400.0f) - v) * s;
        move_shaped(spectra, i, 1.0f - v);
    }
}

void shape_continuum_barium_fluoride(SimSpectra& spectra) {
    for (int i = 1; i <= spectra.channel_count; ++i) {
        spectra.line[i] += spectra.sim[i];
        spectra.sim[i] = 0;
    }
}

}  // namespace sim
