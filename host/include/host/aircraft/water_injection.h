// Water injection: each engine's thrust augmentation (Engine::augmentation), switched by the
// injection key events and fed from one water tank. A burning engine with augmentation gives
// more thrust and uses water; once the tank is empty the augmentation ends on every engine by
// itself and the events no longer start it.
#pragma once

namespace host {

struct Aircraft;
struct Engine;

constexpr double kWaterTankLb = 2800.0;
constexpr double kWaterFlowLbPerSecond = 4.5;  // each injecting engine: four empty the tank in about 156 s
// The water lets an engine burn more fuel at its temperature limit: about a tenth more thrust.
constexpr double kWaterThrustGain = 0.1;

struct WaterInjectionState {
    double water_lb = kWaterTankLb;
};

// A burning engine with its augmentation on.
bool water_injecting(const Engine& engine);

// The injection key event of engine `engine`: on starts augmentation while there is water.
void set_water_injection(Aircraft& aircraft, int engine, bool on);

// Draws the water the injecting engines use and ends augmentation when the tank runs dry.
void step_water_injection(Aircraft& aircraft, double dt);

// The thrust the augmentation adds to the engines' net thrust (engine_thrust's scale).
double water_injection_thrust(const Aircraft& aircraft);

}  // namespace host
