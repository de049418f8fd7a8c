#pragma once
// Shaping of the Compton continuum before it is smeared.
#include "simulator/calibration.hpp"
#include "simulator/spectra.hpp"

namespace sim {

struct NaiContinuumShape {
    float bump_height = 0.0f;  // hb, from the source distance
    float bump_centre = 0.0f;  // c1 of the line
    float cap = 0.0f;          // where the polynomial hands over to the tail
};

// NaI(Tl), after every line's events.
void shape_continuum_sodium_iodide(SimSpectra& spectra, const Calibration& cal, const NaiContinuumShape& shape);
// Ge, once after all lines; s is the crystal size offset.
void shape_continuum_germanium(SimSpectra& spectra, const Calibration& cal, float s);
// BaF2, once after all lines: the continuum is moved as it is.
void shape_continuum_barium_fluoride(SimSpectra& spectra);

}  // namespace sim
