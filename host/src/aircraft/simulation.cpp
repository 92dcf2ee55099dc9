/*
 * Keeps the clock and the simulation rate. The time of day is worked out on demand from the
 * flight's start time plus the seconds simulated, so setting the clock moves the start and leaves
 * sim_seconds alone.
 */
#include <algorithm>
#include <cmath>

#include "host/aircraft.h"

namespace host {

double time_of_day_s(const SimulationState& simulation) {
    return std::fmod(simulation.time_of_day_start + simulation.sim_seconds, 86400.0);
}

namespace {

constexpr double kSecondsPerDay = 86400.0;

double within_day(double seconds) {
    // fmod keeps the sign of its input, so -3600 must be lifted by a day to 82800.
    double wrapped = std::fmod(seconds, kSecondsPerDay);
    return wrapped < 0.0 ? wrapped + kSecondsPerDay : wrapped;
}

// The flight's start moved so that the clock reads `seconds` now.
void show_time_of_day(SimulationState& simulation, double seconds) {
    simulation.time_of_day_start = within_day(seconds - simulation.sim_seconds);
}

// A rate set from outside the crew's range (a scenario, a token) is taken as the nearest end.
double usable_rate(double rate) {
    // The negated test also catches NaN, which gives 1 like zero and negative rates.
    if (!(rate >= kSlowestSimulationRate)) return rate > 0.0 ? kSlowestSimulationRate : 1.0;
    return std::min(rate, kFastestSimulationRate);
}

}  // namespace

void step_clock_hours(SimulationState& simulation, int step) {
    show_time_of_day(simulation, time_of_day_s(simulation) + step * 3600.0);
}

void step_clock_minutes(SimulationState& simulation, int step) {
    double now = time_of_day_s(simulation);
    double minute = std::floor(std::fmod(now, 3600.0) / 60.0);
    // Minutes wrap without touching the hour: from 10:59 a step of 1 shows 10:00, and adding 60
    // lets 0 step down to 59.
    double stepped = std::fmod(minute + step + 60.0, 60.0);
    show_time_of_day(simulation, now + (stepped - minute) * 60.0);
}

void zero_clock_seconds(SimulationState& simulation) {
    double now = time_of_day_s(simulation);
    show_time_of_day(simulation, now - std::fmod(now, 60.0));
}

double faster_simulation_rate(double rate) { return std::min(usable_rate(rate) * 2.0, kFastestSimulationRate); }

double slower_simulation_rate(double rate) { return std::max(usable_rate(rate) / 2.0, kSlowestSimulationRate); }

double simulated_step(const SimulationState& simulation, double frame_seconds) {
    return frame_seconds * usable_rate(simulation.simulation_rate);
}

void step_simulation(Aircraft& aircraft, double dt) {
    aircraft.frames += 1;
    // Frames count even while paused; a NaN dt is refused too.
    if (aircraft.paused || !(dt > 0.0)) return;
    aircraft.sim_seconds += dt;
}

}  // namespace host
