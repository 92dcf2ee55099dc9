// The flap position indicator FLAPS, the landing gear handle GEAR_HANDLE with its lamps and
// the wing slot lamp slotlight.
#include "frame/elements.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

namespace {

// The host's reading for a leg at full extension. The locked lamps test for equality with it and
// the unsafe lamp for less, so 16382 still counts as not locked.
constexpr double GEAR_DOWN_AND_LOCKED = 16383;
constexpr double GEAR_HORN_LEVER = 1800;  // thrust lever 1 retarded toward idle
// Both limits are exclusive. With 3275 as the 10 degree detent, the window runs from about 6.3 to
// 8.7 degrees, so the lamp changes while the flaps pass between the first two detents, not while
// they rest on one.
constexpr double SLOTS_OUT_ABOVE = 2050;  // flap positions between which the slots show
constexpr double SLOTS_OUT_BELOW = 2850;
constexpr std::int32_t SLOT_LAMP_SIZE = 44;

const FailureEntry SLOT_LAMP_FAILURE[] = {{20, 3}, {0, 0}};

MODULE_VAR nose_gear = {TOKEN_GEAR_POSITION, 0, 0.0};
MODULE_VAR left_gear = {TOKEN_GEAR_LEFT_POSITION, 0, 0.0};
MODULE_VAR right_gear = {TOKEN_GEAR_RIGHT_POSITION, 0, 0.0};
MODULE_VAR thrust_lever_1 = {token_thrust_lever(0), 0, 0.0};

double flap_angle_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
double gear_unsafe_lamp(GaugeElement* element);
double right_gear_lamp(GaugeElement* element);
double nose_gear_lamp(GaugeElement* element);
double left_gear_lamp(GaugeElement* element);
double slot_lamp(GaugeElement* element);

// ---- FLAPS elements, in drawing order ---------------------------------------------------------------

const NonlinearityEntry FLAP_SCALE_POINTS[] = {
    {51, 9, 0}, {84, 19, 3275}, {93, 26, 6551}, {102, 56, 9827}, {93, 85, 13103}, {50, 102, 16382},
};
// Each point pairs a spot on the bitmap with a flap position at a detent: 9827, the 25 degree
// detent, belongs to (102, 56). The needle follows the raw position, so degrees appear nowhere in
// the table.
constexpr Table FLAP_DIAL = scale(FLAP_SCALE_POINTS);

// The background points at the layer list and the list at elements defined after the background,
// so the list is declared here and filled in below.
extern GaugeElement* const FLAPS_LAYERS[];
GaugeElement flaps_background = static_image(8816, {0, 0}, 0x1, FLAPS_LAYERS);
GaugeElement flaps_face = static_image(8832, {0, 0}, 0x4003);
GaugeElement flaps_needle = needle(8848, {56, 56}, {17, 4}, 0x4083, token(TOKEN_FLAP_POSITION), FLAP_DIAL, 1);
GaugeElement* const FLAPS_LAYERS[] = {&flaps_face, &flaps_needle, nullptr};

// ---- FLAPS mouse list -------------------------------------------------------------------------------

TooltipArgument FLAPS_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_FLAP_POSITION, flap_angle_tip),
};
const Tooltip FLAPS_TIP = tip("Flaps Indicator (%1!d! °)", FLAPS_TIP_ARGUMENTS);

const MouseRect FLAPS_MOUSE[] = {
    whole_gauge(),
    tooltip(FLAPS_TIP),
    end_region(),
    end_of_list(),
};

// ---- GEAR_HANDLE elements, in drawing order ---------------------------------------------------------

extern GaugeElement* const GEAR_HANDLE_LAYERS[];
GaugeElement gear_handle_background = static_image(9472, {0, 0}, 0x1, GEAR_HANDLE_LAYERS);
// The four lamps have one image each: their callbacks return 0 to show it and -1 to show nothing.
GaugeElement gear_unsafe = icon(9552, 1, {2, 284}, 0x7, by(gear_unsafe_lamp));
GaugeElement gear_right_locked = icon(9536, 1, {106, 287}, 0x7, by(right_gear_lamp));
GaugeElement gear_nose_locked = icon(9520, 1, {73, 287}, 0x7, by(nose_gear_lamp));
GaugeElement gear_left_locked = icon(9504, 1, {40, 287}, 0x7, by(left_gear_lamp));
// The handle token picks one of the two lever images directly, with no callback between.
GaugeElement gear_handle_lever = icon(9488, 2, {44, 0}, 0x3, token(TOKEN_GEAR_HANDLE));
GaugeElement* const GEAR_HANDLE_LAYERS[] = {&gear_unsafe,      &gear_right_locked, &gear_nose_locked,
                                            &gear_left_locked, &gear_handle_lever, nullptr};

// ---- GEAR_HANDLE mouse list: the host moves its gear handle itself ----------------------------------

// clang-format off
const MouseRect GEAR_HANDLE_MOUSE[] = {
    whole_gauge(),
    parent_region({0, 0, 120, 250}),
    key_area({1, 62, 120, 200}, CURSOR_HAND, MOUSE_LEFT_PRESS, KEY_GEAR_HANDLE),
    end_region(),
    parent_region({0, 260, 140, 80}),
    cursor_area({0, 0, 140, 80}, CURSOR_ARROW),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- slotlight elements, in drawing order ------------------------------------------------------------

extern GaugeElement* const SLOTLIGHT_LAYERS[];
GaugeElement slotlight_background =
    with_failures(static_image(18144, {0, 0}, 0x1, SLOTLIGHT_LAYERS), SLOT_LAMP_FAILURE);
GaugeElement slotlight_lamp = icon(18160, 2, {0, 0}, 0x7, by(slot_lamp, TOKEN_FLAP_POSITION));
GaugeElement* const SLOTLIGHT_LAYERS[] = {&slotlight_lamp, nullptr};

const Tooltip SLOTLIGHT_TIP = tip("Wing Slot Indicators");

const MouseRect SLOTLIGHT_MOUSE[] = {
    whole_gauge(),
    tooltip(SLOTLIGHT_TIP),
    end_region(),
    end_of_list(),
};

// ---- callbacks ----------------------------------------------------------------------------------------

// Degrees at the detents 0, 3275, 6551, 9827, 13103 and 16383: 0, 10, 15, 25, 35 and 50.
double flap_angle_tip(double flap_position, const TooltipArgument*, GaugeHeader*) {
    // Each branch is a straight line that meets its neighbour at the shared detent: at 3275 both x
    // / 327.5 and x / 655 + 5 give 10. Halfway to the next, 4913 / 655 + 5 is about 12.5. A
    // changed slope needs a changed offset, or the tooltip jumps at the detent.
    double x = flap_position;
    if (x < 3275) return x / 327.5;
    if (x < 6551) return x / 655 + 5;
    if (x < 13103) return x / 327.5 - 5;
    return x / 218.3 - 25;
}

// The test groups as (lit && power) ? 0 : -1, so a lamp stays dark unless ELEC_POWER is exactly 1.
double lamp(bool lit) { return lit && ELEC_POWER == 1 ? 0 : -1; }

// In transit, or not down and locked with the thrust retarded for a landing.
double gear_unsafe_lamp(GaugeElement*) {
    double nose = read_token(nose_gear);
    bool in_transit = nose > 0 && nose < GEAR_DOWN_AND_LOCKED;
    // With the gear fully up, a lever at 1500 lights the lamp and one at 5000 does not. At 16383
    // both conditions fail, so this lamp and the nose locked lamp cannot both light on the same
    // reading.
    bool not_down_at_idle = nose < GEAR_DOWN_AND_LOCKED && read_token(thrust_lever_1) < GEAR_HORN_LEVER;
    return lamp(in_transit || not_down_at_idle);
}

double right_gear_lamp(GaugeElement*) { return lamp(read_token(right_gear) == GEAR_DOWN_AND_LOCKED); }
double nose_gear_lamp(GaugeElement*) { return lamp(read_token(nose_gear) == GEAR_DOWN_AND_LOCKED); }
double left_gear_lamp(GaugeElement*) { return lamp(read_token(left_gear) == GEAR_DOWN_AND_LOCKED); }

double slot_lamp(GaugeElement* element) {
    // Picks between two images instead of going through lamp(), so image 0 is drawn outside the
    // window and ELEC_POWER plays no part here.
    double flaps = element->channels[CHANNEL_ICON].token.value;
    return flaps > SLOTS_OUT_ABOVE && flaps < SLOTS_OUT_BELOW ? 1 : 0;
}

}  // namespace

GaugeHeader gauge_FLAPS = make_gauge("FLAPS", &flaps_background, FLAPS_MOUSE, nullptr);
GaugeHeader gauge_GEAR_HANDLE = make_gauge("GEAR_HANDLE", &gear_handle_background, GEAR_HANDLE_MOUSE, nullptr);
GaugeHeader gauge_slotlight = make_gauge("slotlight", &slotlight_background, SLOTLIGHT_MOUSE, nullptr, SLOT_LAMP_SIZE);
