// The exterior light switches: anti-collision beacon, navigation lights, wing flood lights,
// landing lights (off, on and extended, retracted) and taxi lights. Each sends the host's
// key event for its lights and takes its position from the host at pre-initialize.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"

namespace {

// Holds the switch positions of the exterior lights and keeps them in step with the host's own
// light states. At pre-initialize each gauge's service callback reads its light through a token
// and places the switch to match. After that the clicks lead: a handler moves the stored position
// first, then plays a sound and sends the key event, and the position callbacks show the stored
// value. The host is not read again on later services, so the toggling events depend on switch and
// host agreeing from the start.
MODULE_VAR beacon_light = {TOKEN_BEACON_LIGHT, 0, 0.0};
MODULE_VAR nav_lights = {TOKEN_NAV_LIGHTS, 0, 0.0};
MODULE_VAR wing_lights = {TOKEN_WING_LIGHTS, 0, 0.0};
MODULE_VAR landing_lights = {TOKEN_LANDING_LIGHTS, 0, 0.0};
// Read only by the landing lights callback, and only when the lights are found on.
MODULE_VAR landing_lights_extended = {TOKEN_LANDING_LIGHTS_EXTENDED, 0, 0.0};
MODULE_VAR taxi_lights = {TOKEN_TAXI_LIGHTS, 0, 0.0};

// Switch positions as drawn, not light states: for wing flood and taxi two different positions
// mean on.
struct ExteriorLights {
    std::int32_t anticollision;
    std::int32_t navigation;
    std::int32_t wing_flood;
    std::int32_t landing;
    std::int32_t taxi;
};
ExteriorLights lights;

double anticollision_position(GaugeElement* element);
double navigation_position(GaugeElement* element);
double wing_flood_position(GaugeElement* element);
double landing_position(GaugeElement* element);
double taxi_position(GaugeElement* element);
std::int32_t anticollision_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t navigation_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t wing_flood_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t wing_flood_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t landing_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t landing_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t taxi_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t taxi_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
// These run for every service the gauge receives and act on pre-initialize alone.
void anticollision_follows_host(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void navigation_follows_host(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void wing_flood_follows_host(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void landing_follows_host(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void taxi_follows_host(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- ANTICOLLISION --------------------------------------------------------------------------------

extern GaugeElement* const ANTICOLLISION_LAYERS[];
// The background refers to its layer list ahead of the list's definition, so the extern line above
// has to stay. The same picture numbers serve all five switches in this file.
GaugeElement anticollision_background = static_image(12544, {0, 0}, 0x1, ANTICOLLISION_LAYERS);
GaugeElement anticollision_switch = icon(12560, 3, {0, 0}, 0x3, by(anticollision_position));
GaugeElement* const ANTICOLLISION_LAYERS[] = {&anticollision_switch, nullptr};

const Tooltip ANTICOLLISION_TIP = tip("Anti-Collision Light Switch");

// clang-format off
const MouseRect ANTICOLLISION_MOUSE[] = {
    whole_gauge(),
    tooltip(ANTICOLLISION_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, anticollision_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- NAV_LIGHTS -----------------------------------------------------------------------------------

extern GaugeElement* const NAV_LIGHTS_LAYERS[];
GaugeElement nav_lights_background = static_image(12544, {0, 0}, 0x1, NAV_LIGHTS_LAYERS);
GaugeElement nav_lights_switch = icon(12560, 3, {0, 0}, 0x3, by(navigation_position));
GaugeElement* const NAV_LIGHTS_LAYERS[] = {&nav_lights_switch, nullptr};

const Tooltip NAV_LIGHTS_TIP = tip("Navigation Lights Switch");

// clang-format off
const MouseRect NAV_LIGHTS_MOUSE[] = {
    whole_gauge(),
    tooltip(NAV_LIGHTS_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, navigation_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- WING_FLOOD_LIGHTS ----------------------------------------------------------------------------

extern GaugeElement* const WING_FLOOD_LIGHTS_LAYERS[];
// This switch has two click areas, upper and lower, because it has three positions and a single
// click could not tell which way to move. The beacon and navigation switches have two positions
// and manage with one area.
GaugeElement wing_flood_lights_background = static_image(12544, {0, 0}, 0x1, WING_FLOOD_LIGHTS_LAYERS);
GaugeElement wing_flood_lights_switch = icon(12560, 3, {0, 0}, 0x3, by(wing_flood_position));
GaugeElement* const WING_FLOOD_LIGHTS_LAYERS[] = {&wing_flood_lights_switch, nullptr};

const Tooltip WING_FLOOD_LIGHTS_TIP = tip("Wing Flood Lights Switch");

// clang-format off
const MouseRect WING_FLOOD_LIGHTS_MOUSE[] = {
    whole_gauge(),
    tooltip(WING_FLOOD_LIGHTS_TIP),
    area({0, 0, 30, 18}, CURSOR_HAND, MOUSE_LEFT_PRESS, wing_flood_up),
    area({0, 19, 30, 18}, CURSOR_HAND, MOUSE_LEFT_PRESS, wing_flood_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- LANDING_LIGHT1 -------------------------------------------------------------------------------

extern GaugeElement* const LANDING_LIGHT1_LAYERS[];
GaugeElement landing_light1_background = static_image(12544, {0, 0}, 0x1, LANDING_LIGHT1_LAYERS);
GaugeElement landing_light1_switch = icon(12560, 3, {0, 0}, 0x3, by(landing_position));
GaugeElement* const LANDING_LIGHT1_LAYERS[] = {&landing_light1_switch, nullptr};

const Tooltip LANDING_LIGHT1_TIP = tip("Landing Lights Extend/Retract Switch");

// clang-format off
const MouseRect LANDING_LIGHT1_MOUSE[] = {
    whole_gauge(),
    tooltip(LANDING_LIGHT1_TIP),
    area({0, 0, 30, 18}, CURSOR_HAND, MOUSE_LEFT_PRESS, landing_up),
    area({0, 19, 30, 18}, CURSOR_HAND, MOUSE_LEFT_PRESS, landing_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- TAXI_LIGHTS ----------------------------------------------------------------------------------

extern GaugeElement* const TAXI_LIGHTS_LAYERS[];
GaugeElement taxi_lights_background = static_image(12544, {0, 0}, 0x1, TAXI_LIGHTS_LAYERS);
GaugeElement taxi_lights_switch = icon(12560, 3, {0, 0}, 0x3, by(taxi_position));
GaugeElement* const TAXI_LIGHTS_LAYERS[] = {&taxi_lights_switch, nullptr};

const Tooltip TAXI_LIGHTS_TIP = tip("Taxi Lights Switch");

// clang-format off
const MouseRect TAXI_LIGHTS_MOUSE[] = {
    whole_gauge(),
    tooltip(TAXI_LIGHTS_TIP),
    area({0, 0, 30, 18}, CURSOR_HAND, MOUSE_LEFT_PRESS, taxi_up),
    area({0, 19, 30, 18}, CURSOR_HAND, MOUSE_LEFT_PRESS, taxi_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks ------------------------------------------------------------------------------------

double anticollision_position(GaugeElement*) { return lights.anticollision; }
// The five position callbacks return the stored position and do not ask the host, so a click shows
// without waiting for the light to change.
double navigation_position(GaugeElement*) { return lights.navigation; }
double wing_flood_position(GaugeElement*) { return lights.wing_flood; }
double landing_position(GaugeElement*) { return lights.landing; }
double taxi_position(GaugeElement*) { return lights.taxi; }

// Off in the centre, on down.
void toggle_light(std::int32_t& position, std::uint32_t key_event) {
    // One event serves both directions, so it must be one that toggles the light. The flip and the
    // event belong together: leaving out either would show the switch on with the light off.
    flip(position, SWITCH_CENTRE, SWITCH_DOWN);
    play_once(SOUND_CLICK);
    trigger_key_event(key_event);
}

std::int32_t anticollision_click(std::int32_t, std::int32_t, std::uint32_t) {
    toggle_light(lights.anticollision, KEY_BEACON_LIGHT);
    return 0;
}

std::int32_t navigation_click(std::int32_t, std::int32_t, std::uint32_t) {
    toggle_light(lights.navigation, KEY_NAV_LIGHTS);
    return 0;
}

// The host's wing and taxi lights only toggle: both ends of the switch are on when the
// centre is off.
std::int32_t wing_flood_up(std::int32_t, std::int32_t, std::uint32_t) {
    // A switch already at the upper stop cannot step, and the handler leaves before the event.
    // Otherwise a press against the stop would toggle the light while the switch stood still.
    if (!step_lower(lights.wing_flood, SWITCH_UP)) return 0;
    play_once(SOUND_BIG_SWITCH_CLICK);
    // Each step crosses between the centre and an end, so one toggle per step is right. From down,
    // two presses give centre with the light off, then up with the light on again.
    trigger_key_event(KEY_WING_LIGHTS);
    return 0;
}

std::int32_t wing_flood_down(std::int32_t, std::int32_t, std::uint32_t) {
    // The same guard at the lower stop: no step, no sound and no event.
    if (!step_higher(lights.wing_flood, SWITCH_DOWN)) return 0;
    play_once(SOUND_CLICK);
    trigger_key_event(KEY_WING_LIGHTS);
    return 0;
}

std::int32_t taxi_up(std::int32_t, std::int32_t, std::uint32_t) {
    // Works like wing_flood_up, with the stop check before the toggle so that a refused step
    // leaves the taxi lights alone.
    if (!step_lower(lights.taxi, SWITCH_UP)) return 0;
    play_once(SOUND_CLICK);
    trigger_key_event(KEY_TAXI_LIGHTS);
    return 0;
}

std::int32_t taxi_down(std::int32_t, std::int32_t, std::uint32_t) {
    // From up, the first press reaches the centre and toggles the lights off, the second reaches
    // down and toggles them on.
    if (!step_higher(lights.taxi, SWITCH_DOWN)) return 0;
    play_once(SOUND_CLICK);
    trigger_key_event(KEY_TAXI_LIGHTS);
    return 0;
}

// Down from the centre turns the landing lights on and extends them, back to the centre
// turns them off, up from the centre retracts them.
std::int32_t landing_up(std::int32_t, std::int32_t, std::uint32_t) {
    // The step changes the stored position, so the test further down sees where the switch has
    // arrived, not where it came from.
    if (!step_lower(lights.landing, SWITCH_UP)) return 0;
    play_once(SOUND_CLICK);
    // Arriving at the centre means it came from down, and the lights go off. Arriving anywhere
    // else means it reached up from the centre, and the extend event is sent instead.
    trigger_key_event(lights.landing == SWITCH_CENTRE ? KEY_LANDING_LIGHTS_OFF : KEY_LANDING_LIGHTS_EXTEND);
    return 0;
}

std::int32_t landing_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (!step_higher(lights.landing, SWITCH_DOWN)) return 0;
    play_once(SOUND_CLICK);
    // Arriving at the centre here means the switch came from up. The off event is separate from
    // the on event, so sending it to lights that are already off does not turn them on as a toggle
    // would.
    if (lights.landing == SWITCH_CENTRE) {
        trigger_key_event(KEY_LANDING_LIGHTS_OFF);
    } else {
        // Lighting and extending are two events, and the down position needs both. Moving back to
        // the centre sends only the off event, so it does not ask for any change in extension.
        trigger_key_event(KEY_LANDING_LIGHTS_ON);
        trigger_key_event(KEY_LANDING_LIGHTS_EXTEND);
    }
    return 0;
}

void anticollision_follows_host(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_INITIALIZE) return;
    // Any reading other than zero counts as on. The switch is placed without sending an event,
    // since the host's light is already in that state.
    lights.anticollision = read_token(beacon_light) == 0.0 ? SWITCH_CENTRE : SWITCH_DOWN;
}

void navigation_follows_host(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_INITIALIZE) return;
    lights.navigation = read_token(nav_lights) == 0.0 ? SWITCH_CENTRE : SWITCH_DOWN;
}

void wing_flood_follows_host(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_INITIALIZE) return;
    // Read once into a local so that both tests judge the same value. A reading that is neither 0
    // nor 1 leaves the switch where it was.
    double on = read_token(wing_lights);
    if (on == 0.0) lights.wing_flood = SWITCH_CENTRE;
    if (on == 1.0) lights.wing_flood = SWITCH_DOWN;
}

// Lights found on but retracted are extended, so that on means extended here too.
void landing_follows_host(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_INITIALIZE) return;
    // Here anything above zero counts as on; a negative reading would leave the position
    // unchanged.
    double on = read_token(landing_lights);
    if (on == 0.0) lights.landing = SWITCH_CENTRE;
    if (on > 0.0) {
        lights.landing = SWITCH_DOWN;
        // The event is sent only when the extension reads exactly zero, so lights already on their
        // way out or fully extended get no second event.
        if (read_token(landing_lights_extended) == 0.0) trigger_key_event(KEY_LANDING_LIGHTS_EXTEND);
    }
}

void taxi_follows_host(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_INITIALIZE) return;
    double on = read_token(taxi_lights);
    if (on == 0.0) lights.taxi = SWITCH_CENTRE;
    // Lights found on put this switch up, where the wing flood switch goes down. Both ends mean
    // on, so the next step, to the centre, toggles the lights off either way.
    if (on > 0.0) lights.taxi = SWITCH_UP;
}

}  // namespace

// The last argument is what ties the switch to the host: without the service callback the switch
// would stay at its reset position even with the light on.
GaugeHeader gauge_ANTICOLLISION =
    make_gauge("ANTICOLLISION", &anticollision_background, ANTICOLLISION_MOUSE, anticollision_follows_host);
GaugeHeader gauge_NAV_LIGHTS =
    make_gauge("NAV_LIGHTS", &nav_lights_background, NAV_LIGHTS_MOUSE, navigation_follows_host);
GaugeHeader gauge_WING_FLOOD_LIGHTS =
    make_gauge("WING_FLOOD_LIGHTS", &wing_flood_lights_background, WING_FLOOD_LIGHTS_MOUSE, wing_flood_follows_host);
// The gauge name carries a 1, but this one switch sends the events for the landing lights as a
// whole.
GaugeHeader gauge_LANDING_LIGHT1 =
    make_gauge("LANDING_LIGHT1", &landing_light1_background, LANDING_LIGHT1_MOUSE, landing_follows_host);
GaugeHeader gauge_TAXI_LIGHTS =
    make_gauge("TAXI_LIGHTS", &taxi_lights_background, TAXI_LIGHTS_MOUSE, taxi_follows_host);

void exterior_lights_reset() {
    // The centre is off for all five switches. The reset sends no events; pre-initialize then
    // corrects the positions from the host's lights.
    lights.anticollision = SWITCH_CENTRE;
    lights.navigation = SWITCH_CENTRE;
    lights.wing_flood = SWITCH_CENTRE;
    lights.landing = SWITCH_CENTRE;
    lights.taxi = SWITCH_CENTRE;
}

// Defined for the sake of its initializer, which passes the reset to reset_at_load as the module
// loads; nothing in this file reads the value.
const bool EXTERIOR_LIGHTS_LOADED = reset_at_load(exterior_lights_reset);
