// FFFU1 to FFFU4, FU_RESET and TOTAL_FUEL, the flight engineer's fuel instruments. Engine n
// of an FFFU gauge is the digit at the end of its name.
#include "engines/fuel_gauges.h"

#include <cmath>

#include "engines/engine_displays.h"
#include "engines/instrument_parts.h"
#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

std::int32_t FU_RESET_SWITCH;
std::int32_t FU_RESET_TIME;
double FUEL_FLOW_SHOWN[ENGINE_COUNT];
double FUEL_TOTAL;

void fuel_gauges_reset() {
    // Needed at load, not just for tidiness: a zero-initialized switch would equal
    // FU_RESET_PENDING, and with a reset time of 0 the first update with a positive tick count
    // would clear the fuel used.
    FU_RESET_SWITCH = FU_RESET_NORMAL;
    FU_RESET_TIME = 0;
    for (double& flow : FUEL_FLOW_SHOWN) flow = 0.0;
    FUEL_TOTAL = 0.0;
}

// The value is not read here; the initializer is there for its call, which hands the reset
// function over while the module's statics are set up.
const bool FUEL_GAUGES_LOADED = reset_at_load(fuel_gauges_reset);

namespace {

// The metric flow scale reads twice the kilograms.
constexpr double METRIC_FLOW_SCALE = 2 * KG_PER_LB;
// Parameters 2 to 4 select the turbojet face, whose scale reads 1.5 times the pointer's flow.
constexpr double TURBOJET_FACE_FLOW_FACTOR = 1.5;
// Equals the last point of FLOW_SCALE_POINTS, so a clamped flow stays on the drawn scale. Change
// the two together.
constexpr double FLOW_POINTER_MAX = 12000;
constexpr double FLOW_POINTER_LEAST = 300;  // below this the pointer rests at 0
// The comparison with the deadline is strict: a press at tick 1000 sets 1006, and the first update
// that reads more than 1006 carries out the reset.
constexpr std::int32_t RESET_DELAY_TICKS = 6;
// Digit weights: in tenths of a pound for the fuel used, in pounds for the total.
constexpr std::int32_t TENS = 100, HUNDREDS = 1000, THOUSANDS = 10000, TEN_THOUSANDS = 100000;
constexpr std::int32_t TOTAL_HUNDREDS = 100, TOTAL_THOUSANDS = 1000, TOTAL_TEN_THOUSANDS = 10000,
                       TOTAL_HUNDRED_THOUSANDS = 100000;

// Read directly by the callbacks whose own element or tooltip token is something else, such as the
// flow pointer. The drums, the face and the kilogram label find the units token in their element's
// channel.
MODULE_VAR units = {TOKEN_UNITS, 0, 0.0};
MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR tank_quantity[] = {
    {TOKEN_FUEL_QUANTITY_1, 0, 0.0}, {TOKEN_FUEL_QUANTITY_2, 0, 0.0}, {TOKEN_FUEL_QUANTITY_3, 0, 0.0}};
// Pounds per gallon as used here: the sum of the tank quantities times this reading is the total
// in pounds.
MODULE_VAR fuel_weight = {TOKEN_FUEL_WEIGHT, 0, 0.0};

double flow_face(GaugeElement* element);
template <int Engine>
double flow_pointer(GaugeElement* element);
template <int Engine>
double used_units(GaugeElement* element);
template <int Engine, std::int32_t Place>
double used_upper(GaugeElement* element);
double flow_tip(double pph, const TooltipArgument* argument, GaugeHeader* gauge);
const char* fuel_unit_tip(double units_token, const TooltipArgument* argument, GaugeHeader* gauge);
double reset_switch_position(GaugeElement* element);
std::int32_t reset_switch_pressed(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void reset_switch_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
double kilogram_label(GaugeElement* element);
template <std::int32_t Place>
double total_drum(GaugeElement* element);
double total_hundreds(GaugeElement* element);
double total_fuel_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);

// ---- FFFU elements, in drawing order: face, fuel-used drums (ten-thousands to units), flow pointer ------

const NonlinearityEntry FLOW_SCALE_POINTS[] = {
    {238, 202, 0},    {225, 221, 500},  {207, 235, 1000}, {168, 252, 2000},  {125, 250, 3000},
    {86, 231, 4000},  {59, 196, 5000},  {47, 152, 6000},  {243, 98, 12000},
};
// Each point is a bitmap position and the flow shown there. The points are closer at the low end,
// and 6000 to 12000 is a single segment, so a reading in that range rests on its two end points
// alone.
constexpr Table FLOW_DIAL = scale(FLOW_SCALE_POINTS);
constexpr Point FLOW_HUB{155, 149};
constexpr Range UPPER_DRUM{0, 99};
constexpr Range UNITS_DRUM{0, 9.99};

// The drums read the units token for the unit they count in.
constexpr GaugeElement used_drum(Point position, ElementCallback value, Range range) {
    // Only the vertical channel moves, and it carries the units token that fuel_used_shown reads
    // from CHANNEL_Y. Binding a drum to another token would make that token decide between pounds
    // and kilograms.
    return moving_image(8240, position, 0x4003, DRUM_STILL_X, ranged(by(value, TOKEN_UNITS), range));
}
constexpr GaugeElement flow_face_icon() { return icon(8208, 4, {0, 0}, 0x4003, by(flow_face, TOKEN_UNITS)); }
// The engine number must agree with the template argument of the callback: the number picks the
// flow token that is read, the template argument picks the engine that shown_fuel_flow and
// FUEL_FLOW_SHOWN use.
constexpr GaugeElement flow_needle(ElementCallback value, int engine, std::int32_t rate) {
    return needle(8224, FLOW_HUB, {15, 8}, 0x4083, by(value, token_fuel_flow(engine)), FLOW_DIAL, rate);
}

// Declared before it is defined because the background needs the list and the list needs the
// elements below. Engine indexes start at 0, so FFFU1 uses 0 throughout.
extern GaugeElement* const FFFU1_LAYERS[];
GaugeElement fffu1_background = static_image(8192, {0, 0}, 0x1, FFFU1_LAYERS);
GaugeElement fffu1_face = flow_face_icon();
GaugeElement fffu1_ten_thousands = used_drum({76, 131}, used_upper<0, TEN_THOUSANDS>, UPPER_DRUM);
GaugeElement fffu1_thousands = used_drum({108, 131}, used_upper<0, THOUSANDS>, UPPER_DRUM);
GaugeElement fffu1_hundreds = used_drum({140, 131}, used_upper<0, HUNDREDS>, UPPER_DRUM);
GaugeElement fffu1_tens = used_drum({172, 131}, used_upper<0, TENS>, UPPER_DRUM);
GaugeElement fffu1_units = used_drum({205, 131}, used_units<0>, UNITS_DRUM);
GaugeElement fffu1_pointer = flow_needle(flow_pointer<0>, 0, 5);
// Order matters: the face comes first so that it does not cover the drums, and the pointer last so
// that it passes over them. The null pointer ends the list.
GaugeElement* const FFFU1_LAYERS[] = {&fffu1_face,  &fffu1_ten_thousands, &fffu1_thousands, &fffu1_hundreds,
                                      &fffu1_tens,  &fffu1_units,         &fffu1_pointer,   nullptr};

extern GaugeElement* const FFFU2_LAYERS[];
GaugeElement fffu2_background = static_image(8192, {0, 0}, 0x1, FFFU2_LAYERS);
GaugeElement fffu2_face = flow_face_icon();
// Same bitmaps and positions as FFFU1; the engine index in the callbacks and in the flow token is
// what ties these elements to engine 2.
GaugeElement fffu2_ten_thousands = used_drum({76, 131}, used_upper<1, TEN_THOUSANDS>, UPPER_DRUM);
GaugeElement fffu2_thousands = used_drum({108, 131}, used_upper<1, THOUSANDS>, UPPER_DRUM);
GaugeElement fffu2_hundreds = used_drum({140, 131}, used_upper<1, HUNDREDS>, UPPER_DRUM);
GaugeElement fffu2_tens = used_drum({172, 131}, used_upper<1, TENS>, UPPER_DRUM);
GaugeElement fffu2_units = used_drum({205, 131}, used_units<1>, UNITS_DRUM);
GaugeElement fffu2_pointer = flow_needle(flow_pointer<1>, 1, 6);
GaugeElement* const FFFU2_LAYERS[] = {&fffu2_face,  &fffu2_ten_thousands, &fffu2_thousands, &fffu2_hundreds,
                                      &fffu2_tens,  &fffu2_units,         &fffu2_pointer,   nullptr};

extern GaugeElement* const FFFU3_LAYERS[];
GaugeElement fffu3_background = static_image(8192, {0, 0}, 0x1, FFFU3_LAYERS);
GaugeElement fffu3_face = flow_face_icon();
GaugeElement fffu3_ten_thousands = used_drum({76, 131}, used_upper<2, TEN_THOUSANDS>, UPPER_DRUM);
GaugeElement fffu3_thousands = used_drum({108, 131}, used_upper<2, THOUSANDS>, UPPER_DRUM);
GaugeElement fffu3_hundreds = used_drum({140, 131}, used_upper<2, HUNDREDS>, UPPER_DRUM);
GaugeElement fffu3_tens = used_drum({172, 131}, used_upper<2, TENS>, UPPER_DRUM);
GaugeElement fffu3_units = used_drum({205, 131}, used_units<2>, UNITS_DRUM);
// All three uses of the engine agree here: the template argument 2, the token index 2 and the
// gauge number 3.
GaugeElement fffu3_pointer = flow_needle(flow_pointer<2>, 2, 6);
GaugeElement* const FFFU3_LAYERS[] = {&fffu3_face,  &fffu3_ten_thousands, &fffu3_thousands, &fffu3_hundreds,
                                      &fffu3_tens,  &fffu3_units,         &fffu3_pointer,   nullptr};

extern GaugeElement* const FFFU4_LAYERS[];
GaugeElement fffu4_background = static_image(8192, {0, 0}, 0x1, FFFU4_LAYERS);
GaugeElement fffu4_face = flow_face_icon();
GaugeElement fffu4_ten_thousands = used_drum({76, 131}, used_upper<3, TEN_THOUSANDS>, UPPER_DRUM);
GaugeElement fffu4_thousands = used_drum({108, 131}, used_upper<3, THOUSANDS>, UPPER_DRUM);
GaugeElement fffu4_hundreds = used_drum({140, 131}, used_upper<3, HUNDREDS>, UPPER_DRUM);
GaugeElement fffu4_tens = used_drum({172, 131}, used_upper<3, TENS>, UPPER_DRUM);
GaugeElement fffu4_units = used_drum({205, 131}, used_units<3>, UNITS_DRUM);
GaugeElement fffu4_pointer = flow_needle(flow_pointer<3>, 3, 6);
GaugeElement* const FFFU4_LAYERS[] = {&fffu4_face,  &fffu4_ten_thousands, &fffu4_thousands, &fffu4_hundreds,
                                      &fffu4_tens,  &fffu4_units,         &fffu4_pointer,   nullptr};

// The order follows the placeholders of the text: %1 is the flow, %2 the unit. The flow token also
// tells flow_tip which engine it serves, so one callback does for all four gauges.
TooltipArgument FFFU1_TIP_ARGUMENTS[] = {tip_number(token_fuel_flow(0), flow_tip), tip_text(TOKEN_UNITS, fuel_unit_tip)};
TooltipArgument FFFU2_TIP_ARGUMENTS[] = {tip_number(token_fuel_flow(1), flow_tip), tip_text(TOKEN_UNITS, fuel_unit_tip)};
TooltipArgument FFFU3_TIP_ARGUMENTS[] = {tip_number(token_fuel_flow(2), flow_tip), tip_text(TOKEN_UNITS, fuel_unit_tip)};
TooltipArgument FFFU4_TIP_ARGUMENTS[] = {tip_number(token_fuel_flow(3), flow_tip), tip_text(TOKEN_UNITS, fuel_unit_tip)};
const Tooltip FFFU1_TIP = tip("Engine 1 Fuel Flow (%1!d! %2!s!/hr) and Totalizer", FFFU1_TIP_ARGUMENTS);
const Tooltip FFFU2_TIP = tip("Engine 2 Fuel Flow (%1!d! %2!s!/hr) and Totalizer", FFFU2_TIP_ARGUMENTS);
const Tooltip FFFU3_TIP = tip("Engine 3 Fuel Flow (%1!d! %2!s!/hr) and Totalizer", FFFU3_TIP_ARGUMENTS);
const Tooltip FFFU4_TIP = tip("Engine 4 Fuel Flow (%1!d! %2!s!/hr) and Totalizer", FFFU4_TIP_ARGUMENTS);

const MouseRect FFFU1_MOUSE[] = {whole_gauge(), tooltip(FFFU1_TIP), end_region(), end_of_list()};
const MouseRect FFFU2_MOUSE[] = {whole_gauge(), tooltip(FFFU2_TIP), end_region(), end_of_list()};
const MouseRect FFFU3_MOUSE[] = {whole_gauge(), tooltip(FFFU3_TIP), end_region(), end_of_list()};
const MouseRect FFFU4_MOUSE[] = {whole_gauge(), tooltip(FFFU4_TIP), end_region(), end_of_list()};

// ---- FU_RESET elements, in drawing order: the switch ----------------------------------------------------

extern GaugeElement* const FU_RESET_LAYERS[];
GaugeElement fu_reset_background = static_image(13392, {0, 0}, 0x1, FU_RESET_LAYERS);
// The icon has three images and takes the switch state as its index, so the values 0 and 2 of the
// FU_RESET constants are image numbers as well as states.
GaugeElement fu_reset_switch = icon(12560, 3, {9, 67}, 0x4003, by(reset_switch_position));
GaugeElement* const FU_RESET_LAYERS[] = {&fu_reset_switch, nullptr};

const Tooltip FU_RESET_TIP = tip("Fuel Used Gauge Reset Switch");

const MouseRect FU_RESET_MOUSE[] = {
    whole_gauge(),
    tooltip(FU_RESET_TIP),
    area({0, 50, 50, 60}, CURSOR_HAND, MOUSE_LEFT_PRESS, reset_switch_pressed),
    end_region(),
    end_of_list(),
};

// ---- TOTAL_FUEL elements, in drawing order: kilogram label, drums (hundred-thousands to hundreds) ------

// The hundreds drum, drawn last, computes the total; the drums before it show last frame's.
extern GaugeElement* const TOTAL_FUEL_LAYERS[];
GaugeElement total_fuel_background = static_image(8448, {0, 0}, 0x1, TOTAL_FUEL_LAYERS);
GaugeElement total_fuel_kilograms = icon(8450, 1, {105, 165}, 0x4003, by(kilogram_label, TOKEN_UNITS));
// The three upper drums share one bitmap and one template and differ in place value and position.
// They take no token, since they work from FUEL_TOTAL.
GaugeElement total_fuel_hundred_thousands =
    moving_image(8480, {64, 115}, 0x4003, DRUM_STILL_X, ranged(by(total_drum<TOTAL_HUNDRED_THOUSANDS>), {0, 90}));
GaugeElement total_fuel_ten_thousands =
    moving_image(8480, {89, 115}, 0x4003, DRUM_STILL_X, ranged(by(total_drum<TOTAL_TEN_THOUSANDS>), {0, 90}));
GaugeElement total_fuel_thousands =
    moving_image(8480, {113, 115}, 0x4003, DRUM_STILL_X, ranged(by(total_drum<TOTAL_THOUSANDS>), {0, 90}));
// Has a callback of its own because it also refreshes FUEL_TOTAL. Taking this drum out of the
// layers would leave the others and the tooltip without a new total.
GaugeElement total_fuel_hundreds =
    moving_image(8464, {138, 115}, 0x4003, DRUM_STILL_X, ranged(by(total_hundreds), {0, 90}));
GaugeElement* const TOTAL_FUEL_LAYERS[] = {&total_fuel_kilograms, &total_fuel_hundred_thousands,
                                           &total_fuel_ten_thousands, &total_fuel_thousands, &total_fuel_hundreds,
                                           nullptr};

// Token 0 because the number does not come from the host: total_fuel_tip ignores what it is passed
// and returns FUEL_TOTAL.
TooltipArgument TOTAL_FUEL_TIP_ARGUMENTS[] = {tip_number(0, total_fuel_tip), tip_text(TOKEN_UNITS, fuel_unit_tip)};
const Tooltip TOTAL_FUEL_TIP = tip("Total Fuel Quantity (%1!d! %2!s!)", TOTAL_FUEL_TIP_ARGUMENTS);

const MouseRect TOTAL_FUEL_MOUSE[] = {whole_gauge(), tooltip(TOTAL_FUEL_TIP), end_region(), end_of_list()};

// ---- callbacks ------------------------------------------------------------------------------------------

bool metric(double units_token) { return units_token != 0.0; }

// The choice comes from the gauge's parameter string, not from an engine type: "3" gives the
// turbojet face, "1" or "5" the other. The face image and the pointer both ask here, so drawing
// and scaling stay in step.
bool turbojet_face(const GaugeElement* element) {
    const GaugeHeader* gauge = gauge_of(element);
    std::int32_t parameter = parse_decimal(gauge != nullptr ? gauge->parameters : nullptr);
    return parameter >= 2 && parameter <= 4;
}

double flow_face(GaugeElement* element) {
    // The sum is the image index among four: 0 and 1 are the pound faces, 2 and 3 the metric ones,
    // with the turbojet face at the odd numbers. A turbojet face in kilograms is 1 + 2 = 3.
    return (turbojet_face(element) ? 1 : 0) + (metric(element->channels[CHANNEL_ICON].token.value) ? 2 : 0);
}

// A broken flow reading rests the pointer at 0.
template <int Engine>
double flow_pointer(GaugeElement* element) {
    double pph = shown_fuel_flow(Engine, element->channels[CHANNEL_NEEDLE].token.value);
    // Dividing before the clamp and the lower limit makes both apply to the pointer's scale. On a
    // turbojet face 9000 lb/h becomes 6000, 18000 just reaches the maximum, and 400 becomes 267,
    // which rests at 0.
    if (turbojet_face(element)) pph /= TURBOJET_FACE_FLOW_FACTOR;
    pph = host_clamp(pph, 0.0, FLOW_POINTER_MAX);
    if (pph < FLOW_POINTER_LEAST) pph = 0.0;
    // Stored before the metric conversion, so FUEL_FLOW_SHOWN stays in pounds whichever unit is
    // displayed. With 6000 stored, a metric pointer is sent to about 5443.
    FUEL_FLOW_SHOWN[Engine] = pph;
    return metric(read_token(units)) ? pph * METRIC_FLOW_SCALE : pph;
}

double flow_tip(double pph, const TooltipArgument* argument, GaugeHeader*) {
    std::int32_t token = argument != nullptr ? argument->token.token : 0;
    // The engine is worked out from the token and the distance between the first two flow tokens,
    // which relies on the four tokens being evenly spaced.
    double shown = shown_fuel_flow(engine_of_token(token, token_fuel_flow(0), token_fuel_flow(1) - token_fuel_flow(0)), pph);
    // The tooltip gives the flow itself: neither the turbojet factor nor the doubled metric scale
    // applies. For 6000 lb/h it returns about 2722 in metric, while the pointer of a face without
    // the turbojet factor goes to 5443.
    return metric(read_token(units)) ? shown * KG_PER_LB : shown;
}

const char* fuel_unit_tip(double units_token, const TooltipArgument*, GaugeHeader*) {
    return metric(units_token) ? "kg" : "lb";
}

// The fuel used in the unit the counter shows.
template <int Engine>
double fuel_used_shown(const GaugeElement* element) {
    // Converts for display only. FUEL_USED stays in pounds, so a change of units in flight
    // restates the whole amount: 1000 lb becomes 453.6 kg.
    return metric(element->channels[CHANNEL_Y].token.value) ? FUEL_USED[Engine] * KG_PER_LB : FUEL_USED[Engine];
}

template <int Engine>
double used_units(GaugeElement* element) {
    return units_drum(fuel_used_shown<Engine>(element));
}

template <int Engine, std::int32_t Place>
double used_upper(GaugeElement* element) {
    // Place is in tenths of the shown unit: 1234.5 is 12345 tenths, and the thousands drum, with
    // 10000, stands for its leading 1.
    return counter_drum(fuel_used_shown<Engine>(element), Place);
}

double reset_switch_position(GaugeElement*) { return FU_RESET_SWITCH; }

// A second press before the reset is carried out cancels it.
std::int32_t reset_switch_pressed(std::int32_t, std::int32_t, std::uint32_t) {
    if (FU_RESET_SWITCH == FU_RESET_NORMAL) {
        FU_RESET_SWITCH = FU_RESET_PENDING;
        std::int32_t now = host_int(read_token(ticks));
        // Caps the deadline at INT32_MAX, because the addition would overflow a signed integer
        // when the tick count is within 6 of the limit.
        FU_RESET_TIME = now > INT32_MAX - RESET_DELAY_TICKS ? INT32_MAX : now + RESET_DELAY_TICKS;
    } else {
        // Cancelling leaves the counters as they are, since FUEL_USED is cleared only when the
        // deadline passes.
        FU_RESET_SWITCH = FU_RESET_NORMAL;
        FU_RESET_TIME = 0;
    }
    return 0;
}

// The switch springs back about a third of a second after the press, and the counters
// drop to zero at that moment.
void reset_switch_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // Runs once per update through the FU_RESET gauge, so a pending reset is carried out only
    // while that gauge receives its services.
    if (service != SERVICE_PRE_UPDATE) return;
    double now = read_token(ticks);
    // Written as a negated comparison so that a tick reading that is not a number leaves the reset
    // waiting.
    if (FU_RESET_SWITCH != FU_RESET_PENDING || !(FU_RESET_TIME < now)) return;
    FU_RESET_SWITCH = FU_RESET_NORMAL;
    // One switch clears the counters of all the engines together.
    for (double& used : FUEL_USED) used = 0.0;
}

double kilogram_label(GaugeElement* element) { return metric(element->channels[CHANNEL_ICON].token.value) ? 0 : -1; }

template <std::int32_t Place>
double total_drum(GaugeElement*) {
    // Works on the whole units of FUEL_TOTAL, already in the displayed unit. At 123456 the
    // hundred-thousands drum stands for the 1 and the hundreds drum for the 4.
    return rolling_drum_digit(host_int(FUEL_TOTAL), Place);
}

// A broken quantity or weight reading shows an empty total.
double total_hundreds(GaugeElement*) {
    double gallons = 0.0;
    for (MODULE_VAR& tank : tank_quantity) gallons += read_token(tank);
    // With 2000, 2000 and 3000 gallons at 6.7 lb the total is 46900 lb, or about 21273 kg.
    double total = gallons * read_token(fuel_weight);
    // The negated test also catches a reading that is not a number, for which every comparison is
    // false; isfinite catches infinity. Either would otherwise reach the integer conversion in
    // total_drum.
    if (!(total > 0.0 && std::isfinite(total))) total = 0.0;
    // Must be set before the return below, which reads it. It is kept in the displayed unit so
    // that the drums and the tooltip need no conversion of their own.
    FUEL_TOTAL = metric(read_token(units)) ? total * KG_PER_LB : total;
    // The null element is acceptable because total_drum never looks at its argument.
    return total_drum<TOTAL_HUNDREDS>(nullptr);
}

double total_fuel_tip(double, const TooltipArgument*, GaugeHeader*) { return FUEL_TOTAL; }

}  // namespace

GaugeHeader gauge_FFFU1 = make_gauge("FFFU1", &fffu1_background, FFFU1_MOUSE, ignore_services);
GaugeHeader gauge_FFFU2 = make_gauge("FFFU2", &fffu2_background, FFFU2_MOUSE, ignore_services);
GaugeHeader gauge_FFFU3 = make_gauge("FFFU3", &fffu3_background, FFFU3_MOUSE, ignore_services);
GaugeHeader gauge_FFFU4 = make_gauge("FFFU4", &fffu4_background, FFFU4_MOUSE, ignore_services);
// The one gauge here whose service callback does work of its own: the press only records a
// deadline, and reset_switch_services acts on it.
GaugeHeader gauge_FU_RESET = make_gauge("FU_RESET", &fu_reset_background, FU_RESET_MOUSE, reset_switch_services);
GaugeHeader gauge_TOTAL_FUEL = make_gauge("TOTAL_FUEL", &total_fuel_background, TOTAL_FUEL_MOUSE, nullptr);
