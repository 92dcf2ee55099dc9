// AUTOPILOT1, the autopilot control panel: pitch selector, vertical-speed wheel, turn knob,
// servo lever and nav selector. It drives the simulator's autopilot by key events; the
// speed holds and the knob's bank are flown by the autopilot stage of the systems tick.
#include "navigation/autopilot_panel.h"

#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "navigation/ins.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/autopilot.h"

// The gauge callback here only ever raises this to 1; a parameter of 0 or less leaves it as it
// stands, so a 1 set elsewhere survives. Within this file only the reset clears it.
std::int32_t INS_FITTED;
// Kept between draws because wheel_shown leaves it alone while the wheel is not following the
// selected speed.
double AP_WHEEL_SHOWN;
// Written while the knob is drawn and read back by the gauge callback, which therefore sees the
// bank of the last draw.
double AP_KNOB_SHOWN;
std::int32_t AP_LEVEL_OFF_ALTITUDE;

void autopilot_panel_reset() {
    INS_FITTED = 0;
    AP_WHEEL_SHOWN = 0.0;
    AP_KNOB_SHOWN = 0.0;
    AP_LEVEL_OFF_ALTITUDE = 0;
}

// The initializer matters here, not the value: it hands the reset to reset_at_load.
const bool AUTOPILOT_PANEL_LOADED = reset_at_load(autopilot_panel_reset);

namespace {

constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;
constexpr std::int32_t WHEEL_STEP_FPM = 100;
// The dial's scale runs to 45 on either side, so the pointer stops at two thirds of it.
constexpr double KNOB_SHOWN_LIMIT = 30.0;

// Variables read on demand through read_token by the mouse functions and the gauge callback. The
// element callbacks take their tokens from their own channels instead.
MODULE_VAR glideslope = {TOKEN_GLIDESLOPE_DEVIATION, 0, 0.0};
MODULE_VAR airspeed = {TOKEN_AIRSPEED, 0, 0.0};
MODULE_VAR mach = {TOKEN_MACH, 0, 0.0};
MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED, 0, 0.0};
MODULE_VAR altitude = {TOKEN_ALTITUDE, 0, 0.0};
MODULE_VAR master = {TOKEN_AP_MASTER, 0, 0.0};

double panel_lit(GaugeElement* element);
double ins_plate(GaugeElement* element);
double ins_plate_lit(GaugeElement* element);
double knob_shown(GaugeElement* element);
double wheel_shown(GaugeElement* element);
double pitch_selector(GaugeElement* element);
double servo_lever(GaugeElement* element);
double nav_selector(GaugeElement* element);
std::int32_t pitch_step_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t pitch_step_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t wheel_descend(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t wheel_level_off(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t wheel_climb(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t turn_left(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t centre_knob(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t turn_right(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t servo_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t servo_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t nav_toward_ins(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t nav_toward_ils(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void autopilot_panel_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- AUTOPILOT1 elements, in drawing order ----------------------------------------------------------

// The knob's dial: its left stop (positive bank) to its right stop.
const NonlinearityEntry KNOB_SCALE_POINTS[] = {{248, 88, 45}, {300, 28, 0}, {357, 88, -45}};
// Positive bank lies to the left: 45 at x 248, 0 at x 300, -45 at x 357. The mouse functions
// follow the same sign, so a left turn adds to AP_TURN_KNOB and a right turn subtracts from it.
constexpr Table KNOB_DIAL = scale(KNOB_SCALE_POINTS);

// The wheel turns behind a plate with the slot it shows through, drawn over it.
extern GaugeElement* const WHEEL_SLOT[];
GaugeElement wheel_mask = static_image(12353, {192, 31}, 0x4003);
GaugeElement* const WHEEL_SLOT[] = {&wheel_mask, nullptr};

extern GaugeElement* const AUTOPILOT1_LAYERS[];
GaugeElement autopilot1_background = static_image(12288, {0, 0}, 0x1, AUTOPILOT1_LAYERS);
GaugeElement autopilot1_lit = icon(12304, 1, {0, 0}, 0x4003, by(panel_lit, TOKEN_PANEL_LIGHTS));
GaugeElement autopilot1_ins_plate = icon(12400, 1, {456, 70}, 0x4003, by(ins_plate));
GaugeElement autopilot1_ins_plate_lit = icon(12400, 1, {456, 70}, 0x4003, by(ins_plate_lit, TOKEN_PANEL_LIGHTS));
GaugeElement autopilot1_knob = needle(12320, {300, 87}, {55, 51}, 0x4003, by(knob_shown), KNOB_DIAL, 0);
// The autopilot master is this channel's token so that wheel_shown can read it there; the position
// itself comes from the selected speed. The range runs from 6000 down to -6000, which sets the
// direction the wheel moves for a climb.
GaugeElement autopilot1_wheel = moving_image(12352, {196, 37}, 0x4003, ranged(by(drum_x), {0, 1}),
                                             ranged(by(wheel_shown, TOKEN_AP_MASTER), {6000, -6000}), WHEEL_SLOT);
// The mode number is itself the picture number, so the numbering of the pitch modes must keep to
// the order of the five pictures.
GaugeElement autopilot1_pitch = icon(12384, 5, {36, 29}, 0x4003, by(pitch_selector));
GaugeElement autopilot1_servo = icon(12336, 3, {367, 9}, 0x4003, by(servo_lever));
GaugeElement autopilot1_nav = icon(12368, 6, {479, 35}, 0x4003, by(nav_selector));
GaugeElement* const AUTOPILOT1_LAYERS[] = {
    &autopilot1_lit, &autopilot1_ins_plate, &autopilot1_ins_plate_lit, &autopilot1_knob, &autopilot1_wheel,
    &autopilot1_pitch, &autopilot1_servo, &autopilot1_nav, nullptr,
};

// ---- AUTOPILOT1 mouse list ----------------------------------------------------------------------------

const Tooltip PITCH_TIP = tip("Autopilot Vertical Mode Selector");
const Tooltip WHEEL_TIP = tip("Autopilot Vertical Speed Knob");
const Tooltip ROLL_TIP = tip("Autopilot Roll Setting Knob");
const Tooltip NAV_TIP = tip("Autopilot Horizontal Mode Selector");

// clang-format off
const MouseRect AUTOPILOT1_MOUSE[] = {
    whole_gauge(),
        parent_region({26, 29, 101, 40}),
        tooltip(PITCH_TIP),
        area({0, 0, 50, 40}, CURSOR_DOWN, MOUSE_LEFT_PRESS, pitch_step_down),
        area({51, 0, 50, 40}, CURSOR_UP, MOUSE_LEFT_PRESS, pitch_step_up),
        end_region(),
        parent_region({195, 25, 26, 140}),
        tooltip(WHEEL_TIP),
        area({0, 0, 26, 55}, CURSOR_DOWN, HELD_CLICK, wheel_descend),
        area({0, 55, 26, 30}, CURSOR_HAND, MOUSE_LEFT_PRESS, wheel_level_off),
        area({0, 85, 26, 55}, CURSOR_UP, HELD_CLICK, wheel_climb),
        end_region(),
        parent_region({259, 60, 90, 40}),
        tooltip(ROLL_TIP),
        area({0, 0, 35, 40}, CURSOR_LEFT, HELD_CLICK, turn_left),
        area({35, 0, 20, 40}, CURSOR_HAND, HELD_CLICK, centre_knob),
        area({55, 0, 35, 40}, CURSOR_RIGHT, HELD_CLICK, turn_right),
        end_region(),
        area({406, 10, 45, 55}, CURSOR_UP, MOUSE_LEFT_PRESS, servo_up),
        area({396, 66, 45, 55}, CURSOR_DOWN, MOUSE_LEFT_PRESS, servo_down),
        parent_region({479, 30, 82, 60}),
        tooltip(NAV_TIP),
        area({0, 0, 40, 60}, CURSOR_DOWN, MOUSE_LEFT_PRESS, nav_toward_ins),
        area({42, 0, 40, 60}, CURSOR_UP, MOUSE_LEFT_PRESS, nav_toward_ils),
        end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- AUTOPILOT1 element callbacks -----------------------------------------------------------------

double shown_when(bool condition) { return condition ? 0 : -1; }

// An icon callback answers a picture number: 0 shows the single picture and -1 hides it. That is
// what shown_when turns a condition into.
double panel_lit(GaugeElement* element) { return shown_when(element->channels[CHANNEL_ICON].token.value == 1.0); }
double ins_plate(GaugeElement*) { return shown_when(INS_FITTED == 1); }
double ins_plate_lit(GaugeElement* element) {
    return shown_when(INS_FITTED == 1 && element->channels[CHANNEL_ICON].token.value == 1.0);
}

// Beyond 30 degrees only the pointer stops; AP_TURN_KNOB keeps its larger value. Storing the
// result is part of the job, since the gauge callback uses it to tell whether the knob is off
// centre.
double knob_shown(GaugeElement*) {
    AP_KNOB_SHOWN = host_clamp(AP_TURN_KNOB, -KNOB_SHOWN_LIMIT, KNOB_SHOWN_LIMIT);
    return AP_KNOB_SHOWN;
}

// The wheel follows the selected vertical speed only on VERT SPEED with the autopilot
// engaged; otherwise it stays where it stood. Its scale ends at 6000, which any climb above
// 5000 shows.
double wheel_shown(GaugeElement* element) {
    bool master_on = element->channels[CHANNEL_Y].token.value == 1.0;
    // Both conditions are needed. With the autopilot off or another pitch mode set, the last shown
    // value stays, even if AP_VS_AT_ENGAGE_INT changes meanwhile.
    if (AP_PITCH_MODE == AP_PITCH_VERT_SPEED && master_on) AP_WHEEL_SHOWN = AP_VS_AT_ENGAGE_INT;
    // Only the display is limited. A selected 5100 shows as 6000 while AP_VS_AT_ENGAGE_INT remains
    // 5100, so the next click still counts from 5100.
    if (AP_WHEEL_SHOWN > 5000.0) AP_WHEEL_SHOWN = 6000.0;
    if (AP_WHEEL_SHOWN < -5000.0) AP_WHEEL_SHOWN = -5000.0;
    return AP_WHEEL_SHOWN;
}

double pitch_selector(GaugeElement*) { return AP_PITCH_MODE; }
double servo_lever(GaugeElement*) { return AP_ENGAGE_STATE; }
// Six pictures are numbered 0 to 5; adding 1 lets a mode of -1 pick the first one.
double nav_selector(GaugeElement*) { return AP_HORIZONTAL_MODE + 1; }

// ---- AUTOPILOT1 mouse functions --------------------------------------------------------------------

bool master_engaged() { return read_token(master) == 1.0; }
double present_vertical_speed() { return vertical_speed_fpm(read_token(vertical_speed)); }
// The event's datum is unsigned, so a descent travels as its 32-bit wrapped value: -100 is sent as
// 4294967196.
void send_vertical_speed(std::int32_t fpm) { trigger_key_event(KEY_AP_VERTICAL_SPEED_SET, static_cast<std::uint32_t>(fpm)); }
void altitude_target_by_sign(double fpm) { send_altitude_target_by_sign(fpm, read_token(altitude)); }

// Into a speed hold: the target is the speed flown now, and the hold starts from the vertical
// speed selected so far.
void enter_speed_hold(double present) {
    AP_VS_COMMAND_PREV = 0.0;
    // Two speeds are in use here. The host gets the whole selected speed, while the measured one
    // passed in serves only for the altitude target below.
    send_vertical_speed(AP_VS_AT_ENGAGE_INT);
    trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 1);
    altitude_target_by_sign(present);
}

// Moves the selector one position per click; its mouse area has no repeat. The present vertical
// speed is stored before the switch, so a click at the last position still refreshes
// AP_VS_AT_ENGAGE and AP_VS_COMMAND although the mode stays.
std::int32_t pitch_step_down(std::int32_t, std::int32_t, std::uint32_t) {
    double v = present_vertical_speed();
    AP_VS_AT_ENGAGE = v;
    AP_VS_COMMAND = v;
    switch (AP_PITCH_MODE) {
        case AP_PITCH_HOLD:
            AP_PITCH_MODE = AP_PITCH_GP_EXT;
            trigger_key_event(KEY_AP_ATTITUDE_HOLD_OFF, 1);
            break;
        case AP_PITCH_GP_EXT:
            AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
            // The speed flown now replaces any earlier selection, so the hold begins without a
            // jump. This must come before the send, which uses the new value.
            AP_VS_AT_ENGAGE_INT = host_int(v);
            // The speed is sent only with the autopilot engaged, but the hold event below goes out
            // either way.
            if (master_engaged()) send_vertical_speed(AP_VS_AT_ENGAGE_INT);
            trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 1);
            break;
        case AP_PITCH_VERT_SPEED:
            AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
            // The target is captured once, at the click; it does not follow the airspeed
            // afterwards.
            AP_IAS_TARGET = read_token(airspeed);
            enter_speed_hold(v);
            break;
        case AP_PITCH_IAS_HOLD:
            AP_PITCH_MODE = AP_PITCH_MACH_HOLD;
            AP_MACH_TARGET = read_token(mach);
            enter_speed_hold(v);
            break;
        default: break;  // MACH HOLD is the last position
    }
    return 0;
}

// The way back through the same positions. Unlike pitch_step_down, it writes AP_VS_COMMAND only
// when it enters IAS HOLD.
std::int32_t pitch_step_up(std::int32_t, std::int32_t, std::uint32_t) {
    double v = present_vertical_speed();
    AP_VS_AT_ENGAGE = v;
    switch (AP_PITCH_MODE) {
        case AP_PITCH_MACH_HOLD:
            AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
            // Read afresh, because a target left from an earlier IAS HOLD may no longer match the
            // speed flown under MACH HOLD.
            AP_IAS_TARGET = read_token(airspeed);
            AP_VS_COMMAND = v;
            AP_VS_COMMAND_PREV = 0.0;
            if (master_engaged()) send_vertical_speed(AP_VS_AT_ENGAGE_INT);
            trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 1);
            break;
        case AP_PITCH_IAS_HOLD:
            AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
            // Captured first, since the speed sent and the altitude target below both use it.
            AP_VS_AT_ENGAGE_INT = host_int(v);
            if (master_engaged()) send_vertical_speed(AP_VS_AT_ENGAGE_INT);
            trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 1);
            altitude_target_by_sign(AP_VS_AT_ENGAGE_INT);
            break;
        // Only the selector moves; no key event is sent, so this step itself does not change the
        // host's hold. If GP EXT is numbered below VERT SPEED, the next update also returns the
        // wheel to 0.
        case AP_PITCH_VERT_SPEED: AP_PITCH_MODE = AP_PITCH_GP_EXT; break;
        case AP_PITCH_GP_EXT:
            AP_PITCH_MODE = AP_PITCH_HOLD;
            trigger_key_event(KEY_AP_ATTITUDE_HOLD_ON, 1);
            break;
        default: break;  // PITCH HOLD is the last position
    }
    return 0;
}

// The wheel selects a vertical speed and takes the pitch selector's place: VERT SPEED.
void wheel_step(std::int32_t step) {
    // A held button repeats the call, so each repeat adds another 100: from 700, two steps up
    // select 900. From 0, one step down selects -100 and the altitude target is worked out again
    // with the new sign.
    AP_VS_AT_ENGAGE_INT += step;
    AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
    send_vertical_speed(AP_VS_AT_ENGAGE_INT);
    trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 1);
    altitude_target_by_sign(AP_VS_AT_ENGAGE_INT);
}

std::int32_t wheel_descend(std::int32_t, std::int32_t, std::uint32_t) {
    wheel_step(-WHEEL_STEP_FPM);
    return 0;
}

std::int32_t wheel_climb(std::int32_t, std::int32_t, std::uint32_t) {
    wheel_step(WHEEL_STEP_FPM);
    return 0;
}

// Levels off where the aircraft is now; the pitch selector stays where it is.
std::int32_t wheel_level_off(std::int32_t, std::int32_t, std::uint32_t) {
    // The altitude hold is released before the new altitude is set and switched on again after it,
    // so that it takes hold with the altitude captured here rather than an older one.
    trigger_key_event(KEY_AP_ALTITUDE_HOLD_OFF);
    AP_LEVEL_OFF_ALTITUDE = host_int(read_token(altitude));
    send_vertical_speed(0);
    trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 0);
    trigger_key_event(KEY_AP_ALTITUDE_SET, static_cast<std::uint32_t>(AP_LEVEL_OFF_ALTITUDE));
    trigger_key_event(KEY_AP_ALTITUDE_HOLD_ON);
    // The next wheel click counts from level flight: one step up then selects 100, whatever was
    // selected before.
    AP_VS_AT_ENGAGE_INT = 0;
    return 0;
}

// Shared by both ways to centre: the centre click, and a turn that steps back onto 0.
void knob_centred() {
    AP_TURN_MODE = AP_TURN_NONE;
    trigger_key_event(KEY_AP_WING_LEVELER_ON, 1);
}

// The knob takes the roll from the heading hold; the tick rolls toward the knob's bank.
void turn_knob(std::int32_t mode, std::int32_t step) {
    // The mode records the direction of the latest click, not the side the knob is on: from -10, a
    // left click gives -9 with AP_TURN_LEFT.
    AP_TURN_MODE = mode;
    trigger_key_event(KEY_AP_HEADING_HOLD_OFF, 1);
    trigger_key_event(KEY_AP_BANK_HOLD, 1);
    // The sum is limited in a local variable, so AP_TURN_KNOB never holds a value past its limit.
    std::int32_t knob = AP_TURN_KNOB + step;
    if (knob > AP_TURN_KNOB_LIMIT) knob = AP_TURN_KNOB_LIMIT;
    if (knob < -AP_TURN_KNOB_LIMIT) knob = -AP_TURN_KNOB_LIMIT;
    AP_TURN_KNOB = knob;
    // Stepping back onto 0 ends the turn: from -1, a left click reaches 0, and knob_centred
    // replaces the mode set above with AP_TURN_NONE.
    if (AP_TURN_KNOB == 0) knob_centred();
}

std::int32_t turn_left(std::int32_t, std::int32_t, std::uint32_t) {
    turn_knob(AP_TURN_LEFT, 1);
    return 0;
}

std::int32_t turn_right(std::int32_t, std::int32_t, std::uint32_t) {
    turn_knob(AP_TURN_RIGHT, -1);
    return 0;
}

std::int32_t centre_knob(std::int32_t, std::int32_t, std::uint32_t) {
    // Cleared here without waiting for the next draw. Otherwise an update in between would still
    // see the old bank and could pull the nav selector back to TURN KNOB.
    AP_KNOB_SHOWN = 0.0;
    AP_TURN_KNOB = 0;
    knob_centred();
    return 0;
}

// Engaging keeps the vertical speed the aircraft has.
void engage_auto_pilot() {
    trigger_key_event(KEY_AP_MASTER_ON);
    double v = present_vertical_speed();
    double present_altitude = read_token(altitude);
    AP_VS_AT_ENGAGE = v;
    send_vertical_speed(host_int(v));
    trigger_key_event(KEY_AP_VERTICAL_SPEED_HOLD, 0);
    send_altitude_target_by_sign(v, present_altitude);
    trigger_key_event(KEY_AP_ALTITUDE_HOLD_ON);
    // Makes the captured speed the selected one too, so the wheel shows it on VERT SPEED and the
    // next click counts from it.
    AP_VS_AT_ENGAGE_INT = host_int(v);
}

// Back to the yaw damper: the heading bug goes back to the crew, the turn knob and VERT
// SPEED take over from whatever modes were in use.
void disengage_auto_pilot() {
    HDG_BUG_COUPLED = 1;
    trigger_key_event(KEY_AP_HEADING_HOLD_OFF, 1);
    trigger_key_event(KEY_AP_MASTER_OFF);
    // The speed and altitude sent to the host go to 0, but AP_VS_AT_ENGAGE_INT is kept. The next
    // engagement overwrites it with the speed flown then.
    send_vertical_speed(0);
    trigger_key_event(KEY_AP_ALTITUDE_SET, 0);
    trigger_key_event(KEY_AP_ALTITUDE_HOLD_OFF);
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_TURN_KNOB;
    AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
}

// The lever moves one position per click, and the events belong to the position reached. At the
// top it returns at once, so a further click cannot engage the autopilot again.
std::int32_t servo_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (AP_ENGAGE_STATE >= AP_SERVO_AUTO_PILOT) return 0;
    AP_ENGAGE_STATE += 1;
    if (AP_ENGAGE_STATE == AP_SERVO_YAW_DAMPER) trigger_key_event(KEY_YAW_DAMPER_ON);
    if (AP_ENGAGE_STATE == AP_SERVO_AUTO_PILOT) engage_auto_pilot();
    return 0;
}

std::int32_t servo_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (AP_ENGAGE_STATE <= AP_SERVO_OFF) return 0;
    AP_ENGAGE_STATE -= 1;
    if (AP_ENGAGE_STATE == AP_SERVO_OFF) trigger_key_event(KEY_YAW_DAMPER_OFF);
    // Coming down from AUTO PILOT needs no yaw damper event: the damper was switched on as the
    // lever passed this position on the way up.
    if (AP_ENGAGE_STATE == AP_SERVO_YAW_DAMPER) disengage_auto_pilot();
    return 0;
}

// Each position of the nav selector hands the lateral steering to the host's mode of that
// position; the INS position exists only with the INS fitted.
std::int32_t nav_toward_ins(std::int32_t, std::int32_t, std::uint32_t) {
    // At the INS end the mode stays put, but the switch below still runs and sends that position's
    // events again.
    if (AP_HORIZONTAL_MODE > AP_HORIZONTAL_INS) AP_HORIZONTAL_MODE -= 1;
    switch (AP_HORIZONTAL_MODE) {
        case AP_HORIZONTAL_INS:
            if (INS_FITTED == 1) {
                trigger_key_event(KEY_AP_NAV_SOURCE);
                trigger_key_event(KEY_AP_HEADING_HOLD_ON);
            } else {
                // Without the INS the step is taken back, so a click at EXT NAV leaves the
                // selector there and sends nothing.
                AP_HORIZONTAL_MODE = AP_HORIZONTAL_EXT_NAV;
            }
            break;
        case AP_HORIZONTAL_EXT_NAV:
            trigger_key_event(KEY_AP_NAV_SOURCE);
            trigger_key_event(KEY_AP_NAV_HOLD);
            break;
        case AP_HORIZONTAL_HDG_SEL: trigger_key_event(KEY_AP_HEADING_HOLD_ON); break;
        case AP_HORIZONTAL_TURN_KNOB:
            trigger_key_event(KEY_AP_BANK_HOLD);
            trigger_key_event(KEY_AP_WING_LEVELER_OFF);
            trigger_key_event(KEY_AP_APPROACH_HOLD_OFF);
            break;
        case AP_HORIZONTAL_LOC_VOR:
            // Releases the approach hold that the ILS position switches on, before the nav hold
            // takes over.
            trigger_key_event(KEY_AP_APPROACH_HOLD_OFF);
            trigger_key_event(KEY_AP_NAV_HOLD);
            break;
        default: break;
    }
    return 0;
}

std::int32_t nav_toward_ils(std::int32_t, std::int32_t, std::uint32_t) {
    // Returns before any event, so clicks at the ILS end do nothing. INS has no case below because
    // a step up cannot end on the lowest position.
    if (AP_HORIZONTAL_MODE >= AP_HORIZONTAL_ILS) return 0;
    AP_HORIZONTAL_MODE += 1;
    switch (AP_HORIZONTAL_MODE) {
        case AP_HORIZONTAL_EXT_NAV:
            trigger_key_event(KEY_AP_NAV_SOURCE);
            trigger_key_event(KEY_AP_NAV_HOLD);
            break;
        case AP_HORIZONTAL_HDG_SEL:
            trigger_key_event(KEY_AP_NAV_SOURCE);
            trigger_key_event(KEY_AP_WING_LEVELER_OFF);
            trigger_key_event(KEY_AP_HEADING_HOLD_ON);
            break;
        case AP_HORIZONTAL_TURN_KNOB: trigger_key_event(KEY_AP_BANK_HOLD); break;
        case AP_HORIZONTAL_LOC_VOR: trigger_key_event(KEY_AP_NAV_HOLD); break;
        case AP_HORIZONTAL_ILS: trigger_key_event(KEY_AP_APPROACH_HOLD); break;
        default: break;
    }
    return 0;
}

// ---- AUTOPILOT1 gauge callback ----------------------------------------------------------------------

void autopilot_panel_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == SERVICE_PRE_INITIALIZE) {
        // Runs before the first update, so the plate and the nav selector already know whether the
        // INS is there.
        if (parse_decimal(gauge->parameters) > 0) INS_FITTED = 1;
        return;
    }
    if (service != SERVICE_PRE_UPDATE) return;
    // wheel_shown does not follow the selected speed in these modes, so the 0 written here is what
    // the wheel shows.
    if (AP_PITCH_MODE < AP_PITCH_VERT_SPEED) AP_WHEEL_SHOWN = 0.0;
    // Both bounds are exclusive: a deviation of -12 switches to VERT SPEED, while -30 and 0 do
    // not. The switch replaces whatever pitch mode is set, and repeats on each update while the
    // deviation stays in that band.
    if (AP_HORIZONTAL_MODE == AP_HORIZONTAL_ILS) {
        double deviation = read_token(glideslope);
        // The glideslope is being captured: the speed holds end.
        if (deviation > -30.0 && deviation < 0.0) AP_PITCH_MODE = AP_PITCH_VERT_SPEED;
    }
    // Turning the knob takes the nav selector to TURN KNOB.
    if (AP_KNOB_SHOWN != 0.0 && AP_HORIZONTAL_MODE < AP_HORIZONTAL_TURN_KNOB) {
        // Sent once per change, since the new mode no longer meets the condition. If the crew
        // moves the selector to a lower mode with the knob still off centre, the next update
        // brings it back. Modes above TURN KNOB are left alone.
        trigger_key_event(KEY_AP_BANK_HOLD, 0);
        AP_HORIZONTAL_MODE = AP_HORIZONTAL_TURN_KNOB;
    }
}

}  // namespace

GaugeHeader gauge_AUTOPILOT1 = make_gauge("AUTOPILOT1", &autopilot1_background, AUTOPILOT1_MOUSE, autopilot_panel_services);
