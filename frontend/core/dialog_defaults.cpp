/*
 * Supplies the start values of the inputs and the set that goes with each detector number;
 * initial_inputs fills its detector part through apply_detector_settings.
 */
#include "frontend/core/dialog_defaults.hpp"

namespace frontend {

DetectorSettings detector_settings(int detector, const NumberFormat& format) {
    switch (detector) {
        // Whole numbers need no decimal separator, so they are plain literals; the default case,
        // which also takes 0, formats 2.2 and 3.5 to show "2,2" in a comma locale.
        case 1: return {"1", "8", "%", "2", "inch"};
        case 2: return {"1", "12", "%", "3", "inch"};
        default: return {"1", format_general(2.2, format), "keV", format_general(3.5, format), "cm"};
    }
}

void apply_detector_settings(SimulationInputs& inputs, int detector, const NumberFormat& format) {
    const DetectorSettings settings = detector_settings(detector, format);
    inputs.detector = detector;
    inputs.peak_ratio = settings.peak_ratio;
    inputs.resolution = settings.resolution;
    inputs.diameter = settings.diameter;
}

SimulationInputs initial_inputs(const NumberFormat& format) {
    SimulationInputs inputs;
    inputs.photons = "2000000";
    apply_detector_settings(inputs, 0, format);
    inputs.distance = "5";
    inputs.backscattering = "2";
    inputs.range = "4096";
    inputs.outfile = "Outfile.sth";
    inputs.calibration_a = "0";
    inputs.calibration_b = "1";
    inputs.calibration_c = "0";
    return inputs;
}

}  // namespace frontend
