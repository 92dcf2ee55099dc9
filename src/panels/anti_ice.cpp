// Engine and scoop anti-ice: the inboard switch works the anti-ice valves of engines 2 and 3,
// the outboard one those of engines 1 and 4; each valve light is lit while its valve
// travels after a move of the switch with power on. The scoops switch only moves.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/sound.h"
#include "systems/systems.h"

// Indexed from 0 for engine 1; 1 while the valve travels, 0 at rest. switch_anti_ice sets an
// entry, valve_travel clears it, and the valve lights only read it.
std::int32_t ICE_VALVE_MOVING[ICE_VALVES];

namespace {

struct ValveTransit {
    int engine;             // 0 for engine 1
    std::int32_t duration;  // ticks
};
// The durations differ, so one click puts the lights out one after the other: engine 3 after 26
// ticks, engine 2 after 31.
constexpr ValveTransit INBOARD_VALVES[] = {{1, 31}, {2, 26}};
// Engine 1 arrives after 29 ticks and engine 4 after 35. No valve appears in both tables, so the
// two switches never restart each other's valves.
constexpr ValveTransit OUTBOARD_VALVES[] = {{0, 29}, {3, 35}};

struct AntiIce {
    std::int32_t inboard;
    std::int32_t outboard;
    std::int32_t scoops;
    // Tick count at which each valve's travel ends, indexed like ICE_VALVE_MOVING. It matters only
    // while that valve's entry there is 1.
    double valve_arrives_at[ICE_VALVES];  // whole tick counts
};
AntiIce anti_ice;

// The elements and mouse lists below take the addresses of these callbacks, so they must be
// declared before them.
double inboard_position(GaugeElement* element);
double outboard_position(GaugeElement* element);
double scoops_position(GaugeElement* element);
double valve_1_moving(GaugeElement* element);
double valve_2_moving(GaugeElement* element);
double valve_3_moving(GaugeElement* element);
double valve_4_moving(GaugeElement* element);
std::int32_t inboard_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t outboard_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t scoops_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void valve_1_travel(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void valve_2_travel(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void valve_3_travel(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void valve_4_travel(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- ENGICE_INBD ----------------------------------------------------------------------------------

extern GaugeElement* const ENGICE_INBD_LAYERS[];
GaugeElement engice_inbd_background = static_image(12544, {0, 0}, 0x1, ENGICE_INBD_LAYERS);
// The callback returns the switch position itself, which serves as the index of the picture to
// draw.
GaugeElement engice_inbd_switch = icon(12560, 3, {0, 0}, 0x3, by(inboard_position));
GaugeElement* const ENGICE_INBD_LAYERS[] = {&engice_inbd_switch, nullptr};

const Tooltip ENGICE_INBD_TIP = tip("Inboard Engine Anti-Ice Switch");

// clang-format off
const MouseRect ENGICE_INBD_MOUSE[] = {
    whole_gauge(),
    tooltip(ENGICE_INBD_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, inboard_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- ENGICE_OUTBD ---------------------------------------------------------------------------------

extern GaugeElement* const ENGICE_OUTBD_LAYERS[];
GaugeElement engice_outbd_background = static_image(12544, {0, 0}, 0x1, ENGICE_OUTBD_LAYERS);
GaugeElement engice_outbd_switch = icon(12560, 3, {0, 0}, 0x3, by(outboard_position));
GaugeElement* const ENGICE_OUTBD_LAYERS[] = {&engice_outbd_switch, nullptr};

const Tooltip ENGICE_OUTBD_TIP = tip("Outboard Engine Anti-Ice Switch");

// clang-format off
const MouseRect ENGICE_OUTBD_MOUSE[] = {
    whole_gauge(),
    tooltip(ENGICE_OUTBD_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, outboard_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- SCOOPS_ICE -----------------------------------------------------------------------------------

extern GaugeElement* const SCOOPS_ICE_LAYERS[];
GaugeElement scoops_ice_background = static_image(12544, {0, 0}, 0x1, SCOOPS_ICE_LAYERS);
// Drawn from the same pictures as the two engine switches, so its positions must use the same
// numbering.
GaugeElement scoops_ice_switch = icon(12560, 3, {0, 0}, 0x3, by(scoops_position));
GaugeElement* const SCOOPS_ICE_LAYERS[] = {&scoops_ice_switch, nullptr};

const Tooltip SCOOPS_ICE_TIP = tip("Scoops Ice Switch");

// clang-format off
const MouseRect SCOOPS_ICE_MOUSE[] = {
    whole_gauge(),
    tooltip(SCOOPS_ICE_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, scoops_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- ENG1ICE_VALVE to ENG4ICE_VALVE ---------------------------------------------------------------

extern GaugeElement* const ENG1ICE_VALVE_LAYERS[];
GaugeElement eng1ice_valve_background = static_image(17232, {0, 0}, 0x1, ENG1ICE_VALVE_LAYERS);
// There is one picture, so valve_light answers either 0 to show it or -1 for none; the background
// shows alone while the valve rests.
GaugeElement eng1ice_valve_light = icon(17296, 1, {0, 0}, 0x7, by(valve_1_moving));
GaugeElement* const ENG1ICE_VALVE_LAYERS[] = {&eng1ice_valve_light, nullptr};

extern GaugeElement* const ENG2ICE_VALVE_LAYERS[];
GaugeElement eng2ice_valve_background = static_image(17232, {0, 0}, 0x1, ENG2ICE_VALVE_LAYERS);
GaugeElement eng2ice_valve_light = icon(17297, 1, {0, 0}, 0x7, by(valve_2_moving));
GaugeElement* const ENG2ICE_VALVE_LAYERS[] = {&eng2ice_valve_light, nullptr};

extern GaugeElement* const ENG3ICE_VALVE_LAYERS[];
GaugeElement eng3ice_valve_background = static_image(17232, {0, 0}, 0x1, ENG3ICE_VALVE_LAYERS);
GaugeElement eng3ice_valve_light = icon(17298, 1, {0, 0}, 0x7, by(valve_3_moving));
GaugeElement* const ENG3ICE_VALVE_LAYERS[] = {&eng3ice_valve_light, nullptr};

extern GaugeElement* const ENG4ICE_VALVE_LAYERS[];
GaugeElement eng4ice_valve_background = static_image(17232, {0, 0}, 0x1, ENG4ICE_VALVE_LAYERS);
GaugeElement eng4ice_valve_light = icon(17299, 1, {0, 0}, 0x7, by(valve_4_moving));
GaugeElement* const ENG4ICE_VALVE_LAYERS[] = {&eng4ice_valve_light, nullptr};

const Tooltip ENG1ICE_VALVE_TIP = tip("Engine 1 Anti-Ice Valve");
const Tooltip ENG2ICE_VALVE_TIP = tip("Engine 2 Anti-Ice Valve");
const Tooltip ENG3ICE_VALVE_TIP = tip("Engine 3 Anti-Ice Valve");
const Tooltip ENG4ICE_VALVE_TIP = tip("Engine 4 Anti-Ice Valve");

// The valve lights have a tooltip but no click area: only the switches move the valves.
const MouseRect ENG1ICE_VALVE_MOUSE[] = {whole_gauge(), tooltip(ENG1ICE_VALVE_TIP), end_region(), end_of_list()};
const MouseRect ENG2ICE_VALVE_MOUSE[] = {whole_gauge(), tooltip(ENG2ICE_VALVE_TIP), end_region(), end_of_list()};
const MouseRect ENG3ICE_VALVE_MOUSE[] = {whole_gauge(), tooltip(ENG3ICE_VALVE_TIP), end_region(), end_of_list()};
const MouseRect ENG4ICE_VALVE_MOUSE[] = {whole_gauge(), tooltip(ENG4ICE_VALVE_TIP), end_region(), end_of_list()};

// ---- callbacks ------------------------------------------------------------------------------------

double inboard_position(GaugeElement*) { return anti_ice.inboard; }
double outboard_position(GaugeElement*) { return anti_ice.outboard; }
double scoops_position(GaugeElement*) { return anti_ice.scoops; }

// Maps the moving state to a picture number, 0 for lit and -1 for nothing drawn. It does not look
// at the clock, so a light goes out only after valve_travel has cleared the entry.
double valve_light(int engine) { return ICE_VALVE_MOVING[engine] == 1 ? 0 : -1; }
// The element passed in does not say which engine it belongs to, so each light has its own
// callback with a fixed index; index 0 is engine 1.
double valve_1_moving(GaugeElement*) { return valve_light(0); }
double valve_2_moving(GaugeElement*) { return valve_light(1); }
double valve_3_moving(GaugeElement*) { return valve_light(2); }
double valve_4_moving(GaugeElement*) { return valve_light(3); }

// The valves are driven electrically: without power the switch moves alone.
template <std::size_t N>
void switch_anti_ice(std::int32_t& position, const ValveTransit (&valves)[N]) {
    // The icon has three pictures, but these switches use just two positions, centre and down.
    flip(position, SWITCH_CENTRE, SWITCH_DOWN);
    // Played ahead of the power test, so the click is heard even when no valve moves.
    play_once(SOUND_CLICK);
    // Leaving here touches no valve state: a valve already travelling keeps its arrival time, and
    // its light still goes out when that is reached.
    if (ELEC_POWER != 1) return;
    // Read once for the whole loop, so the arrivals are spaced exactly by the durations in the
    // table.
    double now = read_tick_count();
    for (const ValveTransit& valve : valves) {
        ICE_VALVE_MOVING[valve.engine] = 1;
        // Either direction of the switch starts a full travel. A second click on the way replaces
        // the arrival time, so the light stays lit for the whole duration counted from the last
        // click.
        anti_ice.valve_arrives_at[valve.engine] = ticks_after(now, valve.duration);
    }
}

// Pairs the switch with its own valve table; the template takes the table's length from the array
// type, so a table can grow without a change here.
std::int32_t inboard_click(std::int32_t, std::int32_t, std::uint32_t) {
    switch_anti_ice(anti_ice.inboard, INBOARD_VALVES);
    return 0;
}

std::int32_t outboard_click(std::int32_t, std::int32_t, std::uint32_t) {
    switch_anti_ice(anti_ice.outboard, OUTBOARD_VALVES);
    return 0;
}

// Has no valves to start, so it needs neither the power test nor the tick count.
std::int32_t scoops_click(std::int32_t, std::int32_t, std::uint32_t) {
    flip(anti_ice.scoops, SWITCH_CENTRE, SWITCH_DOWN);
    play_once(SOUND_CLICK);
    return 0;
}

// Ends a travel once its time has passed. It acts on the pre-update service only and ignores the
// other services that reach the same callback.
void valve_travel(int engine, std::int32_t service) {
    // The comparison is strict, so the light stays lit during the arrival tick itself. After
    // arrival the test stays true and writes 0 again each time, until a click moves the arrival
    // time ahead.
    if (service == SERVICE_PRE_UPDATE && anti_ice.valve_arrives_at[engine] < read_tick_count())
        ICE_VALVE_MOVING[engine] = 0;
}
// Each valve gauge looks after its own engine, so apart from a reset an entry of ICE_VALVE_MOVING
// is cleared only when that engine's gauge gets its pre-update call.
void valve_1_travel(GaugeHeader*, std::int32_t service, std::uintptr_t) { valve_travel(0, service); }
void valve_2_travel(GaugeHeader*, std::int32_t service, std::uintptr_t) { valve_travel(1, service); }
void valve_3_travel(GaugeHeader*, std::int32_t service, std::uintptr_t) { valve_travel(2, service); }
void valve_4_travel(GaugeHeader*, std::int32_t service, std::uintptr_t) { valve_travel(3, service); }

}  // namespace

// The switch gauges pass no service callback, as their state changes only on clicks and on reset.
GaugeHeader gauge_ENGICE_INBD = make_gauge("ENGICE_INBD", &engice_inbd_background, ENGICE_INBD_MOUSE, nullptr);
GaugeHeader gauge_ENGICE_OUTBD = make_gauge("ENGICE_OUTBD", &engice_outbd_background, ENGICE_OUTBD_MOUSE, nullptr);
GaugeHeader gauge_SCOOPS_ICE = make_gauge("SCOOPS_ICE", &scoops_ice_background, SCOOPS_ICE_MOUSE, nullptr);
// The valve gauges do pass one, because their lights must go out with time and without a click.
// Background, mouse list and callback have to belong to the same engine.
GaugeHeader gauge_ENG1ICE_VALVE =
    make_gauge("ENG1ICE_VALVE", &eng1ice_valve_background, ENG1ICE_VALVE_MOUSE, valve_1_travel);
GaugeHeader gauge_ENG2ICE_VALVE =
    make_gauge("ENG2ICE_VALVE", &eng2ice_valve_background, ENG2ICE_VALVE_MOUSE, valve_2_travel);
GaugeHeader gauge_ENG3ICE_VALVE =
    make_gauge("ENG3ICE_VALVE", &eng3ice_valve_background, ENG3ICE_VALVE_MOUSE, valve_3_travel);
GaugeHeader gauge_ENG4ICE_VALVE =
    make_gauge("ENG4ICE_VALVE", &eng4ice_valve_background, ENG4ICE_VALVE_MOUSE, valve_4_travel);

// Puts the switches at centre and the valves at rest directly, with no travel, sound or power
// test, so no light comes on after a reset.
void anti_ice_reset() {
    anti_ice.inboard = SWITCH_CENTRE;
    anti_ice.outboard = SWITCH_CENTRE;
    anti_ice.scoops = SWITCH_CENTRE;
    for (int engine = 0; engine < ICE_VALVES; ++engine) {
        ICE_VALVE_MOVING[engine] = 0;
        // An arrival time of 0 lies in the past for any positive tick count, so the next
        // pre-update finds the travel finished.
        anti_ice.valve_arrives_at[engine] = 0.0;
    }
}

const bool ANTI_ICE_LOADED = reset_at_load(anti_ice_reset);
