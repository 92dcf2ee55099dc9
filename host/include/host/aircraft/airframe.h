// The airframe's moving parts: flaps, speed brake, landing gear, brakes and trim, and the
// hydraulic system that moves the flaps and the gear.
#pragma once

#include <array>

namespace host {

struct Aircraft;

constexpr double kHydraulicFullPsi = 3000.0;

struct AirframeState {
    double flap_handle = 0.0;     // 0..16383
    double flaps = 0.0;           // 0..16383, follows the handle
    double spoiler_handle = 0.0;  // 0..16383
    bool spoilers_armed = false;
    bool gear_down_handle = false;
    std::array<double, 3> gear{0.0, 0.0, 0.0};  // nose, left, right: 0 up .. 16383 down and locked
    bool parking_brake = false;
    double trim = 0.0;
    double hydraulic_psi = 0.0;  // from the engine-driven pumps, set by step_airframe
};

// The engine-driven pumps give pressure as the engines turn; the flaps travel to their handle
// and the gear to its handle at the speed the pressure allows, and stand without it.
void step_airframe(Aircraft& aircraft, double dt);

// The hydraulic pressure the engines' pumps give at their present N2, psi.
double pump_pressure_psi(const Aircraft& aircraft);

// The inclinometer ball, -127 (left) .. 127 (right): in flight, thrust stronger on one side
// yaws the nose away from it and the ball slides toward it (the crew steps on the ball).
double slip_ball(const Aircraft& aircraft);

}  // namespace host
