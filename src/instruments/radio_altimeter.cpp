// RADALT1, the radio altimeter: pointer 0..3000 ft, decision-height index and lamp, warning
// flag, self-test button.
#include "instruments/radio_altimeter.h"

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

// Written by pointer_feet when the pointer is drawn and read by dh_lamp. The lamp stands before
// the pointer in RADALT1_LAYERS, so it compares against the altitude the last frame left here.
double RADALT_FEET;
std::int32_t DH_SETTING;
std::int32_t RADALT_TEST;
std::uint32_t RADALT_TEST_END;

void radio_altimeter_reset() {
    RADALT_FEET = 0.0;
    DH_SETTING = 0;
    RADALT_TEST = 0;
    RADALT_TEST_END = 0;
}

const bool RADIO_ALTIMETER_LOADED = reset_at_load(radio_altimeter_reset);

namespace {

constexpr std::int32_t DH_STEP = 10;
constexpr std::int32_t DH_LOWEST = -50;
constexpr std::int32_t DH_HIGHEST = 3000;
// 72 ticks in about 4 seconds puts the host at about 18 ticks a second.
constexpr std::uint32_t SELF_TEST_TICKS = 72;  // about 4 seconds
constexpr double SELF_TEST_FEET = 2500.0;

MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};

// Reads the token afresh on each call, so the button and the timer each get the current count, in
// the same unsigned type as RADALT_TEST_END.
std::uint32_t whole_ticks() { return static_cast<std::uint32_t>(host_int(read_token(ticks))); }

double pointer_feet(GaugeElement* element);
double decision_height_index(GaugeElement* element);
double dh_lamp(GaugeElement* element);
double warning_flag(GaugeElement* element);
std::int32_t decision_height_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t decision_height_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t self_test_button(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void self_test_timer(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
double radio_altitude_tip(double metres, const TooltipArgument* argument, GaugeHeader* gauge);

// Pointer and DH index share one dial; it closes on itself, 0 and 3000 at the same point.
const NonlinearityEntry RADALT_SCALE[] = {
    {122, 42, 0},    {140, 40, 40},   {156, 20, 50},   {222, 61, 100},  {262, 117, 200},
    {262, 185, 300}, {223, 242, 400}, {155, 262, 500}, {56, 213, 1000}, {40, 149, 1500},
    {51, 104, 2000}, {73, 74, 2500},  {122, 42, 3000},
};
constexpr Table RADALT_DIAL = scale(RADALT_SCALE);
constexpr Point RADALT_HUB{153, 153};

// ---- RADALT1 elements, in drawing order -----------------------------------------------------------

extern GaugeElement* const RADALT1_LAYERS[];
// Root of the gauge: make_gauge is given this element alone, and the layer list it names brings in
// the others. The list is declared ahead because it is defined below the elements it points to.
GaugeElement radalt1_dial = static_image(10496, {0, 0}, 0x1, RADALT1_LAYERS);
GaugeElement radalt1_face = static_image(10560, {0, 0}, 0x4003);
GaugeElement radalt1_dh_lamp = icon(10576, 2, {33, 33}, 0x4003, by(dh_lamp));
// The radio altitude token travels with the needle channel; pointer_feet takes its value from
// there instead of reading a module variable.
GaugeElement radalt1_pointer =
    needle(10512, RADALT_HUB, {16, 18}, 0x4083, by(pointer_feet, TOKEN_RADIO_ALTITUDE), RADALT_DIAL, 6);
GaugeElement radalt1_dh_index = needle(10528, RADALT_HUB, {0, 10}, 0x4083, by(decision_height_index), RADALT_DIAL, 0);
GaugeElement radalt1_flag = icon(10592, 1, {183, 42}, 0x4003, by(warning_flag));
GaugeElement radalt1_cover = static_image(10544, {101, 41}, 0x1);
GaugeElement* const RADALT1_LAYERS[] = {&radalt1_face, &radalt1_dh_lamp, &radalt1_pointer, &radalt1_dh_index,
                                        &radalt1_flag, &radalt1_cover,   nullptr};

// ---- RADALT1 mouse list ------------------------------------------------------------------------------

TooltipArgument RADALT1_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_RADIO_ALTITUDE, radio_altitude_tip),
    tip_text(TOKEN_UNITS, altitude_unit_tip),
};
const Tooltip RADALT1_TIP = tip("Radar Altimeter (%1!d! %2!s!", RADALT1_TIP_ARGUMENTS);

// The two decision-height areas repeat, so holding the button keeps stepping the setting. The
// self-test area leaves MOUSE_REPEAT out because its handler toggles: repeated calls would start
// and stop the test in turn.
const MouseRect RADALT1_MOUSE[] = {
    whole_gauge(),
    tooltip(RADALT1_TIP),
    area({242, 265, 42, 62}, CURSOR_DOWN, MOUSE_LEFT_PRESS | MOUSE_REPEAT, decision_height_down),
    area({285, 265, 42, 62}, CURSOR_UP, MOUSE_LEFT_PRESS | MOUSE_REPEAT, decision_height_up),
    area({20, 238, 50, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, self_test_button),
    end_region(),
    end_of_list(),
};

// ---- RADALT1 callbacks ---------------------------------------------------------------------------------

// Whole metres of radio altitude, so the pointer moves in steps of 3.28 ft.
double pointer_feet(GaugeElement* element) {
    // The order sets the priority. Loss of power wins over a running test and puts the pointer at
    // 0; a test wins over the measured altitude and puts it at 2500.
    if (ELEC_POWER == 0)
        RADALT_FEET = 0.0;
    else if (RADALT_TEST == 1)
        RADALT_FEET = SELF_TEST_FEET;
    else
        RADALT_FEET = host_int(element->channels[CHANNEL_NEEDLE].token.value) * 3.28;
    // Keeps the value on the dial's scale: 100 m gives 328 ft, while 1000 m gives 3280 and is held
    // at 3000. The lamp also sees this limited value, not the true altitude.
    RADALT_FEET = host_clamp(RADALT_FEET, 0, 3000);
    return RADALT_FEET;
}

// Takes no account of power or the self-test, so the index stays at the setting when the pointer
// drops to 0.
double decision_height_index(GaugeElement*) { return DH_SETTING; }

// Picks one of two pictures, 1 for lit. The altitude left by pointer_feet is at least 0, so with a
// setting of 0 or below the lamp lights only in the self-test. An altitude equal to the setting
// leaves it dark.
double dh_lamp(GaugeElement*) {
    bool lit = ELEC_POWER == 1 && (DH_SETTING > RADALT_FEET || RADALT_TEST == 1);
    return lit ? 1 : 0;
}

// Picture 0 shows the flag and -1 hides it, unlike the lamp, which has a picture for both states.
double warning_flag(GaugeElement*) { return RADALT_TEST == 1 || ELEC_POWER == 0 ? 0 : -1; }

std::int32_t decision_height_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Stops at the lower limit: -40 steps to -50, and a further click would give -60 and stays at
    // -50.
    DH_SETTING = DH_SETTING - DH_STEP < DH_LOWEST ? DH_LOWEST : DH_SETTING - DH_STEP;
    return 0;
}

std::int32_t decision_height_up(std::int32_t, std::int32_t, std::uint32_t) {
    DH_SETTING = DH_SETTING + DH_STEP > DH_HIGHEST ? DH_HIGHEST : DH_SETTING + DH_STEP;
    return 0;
}

// A second click while the test runs ends it.
std::int32_t self_test_button(std::int32_t, std::int32_t, std::uint32_t) {
    // Started at tick 1000, the test gets end tick 1072. Stopping it by hand clears only the flag;
    // the old end tick stays until the next start overwrites it.
    if (RADALT_TEST == 0) {
        RADALT_TEST = 1;
        RADALT_TEST_END = whole_ticks() + SELF_TEST_TICKS;
    } else {
        RADALT_TEST = 0;
    }
    return 0;
}

void self_test_timer(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    // The comparison is strict, so a test with end tick 1072 stops at the first pre-update that
    // sees 1073 or more. With no test running this merely clears a flag that is already 0.
    if (whole_ticks() > RADALT_TEST_END) RADALT_TEST = 0;
}

// Converts the live token value, 100 m becoming 328.08 ft. The tip therefore ignores power, the
// self-test and the 3000 ft limit, and can differ from the pointer.
double radio_altitude_tip(double metres, const TooltipArgument*, GaugeHeader*) {
    return metric_units() ? metres : metres / 0.3048;
}

}  // namespace

GaugeHeader gauge_RADALT1 = make_gauge("RADALT1", &radalt1_dial, RADALT1_MOUSE, self_test_timer);
