#pragma once
// Photopeak, Compton and backscatter events of every gamma line.
#include <cstdint>
#include <ostream>
#include <span>

#include "simulator/detector_model.hpp"
#include "simulator/line_intensities.hpp"
#include "simulator/random_generator.hpp"
#include "simulator/simulation_parameters.hpp"
#include "simulator/spectra.hpp"

namespace sim {

inline constexpr int kAngleTableSize = 25000;

// Fills table[1..L] with scattering angles in degrees, distributed by the
// Klein-Nishina weight of the energy; returns L.
int build_compton_angle_table(float energy, float z, std::span<float, kAngleTableSize + 1> table);

// Makes every line's events (and, for NaI(Tl), shapes each line's continuum).
void generate_line_events(const SimulationParameters& params, const DetectorModel& model, const LineTable& lines,
                          RandomGenerator& random, SimSpectra& spectra, std::ostream& console);

// The continuum shaping that follows all lines (Ge and BaF2).
void shape_continuum(const SimulationParameters& params, const DetectorModel& model, SimSpectra& spectra);

}  // namespace sim
