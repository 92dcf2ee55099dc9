// The cabin switches: the no-smoking and seat-belt signs, which chime in the cabin, the
// flight attendant call, and the emergency lights switch with its armed light.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/sound.h"
#include "systems/systems.h"

// Keeps the positions of the cabin switches and turns clicks into lever moves and sounds. A press
// in a mouse area calls a click function, which changes a stored position, and the position
// callbacks hand that value to the icons when the gauges are drawn. The two sign positions stay
// private in one struct, while the emergency lights position is a global that other files can
// read. No gauge here has a service callback, so in this file only clicks and the reset move a
// switch. Power silences the chimes but never blocks a lever.
std::int32_t EMER_LIGHTS_SWITCH;

namespace {

// Each field holds one of the SWITCH_ positions, not an on/off flag. The signs use just the two
// ends, up and down.
struct CabinSwitches {
    std::int32_t no_smoking;
    std::int32_t seat_belts;
};
CabinSwitches cabin;

// Declared ahead of their bodies because the elements and mouse lists below take their addresses.
double no_smoking_position(GaugeElement* element);
double seat_belt_position(GaugeElement* element);
double emergency_lights_position(GaugeElement* element);
double emergency_lights_armed(GaugeElement* element);
std::int32_t no_smoking_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t seat_belt_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t call_flight_attendant(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t emergency_lights_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t emergency_lights_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// ---- SMOKING_SIGN ---------------------------------------------------------------------------------

extern GaugeElement* const SMOKING_SIGN_LAYERS[];
// The background names its layer list before that list exists, which is why the extern declaration
// stands above it: the list in turn needs the address of the switch defined in between.
GaugeElement smoking_sign_background = static_image(12544, {0, 0}, 0x1, SMOKING_SIGN_LAYERS);
GaugeElement smoking_sign_switch = icon(12560, 3, {0, 0}, 0x3, by(no_smoking_position));
// The nullptr ends the list and has to stay last when a layer is added.
GaugeElement* const SMOKING_SIGN_LAYERS[] = {&smoking_sign_switch, nullptr};

const Tooltip SMOKING_SIGN_TIP = tip("No Smoking Sign Switch");

// clang-format off
const MouseRect SMOKING_SIGN_MOUSE[] = {
    whole_gauge(),
    tooltip(SMOKING_SIGN_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, no_smoking_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- SEATBELT_SIGN --------------------------------------------------------------------------------

extern GaugeElement* const SEATBELT_SIGN_LAYERS[];
// Uses the same picture numbers as the no-smoking sign; only the position callback tells the two
// switches apart.
GaugeElement seatbelt_sign_background = static_image(12544, {0, 0}, 0x1, SEATBELT_SIGN_LAYERS);
GaugeElement seatbelt_sign_switch = icon(12560, 3, {0, 0}, 0x3, by(seat_belt_position));
GaugeElement* const SEATBELT_SIGN_LAYERS[] = {&seatbelt_sign_switch, nullptr};

const Tooltip SEATBELT_SIGN_TIP = tip("Seat Belt Sign Switch");

// clang-format off
const MouseRect SEATBELT_SIGN_MOUSE[] = {
    whole_gauge(),
    tooltip(SEATBELT_SIGN_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, seat_belt_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- FA_CALL --------------------------------------------------------------------------------------

GaugeElement fa_call_button = static_image(17232, {0, 0}, 0x1);

const Tooltip FA_CALL_TIP = tip("Call Flight Attendant");

// clang-format off
const MouseRect FA_CALL_MOUSE[] = {
    whole_gauge(),
    tooltip(FA_CALL_TIP),
    area({0, 0, 36, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, call_flight_attendant),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- EMERLIGHTS -----------------------------------------------------------------------------------

extern GaugeElement* const EMERLIGHTS_LAYERS[];
GaugeElement emerlights_background = static_image(13568, {0, 0}, 0x1, EMERLIGHTS_LAYERS);
GaugeElement emerlights_lever = icon(13584, 3, {0, 0}, 0x3, by(emergency_lights_position));
GaugeElement* const EMERLIGHTS_LAYERS[] = {&emerlights_lever, nullptr};

const Tooltip EMERLIGHTS_TIP = tip("Emergency Lights Switch");

// clang-format off
const MouseRect EMERLIGHTS_MOUSE[] = {
    whole_gauge(),
    tooltip(EMERLIGHTS_TIP),
    area({0, 0, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, emergency_lights_up),
    area({0, 25, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, emergency_lights_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- EMERWARN -------------------------------------------------------------------------------------

extern GaugeElement* const EMERWARN_LAYERS[];
GaugeElement emerwarn_background = static_image(13616, {0, 0}, 0x1, EMERWARN_LAYERS);
// Has a single icon, unlike the three of the levers, so its callback gives either index 0 or -1.
GaugeElement emerwarn_light = icon(13632, 1, {0, 0}, 0x7, by(emergency_lights_armed));
GaugeElement* const EMERWARN_LAYERS[] = {&emerwarn_light, nullptr};

const Tooltip EMERWARN_TIP = tip("Emergency Lights Armed Light");

// clang-format off
const MouseRect EMERWARN_MOUSE[] = {
    whole_gauge(),
    tooltip(EMERWARN_TIP),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks ------------------------------------------------------------------------------------

double no_smoking_position(GaugeElement*) { return cabin.no_smoking; }
double seat_belt_position(GaugeElement*) { return cabin.seat_belts; }
double emergency_lights_position(GaugeElement*) { return EMER_LIGHTS_SWITCH; }
// Armed means the lever in the centre and power on. With the lever at the centre and ELEC_POWER 0
// the result is -1, and so it is with power on and the lever down.
double emergency_lights_armed(GaugeElement*) { return EMER_LIGHTS_SWITCH == SWITCH_CENTRE && ELEC_POWER == 1 ? 0 : -1; }

// The cabin hears the chime of a sign only while there is power.
void switch_sign(std::int32_t& sign) {
    // Goes straight from one end to the other and passes over the centre, so one click area is
    // enough for both directions.
    flip(sign, SWITCH_UP, SWITCH_DOWN);
    play_once(SOUND_CLICK);
    // The click above belongs to the switch itself and is heard without power too.
    if (ELEC_POWER == 1) play_once(SOUND_CHIME);
}

std::int32_t no_smoking_click(std::int32_t, std::int32_t, std::uint32_t) {
    switch_sign(cabin.no_smoking);
    return 0;
}

std::int32_t seat_belt_click(std::int32_t, std::int32_t, std::uint32_t) {
    switch_sign(cabin.seat_belts);
    return 0;
}

std::int32_t call_flight_attendant(std::int32_t, std::int32_t, std::uint32_t) {
    // The button keeps no state: without power a press does nothing at all, and with power each
    // press rings again.
    if (ELEC_POWER == 1) play_once(SOUND_DING_DONG);
    return 0;
}

std::int32_t emergency_lights_up(std::int32_t, std::int32_t, std::uint32_t) {
    // The centre is passed as the upper stop, so this lever works between centre and down.
    lever_up(EMER_LIGHTS_SWITCH, SWITCH_CENTRE);
    return 0;
}

std::int32_t emergency_lights_down(std::int32_t, std::int32_t, std::uint32_t) {
    lever_down(EMER_LIGHTS_SWITCH);
    return 0;
}

}  // namespace

// The gauge is given only its background; the switch is reached through the background's layer
// list. The last argument is the service callback, which none of these five gauges needs.
GaugeHeader gauge_SMOKING_SIGN = make_gauge("SMOKING_SIGN", &smoking_sign_background, SMOKING_SIGN_MOUSE, nullptr);
GaugeHeader gauge_SEATBELT_SIGN = make_gauge("SEATBELT_SIGN", &seatbelt_sign_background, SEATBELT_SIGN_MOUSE, nullptr);
GaugeHeader gauge_FA_CALL = make_gauge("FA_CALL", &fa_call_button, FA_CALL_MOUSE, nullptr);
GaugeHeader gauge_EMERLIGHTS = make_gauge("EMERLIGHTS", &emerlights_background, EMERLIGHTS_MOUSE, nullptr);
GaugeHeader gauge_EMERWARN = make_gauge("EMERWARN", &emerwarn_background, EMERWARN_MOUSE, nullptr);

void cabin_switches_reset() {
    // The signs start at one of the two ends that switch_sign flips between, not at the centre.
    cabin.no_smoking = SWITCH_UP;
    cabin.seat_belts = SWITCH_UP;
    // The centre is the armed position, so the armed light shows after a reset as soon as there is
    // power.
    EMER_LIGHTS_SWITCH = SWITCH_CENTRE;
}

// The constant exists for its initializer, which hands the reset function to reset_at_load while
// the module's globals are being set up.
const bool CABIN_SWITCHES_LOADED = reset_at_load(cabin_switches_reset);
