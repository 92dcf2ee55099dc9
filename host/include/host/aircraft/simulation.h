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

// The simulation rates the crew can choose, doubling and halving from 1.
constexpr double kSlowestSimulationRate = 0.25;
constexpr double kFastestSimulationRate = 128.0;

// The next rate up (down) from the current one, within the crew's range.
double faster_simulation_rate(double rate);
double slower_simulation_rate(double rate);

// The simulated seconds a host frame of `frame_seconds` moves the world at the simulation
// rate: the frames and the window timer keep their pace, everything simulated runs faster.
double simulated_step(const SimulationState& simulation, double frame_seconds);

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
