// Autopilot panel and autopilot state shared by the panel (AUTOPILOT1), the autopilot stage
// of the systems tick and the INS heading-bug coupling. The panel's mouse functions and the
// tick both write it: the panel when the crew moves a control, the tick when the speed hold
// commands a vertical speed or the simulator's autopilot master changes.
#pragma once

#include <cstdint>

// Nav selector: -1 INS, 0 EXT NAV, 1 HDG SEL, 2 TURN KNOB, 3 LOC VOR, 4 ILS.
enum ApHorizontalMode : std::int32_t {
    AP_HORIZONTAL_INS = -1,
    AP_HORIZONTAL_EXT_NAV = 0,
    AP_HORIZONTAL_HDG_SEL = 1,
    AP_HORIZONTAL_TURN_KNOB = 2,
    AP_HORIZONTAL_LOC_VOR = 3,
    AP_HORIZONTAL_ILS = 4
};

// Pitch selector; the two speed holds are below AP_PITCH_VERT_SPEED.
enum ApPitchMode : std::int32_t {
    AP_PITCH_MACH_HOLD = 0,
    AP_PITCH_IAS_HOLD = 1,
    AP_PITCH_VERT_SPEED = 2,
    AP_PITCH_GP_EXT = 3,
    AP_PITCH_HOLD = 4
};

// Servo lever.
enum ApEngageState : std::int32_t { AP_SERVO_OFF = 0, AP_SERVO_YAW_DAMPER = 1, AP_SERVO_AUTO_PILOT = 2 };

// Turn knob: 0 centred, 1 last turned left (toward positive bank), 2 last turned right.
enum ApTurnMode : std::int32_t { AP_TURN_NONE = 0, AP_TURN_LEFT = 1, AP_TURN_RIGHT = 2 };

constexpr std::int32_t AP_TURN_KNOB_LIMIT = 32;  // degrees of commanded bank either way

extern std::int32_t AP_HORIZONTAL_MODE;
extern std::int32_t AP_PITCH_MODE;
extern std::int32_t AP_ENGAGE_STATE;
extern std::int32_t AP_TURN_MODE;
extern std::int32_t AP_TURN_KNOB;        // commanded bank, degrees, positive to the left
extern double AP_IAS_TARGET;             // knots
extern double AP_MACH_TARGET;            // Mach x 20480 (host token 64)
extern double AP_VS_COMMAND;             // ft/min, the speed hold's last command
extern double AP_VS_COMMAND_PREV;        // ft/min, AP_VS_COMMAND at the end of the last tick
extern double AP_VS_AT_ENGAGE;           // ft/min, the vertical speed at the last engagement or panel action
extern std::int32_t AP_VS_AT_ENGAGE_INT; // ft/min, the selected vertical speed (the wheel steps it)
void autopilot_state_reset();

// Host token 65 (m/s x 256) as feet per minute; a reading that is not finite counts as level.
double vertical_speed_fpm(double token_65);

// The target altitude that lets the simulator's vertical-speed hold climb or descend without
// levelling off early: 60000 ft climbing, 0 descending, the present altitude when level.
void send_altitude_target_by_sign(double fpm, double altitude_ft);
