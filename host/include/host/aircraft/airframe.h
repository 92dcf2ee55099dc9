// The airframe's moving parts: flaps, speed brake, landing gear, brakes and trim.
#pragma once

#include <array>

namespace host {

struct Aircraft;

struct AirframeState {
    double flap_handle = 0.0;     // 0..16383
    double flaps = 0.0;           // 0..16383, follows the handle
    double spoiler_handle = 0.0;  // 0..16383
    bool spoilers_armed = false;
    bool gear_down_handle = false;
    std::array<double, 3> gear{0.0, 0.0, 0.0};  // 0 up .. 16383 down and locked
    bool parking_brake = false;
    double trim = 0.0;
};

// The flaps travel to their handle, the gear to its handle.
void step_airframe(Aircraft& aircraft, double dt);

}  // namespace host
