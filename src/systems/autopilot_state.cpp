/*
 * Holds the autopilot's shared modes, targets and vertical-speed values, passes their reset to
 * reset_at_load, and offers helpers that turn a vertical-speed reading into feet per minute and a
 * rate into an altitude target.
 */
#include <cmath>

#include "frame/convert.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/autopilot.h"

std::int32_t AP_HORIZONTAL_MODE;
std::int32_t AP_PITCH_MODE;
std::int32_t AP_ENGAGE_STATE;
std::int32_t AP_TURN_MODE;
std::int32_t AP_TURN_KNOB;
double AP_IAS_TARGET;
double AP_MACH_TARGET;
double AP_VS_COMMAND;
double AP_VS_COMMAND_PREV;
double AP_VS_AT_ENGAGE;
std::int32_t AP_VS_AT_ENGAGE_INT;

void autopilot_state_reset() {
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_TURN_KNOB;
    AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
    AP_ENGAGE_STATE = AP_SERVO_OFF;
    AP_TURN_MODE = AP_TURN_NONE;
    AP_TURN_KNOB = 0;
    AP_IAS_TARGET = 0.0;
    AP_MACH_TARGET = 0.0;
    AP_VS_COMMAND = 0.0;
    AP_VS_COMMAND_PREV = 0.0;
    AP_VS_AT_ENGAGE = 0.0;
    AP_VS_AT_ENGAGE_INT = 0;
}

const bool AUTOPILOT_STATE_LOADED = reset_at_load(autopilot_state_reset);

double vertical_speed_fpm(double token_65) {
    double fpm = token_65 / VERTICAL_SPEED_UNITS_PER_FPM;
    // A NaN or infinite quotient becomes 0, so it cannot spread into later arithmetic.
    return std::isfinite(fpm) ? fpm : 0.0;
}

// Only the sign of the rate counts: 500 sends 60000, -500 sends 0, and exactly 0 sends
// altitude_ft. NaN fails all three tests and sends nothing.
void send_altitude_target_by_sign(double fpm, double altitude_ft) {
    constexpr std::uint32_t CLIMB_TARGET_FT = 60000;
    constexpr std::uint32_t DESCENT_TARGET_FT = 0;
    if (fpm > 0.0)
        trigger_key_event(KEY_AP_ALTITUDE_SET, CLIMB_TARGET_FT);
    else if (fpm < 0.0)
        trigger_key_event(KEY_AP_ALTITUDE_SET, DESCENT_TARGET_FT);
    else if (fpm == 0.0)
        trigger_key_event(KEY_AP_ALTITUDE_SET, static_cast<std::uint32_t>(host_int(altitude_ft)));
}
