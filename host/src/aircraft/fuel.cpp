/*
 * Takes the fuel the engines burn in a step out of the three tanks, shared by content.
 */
#include <algorithm>

#include "host/aircraft.h"

namespace host {

void step_fuel(Aircraft& aircraft, double dt) {
    double burn_lb = 0.0;
    for (const Engine& engine : aircraft.engines) burn_lb += engine.fuel_flow_pph * dt / 3600.0;
    double total = aircraft.fuel_gallons[0] + aircraft.fuel_gallons[1] + aircraft.fuel_gallons[2];
    if (total > 0.0 && aircraft.fuel_lb_per_gallon > 0.0) {
        double gallons = std::min(burn_lb / aircraft.fuel_lb_per_gallon, total);
        // Burning 40 gallons from 300, 100 and 0 leaves 270, 90 and 0.
        for (double& tank : aircraft.fuel_gallons) tank = std::max(0.0, tank - gallons * tank / total);
    }
}

}  // namespace host
