// N2E1 to N2E4, EGT1 to EGT4, GE_N1E1 to GE_N1E4 and GE_N2E1 to GE_N2E4: rotor speed and
// exhaust temperature. Engine n of each gauge is the digit at the end of its name.
#include "engines/rotor_gauges.h"

#include "engines/engine_displays.h"
#include "engines/instrument_parts.h"
#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"

// Feeds the needles, drums and tooltips of the N1, N2 and exhaust temperature gauges through
// element callbacks, with tables of dial points turning a value into a needle position. The N1
// pointer clamps the host value and stores it in N1_SHOWN, which the N1 counter and tooltip read
// back. The knob areas change N1_REFERENCE, which the marker and the reference drums read. N2 and
// exhaust temperature come from the shared engine display functions. The order of the layers
// matters, because it decides whether a reader sees the value of this frame or the last one.
double N1_SHOWN[ENGINE_COUNT];
std::int32_t N1_REFERENCE[ENGINE_COUNT];

// The starting reference of 88 lies inside the 10 to 120 that the knobs keep to, so both
// directions work from the first click.
void rotor_gauges_reset() {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        N1_SHOWN[k] = 0.0;
        N1_REFERENCE[k] = 88;
    }
}

// The constant is here for its initialiser, which hands the reset over at load. Without a reset
// the references would begin at zero, below the knobs' lower limit.
const bool ROTOR_GAUGES_LOADED = reset_at_load(rotor_gauges_reset);

// Ignores the host value it is passed and returns the stored speed, so the tooltip agrees with the
// gauge. The token in the argument only tells which rotor and engine are meant.
double rotor_speed_tip(double, const TooltipArgument* argument, GaugeHeader*) {
    // With no argument the token becomes 0. If that matches no N1 token, the search below ends at
    // the N2 of engine 1.
    std::int32_t token = argument != nullptr ? argument->token.token : 0;
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (token == token_n1_16384(k)) return N1_SHOWN[k];
    // Whatever is not an N1 token is taken as N2. The step between engines is the difference of
    // the first two tokens, so this relies on the four being evenly spaced.
    return N2_SHOWN[engine_of_token(token, token_n2_16384(0), token_n2_16384(1) - token_n2_16384(0))];
}

namespace {

// Equal to the last point of the N1 scale, so the needle never asks for a place beyond the printed
// dial.
constexpr double N1_NEEDLE_MAX = 120;
constexpr std::int32_t N1_REFERENCE_LOWEST = 10;
// The marker uses the same dial as the N1 needle, and this limit keeps it on the last point.
constexpr std::int32_t N1_REFERENCE_HIGHEST = 120;
// A tenth of a percent is the unit, so the tens digit weighs 100 tenths, which is 10 %, and the
// hundreds digit 1000 tenths, which is 100 %.
constexpr std::int32_t TENS = 100, HUNDREDS = 1000;  // digit weights in tenths of a percent

// The callbacks are declared ahead because the elements and mouse lists below take their
// addresses, while the bodies come after them.
template <int Engine>
double n2e_pointer(GaugeElement* element);
template <int Engine>
double n2e_units(GaugeElement* element);
template <int Engine>
double egt_pointer(GaugeElement* element);
template <int Engine>
double ge_n2_pointer(GaugeElement* element);
template <int Engine>
double n1_pointer(GaugeElement* element);
template <int Engine>
double n1_reference(GaugeElement* element);
template <int Engine>
double n1_units(GaugeElement* element);
template <int Engine, std::int32_t Place>
double n1_upper(GaugeElement* element);
template <int Engine>
double reference_units(GaugeElement* element);
template <int Engine, std::int32_t Place>
double reference_upper(GaugeElement* element);
template <int Engine>
std::int32_t reference_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
template <int Engine>
std::int32_t reference_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
double egt_tip(double rankine, const TooltipArgument* argument, GaugeHeader* gauge);

// ---- N2E elements, in drawing order: face, main pointer, units dial -------------------------------------

const NonlinearityEntry N2E_SCALE_POINTS[] = {{292, 139, 0}, {164, 313, 50}, {49, 127, 100}, {81, 86, 110}, {128, 60, 120}};
// One full turn of the small dial: the point for 9.9 lies right beside the point for 0, so the
// hand passes from the end of one turn to the start of the next with hardly a jump.
const NonlinearityEntry N2E_UNITS_POINTS[] = {
    {208, 90, 0},  {230, 97, 1},  {239, 114, 2}, {242, 136, 3}, {227, 149, 4},  {207, 156, 5},
    {188, 148, 6}, {173, 135, 7}, {172, 114, 8}, {185, 97, 9},  {205, 91, 9.9},
};
// The points are far apart at the low end, 0, 50 and 100, then every 10 up to 120. A reading such
// as 75 has no point of its own and is placed between its neighbours.
constexpr Table N2E_DIAL = scale(N2E_SCALE_POINTS);
constexpr Table N2E_UNITS_DIAL = scale(N2E_UNITS_POINTS);
constexpr Point N2E_HUB{174, 186};
constexpr Point N2E_UNITS_HUB{203, 123};

// A function rather than one shared object, so that each of the four gauges gets a face element of
// its own.
constexpr GaugeElement n2e_face() { return icon(6416, 5, {0, 0}, 0x4003, by(FACE_FROM_PARAMETER)); }

// Declared before it is defined so that the background can point to its list of layers while the
// elements in that list are still to come. The other gauges repeat the pattern.
extern GaugeElement* const N2E1_LAYERS[];
GaugeElement n2e1_background = static_image(6400, {0, 0}, 0x1, N2E1_LAYERS);
GaugeElement n2e1_face = n2e_face();
GaugeElement n2e1_pointer = needle(6448, N2E_HUB, {0, 7}, 0x4083, by(n2e_pointer<0>, token_n2(0)), N2E_DIAL, 6);
// The hand's value comes from N2_SHOWN through the callback, not from the token named in its
// channel.
GaugeElement n2e1_units = needle(6432, N2E_UNITS_HUB, {8, 5}, 0x4083, by(n2e_units<0>, token_n1_16384(0)), N2E_UNITS_DIAL, 0);
// The pointer has to stay ahead of the units hand, which reads the N2 the pointer has just worked
// out. Swapped, the small hand would trail the large one by a frame.
GaugeElement* const N2E1_LAYERS[] = {&n2e1_face, &n2e1_pointer, &n2e1_units, nullptr};

// Engines 2 to 4 repeat the engine 1 block with only the index changed. A new position or bitmap
// has to go into all four blocks to keep the gauges alike.
extern GaugeElement* const N2E2_LAYERS[];
GaugeElement n2e2_background = static_image(6400, {0, 0}, 0x1, N2E2_LAYERS);
GaugeElement n2e2_face = n2e_face();
GaugeElement n2e2_pointer = needle(6448, N2E_HUB, {0, 7}, 0x4083, by(n2e_pointer<1>, token_n2(1)), N2E_DIAL, 6);
GaugeElement n2e2_units = needle(6432, N2E_UNITS_HUB, {8, 5}, 0x4083, by(n2e_units<1>, token_n1_16384(1)), N2E_UNITS_DIAL, 0);
GaugeElement* const N2E2_LAYERS[] = {&n2e2_face, &n2e2_pointer, &n2e2_units, nullptr};

extern GaugeElement* const N2E3_LAYERS[];
GaugeElement n2e3_background = static_image(6400, {0, 0}, 0x1, N2E3_LAYERS);
GaugeElement n2e3_face = n2e_face();
GaugeElement n2e3_pointer = needle(6448, N2E_HUB, {0, 7}, 0x4083, by(n2e_pointer<2>, token_n2(2)), N2E_DIAL, 6);
GaugeElement n2e3_units = needle(6432, N2E_UNITS_HUB, {8, 5}, 0x4083, by(n2e_units<2>, token_n1_16384(2)), N2E_UNITS_DIAL, 0);
GaugeElement* const N2E3_LAYERS[] = {&n2e3_face, &n2e3_pointer, &n2e3_units, nullptr};

extern GaugeElement* const N2E4_LAYERS[];
GaugeElement n2e4_background = static_image(6400, {0, 0}, 0x1, N2E4_LAYERS);
GaugeElement n2e4_face = n2e_face();
GaugeElement n2e4_pointer = needle(6448, N2E_HUB, {0, 7}, 0x4083, by(n2e_pointer<3>, token_n2(3)), N2E_DIAL, 6);
GaugeElement n2e4_units = needle(6432, N2E_UNITS_HUB, {8, 5}, 0x4083, by(n2e_units<3>, token_n1_16384(3)), N2E_UNITS_DIAL, 0);
GaugeElement* const N2E4_LAYERS[] = {&n2e4_face, &n2e4_pointer, &n2e4_units, nullptr};

// ---- EGT elements, in drawing order: face, pointer ------------------------------------------------------

const NonlinearityEntry EGT_SCALE_POINTS[] = {
    {230, 248, 0},  {186, 270, 100}, {132, 272, 200}, {82, 253, 300},  {46, 212, 400},  {30, 163, 500},
    {36, 110, 600}, {65, 65, 700},   {108, 36, 800},  {163, 33, 900},  {214, 48, 1000},
};
// The points run from 0 at the lower right, clockwise past the bottom, left and top, to 1000 at
// the upper right, one for each 100.
constexpr Table EGT_DIAL = scale(EGT_SCALE_POINTS);
constexpr Point EGT_HUB{152, 152};

// The pointer's channel carries the engine's token 631 + 19k, whose value the callback leaves aside.
constexpr GaugeElement egt_face() { return icon(6240, 6, {0, 0}, 0x4003, by(FACE_FROM_PARAMETER)); }

extern GaugeElement* const EGT1_LAYERS[];
GaugeElement egt1_background = static_image(6224, {0, 0}, 0x1, EGT1_LAYERS);
GaugeElement egt1_face = egt_face();
GaugeElement egt1_pointer = needle(6256, EGT_HUB, {28, 28}, 0x4083, by(egt_pointer<0>, token_egt_pointer(0)), EGT_DIAL, 9);
GaugeElement* const EGT1_LAYERS[] = {&egt1_face, &egt1_pointer, nullptr};

extern GaugeElement* const EGT2_LAYERS[];
GaugeElement egt2_background = static_image(6224, {0, 0}, 0x1, EGT2_LAYERS);
GaugeElement egt2_face = egt_face();
GaugeElement egt2_pointer = needle(6256, EGT_HUB, {28, 28}, 0x4083, by(egt_pointer<1>, token_egt_pointer(1)), EGT_DIAL, 9);
GaugeElement* const EGT2_LAYERS[] = {&egt2_face, &egt2_pointer, nullptr};

extern GaugeElement* const EGT3_LAYERS[];
GaugeElement egt3_background = static_image(6224, {0, 0}, 0x1, EGT3_LAYERS);
GaugeElement egt3_face = egt_face();
GaugeElement egt3_pointer = needle(6256, EGT_HUB, {28, 28}, 0x4083, by(egt_pointer<2>, token_egt_pointer(2)), EGT_DIAL, 9);
GaugeElement* const EGT3_LAYERS[] = {&egt3_face, &egt3_pointer, nullptr};

extern GaugeElement* const EGT4_LAYERS[];
GaugeElement egt4_background = static_image(6224, {0, 0}, 0x1, EGT4_LAYERS);
GaugeElement egt4_face = egt_face();
GaugeElement egt4_pointer = needle(6256, EGT_HUB, {28, 28}, 0x4083, by(egt_pointer<3>, token_egt_pointer(3)), EGT_DIAL, 9);
GaugeElement* const EGT4_LAYERS[] = {&egt4_face, &egt4_pointer, nullptr};

// ---- GE_N1E elements, in drawing order: N1 drums, reference drums, N1 pointer, reference marker ---------

// The N1 pointer and the reference marker read the same scale.
const NonlinearityEntry GE_N1_SCALE_POINTS[] = {
    {69, 246, 0},   {61, 204, 10},  {60, 157, 20},   {79, 121, 30},   {103, 92, 40},   {136, 70, 50},  {184, 58, 60},
    {220, 56, 70},  {273, 85, 80},  {298, 124, 90},  {318, 160, 100}, {321, 202, 110}, {315, 236, 120},
};
// Because needle and marker share this table, equal values line up on the dial: an N1 of 88 and a
// reference of 88 both fall between the points for 80 and 90.
constexpr Table GE_N1_DIAL = scale(GE_N1_SCALE_POINTS);
constexpr Point GE_N1_HUB{187, 181};
// The ranges turn a callback's value into drum travel, so they have to fit what the drum functions
// return. Changing one without the other would put the digits out of line with the window.
constexpr Range UPPER_DRUM{0, 99};
constexpr Range UNITS_DRUM{0, 9.99};

// Only the second channel moves the strip; the first is the still one. The same helper serves the
// hundreds, tens and units, which differ in callback and range.
constexpr GaugeElement n1_drum(Point position, ElementCallback value, Range range) {
    return moving_image(8240, position, 0x4003, DRUM_STILL_X, ranged(by(value), range));
}
constexpr GaugeElement reference_drum(Point position, ElementCallback value, Range range) {
    return moving_image(17440, position, 0x4003, DRUM_STILL_X, ranged(by(value), range));
}
// The token matters here, unlike on the N2 and exhaust temperature pointers: n1_pointer takes its
// reading from this channel. The engine passed in must match the callback's template index, or one
// engine's speed would be stored under another's.
constexpr GaugeElement n1_needle(ElementCallback value, int engine) {
    return needle(5936, GE_N1_HUB, {16, 5}, 0x4083, by(value, token_n1(engine)), GE_N1_DIAL, 6);
}
// Carries no host token, since the reference exists only in N1_REFERENCE and is set by the knobs.
constexpr GaugeElement reference_marker(ElementCallback value) {
    return needle(17424, GE_N1_HUB, {-98, 22}, 0x4003, by(value), GE_N1_DIAL, 0);
}

extern GaugeElement* const GE_N1E1_LAYERS[];
GaugeElement ge_n1e1_background = static_image(17408, {0, 0}, 0x1, GE_N1E1_LAYERS);
GaugeElement ge_n1e1_hundreds = n1_drum({141, 250}, n1_upper<0, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e1_tens = n1_drum({173, 250}, n1_upper<0, TENS>, UPPER_DRUM);
GaugeElement ge_n1e1_units = n1_drum({206, 250}, n1_units<0>, UNITS_DRUM);
GaugeElement ge_n1e1_reference_hundreds = reference_drum({166, 97}, reference_upper<0, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e1_reference_tens = reference_drum({187, 97}, reference_upper<0, TENS>, UPPER_DRUM);
GaugeElement ge_n1e1_reference_units = reference_drum({208, 97}, reference_units<0>, UNITS_DRUM);
// The engine index appears twice, once for the array the callback writes and once for the token it
// reads. Both have to name the same engine.
GaugeElement ge_n1e1_pointer = n1_needle(n1_pointer<0>, 0);
GaugeElement ge_n1e1_reference_marker = reference_marker(n1_reference<0>);
// Both counters come before the needle and marker, so the moving hands are drawn over the digits
// where they cross.
GaugeElement* const GE_N1E1_LAYERS[] = {
    &ge_n1e1_hundreds,        &ge_n1e1_tens,    &ge_n1e1_units,           &ge_n1e1_reference_hundreds,
    &ge_n1e1_reference_tens,  &ge_n1e1_reference_units, &ge_n1e1_pointer, &ge_n1e1_reference_marker,
    nullptr};

// Same positions and bitmaps as engine 1. Every callback index, and the needle's engine number,
// has to change together when a block is copied.
extern GaugeElement* const GE_N1E2_LAYERS[];
GaugeElement ge_n1e2_background = static_image(17408, {0, 0}, 0x1, GE_N1E2_LAYERS);
GaugeElement ge_n1e2_hundreds = n1_drum({141, 250}, n1_upper<1, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e2_tens = n1_drum({173, 250}, n1_upper<1, TENS>, UPPER_DRUM);
GaugeElement ge_n1e2_units = n1_drum({206, 250}, n1_units<1>, UNITS_DRUM);
GaugeElement ge_n1e2_reference_hundreds = reference_drum({166, 97}, reference_upper<1, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e2_reference_tens = reference_drum({187, 97}, reference_upper<1, TENS>, UPPER_DRUM);
GaugeElement ge_n1e2_reference_units = reference_drum({208, 97}, reference_units<1>, UNITS_DRUM);
GaugeElement ge_n1e2_pointer = n1_needle(n1_pointer<1>, 1);
GaugeElement ge_n1e2_reference_marker = reference_marker(n1_reference<1>);
GaugeElement* const GE_N1E2_LAYERS[] = {
    &ge_n1e2_hundreds,        &ge_n1e2_tens,    &ge_n1e2_units,           &ge_n1e2_reference_hundreds,
    &ge_n1e2_reference_tens,  &ge_n1e2_reference_units, &ge_n1e2_pointer, &ge_n1e2_reference_marker,
    nullptr};

extern GaugeElement* const GE_N1E3_LAYERS[];
GaugeElement ge_n1e3_background = static_image(17408, {0, 0}, 0x1, GE_N1E3_LAYERS);
GaugeElement ge_n1e3_hundreds = n1_drum({141, 250}, n1_upper<2, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e3_tens = n1_drum({173, 250}, n1_upper<2, TENS>, UPPER_DRUM);
GaugeElement ge_n1e3_units = n1_drum({206, 250}, n1_units<2>, UNITS_DRUM);
GaugeElement ge_n1e3_reference_hundreds = reference_drum({166, 97}, reference_upper<2, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e3_reference_tens = reference_drum({187, 97}, reference_upper<2, TENS>, UPPER_DRUM);
GaugeElement ge_n1e3_reference_units = reference_drum({208, 97}, reference_units<2>, UNITS_DRUM);
GaugeElement ge_n1e3_pointer = n1_needle(n1_pointer<2>, 2);
GaugeElement ge_n1e3_reference_marker = reference_marker(n1_reference<2>);
GaugeElement* const GE_N1E3_LAYERS[] = {
    &ge_n1e3_hundreds,        &ge_n1e3_tens,    &ge_n1e3_units,           &ge_n1e3_reference_hundreds,
    &ge_n1e3_reference_tens,  &ge_n1e3_reference_units, &ge_n1e3_pointer, &ge_n1e3_reference_marker,
    nullptr};

extern GaugeElement* const GE_N1E4_LAYERS[];
GaugeElement ge_n1e4_background = static_image(17408, {0, 0}, 0x1, GE_N1E4_LAYERS);
GaugeElement ge_n1e4_hundreds = n1_drum({141, 250}, n1_upper<3, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e4_tens = n1_drum({173, 250}, n1_upper<3, TENS>, UPPER_DRUM);
GaugeElement ge_n1e4_units = n1_drum({206, 250}, n1_units<3>, UNITS_DRUM);
GaugeElement ge_n1e4_reference_hundreds = reference_drum({166, 97}, reference_upper<3, HUNDREDS>, UPPER_DRUM);
GaugeElement ge_n1e4_reference_tens = reference_drum({187, 97}, reference_upper<3, TENS>, UPPER_DRUM);
GaugeElement ge_n1e4_reference_units = reference_drum({208, 97}, reference_units<3>, UNITS_DRUM);
GaugeElement ge_n1e4_pointer = n1_needle(n1_pointer<3>, 3);
GaugeElement ge_n1e4_reference_marker = reference_marker(n1_reference<3>);
GaugeElement* const GE_N1E4_LAYERS[] = {
    &ge_n1e4_hundreds,        &ge_n1e4_tens,    &ge_n1e4_units,           &ge_n1e4_reference_hundreds,
    &ge_n1e4_reference_tens,  &ge_n1e4_reference_units, &ge_n1e4_pointer, &ge_n1e4_reference_marker,
    nullptr};

// ---- GE_N2E elements: the pointer ------------------------------------------------------------------------

const NonlinearityEntry GE_N2_SCALE_POINTS[] = {
    {91, 245, 0},   {78, 209, 10},  {79, 170, 20},  {92, 135, 30},   {116, 104, 40},  {146, 83, 50},  {188, 76, 60},
    {226, 82, 70},  {259, 102, 80}, {285, 131, 90}, {299, 170, 100}, {299, 209, 110}, {286, 246, 120},
};
// A separate table from the N2E dial, with a point for each 10 from 0 to 120, as this face has its
// own artwork and its own hub.
constexpr Table GE_N2_DIAL = scale(GE_N2_SCALE_POINTS);
constexpr Point GE_N2_HUB{189, 190};

extern GaugeElement* const GE_N2E1_LAYERS[];
GaugeElement ge_n2e1_background = static_image(17488, {0, 0}, 0x1, GE_N2E1_LAYERS);
// Uses the same needle bitmap as the N1 gauge, so a change to that picture shows on both, but with
// a different anchor and hub.
GaugeElement ge_n2e1_pointer = needle(5936, GE_N2_HUB, {8, 5}, 0x4083, by(ge_n2_pointer<0>, token_n2(0)), GE_N2_DIAL, 8);
GaugeElement* const GE_N2E1_LAYERS[] = {&ge_n2e1_pointer, nullptr};

extern GaugeElement* const GE_N2E2_LAYERS[];
GaugeElement ge_n2e2_background = static_image(17488, {0, 0}, 0x1, GE_N2E2_LAYERS);
GaugeElement ge_n2e2_pointer = needle(5936, GE_N2_HUB, {8, 5}, 0x4083, by(ge_n2_pointer<1>, token_n2(1)), GE_N2_DIAL, 8);
GaugeElement* const GE_N2E2_LAYERS[] = {&ge_n2e2_pointer, nullptr};

extern GaugeElement* const GE_N2E3_LAYERS[];
GaugeElement ge_n2e3_background = static_image(17488, {0, 0}, 0x1, GE_N2E3_LAYERS);
GaugeElement ge_n2e3_pointer = needle(5936, GE_N2_HUB, {8, 5}, 0x4083, by(ge_n2_pointer<2>, token_n2(2)), GE_N2_DIAL, 8);
GaugeElement* const GE_N2E3_LAYERS[] = {&ge_n2e3_pointer, nullptr};

extern GaugeElement* const GE_N2E4_LAYERS[];
GaugeElement ge_n2e4_background = static_image(17488, {0, 0}, 0x1, GE_N2E4_LAYERS);
GaugeElement ge_n2e4_pointer = needle(5936, GE_N2_HUB, {8, 5}, 0x4083, by(ge_n2_pointer<3>, token_n2(3)), GE_N2_DIAL, 8);
GaugeElement* const GE_N2E4_LAYERS[] = {&ge_n2e4_pointer, nullptr};

// ---- tooltips ---------------------------------------------------------------------------------------------

TooltipArgument N2_1_TIP_ARGUMENTS[] = {tip_number(token_n2_16384(0), rotor_speed_tip)};
TooltipArgument N2_2_TIP_ARGUMENTS[] = {tip_number(token_n2_16384(1), rotor_speed_tip)};
TooltipArgument N2_3_TIP_ARGUMENTS[] = {tip_number(token_n2_16384(2), rotor_speed_tip)};
TooltipArgument N2_4_TIP_ARGUMENTS[] = {tip_number(token_n2_16384(3), rotor_speed_tip)};
// In the text, %1!.1f! prints the first argument with one decimal and %% prints a percent sign, so
// 87.3 appears as 87.3%.
const Tooltip N2_1_TIP = tip("Engine 1 N2 RPM (%1!.1f!%%)", N2_1_TIP_ARGUMENTS);
const Tooltip N2_2_TIP = tip("Engine 2 N2 RPM (%1!.1f!%%)", N2_2_TIP_ARGUMENTS);
const Tooltip N2_3_TIP = tip("Engine 3 N2 RPM (%1!.1f!%%)", N2_3_TIP_ARGUMENTS);
const Tooltip N2_4_TIP = tip("Engine 4 N2 RPM (%1!.1f!%%)", N2_4_TIP_ARGUMENTS);

// These differ from the N2 arguments only in the token, and that token is what makes
// rotor_speed_tip answer with N1 instead of N2.
TooltipArgument N1_1_TIP_ARGUMENTS[] = {tip_number(token_n1_16384(0), rotor_speed_tip)};
TooltipArgument N1_2_TIP_ARGUMENTS[] = {tip_number(token_n1_16384(1), rotor_speed_tip)};
TooltipArgument N1_3_TIP_ARGUMENTS[] = {tip_number(token_n1_16384(2), rotor_speed_tip)};
TooltipArgument N1_4_TIP_ARGUMENTS[] = {tip_number(token_n1_16384(3), rotor_speed_tip)};
const Tooltip N1_1_TIP = tip("Engine 1 N1 RPM (%1!.1f!%%)", N1_1_TIP_ARGUMENTS);
const Tooltip N1_2_TIP = tip("Engine 2 N1 RPM (%1!.1f!%%)", N1_2_TIP_ARGUMENTS);
const Tooltip N1_3_TIP = tip("Engine 3 N1 RPM (%1!.1f!%%)", N1_3_TIP_ARGUMENTS);
const Tooltip N1_4_TIP = tip("Engine 4 N1 RPM (%1!.1f!%%)", N1_4_TIP_ARGUMENTS);

// Carries the Rankine token, not the one on the pointer's channel, because egt_tip needs the
// temperature itself as well as the engine.
TooltipArgument EGT1_TIP_ARGUMENTS[] = {tip_number(token_egt_rankine(0), egt_tip)};
TooltipArgument EGT2_TIP_ARGUMENTS[] = {tip_number(token_egt_rankine(1), egt_tip)};
TooltipArgument EGT3_TIP_ARGUMENTS[] = {tip_number(token_egt_rankine(2), egt_tip)};
TooltipArgument EGT4_TIP_ARGUMENTS[] = {tip_number(token_egt_rankine(3), egt_tip)};
const Tooltip EGT1_TIP = tip("Engine 1 EGT (%1!d! \u00b0C)", EGT1_TIP_ARGUMENTS);
const Tooltip EGT2_TIP = tip("Engine 2 EGT (%1!d! \u00b0C)", EGT2_TIP_ARGUMENTS);
const Tooltip EGT3_TIP = tip("Engine 3 EGT (%1!d! \u00b0C)", EGT3_TIP_ARGUMENTS);
const Tooltip EGT4_TIP = tip("Engine 4 EGT (%1!d! \u00b0C)", EGT4_TIP_ARGUMENTS);

// ---- mouse lists ------------------------------------------------------------------------------------------

// clang-format off
const MouseRect N2_1_MOUSE[] = {whole_gauge(), tooltip(N2_1_TIP), end_region(), end_of_list()};
// Serves both N2E2 and GE_N2E2, so both show the same tooltip. The lists for the other engines are
// shared in the same way.
const MouseRect N2_2_MOUSE[] = {whole_gauge(), tooltip(N2_2_TIP), end_region(), end_of_list()};
const MouseRect N2_3_MOUSE[] = {whole_gauge(), tooltip(N2_3_TIP), end_region(), end_of_list()};
const MouseRect N2_4_MOUSE[] = {whole_gauge(), tooltip(N2_4_TIP), end_region(), end_of_list()};
const MouseRect EGT1_MOUSE[] = {whole_gauge(), tooltip(EGT1_TIP), end_region(), end_of_list()};
const MouseRect EGT2_MOUSE[] = {whole_gauge(), tooltip(EGT2_TIP), end_region(), end_of_list()};
const MouseRect EGT3_MOUSE[] = {whole_gauge(), tooltip(EGT3_TIP), end_region(), end_of_list()};
const MouseRect EGT4_MOUSE[] = {whole_gauge(), tooltip(EGT4_TIP), end_region(), end_of_list()};

// The two boxes lie side by side without overlapping: the left one is 30 wide from 266 and ends
// where the right one begins, at 296.
constexpr Box REFERENCE_DOWN{266, 275, 30, 30};
constexpr Box REFERENCE_UP{296, 275, 30, 30};
// The tooltip covers the whole gauge, and the two knob areas lie within it. The index on both
// callbacks must be the gauge's own engine, or the knob would move the reference of another gauge.
const MouseRect GE_N1E1_MOUSE[] = {
    whole_gauge(), tooltip(N1_1_TIP),
    area(REFERENCE_DOWN, CURSOR_DOWN, KNOB_HELD, reference_down<0>),
    area(REFERENCE_UP, CURSOR_UP, KNOB_HELD, reference_up<0>),
    end_region(), end_of_list(),
};
const MouseRect GE_N1E2_MOUSE[] = {
    whole_gauge(), tooltip(N1_2_TIP),
    area(REFERENCE_DOWN, CURSOR_DOWN, KNOB_HELD, reference_down<1>),
    area(REFERENCE_UP, CURSOR_UP, KNOB_HELD, reference_up<1>),
    end_region(), end_of_list(),
};
const MouseRect GE_N1E3_MOUSE[] = {
    whole_gauge(), tooltip(N1_3_TIP),
    area(REFERENCE_DOWN, CURSOR_DOWN, KNOB_HELD, reference_down<2>),
    area(REFERENCE_UP, CURSOR_UP, KNOB_HELD, reference_up<2>),
    end_region(), end_of_list(),
};
const MouseRect GE_N1E4_MOUSE[] = {
    whole_gauge(), tooltip(N1_4_TIP),
    area(REFERENCE_DOWN, CURSOR_DOWN, KNOB_HELD, reference_down<3>),
    area(REFERENCE_UP, CURSOR_UP, KNOB_HELD, reference_up<3>),
    end_region(), end_of_list(),
};
// clang-format on

// ---- callbacks --------------------------------------------------------------------------------------------

template <int Engine>
double n2e_pointer(GaugeElement*) {
    // The gauge kind goes along with the engine because two kinds of N2 gauge share this function.
    // The element's own channel value is not used here.
    return n2_display_update(Engine, N2Display::N2E);
}

// Drawn after the main pointer, so it shows the N2 of this frame.
template <int Engine>
double n2e_units(GaugeElement*) {
    // Passes the full percentage; units_drum is left to pick out the units.
    return units_drum(N2_SHOWN[Engine]);
}

// Same route as n2e_pointer with the other gauge kind, so N2 logic is changed in the shared
// function and not in either callback.
template <int Engine>
double ge_n2_pointer(GaugeElement*) {
    return n2_display_update(Engine, N2Display::GE_N2E);
}

template <int Engine>
double egt_pointer(GaugeElement*) {
    return egt_display(Engine);
}

// Finds the engine from the token, with the step taken from the first two tokens, and passes the
// Rankine value on for conversion. A missing argument gives token 0, which falls back to engine 1
// if it matches none.
double egt_tip(double rankine, const TooltipArgument* argument, GaugeHeader*) {
    std::int32_t token = argument != nullptr ? argument->token.token : 0;
    return egt_tip_value(engine_of_token(token, token_egt_rankine(0), token_egt_rankine(1) - token_egt_rankine(0)),
                         rankine);
}

template <int Engine>
double n1_pointer(GaugeElement* element) {
    // The clamp comes before the store, so the counter and tooltip stop where the needle does. A
    // host value of 123.4 is kept and shown as 120, and a negative one as 0.
    N1_SHOWN[Engine] = host_clamp(element->channels[CHANNEL_NEEDLE].token.value, 0.0, N1_NEEDLE_MAX);
    return N1_SHOWN[Engine];
}

// The counter is drawn before the pointer: it shows the N1 the pointer stored last frame.
template <int Engine>
double n1_units(GaugeElement*) {
    return units_drum(N1_SHOWN[Engine]);
}
// One template serves both upper digits. The speed is in percent while Place counts in tenths, so
// counter_drum has to be given a weight of 100 for the tens.
template <int Engine, std::int32_t Place>
double n1_upper(GaugeElement*) {
    return counter_drum(N1_SHOWN[Engine], Place);
}

// The marker and the three reference drums read the same whole number, so they agree without any
// ordering between them, unlike the N1 counter and its needle.
template <int Engine>
double n1_reference(GaugeElement*) {
    return N1_REFERENCE[Engine];
}
// The reference moves in steps of 1, so this drum is given no fraction, unlike the N1 units drum.
template <int Engine>
double reference_units(GaugeElement*) {
    return units_drum(N1_REFERENCE[Engine]);
}
template <int Engine, std::int32_t Place>
double reference_upper(GaugeElement*) {
    return counter_drum(N1_REFERENCE[Engine], Place);
}

// The knobs play no sound and send no key event.
template <int Engine>
std::int32_t reference_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Tested before the step, as a held button calls this again and again: 11 goes to 10, and 10
    // stays.
    if (N1_REFERENCE[Engine] > N1_REFERENCE_LOWEST) N1_REFERENCE[Engine] -= 1;
    return 0;
}
template <int Engine>
std::int32_t reference_up(std::int32_t, std::int32_t, std::uint32_t) {
    // The mirror of the lower limit: 119 goes to 120, the end of the scale, and further repeats
    // change nothing.
    if (N1_REFERENCE[Engine] < N1_REFERENCE_HIGHEST) N1_REFERENCE[Engine] += 1;
    return 0;
}

}  // namespace

// The gauges here do no work of their own in a service callback; their values are fetched by the
// element callbacks as the layers are drawn.
GaugeHeader gauge_N2E1 = make_gauge("N2E1", &n2e1_background, N2_1_MOUSE, nullptr);
GaugeHeader gauge_N2E2 = make_gauge("N2E2", &n2e2_background, N2_2_MOUSE, ignore_services);
GaugeHeader gauge_N2E3 = make_gauge("N2E3", &n2e3_background, N2_3_MOUSE, ignore_services);
GaugeHeader gauge_N2E4 = make_gauge("N2E4", &n2e4_background, N2_4_MOUSE, ignore_services);
GaugeHeader gauge_EGT1 = make_gauge("EGT1", &egt1_background, EGT1_MOUSE, ignore_services);
GaugeHeader gauge_EGT2 = make_gauge("EGT2", &egt2_background, EGT2_MOUSE, ignore_services);
GaugeHeader gauge_EGT3 = make_gauge("EGT3", &egt3_background, EGT3_MOUSE, ignore_services);
GaugeHeader gauge_EGT4 = make_gauge("EGT4", &egt4_background, EGT4_MOUSE, ignore_services);
// The mouse list and the background must belong to the same engine: the list holds the knob
// callbacks and the background the drums and marker that show their result.
GaugeHeader gauge_GE_N1E1 = make_gauge("GE_N1E1", &ge_n1e1_background, GE_N1E1_MOUSE, nullptr);
GaugeHeader gauge_GE_N1E2 = make_gauge("GE_N1E2", &ge_n1e2_background, GE_N1E2_MOUSE, nullptr);
GaugeHeader gauge_GE_N1E3 = make_gauge("GE_N1E3", &ge_n1e3_background, GE_N1E3_MOUSE, nullptr);
GaugeHeader gauge_GE_N1E4 = make_gauge("GE_N1E4", &ge_n1e4_background, GE_N1E4_MOUSE, nullptr);
// Takes the mouse list of the N2E gauge for the same engine, as the tooltip depends on the rotor
// and engine and not on the face.
GaugeHeader gauge_GE_N2E1 = make_gauge("GE_N2E1", &ge_n2e1_background, N2_1_MOUSE, nullptr);
GaugeHeader gauge_GE_N2E2 = make_gauge("GE_N2E2", &ge_n2e2_background, N2_2_MOUSE, nullptr);
GaugeHeader gauge_GE_N2E3 = make_gauge("GE_N2E3", &ge_n2e3_background, N2_3_MOUSE, nullptr);
GaugeHeader gauge_GE_N2E4 = make_gauge("GE_N2E4", &ge_n2e4_background, N2_4_MOUSE, nullptr);
