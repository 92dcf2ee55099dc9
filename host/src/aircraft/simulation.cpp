#include <algorithm>
#include <cmath>

#include "host/aircraft.h"

namespace host {

double time_of_day_s(const SimulationState& simulation) {
    return std::fmod(simulation.time_of_day_start + simulation.sim_seconds, 86400.0);
}

namespace {

// A rate set from outside the crew's range (a scenario, a token) is taken as the nearest end.
double usable_rate(double rate) {
    if (!(rate >= kSlowestSimulationRate)) return rate > 0.0 ? kSlowestSimulationRate : 1.0;
    return std::min(rate, kFastestSimulationRate);
}

}  // namespace

double faster_simulation_rate(double rate) { return std::min(usable_rate(rate) * 2.0, kFastestSimulationRate); }

double slower_simulation_rate(double rate) { return std::max(usable_rate(rate) / 2.0, kSlowestSimulationRate); }

double simulated_step(const SimulationState& simulation, double frame_seconds) {
    return frame_seconds * usable_rate(simulation.simulation_rate);
}

void step_simulation(Aircraft& aircraft, double dt) {
    aircraft.frames += 1;
    if (aircraft.paused || !(dt > 0.0)) return;
    aircraft.sim_seconds += dt;
}

}  // namespace host
