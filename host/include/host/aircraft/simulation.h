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

// The clock set by the panel clock's knobs and button: the hour or the minute stepped with
// the rest of the time kept (the minute wraps within its hour, the hour within the day), or
// the seconds started again from zero.
void step_clock_hours(SimulationState& simulation, int step);
void step_clock_minutes(SimulationState& simulation, int step);
void zero_clock_seconds(SimulationState& simulation);

// Counts the frame; simulated time moves only when the frame has a time step.
void step_simulation(Aircraft& aircraft, double dt);

}  // namespace host
