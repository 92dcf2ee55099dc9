// The altitude alerter in its two artworks, ALT_SEL and ALT_SEL60: the crew preselects an
// altitude on the drums; a lamp and a tone warn on the way to it and on departing from it.
// Both show and change one selected altitude; each runs its own lamp and tone.
#include "navigation/altitude_alerter.h"

#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

std::uint32_t ALT_SELECTED;

void altitude_alerter_reset() { ALT_SELECTED = 0; }

const bool ALTITUDE_ALERTER_LOADED = reset_at_load(altitude_alerter_reset);

bool altitude_in_alert_band(double indicated_altitude_ft) {
    // The difference wraps in 32 bits and is read signed, so it is defined for any altitude.
    auto whole_feet = static_cast<std::uint32_t>(host_int(indicated_altitude_ft));
    auto to_go = static_cast<std::int32_t>(ALT_SELECTED - whole_feet);
    return (to_go > 300 && to_go < 1000) || (to_go > -1000 && to_go < -300);
}

namespace {

constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;
constexpr Range TEN_THOUSANDS_TRAVEL{0, 5};
constexpr Range DIGIT_TRAVEL{0, 9};
constexpr ValueChannel DRUM_X = ranged(by(drum_x), {0, 1});

// How the two artworks' alert logic differs.
struct Alerter {
    SoundId tone;
    bool lamp_needs_power;
    bool departure_in_whole_feet;
    MODULE_VAR altitude;
    MODULE_VAR vertical_speed;
};

Alerter alt_sel = {SOUND_ALT_ALERT, false, false, {TOKEN_ALTITUDE, 0, 0.0}, {TOKEN_VERTICAL_SPEED, 0, 0.0}};
Alerter alt_sel60 = {SOUND_ALT_ALERT_60, true, true, {TOKEN_ALTITUDE, 0, 0.0}, {TOKEN_VERTICAL_SPEED, 0, 0.0}};

double ten_thousands(GaugeElement* element);
double thousands(GaugeElement* element);
double hundreds(GaugeElement* element);
double alt_sel_lamp(GaugeElement* element);
double alt_sel60_lamp(GaugeElement* element);
template <std::uint32_t Feet>
std::int32_t raise_selected(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
template <std::uint32_t Feet>
std::int32_t lower_selected(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void alt_sel_tone(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void alt_sel60_tone(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

const Tooltip ALTITUDE_ALERTER_TIP = tip("Altitude Alerter");

// ---- ALT_SEL elements, in drawing order ---------------------------------------------------------------

extern GaugeElement* const ALT_SEL_LAYERS[];
GaugeElement alt_sel_background = static_image(9728, {0, 0}, 0x1, ALT_SEL_LAYERS);
GaugeElement alt_sel_zeros = static_image(9744, {263, 42}, 0x4003);
GaugeElement alt_sel_light = icon(9760, 1, {361, 47}, 0x7, by(alt_sel_lamp, TOKEN_ALTITUDE));
GaugeElement alt_sel_ten_thousands =
    moving_image(9808, {133, 40}, 0x4003, DRUM_X, ranged(by(ten_thousands), TEN_THOUSANDS_TRAVEL));
GaugeElement alt_sel_thousands = moving_image(9792, {169, 40}, 0x4003, DRUM_X, ranged(by(thousands), DIGIT_TRAVEL));
GaugeElement alt_sel_hundreds = moving_image(9776, {230, 45}, 0x4003, DRUM_X, ranged(by(hundreds), DIGIT_TRAVEL));
GaugeElement* const ALT_SEL_LAYERS[] = {
    &alt_sel_zeros, &alt_sel_light, &alt_sel_ten_thousands, &alt_sel_thousands, &alt_sel_hundreds, nullptr,
};

// ---- ALT_SEL mouse list -----------------------------------------------------------------------------

const MouseRect ALT_SEL_MOUSE[] = {
    whole_gauge(),
    tooltip(ALTITUDE_ALERTER_TIP),
    area({53, 15, 42, 92}, CURSOR_UP, HELD_CLICK, raise_selected<50>),
    area({10, 15, 42, 92}, CURSOR_DOWN, HELD_CLICK, lower_selected<50>),
    area({130, 45, 40, 30}, CURSOR_UP, HELD_CLICK, raise_selected<1000>),
    area({130, 75, 40, 30}, CURSOR_DOWN, HELD_CLICK, lower_selected<1000>),
    end_region(),
    end_of_list(),
};

// ---- ALT_SEL60 elements, in drawing order -------------------------------------------------------------

extern GaugeElement* const ALT_SEL60_LAYERS[];
GaugeElement alt_sel60_background = static_image(10304, {0, 0}, 0x1, ALT_SEL60_LAYERS);
GaugeElement alt_sel60_zeros = static_image(10320, {177, 46}, 0x4003);
GaugeElement alt_sel60_light = icon(10336, 1, {39, 29}, 0x7, by(alt_sel60_lamp, TOKEN_ALTITUDE));
GaugeElement alt_sel60_ten_thousands =
    moving_image(10384, {92, 46}, 0x4003, DRUM_X, ranged(by(ten_thousands), TEN_THOUSANDS_TRAVEL));
GaugeElement alt_sel60_thousands = moving_image(10368, {119, 46}, 0x4003, DRUM_X, ranged(by(thousands), DIGIT_TRAVEL));
GaugeElement alt_sel60_hundreds = moving_image(10352, {153, 47}, 0x4003, DRUM_X, ranged(by(hundreds), DIGIT_TRAVEL));
GaugeElement* const ALT_SEL60_LAYERS[] = {
    &alt_sel60_zeros, &alt_sel60_light, &alt_sel60_ten_thousands, &alt_sel60_thousands, &alt_sel60_hundreds, nullptr,
};

// ---- ALT_SEL60 mouse list ---------------------------------------------------------------------------

const MouseRect ALT_SEL60_MOUSE[] = {
    whole_gauge(),
    tooltip(ALTITUDE_ALERTER_TIP),
    area({165, 76, 52, 55}, CURSOR_DOWN, HELD_CLICK, lower_selected<50>),
    area({218, 76, 40, 55}, CURSOR_UP, HELD_CLICK, raise_selected<50>),
    area({98, 60, 40, 35}, CURSOR_UP, HELD_CLICK, raise_selected<1000>),
    area({98, 95, 40, 35}, CURSOR_DOWN, HELD_CLICK, lower_selected<1000>),
    end_region(),
    end_of_list(),
};

// ---- drums and lamps --------------------------------------------------------------------------------

// The ten-thousands drum shows a blank below 10000 and stops at 5.
double ten_thousands(GaugeElement*) {
    double digit = 0;
    for (std::uint32_t above : {9995u, 19995u, 29995u, 39995u, 49995u})
        if (ALT_SELECTED > above) digit += 1;
    return digit;
}

double thousands(GaugeElement*) { return ALT_SELECTED % 10000 / 1000; }

// A 50-ft step leaves the hundreds drum halfway between two digits.
double hundreds(GaugeElement*) { return (ALT_SELECTED % 1000) / 100.0; }

double alert_lamp(const Alerter& alerter, GaugeElement* element) {
    if (alerter.lamp_needs_power && ELEC_POWER != 1) return -1;
    return altitude_in_alert_band(element->channels[CHANNEL_ICON].token.value) ? 0 : -1;
}

double alt_sel_lamp(GaugeElement* element) { return alert_lamp(alt_sel, element); }
double alt_sel60_lamp(GaugeElement* element) { return alert_lamp(alt_sel60, element); }

// ---- knobs ------------------------------------------------------------------------------------------

template <std::uint32_t Feet>
std::int32_t raise_selected(std::int32_t, std::int32_t, std::uint32_t) {
    ALT_SELECTED += Feet;
    return 0;
}

template <std::uint32_t Feet>
std::int32_t lower_selected(std::int32_t, std::int32_t, std::uint32_t) {
    ALT_SELECTED = ALT_SELECTED < Feet ? 0 : ALT_SELECTED - Feet;
    return 0;
}

// ---- the tone ---------------------------------------------------------------------------------------

bool within(double value, double above, double below) { return value > above && value < below; }

// A tone 1000 ft before the selected altitude on the way to it, and one 300 ft past it on the
// way away from it. The windows are 4 ft deep, so one crossing sounds one tone: a request
// while the tone plays does not restart it.
void altitude_tone(Alerter& alerter, std::int32_t service) {
    if (service != SERVICE_PRE_UPDATE) return;
    double altitude = read_token(alerter.altitude);
    double vertical_speed = read_token(alerter.vertical_speed);
    double selected = ALT_SELECTED;
    bool climbing = vertical_speed > 0.0;
    bool descending = vertical_speed < 0.0;

    double to_go = selected - altitude;
    if ((within(to_go, 996, 1000) && climbing) || (within(-to_go, 996, 1000) && descending))
        play_once(alerter.tone);

    double departed = selected - (alerter.departure_in_whole_feet ? host_int(altitude) : altitude);
    if ((within(departed, 296, 300) && descending) || (within(-departed, 296, 300) && climbing))
        play_once(alerter.tone);
}

void alt_sel_tone(GaugeHeader*, std::int32_t service, std::uintptr_t) { altitude_tone(alt_sel, service); }
void alt_sel60_tone(GaugeHeader*, std::int32_t service, std::uintptr_t) { altitude_tone(alt_sel60, service); }

}  // namespace

GaugeHeader gauge_ALT_SEL = make_gauge("ALT_SEL", &alt_sel_background, ALT_SEL_MOUSE, alt_sel_tone);
GaugeHeader gauge_ALT_SEL60 = make_gauge("ALT_SEL60", &alt_sel60_background, ALT_SEL60_MOUSE, alt_sel60_tone);
