// The host's autopilot: it turns to the heading bug (or rolls as commanded, or levels the
// wings), holds the vertical speed it is sent and levels off at the target altitude; in
// approach hold it captures the glideslope of the tuned ILS and descends on it.
#pragma once

namespace host {

struct Aircraft;
struct TurnAndClimb;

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
    bool attitude_hold = false;
    double bank_hold_mode = 0.0;  // the last value of the bank-hold event
    double heading_bug = 0.0;     // degrees magnetic, 0..360
    double vs_target_fpm = 0.0;
    double altitude_target_ft = 0.0;
    int roll_command = 0;  // +1 toward larger bank, -1 toward smaller, 0 neutral
    bool glideslope_captured = false;  // approach hold flies the glideslope
};

struct AutopilotState {
    Autopilot autopilot{};
};

// Bank toward the heading bug or by the roll commands; the vertical speed toward the held
// one, or toward the glideslope once approach hold has captured it.
void steer_by_autopilot(Aircraft& aircraft, double dt);

// Levels off at the target altitude when the climb just crossed it.
void level_off_at_target(Aircraft& aircraft, const TurnAndClimb& frame);

}  // namespace host
