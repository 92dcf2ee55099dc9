#include "host/aircraft.h"
#include "model_math.h"

namespace host {

using model::approach;
using model::clamp;

namespace {

constexpr double kCaptureWithin = 40.0;    // glideslope needle units either side
constexpr double kFpmPerNeedleUnit = 5.0;  // the correction back onto the glideslope
constexpr double kFpmPerMps = 196.850394;

// Approach hold captures the glideslope as the needle comes near the middle, from above or
// below, and lets it go with the signal or the mode.
void capture_glideslope(Aircraft& aircraft) {
    Autopilot& ap = aircraft.autopilot;
    bool signal = aircraft.glideslope_flag != 0.0;
    if (!ap.approach_hold || !signal) ap.glideslope_captured = false;
    else if (std::fabs(aircraft.glideslope_deviation) < kCaptureWithin) ap.glideslope_captured = true;
}

// The descent that holds the glide path at this ground speed, less what brings the
// aircraft back onto it.
double glideslope_vertical_speed(const Aircraft& aircraft) {
    double path = aircraft.ground_speed_mps * kFpmPerMps * std::tan(aircraft.glideslope_angle_deg * model::kPi / 180.0);
    return -path - aircraft.glideslope_deviation * kFpmPerNeedleUnit;
}

}  // namespace

void steer_by_autopilot(Aircraft& aircraft, double dt) {
    capture_glideslope(aircraft);
    const Autopilot& ap = aircraft.autopilot;
    if (!ap.master || aircraft.on_ground) return;
    double magnetic = normalise_360(aircraft.heading_deg - aircraft.magnetic_variation_deg);
    if (ap.heading_hold) {
        double desired = -clamp(model::heading_error(ap.heading_bug, magnetic) * 2.0, -25.0, 25.0);
        aircraft.bank_deg = approach(aircraft.bank_deg, desired, 5.0 * dt);
    } else if (ap.roll_command != 0) {
        aircraft.bank_deg = clamp(aircraft.bank_deg + ap.roll_command * 5.0 * dt, -35.0, 35.0);
    } else if (ap.wing_leveler) {
        aircraft.bank_deg = approach(aircraft.bank_deg, 0.0, 5.0 * dt);
    }
    if (ap.glideslope_captured) {
        aircraft.vs_fpm = approach(aircraft.vs_fpm, glideslope_vertical_speed(aircraft), 1000.0 * dt);
    } else if (ap.vs_hold || ap.altitude_hold) {
        double error = ap.altitude_target_ft - aircraft.altitude_ft;
        // the held vertical speed; at 0 and near the target, hold the target itself
        double wanted = ap.vs_target_fpm;
        if (wanted == 0.0 && std::fabs(error) < 200.0) wanted = clamp(error * 2.0, -1000.0, 1000.0);
        aircraft.vs_fpm = approach(aircraft.vs_fpm, wanted, 1000.0 * dt);
    }
}

void level_off_at_target(Aircraft& aircraft, const TurnAndClimb& frame) {
    Autopilot& ap = aircraft.autopilot;
    if (!ap.master || aircraft.on_ground || ap.glideslope_captured || !(ap.vs_hold || ap.altitude_hold) ||
        ap.vs_target_fpm == 0.0)
        return;
    double target = ap.altitude_target_ft;
    double before = frame.altitude_before_ft;
    bool crossed = (aircraft.vs_fpm > 0.0 && before < target && aircraft.altitude_ft >= target) ||
                   (aircraft.vs_fpm < 0.0 && before > target && aircraft.altitude_ft <= target);
    if (crossed) {  // the held vertical speed goes back to 0
        aircraft.altitude_ft = target;
        aircraft.vs_fpm = 0.0;
        ap.vs_target_fpm = 0.0;
    }
}

}  // namespace host
