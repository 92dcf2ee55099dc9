#include "host/aircraft.h"
#include "model_math.h"

namespace host {

namespace {

using model::approach;
using model::clamp;

constexpr double kCaptureFpmPerFoot = 5.0;   // ft/min asked per foot still to go
constexpr double kAltitudeHoldFpm = 1000.0;  // the most the altitude hold asks for
constexpr double kVerticalAccelFpmPerS = 1000.0;
constexpr double kRollRateDps = 5.0;
constexpr double kTrimUnitsPerPitchDegree = 600.0;  // trim units (token 318) per degree of nose-up pitch
constexpr double kTrimRatePerS = 2000.0;

constexpr double kGlideslopeCaptureWithin = 40.0;  // glideslope needle units either side
constexpr double kFpmPerNeedleUnit = 5.0;         // the correction back onto the glideslope
constexpr double kFpmPerMps = 196.850394;

// Approach hold captures the glideslope as the needle comes near the middle, from above or
// below, and lets it go with the signal or the mode.
void capture_glideslope(Aircraft& aircraft) {
    Autopilot& ap = aircraft.autopilot;
    bool signal = aircraft.glideslope_flag != 0.0;
    if (!ap.approach_hold || !signal) ap.glideslope_captured = false;
    else if (std::fabs(aircraft.glideslope_deviation) < kGlideslopeCaptureWithin) ap.glideslope_captured = true;
}

// The descent that holds the glide path at this ground speed, less what brings the
// aircraft back onto it.
double glideslope_vertical_speed(const Aircraft& aircraft) {
    double path = aircraft.ground_speed_mps * kFpmPerMps * std::tan(aircraft.glideslope_angle_deg * model::kPi / 180.0);
    return -path - aircraft.glideslope_deviation * kFpmPerNeedleUnit;
}

}  // namespace

bool capturing(const Autopilot& ap, double altitude_ft) {
    double to_go = ap.altitude_target_ft - altitude_ft;
    return ap.vs_target_fpm != 0.0 && to_go * ap.vs_target_fpm >= 0.0 &&
           std::fabs(to_go) * kCaptureFpmPerFoot <= std::fabs(ap.vs_target_fpm);
}

double autopilot_vertical_speed_fpm(const Autopilot& ap, double altitude_ft) {
    if (ap.vs_target_fpm != 0.0 && !capturing(ap, altitude_ft)) return ap.vs_target_fpm;
    double to_go = ap.altitude_target_ft - altitude_ft;
    return clamp(to_go * kCaptureFpmPerFoot, -kAltitudeHoldFpm, kAltitudeHoldFpm);
}

void steer_by_autopilot(Aircraft& aircraft, double dt) {
    capture_glideslope(aircraft);
    Autopilot& ap = aircraft.autopilot;
    if (!ap.master || aircraft.on_ground) return;
    double magnetic = normalise_360(aircraft.heading_deg - aircraft.magnetic_variation_deg);
    if (ap.heading_hold) {
        double desired = -clamp(model::heading_error(ap.heading_bug, magnetic) * 2.0, -25.0, 25.0);
        aircraft.bank_deg = approach(aircraft.bank_deg, desired, kRollRateDps * dt);
    } else if (ap.roll_command != 0) {
        aircraft.bank_deg = clamp(aircraft.bank_deg + ap.roll_command * kRollRateDps * dt, -35.0, 35.0);
    } else if (ap.wing_leveler) {
        aircraft.bank_deg = approach(aircraft.bank_deg, 0.0, kRollRateDps * dt);
    }
    if (ap.glideslope_captured) {
        aircraft.vs_fpm = approach(aircraft.vs_fpm, glideslope_vertical_speed(aircraft), kVerticalAccelFpmPerS * dt);
    } else if (ap.vs_hold || ap.altitude_hold) {
        // Once the target altitude is near enough the held vertical speed goes back to 0 and
        // the altitude itself is held.
        if (capturing(ap, aircraft.altitude_ft)) ap.vs_target_fpm = 0.0;
        double wanted = autopilot_vertical_speed_fpm(ap, aircraft.altitude_ft);
        aircraft.vs_fpm = approach(aircraft.vs_fpm, wanted, kVerticalAccelFpmPerS * dt);
    }
    double trim = clamp(-aircraft.pitch_deg * kTrimUnitsPerPitchDegree, -16383.0, 16383.0);
    aircraft.trim = approach(aircraft.trim, trim, kTrimRatePerS * dt);
}

}  // namespace host
