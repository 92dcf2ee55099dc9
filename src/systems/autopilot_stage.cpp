#include "systems/autopilot_stage.h"

#include <cmath>
#include <cstdint>

#include "frame/convert.h"
#include "frame/reset.h"
#include "navigation/ins.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/autopilot.h"

std::int32_t SPEED_PREV_SECOND;
double SPEED_PREV_IAS;
double IAS_RATE;
std::int32_t SPEED_HOLD_SECONDS;
double SPEED_ERROR;
double VS_STEP;

void autopilot_stage_reset() {
    SPEED_PREV_SECOND = 0;
    SPEED_PREV_IAS = -999.0;
    IAS_RATE = 0.0;
    SPEED_HOLD_SECONDS = 0;
    SPEED_ERROR = 0.0;
    VS_STEP = 0.0;
}

const bool AUTOPILOT_STAGE_LOADED = reset_at_load(autopilot_stage_reset);

namespace {

MODULE_VAR master = {TOKEN_AP_MASTER, 0, 0.0};
MODULE_VAR bank = {TOKEN_BANK_ANGLE, 0, 0.0};
MODULE_VAR airspeed = {TOKEN_AIRSPEED, 0, 0.0};
MODULE_VAR mach = {TOKEN_MACH, 0, 0.0};
MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED, 0, 0.0};
MODULE_VAR altitude = {TOKEN_ALTITUDE, 0, 0.0};
MODULE_VAR vs_hold = {TOKEN_AP_VERTICAL_SPEED_HOLD, 0, 0.0};
MODULE_VAR held_vs = {TOKEN_AP_VERTICAL_SPEED, 0, 0.0};
MODULE_VAR time_of_day = {TOKEN_TIME_OF_DAY, 0, 0.0};
MODULE_VAR yaw_damper = {TOKEN_YAW_DAMPER, 0, 0.0};

constexpr double MACH_0_4 = 8188.0;           // host Mach units: below it a Mach hold becomes an airspeed hold
constexpr double MACH_HOLD_UNIT = 40.96;      // host Mach units in 0.002 Mach
constexpr std::int32_t SECONDS_PER_DAY = 86400;
constexpr double CLIMB_BAND_FPM = 3000.0;     // too fast: commands stay this close to the present vertical speed
constexpr double DESCENT_BAND_FPM = 1500.0;   // too slow

bool engaged() { return master.value == 1.0; }

// 1. The knob's bank: roll toward it, or hold the roll neutral once there. Crossing to the
// other side of the knob's centre hands the control to the other turn mode in the same tick.
void turn_knob_bank_control() {
    lookup_var(master);
    lookup_var(bank);
    double knob = AP_TURN_KNOB;
    double angle = bank.value;
    if (AP_TURN_MODE == AP_TURN_LEFT && engaged()) {
        trigger_key_event(knob > angle ? KEY_ROLL_TOWARD_LARGER_BANK : KEY_ROLL_NEUTRAL);
        if (knob < 0.0) {
            if (knob > angle) trigger_key_event(KEY_ROLL_TOWARD_LARGER_BANK);
            if (knob < angle) AP_TURN_MODE = AP_TURN_RIGHT;
        }
    }
    if (AP_TURN_MODE == AP_TURN_RIGHT && engaged()) {
        trigger_key_event(knob < angle ? KEY_ROLL_TOWARD_SMALLER_BANK : KEY_ROLL_NEUTRAL);
        if (knob > 0.0) {
            if (knob < angle) trigger_key_event(KEY_ROLL_TOWARD_SMALLER_BANK);
            if (knob > angle) AP_TURN_MODE = AP_TURN_LEFT;
        }
    }
}

// 2. The airspeed rate over the last clock second; each new second also counts toward the
// next speed-hold pass.
void airspeed_rate() {
    lookup_var(airspeed);
    lookup_var(mach);
    lookup_var(vertical_speed);
    lookup_var(altitude);
    lookup_var(vs_hold);
    std::int32_t second = host_int(read_token(time_of_day));
    if (second != SPEED_PREV_SECOND) {
        std::int64_t elapsed = std::int64_t{second} - SPEED_PREV_SECOND;
        if (elapsed < 0) elapsed += SECONDS_PER_DAY;  // the clock passed midnight
        SPEED_PREV_SECOND = second;
        double rate = (airspeed.value - SPEED_PREV_IAS) / static_cast<double>(elapsed);
        // A broken clock or airspeed reading must not leave the hold chasing a rate forever.
        IAS_RATE = std::isfinite(rate) ? rate : 0.0;
        SPEED_PREV_IAS = airspeed.value;
        ++SPEED_HOLD_SECONDS;
    } else if (SPEED_PREV_IAS < -900.0) {
        SPEED_PREV_SECOND = second;
        SPEED_PREV_IAS = airspeed.value;
    }
}

// 3. Below Mach 0.4 the Mach hold flies the airspeed target instead.
void mach_to_airspeed_hold() {
    if (engaged() && AP_PITCH_MODE == AP_PITCH_MACH_HOLD && mach.value < MACH_0_4) AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
}

double limited(double value, double centre, double band) {
    if (value > centre + band) return centre + band;
    if (value < centre - band) return centre - band;
    return value;
}

void command_vertical_speed(double fpm) {
    if (!std::isfinite(fpm)) return;
    AP_VS_COMMAND = fpm;
    trigger_key_event(KEY_AP_VERTICAL_SPEED_SET, static_cast<std::uint32_t>(host_int(fpm)));
}

// The airspeed rate the hold aims for, knots per second, by how far off the speed is: a rate
// short of `least` calls for a larger correction, one beyond `most` for a smaller one.
struct RateBand {
    double least;
    double most;
};

RateBand slowing_band(double error) {
    if (error > 9.0) return {-0.6, -1.5};
    if (error > 6.0) return {-0.2, -0.6};
    if (error > 3.0) return {-0.1, -0.3};
    return {-0.05, -0.15};
}

// 4. One pass of the speed hold: pitch up (a larger vertical speed) while too fast and not
// slowing enough, pitch down while too slow and not accelerating enough, and ease off a
// correction that works too hard.
void speed_hold_pass() {
    if (!(SPEED_HOLD_SECONDS > 0 && AP_PITCH_MODE < AP_PITCH_VERT_SPEED && engaged())) return;
    if (vs_hold.value == 0.0) trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 1);
    double held = read_token(held_vs);
    SPEED_HOLD_SECONDS = 0;

    VS_STEP = host_clamp(std::fabs(IAS_RATE) * 300.0, 100.0, 600.0);
    SPEED_ERROR = AP_PITCH_MODE == AP_PITCH_MACH_HOLD ? (mach.value - AP_MACH_TARGET) / MACH_HOLD_UNIT
                                                      : airspeed.value - AP_IAS_TARGET;
    double present = vertical_speed_fpm(vertical_speed.value);
    double error = SPEED_ERROR;

    if (error > 0.5) {
        RateBand band = slowing_band(error);
        if (IAS_RATE > band.least) {
            if (error > 20.0 && held < 3000.0) VS_STEP *= 1.5;
            if (error > 10.0) VS_STEP *= 2.0;
            command_vertical_speed(limited(held + VS_STEP, present, CLIMB_BAND_FPM));
            --SPEED_HOLD_SECONDS;
        } else if (IAS_RATE < band.most && error < 20.0) {
            if (error < 10.0) VS_STEP *= 1.3;
            command_vertical_speed(limited(held - VS_STEP, present, CLIMB_BAND_FPM));
            if (error < 3.0) --SPEED_HOLD_SECONDS;
        }
    } else if (error < -0.5) {
        RateBand mirrored = slowing_band(-error);
        RateBand band = {-mirrored.least, -mirrored.most};
        if (IAS_RATE < band.least) {
            if (error < -20.0 && held > -3000.0) VS_STEP *= 1.5;
            if (error < -10.0) VS_STEP *= 2.0;
            command_vertical_speed(limited(held - VS_STEP, present, DESCENT_BAND_FPM));
            --SPEED_HOLD_SECONDS;
        } else if (IAS_RATE > band.most && error > -20.0) {
            if (error > -10.0) VS_STEP *= 1.3;
            command_vertical_speed(limited(held + VS_STEP, present, DESCENT_BAND_FPM));
            if (error > -3.0) --SPEED_HOLD_SECONDS;
        }
    }
    send_altitude_target_by_sign(AP_VS_COMMAND, altitude.value);
}

// 6. The servo lever follows the simulator: engagement takes over the vertical speed the
// aircraft has; disengagement hands the heading bug back and ends the speed and turn modes.
void follow_master() {
    lookup_var(yaw_damper);
    if (master.value == 1.0 && AP_ENGAGE_STATE < AP_SERVO_AUTO_PILOT) {
        AP_ENGAGE_STATE = AP_SERVO_AUTO_PILOT;
        double v = vertical_speed_fpm(read_token(vertical_speed));
        double present_altitude = read_token(altitude);
        AP_VS_AT_ENGAGE = v;
        trigger_key_event(KEY_AP_VERTICAL_SPEED_SET, static_cast<std::uint32_t>(host_int(v)));
        trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 0);
        send_altitude_target_by_sign(v, present_altitude);
        trigger_key_event(KEY_AP_ALTITUDE_HOLD_ON);
        AP_VS_AT_ENGAGE_INT = host_int(v);
        if (yaw_damper.value != 0.0) trigger_key_event(KEY_YAW_DAMPER_ON);
    } else if (master.value == 0.0 && AP_ENGAGE_STATE == AP_SERVO_AUTO_PILOT) {
        AP_ENGAGE_STATE = AP_SERVO_YAW_DAMPER;
        HDG_BUG_COUPLED = 1;
        trigger_key_event(KEY_AP_HEADING_HOLD_OFF, 1);
        trigger_key_event(KEY_AP_VERTICAL_SPEED_SET, 0);
        trigger_key_event(KEY_AP_ALTITUDE_SET, 0);
        trigger_key_event(KEY_AP_ALTITUDE_HOLD_OFF);
        AP_HORIZONTAL_MODE = AP_HORIZONTAL_TURN_KNOB;
        AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
    } else if (yaw_damper.value != 0.0 && AP_ENGAGE_STATE == AP_SERVO_OFF) {
        AP_ENGAGE_STATE = AP_SERVO_YAW_DAMPER;
    }
}

}  // namespace

// The master is read once, by the bank control that runs first; every later step of the
// tick sees the same reading.
void autopilot_stage() {
    turn_knob_bank_control();
    airspeed_rate();
    mach_to_airspeed_hold();
    speed_hold_pass();
    AP_VS_COMMAND_PREV = AP_VS_COMMAND;
    follow_master();
}
