// The engines: thrust and mixture levers, the host's starter, combustion, rotor speeds,
// exhaust temperature, fuel flow, oil pressure and water injection.
#pragma once

#include <array>

namespace host {

struct Aircraft;

constexpr int kEngines = 4;

struct Engine {
    double throttle = 0.0;    // -4096 (full reverse) .. 16383
    double mixture = 0.0;     // 0 lean cut-off .. 16384 full rich
    bool combustion = false;  // burning fuel
    bool starter = false;     // the host's own starter runs
    double n2_pct = 0.0;
    double n1_pct = 0.0;
    double egt_c = 15.0;
    double fuel_flow_pph = 0.0;
    double oil_pressure_psf = 0.0;  // pounds per square foot, from the rotor-driven pump
    double augmentation = 0.0;      // water injection, 0 or 1
};

struct EngineState {
    std::array<Engine, kEngines> engines{};
};

// The engine burning and settled at its lever.
void settle_running(Engine& engine);

// Lights, runs down and spools each engine from its starter, mixture, lever and the fuel in
// the tanks.
void step_engines(Aircraft& aircraft, double dt);

// Net thrust of the four engines, 0 to about 1, reverse thrust negative.
double engine_thrust(const Aircraft& aircraft);

}  // namespace host
