// The windshield heater switch and the two ignition switches: heavy levers that only move
// and click. The ignition levers have no up position: their up area stops at the centre.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"

namespace {

// Stores the positions of three levers and moves them on clicks. A press on a lever's upper or
// lower area calls its handler, which passes the stored position to the shared lever_up or
// lever_down, and the position callback gives the result to the lever's icon. No host event is
// sent and no system is told, and the struct is private to this file, so the positions matter only
// for the drawing. The levers differ in one thing, the upper stop given to lever_up.
struct HeatAndIgnition {
    std::int32_t windshield_heat;
    std::int32_t ignition_override;
    std::int32_t continuous_ignition;
};
// One instance for all three gauges; the lever functions change its fields in place by reference.
HeatAndIgnition levers;

// Declared early because the icons and mouse lists below refer to these functions before their
// bodies appear.
double windshield_heat_position(GaugeElement* element);
double ignition_override_position(GaugeElement* element);
double continuous_ignition_position(GaugeElement* element);
std::int32_t windshield_heat_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t windshield_heat_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t ignition_override_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t ignition_override_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t continuous_ignition_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t continuous_ignition_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// ---- WINDSHIELD_HEAT ------------------------------------------------------------------------------

extern GaugeElement* const WINDSHIELD_HEAT_LAYERS[];
// Names its layer list before the list is defined, hence the extern line above. The three levers
// share the same background and lever picture numbers.
GaugeElement windshield_heat_background = static_image(13568, {0, 0}, 0x1, WINDSHIELD_HEAT_LAYERS);
GaugeElement windshield_heat_lever = icon(13584, 3, {0, 0}, 0x3, by(windshield_heat_position));
// Drawn over the background; the nullptr marks the end of the list.
GaugeElement* const WINDSHIELD_HEAT_LAYERS[] = {&windshield_heat_lever, nullptr};

const Tooltip WINDSHIELD_HEAT_TIP = tip("Windshield Heater Switch");

// clang-format off
const MouseRect WINDSHIELD_HEAT_MOUSE[] = {
    whole_gauge(),
    tooltip(WINDSHIELD_HEAT_TIP),
    area({0, 0, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, windshield_heat_up),
    area({0, 25, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, windshield_heat_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- IGNITION_OVERRIDE ----------------------------------------------------------------------------

extern GaugeElement* const IGNITION_OVERRIDE_LAYERS[];
GaugeElement ignition_override_background = static_image(13568, {0, 0}, 0x1, IGNITION_OVERRIDE_LAYERS);
// The icon is set up just like the heater's, with three pictures, although the handlers for this
// lever use only centre and down.
GaugeElement ignition_override_lever = icon(13584, 3, {0, 0}, 0x3, by(ignition_override_position));
GaugeElement* const IGNITION_OVERRIDE_LAYERS[] = {&ignition_override_lever, nullptr};

const Tooltip IGNITION_OVERRIDE_TIP = tip("Ignition Override Switch");

// clang-format off
const MouseRect IGNITION_OVERRIDE_MOUSE[] = {
    whole_gauge(),
    tooltip(IGNITION_OVERRIDE_TIP),
    area({0, 0, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, ignition_override_up),
    area({0, 25, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, ignition_override_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- IGNITION_CONT --------------------------------------------------------------------------------

extern GaugeElement* const IGNITION_CONT_LAYERS[];
GaugeElement ignition_cont_background = static_image(13568, {0, 0}, 0x1, IGNITION_CONT_LAYERS);
GaugeElement ignition_cont_lever = icon(13584, 3, {0, 0}, 0x3, by(continuous_ignition_position));
GaugeElement* const IGNITION_CONT_LAYERS[] = {&ignition_cont_lever, nullptr};

const Tooltip IGNITION_CONT_TIP = tip("Continuous Ignition Switch");

// clang-format off
const MouseRect IGNITION_CONT_MOUSE[] = {
    whole_gauge(),
    tooltip(IGNITION_CONT_TIP),
    area({0, 0, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, continuous_ignition_up),
    area({0, 25, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, continuous_ignition_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks ------------------------------------------------------------------------------------

double windshield_heat_position(GaugeElement*) { return levers.windshield_heat; }
// The stored SWITCH_ position is used directly as the icon's value, so the order of the pictures
// has to match the numbering of the positions.
double ignition_override_position(GaugeElement*) { return levers.ignition_override; }
double continuous_ignition_position(GaugeElement*) { return levers.continuous_ignition; }

std::int32_t windshield_heat_up(std::int32_t, std::int32_t, std::uint32_t) {
    // With up as the stop this lever has its full travel: from down, one press brings it to the
    // centre and a second to up.
    lever_up(levers.windshield_heat, SWITCH_UP);
    return 0;
}

std::int32_t windshield_heat_down(std::int32_t, std::int32_t, std::uint32_t) {
    // No stop is passed here, as down is the lower end for all three levers.
    lever_down(levers.windshield_heat);
    return 0;
}

std::int32_t ignition_override_up(std::int32_t, std::int32_t, std::uint32_t) {
    // The stop at the centre is what takes away the up position. From down a press brings the
    // lever to the centre, and further presses leave it there.
    lever_up(levers.ignition_override, SWITCH_CENTRE);
    return 0;
}

std::int32_t ignition_override_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Together with the centre stop above this gives two resting places, centre and down.
    lever_down(levers.ignition_override);
    return 0;
}

std::int32_t continuous_ignition_up(std::int32_t, std::int32_t, std::uint32_t) {
    // Has to keep the same centre stop as the override lever; with SWITCH_UP here the lever could
    // be moved to a position it is not meant to have.
    lever_up(levers.continuous_ignition, SWITCH_CENTRE);
    return 0;
}

std::int32_t continuous_ignition_down(std::int32_t, std::int32_t, std::uint32_t) {
    lever_down(levers.continuous_ignition);
    return 0;
}

}  // namespace

// No service callback is given, so these levers do not take a position from the host as the
// exterior light switches do.
GaugeHeader gauge_WINDSHIELD_HEAT =
    make_gauge("WINDSHIELD_HEAT", &windshield_heat_background, WINDSHIELD_HEAT_MOUSE, nullptr);
GaugeHeader gauge_IGNITION_OVERRIDE =
    make_gauge("IGNITION_OVERRIDE", &ignition_override_background, IGNITION_OVERRIDE_MOUSE, nullptr);
GaugeHeader gauge_IGNITION_CONT = make_gauge("IGNITION_CONT", &ignition_cont_background, IGNITION_CONT_MOUSE, nullptr);

void heat_and_ignition_reset() {
    // For the heater the centre is the middle of the travel, so it can go either way from here.
    levers.windshield_heat = SWITCH_CENTRE;
    // For the two ignition levers the centre is already the upper stop, so after a reset only a
    // press on the lower area moves them.
    levers.ignition_override = SWITCH_CENTRE;
    levers.continuous_ignition = SWITCH_CENTRE;
}

// Its initializer runs while the module loads and hands over the reset; removing the constant as
// unread would drop that call.
const bool HEAT_AND_IGNITION_LOADED = reset_at_load(heat_and_ignition_reset);
