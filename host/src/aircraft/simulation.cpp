#include <cmath>

#include "host/aircraft.h"

namespace host {

double time_of_day_s(const SimulationState& simulation) {
    return std::fmod(simulation.time_of_day_start + simulation.sim_seconds, 86400.0);
}

void step_simulation(Aircraft& aircraft, double dt) {
    aircraft.frames += 1;
    if (aircraft.paused || !(dt > 0.0)) return;
    aircraft.sim_seconds += dt;
}

}  // namespace host
