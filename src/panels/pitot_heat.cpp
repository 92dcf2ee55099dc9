// The pitot heat: PITOT, the six-position selector (0 off), HEATER_INOP, its failure light,
// which blinks for about 5 ticks at every step of the selector while the heaters change
// over, and PITOT_AMPS, the heater ammeter.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

std::int32_t PITOT_SELECTOR;
// Gates the ammeter as well as the light: the needle drops to 0 while the heaters change over.
std::int32_t HEATER_INOP_ON;

namespace {

MODULE_VAR pitot_heat = {TOKEN_PITOT_HEAT, 0, 0.0};

constexpr std::int32_t CHANGE_OVER_TICKS = 5;
constexpr double HEATER_AMPS = 18;

double change_over_ends_at;  // whole tick count

double selector_position(GaugeElement* element);
double heater_failure_light(GaugeElement* element);
double heater_current(GaugeElement* element);
std::int32_t selector_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t selector_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void selector_follows_host(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void heater_changed_over(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- PITOT elements, in drawing order ---------------------------------------------------------------

extern GaugeElement* const PITOT_LAYERS[];
GaugeElement pitot_background = static_image(10064, {0, 0}, 0x1, PITOT_LAYERS);
GaugeElement pitot_selector = icon(10080, PITOT_POSITIONS, {0, 0}, 0x3, by(selector_position));
GaugeElement* const PITOT_LAYERS[] = {&pitot_selector, nullptr};

// ---- PITOT mouse list -------------------------------------------------------------------------------

const Tooltip PITOT_TIP = tip("Pitot Heater Switch");

// clang-format off
const MouseRect PITOT_MOUSE[] = {
    whole_gauge(),
    tooltip(PITOT_TIP),
    area({0, 0, 34, 70}, CURSOR_DOWN, MOUSE_LEFT_PRESS, selector_down),
    area({25, 0, 30, 40}, CURSOR_UP, MOUSE_LEFT_PRESS, selector_up),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- HEATER_INOP elements, in drawing order ---------------------------------------------------------

extern GaugeElement* const HEATER_INOP_LAYERS[];
GaugeElement heater_inop_background = static_image(17232, {0, 0}, 0x1, HEATER_INOP_LAYERS);
GaugeElement heater_inop_light = icon(17248, 1, {0, 0}, 0x7, by(heater_failure_light));
GaugeElement* const HEATER_INOP_LAYERS[] = {&heater_inop_light, nullptr};

// ---- HEATER_INOP mouse list -------------------------------------------------------------------------

const Tooltip HEATER_INOP_TIP = tip("Pitot Heater Failure Warning Light");

// clang-format off
const MouseRect HEATER_INOP_MOUSE[] = {
    whole_gauge(),
    tooltip(HEATER_INOP_TIP),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- PITOT_AMPS elements, in drawing order ----------------------------------------------------------

const NonlinearityEntry AMMETER_SCALE_POINTS[] = {{14, 32, 0}, {31, 20, 10}, {57, 18, 20}, {82, 31, 30}};
// The entries pair a needle point with a reading. At 18 amps the needle lies between the points
// for 10 and 20, close to the latter.
constexpr Table AMMETER_SCALE = scale(AMMETER_SCALE_POINTS);

extern GaugeElement* const PITOT_AMPS_LAYERS[];
GaugeElement pitot_amps_background = static_image(17264, {0, 0}, 0x4001, PITOT_AMPS_LAYERS);
GaugeElement pitot_amps_needle =
    needle(17280, {48, 48}, {10, 4}, 0x4003, by(heater_current, TOKEN_PITOT_HEAT), AMMETER_SCALE, 0);
GaugeElement* const PITOT_AMPS_LAYERS[] = {&pitot_amps_needle, nullptr};

// ---- PITOT_AMPS mouse list --------------------------------------------------------------------------

const Tooltip PITOT_AMPS_TIP = tip("Pitot Heater Ammeter");

// clang-format off
const MouseRect PITOT_AMPS_MOUSE[] = {
    whole_gauge(),
    tooltip(PITOT_AMPS_TIP),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks --------------------------------------------------------------------------------------

double selector_position(GaugeElement*) { return PITOT_SELECTOR; }
// Picture 0 is the light; -1 names no picture, so nothing is drawn over the background.
double heater_failure_light(GaugeElement*) { return HEATER_INOP_ON == 1 ? 0 : -1; }

// Takes the heat state from the host's token on the needle, not from the selector, so heat
// switched on or off elsewhere in the host moves the needle too. Positions 1 to 5 all read the
// same 18 amps.
double heater_current(GaugeElement* element) {
    bool heat_on = element->channels[CHANNEL_NEEDLE].token.value > 0.0;
    bool heating = heat_on && HEATER_INOP_ON == 0 && ELEC_POWER == 1;
    return heating ? HEATER_AMPS : 0;
}

// Every step changes the heaters over: the failure light blinks while they do.
void selector_stepped() {
    play_once(SOUND_CLICK);
    // Without power the step still clicks and the selector has already moved, with any key event
    // sent, but no change-over starts and a running one keeps its end tick.
    if (ELEC_POWER != 1) return;
    HEATER_INOP_ON = 1;
    // A further step during the change-over starts the count afresh: steps at ticks 200 and 203
    // end it at 208, not 205.
    change_over_ends_at = ticks_after(read_tick_count(), CHANGE_OVER_TICKS);
}

std::int32_t selector_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (!step_lower(PITOT_SELECTOR, 0)) return 0;
    // The host is told just on and off, so the event goes out only on the step from 1 to 0; 5 to 4
    // sends nothing.
    if (PITOT_SELECTOR == 0) trigger_key_event(KEY_PITOT_HEAT_OFF);
    selector_stepped();
    return 0;
}

std::int32_t selector_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (!step_higher(PITOT_SELECTOR, PITOT_POSITIONS - 1)) return 0;
    // Position 1 can be reached upward only from 0, so this is the step that turns the heat on.
    if (PITOT_SELECTOR == 1) trigger_key_event(KEY_PITOT_HEAT_ON);
    selector_stepped();
    return 0;
}

void selector_follows_host(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // A host with the heat off brings the selector to 0 when the gauge is set up. With the heat on
    // the selector keeps its position, as the token is not turned into one of the other five.
    if (service == SERVICE_PRE_INITIALIZE && read_token(pitot_heat) == 0.0) PITOT_SELECTOR = 0;
}

void heater_changed_over(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // HEATER_INOP's update is what ends the change-over, for the ammeter too. The comparison is
    // strict: an end at 205 still shows the light at tick 205.
    if (service == SERVICE_PRE_UPDATE && change_over_ends_at < read_tick_count()) HEATER_INOP_ON = 0;
}

}  // namespace

GaugeHeader gauge_PITOT = make_gauge("PITOT", &pitot_background, PITOT_MOUSE, selector_follows_host);
GaugeHeader gauge_HEATER_INOP =
    make_gauge("HEATER_INOP", &heater_inop_background, HEATER_INOP_MOUSE, heater_changed_over);
GaugeHeader gauge_PITOT_AMPS = make_gauge("PITOT_AMPS", &pitot_amps_background, PITOT_AMPS_MOUSE, nullptr);

void pitot_heat_reset() {
    PITOT_SELECTOR = 0;
    HEATER_INOP_ON = 0;
    // An end tick of 0 is already past once the tick count is above 0, so no change-over is left
    // running.
    change_over_ends_at = 0.0;
}

const bool PITOT_HEAT_LOADED = reset_at_load(pitot_heat_reset);
