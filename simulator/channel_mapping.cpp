/*
 * Holds the throw out of line, so the inlined channel check stays small.
 */
#include "simulator/channel_mapping.hpp"

#include "simulator/simulation_stop.hpp"

namespace sim {

void stop_for_missing_channel() { throw SimulationStop{kWrongCalibration, false}; }

}  // namespace sim
