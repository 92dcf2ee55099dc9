#include "host/aircraft.h"
#include "model_math.h"

namespace host {

namespace {

using model::approach;
using model::clamp;

// The pumps give no pressure below 10 % N2 and full pressure from 25 %.
constexpr double kPumpsStartN2 = 10.0;
constexpr double kPumpsFullN2 = 25.0;

constexpr double kFlapsFullTravelSeconds = 20.0;
// Nose, left and right gear at full pressure: the lamps come on one after another.
constexpr std::array<double, 3> kGearTravelSeconds{7.0, 8.0, 8.5};

// Full-scale side force: one outboard engine out at full power puts the ball about half out.
constexpr double kBallPerThrustDifference = 63.5;

double engine_side_thrust(const Engine& engine) {
    if (!engine.combustion) return 0.0;
    return engine.n1_pct / 100.0 * (water_injecting(engine) ? 1.0 + kWaterThrustGain : 1.0);
}

}  // namespace

double pump_pressure_psi(const Aircraft& aircraft) {
    double fastest = 0.0;
    for (const Engine& engine : aircraft.engines) fastest = std::max(fastest, engine.n2_pct);
    return kHydraulicFullPsi * clamp((fastest - kPumpsStartN2) / (kPumpsFullN2 - kPumpsStartN2), 0.0, 1.0);
}

void step_airframe(Aircraft& aircraft, double dt) {
    aircraft.hydraulic_psi = pump_pressure_psi(aircraft);
    double power = aircraft.hydraulic_psi / kHydraulicFullPsi;
    aircraft.flaps = approach(aircraft.flaps, clamp(aircraft.flap_handle, 0.0, 16383.0),
                              power * 16383.0 / kFlapsFullTravelSeconds * dt);
    for (std::size_t leg = 0; leg < aircraft.gear.size(); ++leg)
        aircraft.gear[leg] = approach(aircraft.gear[leg], aircraft.gear_down_handle ? 16383.0 : 0.0,
                                      power * 16383.0 / kGearTravelSeconds[leg] * dt);
}

double slip_ball(const Aircraft& aircraft) {
    if (aircraft.on_ground) return 0.0;
    const auto& e = aircraft.engines;
    double left = engine_side_thrust(e[0]) + engine_side_thrust(e[1]);
    double right = engine_side_thrust(e[2]) + engine_side_thrust(e[3]);
    return clamp((right - left) * kBallPerThrustDifference, -127.0, 127.0);
}

}  // namespace host
