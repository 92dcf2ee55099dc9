/*
 * Switches water injection per engine, drains the shared water tank and works out the thrust
 * gained.
 */
#include "host/aircraft/water_injection.h"

#include <algorithm>

#include "host/aircraft.h"

namespace host {

bool water_injecting(const Engine& engine) { return engine.augmentation != 0.0 && engine.combustion; }

void set_water_injection(Aircraft& aircraft, int engine, bool on) {
    if (engine < 0 || engine >= kEngines) return;
    // Asking for water with an empty tank leaves the engine's injection off.
    aircraft.engines[static_cast<std::size_t>(engine)].augmentation = on && aircraft.water_lb > 0.0 ? 1.0 : 0.0;
}

void step_water_injection(Aircraft& aircraft, double dt) {
    int injectors = 0;
    for (const Engine& engine : aircraft.engines) injectors += water_injecting(engine) ? 1 : 0;
    aircraft.water_lb = std::max(0.0, aircraft.water_lb - injectors * kWaterFlowLbPerSecond * dt);
    if (aircraft.water_lb > 0.0) return;
    // A dry tank clears the switches, so refilling does not restart injection by itself.
    for (Engine& engine : aircraft.engines) engine.augmentation = 0.0;
}

double water_injection_thrust(const Aircraft& aircraft) {
    double gain = 0.0;
    for (const Engine& engine : aircraft.engines)
        if (water_injecting(engine)) gain += kWaterThrustGain * engine.n1_pct / 100.0;
    // Averaged over the engines: one injecting at 100 percent N1 adds kWaterThrustGain / kEngines.
    return gain / kEngines;
}

}  // namespace host
