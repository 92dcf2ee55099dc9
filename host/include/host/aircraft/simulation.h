// The simulator's own clock and settings: the host tick count, simulated time, the time of
// day, the simulation rate, the units of measure and the pause.
#pragma once

#include <cstdint>

namespace host {

struct Aircraft;

struct SimulationState {
    std::uint64_t frames = 0;          // host tick count (18 per simulated second)
    double sim_seconds = 0.0;          // simulated time since the flight began
    double time_of_day_start = 43200;  // seconds after midnight when the flight began
    double simulation_rate = 1.0;
    double units = 0.0;  // 2 metric
    bool paused = false;
};

// Seconds after midnight, 0 to 86400.
double time_of_day_s(const SimulationState& simulation);

// Counts the frame; simulated time moves only when the frame has a time step.
void step_simulation(Aircraft& aircraft, double dt);

}  // namespace host
