// The host's autopilot: it turns to the heading bug (or rolls as commanded, holds the bank,
// or levels the wings), flies the vertical speed it is sent toward the target altitude and
// captures that altitude, and trims the elevator while it flies; in approach hold it
// captures the glideslope of the tuned ILS and descends on it.
#pragma once

namespace host {

struct Aircraft;

struct Autopilot {
    bool master = false;
    bool heading_hold = false;
    bool nav_hold = false;
    bool approach_hold = false;
    bool nav_gps = false;  // navigation source switched away from the radios
    bool yaw_damper = false;
    bool vs_hold = false;
    bool altitude_hold = false;
    bool wing_leveler = false;
    bool bank_hold = false;  // keeps the bank it has
    bool attitude_hold = false;
    double heading_bug = 0.0;  // degrees magnetic, 0..360
    double vs_target_fpm = 0.0;
    double altitude_target_ft = 0.0;
    int roll_command = 0;  // +1 toward larger bank, -1 toward smaller, 0 neutral
    bool glideslope_captured = false;  // approach hold flies the glideslope
};

struct AutopilotState {
    Autopilot autopilot{};
};

// Bank toward the heading bug or by the roll commands; the vertical speed toward the held
// one, easing into the target altitude, or down the glideslope once approach hold has
// captured it; the elevator trim after the pitch it flies.
void steer_by_autopilot(Aircraft& aircraft, double dt);

// The vertical speed the autopilot flies, ft/min: the held vertical speed until the target
// altitude ahead of it comes near enough to capture, then a rate that eases into the target
// and holds it.
double autopilot_vertical_speed_fpm(const Autopilot& autopilot, double altitude_ft);
bool capturing(const Autopilot& autopilot, double altitude_ft);

}  // namespace host
