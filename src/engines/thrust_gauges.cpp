// EPR1 to EPR4 and OLD_EPR1 to OLD_EPR4, the thrust gauges. Every channel of a gauge is
// bound to its engine's corrected-N1 token: the callbacks take the engine from the token
// number, and the pointer takes its engine type from the gauge's parameter string.
#include "engines/thrust_gauges.h"

#include "engines/epr.h"
#include "engines/instrument_parts.h"
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"

// The target EPR of each engine, shared by the EPR and OLD_EPR gauges: a knob turned on one moves
// the marker and drums of the other. A negative value means not set yet.
double EPR_TARGET[ENGINE_COUNT];

void epr_targets_reset() {
    // -1 lies below both scales, so it can't be mistaken for a target set by a knob.
    // default_targets relies on the sign to tell whether it may write.
    for (double& target : EPR_TARGET) target = -1.0;
}

const bool EPR_TARGETS_LOADED = reset_at_load(epr_targets_reset);

// Signed remainders: a negative reading (a target never set) turns the drums past their ends.
double epr_drum(double epr, std::int32_t place) {
    // Works in thousandths, so a reading of 1.857 becomes 1857 and the digits can be split off
    // with remainders.
    std::int32_t n = host_int(epr * 1000);
    // The hundredths drum turns steadily, as it has no lower drum to wait for: 1857 leaves 57,
    // which is 5.7 digits and returns 4.3.
    if (place <= 10) return 10 - (n % 100) / 10.0;
    // Ten times the digit at this place. For the tenths of 1857 it is (857 - 57) / 10 = 80, which
    // returns 2. For the units it is (1857 - 857) / 100 = 10, which returns 9.
    std::int32_t digit = (n % (place * 10) - n % place) / (place / 10);
    // A higher drum rests on its digit until the last hundredth before its next change, then turns
    // along with the hundredths drum. For the tenths of 1895 the remainder 95 is 5 past 90, so 80
    // becomes 85 and the drum stands halfway between 8 and 9. At 1.995 the units drum is halfway
    // between 1 and 2 in the same way.
    if (n % place > place - 10) digit += n % place - (place - 10);
    return 10 - digit / 10.0;
}

namespace {

constexpr std::int32_t TURBOFAN_TYPE = 5;
constexpr double TURBOFAN_DEFAULT_TARGET = 1.8;
constexpr double TURBOJET_DEFAULT_TARGET = 2.6;
constexpr double TARGET_STEP = 0.01;
// The place values epr_drum expects, counted in thousandths of EPR. Other values would not fit its
// division by a tenth of the place.
constexpr std::int32_t HUNDREDTHS = 10, TENTHS = 100, UNITS = 1000;

// A design's scale: the needles' angle rule, and its ends, which hold the pointer and stop
// the target knobs alike.
struct EprScale {
    // Needle degrees for each 1.0 of EPR; needle_angle multiplies it by the distance from 1.
    double degrees_per_unit;
    double degrees_at_1;  // the needles' angle at an EPR of 1
    double lowest;
    double highest;
};
// Its ends are -45 degrees at 0.8 and 275 at 2.4, a sweep of 320. The scales are template
// arguments, so EprScale has to keep public members only and each scale has to stay constexpr.
constexpr EprScale EPR_SCALE{200, -5, 0.8, 2.4};
// Its ends are 45 degrees at 1.0 and 370 at 3.5, a sweep of 325 that stops short of a full turn,
// so no two readings share an angle.
constexpr EprScale OLD_EPR_SCALE{130, 45, 1.0, 3.5};

const FailureEntry EPR_FAILURE[] = {{2, 0}, {0, 0}};

template <EprScale Scale>
double epr_pointer(GaugeElement* element);
template <EprScale Scale>
double target_marker(GaugeElement* element);
template <std::int32_t Place>
double target_drum(GaugeElement* element);
template <std::int32_t Place>
double epr_counter_drum(GaugeElement* element);
template <int Engine, EprScale Scale>
std::int32_t target_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
template <int Engine, EprScale Scale>
std::int32_t target_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void epr1_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
void old_epr1_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// Builds the root of a gauge. Every EPR and OLD_EPR background goes through here, so all eight
// carry the same failure list.
constexpr GaugeElement dial(std::int32_t bitmap, Children layers) {
    return with_failures(static_image(bitmap, {0, 0}, 0x1, layers), EPR_FAILURE);
}
// A drum of 5952 whose value runs from 10 down to 0 as its digit goes from 0 up to 10.
constexpr GaugeElement drum(Point position, ElementCallback value, int engine) {
    // X is fixed and the token sits in the Y channel, so the drum callbacks must read CHANNEL_Y.
    // They use the token to find the engine, not as the value to draw.
    return moving_image(5952, position, 0x4003, fixed(), ranged(by(value, token_corrected_n1(engine)), {10, 0}));
}
// No table is given because the callback already returns an angle. The token is bound only so that
// target_marker can tell which engine it draws.
constexpr GaugeElement marker(Point hub, Point pivot, ElementCallback value, int engine) {
    return needle(5904, hub, pivot, 0x4003, by(value, token_corrected_n1(engine)), kNoTable, 6);
}
// Same arrangement as the marker, but here epr_pointer uses both parts of the token: its number
// for the engine and its value as the corrected N1.
constexpr GaugeElement pointer(Point hub, Point pivot, ElementCallback value, int engine) {
    return needle(5936, hub, pivot, 0x4083, by(value, token_corrected_n1(engine)), kNoTable, 6);
}

// ---- EPR elements, in drawing order: face, target drums (hundredths, tenths, units), target
// marker, pointer -----------------------------------------------------------------------------------------

constexpr Point EPR_HUB{166, 184};
// The negative x puts the pivot outside the marker's bitmap, so the marker circles the hub at a
// distance of about 114 pixels instead of turning like a needle.
constexpr Point EPR_MARKER_PIVOT{-114, 12};
constexpr Point EPR_POINTER_PIVOT{16, 7};

// Declared before it is defined because the root needs the list's address, while the list needs
// the addresses of the elements after the root.
extern GaugeElement* const EPR1_LAYERS[];
GaugeElement epr1_background = dial(5888, EPR1_LAYERS);
GaugeElement epr1_face = static_image(5920, {0, 0}, 0x4003);
// The last argument is the engine index from 0. It selects the token, and through it the target
// that this drum shows.
GaugeElement epr1_target_hundredths = drum({180, 208}, target_drum<HUNDREDTHS>, 0);
GaugeElement epr1_target_tenths = drum({154, 208}, target_drum<TENTHS>, 0);
GaugeElement epr1_target_units = drum({125, 208}, target_drum<UNITS>, 0);
GaugeElement epr1_target_marker = marker(EPR_HUB, EPR_MARKER_PIVOT, target_marker<EPR_SCALE>, 0);
GaugeElement epr1_pointer = pointer(EPR_HUB, EPR_POINTER_PIVOT, epr_pointer<EPR_SCALE>, 0);
// The order is the drawing order: the face would cover the drums if it came later, and the pointer
// comes last so that it passes over the marker.
GaugeElement* const EPR1_LAYERS[] = {&epr1_face,         &epr1_target_hundredths, &epr1_target_tenths, &epr1_target_units,
                                     &epr1_target_marker, &epr1_pointer,           nullptr};

// The gauges of engines 2 to 4 repeat the first with only the engine index changed. The index
// stands in each drum, marker and pointer, so a layout change has to be made in all four groups.
extern GaugeElement* const EPR2_LAYERS[];
GaugeElement epr2_background = dial(5888, EPR2_LAYERS);
GaugeElement epr2_face = static_image(5920, {0, 0}, 0x4003);
GaugeElement epr2_target_hundredths = drum({180, 208}, target_drum<HUNDREDTHS>, 1);
GaugeElement epr2_target_tenths = drum({154, 208}, target_drum<TENTHS>, 1);
GaugeElement epr2_target_units = drum({125, 208}, target_drum<UNITS>, 1);
GaugeElement epr2_target_marker = marker(EPR_HUB, EPR_MARKER_PIVOT, target_marker<EPR_SCALE>, 1);
GaugeElement epr2_pointer = pointer(EPR_HUB, EPR_POINTER_PIVOT, epr_pointer<EPR_SCALE>, 1);
GaugeElement* const EPR2_LAYERS[] = {&epr2_face,         &epr2_target_hundredths, &epr2_target_tenths, &epr2_target_units,
                                     &epr2_target_marker, &epr2_pointer,           nullptr};

extern GaugeElement* const EPR3_LAYERS[];
GaugeElement epr3_background = dial(5888, EPR3_LAYERS);
GaugeElement epr3_face = static_image(5920, {0, 0}, 0x4003);
GaugeElement epr3_target_hundredths = drum({180, 208}, target_drum<HUNDREDTHS>, 2);
GaugeElement epr3_target_tenths = drum({154, 208}, target_drum<TENTHS>, 2);
GaugeElement epr3_target_units = drum({125, 208}, target_drum<UNITS>, 2);
GaugeElement epr3_target_marker = marker(EPR_HUB, EPR_MARKER_PIVOT, target_marker<EPR_SCALE>, 2);
GaugeElement epr3_pointer = pointer(EPR_HUB, EPR_POINTER_PIVOT, epr_pointer<EPR_SCALE>, 2);
GaugeElement* const EPR3_LAYERS[] = {&epr3_face,         &epr3_target_hundredths, &epr3_target_tenths, &epr3_target_units,
                                     &epr3_target_marker, &epr3_pointer,           nullptr};

extern GaugeElement* const EPR4_LAYERS[];
GaugeElement epr4_background = dial(5888, EPR4_LAYERS);
GaugeElement epr4_face = static_image(5920, {0, 0}, 0x4003);
GaugeElement epr4_target_hundredths = drum({180, 208}, target_drum<HUNDREDTHS>, 3);
GaugeElement epr4_target_tenths = drum({154, 208}, target_drum<TENTHS>, 3);
GaugeElement epr4_target_units = drum({125, 208}, target_drum<UNITS>, 3);
GaugeElement epr4_target_marker = marker(EPR_HUB, EPR_MARKER_PIVOT, target_marker<EPR_SCALE>, 3);
GaugeElement epr4_pointer = pointer(EPR_HUB, EPR_POINTER_PIVOT, epr_pointer<EPR_SCALE>, 3);
GaugeElement* const EPR4_LAYERS[] = {&epr4_face,         &epr4_target_hundredths, &epr4_target_tenths, &epr4_target_units,
                                     &epr4_target_marker, &epr4_pointer,           nullptr};

// ---- OLD_EPR elements, in drawing order: face, target drums, EPR drums, target marker, pointer ---------

constexpr Point OLD_EPR_HUB{173, 192};
// As on the EPR gauge, the pivot is outside the bitmap, here about 122 pixels from the marker.
constexpr Point OLD_EPR_MARKER_PIVOT{-122, 12};
constexpr Point OLD_EPR_POINTER_PIVOT{16, 5};

// This design adds a second row of drums. The row at y = 231 shows the target, and the row at y =
// 98 counts the engine's modelled EPR, the value that also moves the pointer.
extern GaugeElement* const OLD_EPR1_LAYERS[];
GaugeElement old_epr1_background = dial(5968, OLD_EPR1_LAYERS);
GaugeElement old_epr1_face = static_image(5984, {23, 39}, 0x4003);
GaugeElement old_epr1_target_hundredths = drum({182, 231}, target_drum<HUNDREDTHS>, 0);
GaugeElement old_epr1_target_tenths = drum({155, 231}, target_drum<TENTHS>, 0);
GaugeElement old_epr1_target_units = drum({126, 231}, target_drum<UNITS>, 0);
// Uses the same drum picture and the same epr_drum rule as the target row, so equal readings look
// alike in both rows.
GaugeElement old_epr1_hundredths = drum({182, 98}, epr_counter_drum<HUNDREDTHS>, 0);
GaugeElement old_epr1_tenths = drum({155, 98}, epr_counter_drum<TENTHS>, 0);
GaugeElement old_epr1_units = drum({126, 98}, epr_counter_drum<UNITS>, 0);
GaugeElement old_epr1_target_marker = marker(OLD_EPR_HUB, OLD_EPR_MARKER_PIVOT, target_marker<OLD_EPR_SCALE>, 0);
GaugeElement old_epr1_pointer = pointer(OLD_EPR_HUB, OLD_EPR_POINTER_PIVOT, epr_pointer<OLD_EPR_SCALE>, 0);
GaugeElement* const OLD_EPR1_LAYERS[] = {
    &old_epr1_face,       &old_epr1_target_hundredths, &old_epr1_target_tenths, &old_epr1_target_units,
    &old_epr1_hundredths, &old_epr1_tenths,            &old_epr1_units,         &old_epr1_target_marker,
    &old_epr1_pointer,    nullptr};

// Engines 2 to 4 repeat the group above. Target drums, counter drums, marker and pointer each
// carry their own engine index, and the four kinds have to agree.
extern GaugeElement* const OLD_EPR2_LAYERS[];
GaugeElement old_epr2_background = dial(5968, OLD_EPR2_LAYERS);
GaugeElement old_epr2_face = static_image(5984, {23, 39}, 0x4003);
GaugeElement old_epr2_target_hundredths = drum({182, 231}, target_drum<HUNDREDTHS>, 1);
GaugeElement old_epr2_target_tenths = drum({155, 231}, target_drum<TENTHS>, 1);
GaugeElement old_epr2_target_units = drum({126, 231}, target_drum<UNITS>, 1);
GaugeElement old_epr2_hundredths = drum({182, 98}, epr_counter_drum<HUNDREDTHS>, 1);
GaugeElement old_epr2_tenths = drum({155, 98}, epr_counter_drum<TENTHS>, 1);
GaugeElement old_epr2_units = drum({126, 98}, epr_counter_drum<UNITS>, 1);
GaugeElement old_epr2_target_marker = marker(OLD_EPR_HUB, OLD_EPR_MARKER_PIVOT, target_marker<OLD_EPR_SCALE>, 1);
GaugeElement old_epr2_pointer = pointer(OLD_EPR_HUB, OLD_EPR_POINTER_PIVOT, epr_pointer<OLD_EPR_SCALE>, 1);
GaugeElement* const OLD_EPR2_LAYERS[] = {
    &old_epr2_face,       &old_epr2_target_hundredths, &old_epr2_target_tenths, &old_epr2_target_units,
    &old_epr2_hundredths, &old_epr2_tenths,            &old_epr2_units,         &old_epr2_target_marker,
    &old_epr2_pointer,    nullptr};

extern GaugeElement* const OLD_EPR3_LAYERS[];
GaugeElement old_epr3_background = dial(5968, OLD_EPR3_LAYERS);
GaugeElement old_epr3_face = static_image(5984, {23, 39}, 0x4003);
GaugeElement old_epr3_target_hundredths = drum({182, 231}, target_drum<HUNDREDTHS>, 2);
GaugeElement old_epr3_target_tenths = drum({155, 231}, target_drum<TENTHS>, 2);
GaugeElement old_epr3_target_units = drum({126, 231}, target_drum<UNITS>, 2);
GaugeElement old_epr3_hundredths = drum({182, 98}, epr_counter_drum<HUNDREDTHS>, 2);
GaugeElement old_epr3_tenths = drum({155, 98}, epr_counter_drum<TENTHS>, 2);
GaugeElement old_epr3_units = drum({126, 98}, epr_counter_drum<UNITS>, 2);
GaugeElement old_epr3_target_marker = marker(OLD_EPR_HUB, OLD_EPR_MARKER_PIVOT, target_marker<OLD_EPR_SCALE>, 2);
GaugeElement old_epr3_pointer = pointer(OLD_EPR_HUB, OLD_EPR_POINTER_PIVOT, epr_pointer<OLD_EPR_SCALE>, 2);
GaugeElement* const OLD_EPR3_LAYERS[] = {
    &old_epr3_face,       &old_epr3_target_hundredths, &old_epr3_target_tenths, &old_epr3_target_units,
    &old_epr3_hundredths, &old_epr3_tenths,            &old_epr3_units,         &old_epr3_target_marker,
    &old_epr3_pointer,    nullptr};

extern GaugeElement* const OLD_EPR4_LAYERS[];
GaugeElement old_epr4_background = dial(5968, OLD_EPR4_LAYERS);
GaugeElement old_epr4_face = static_image(5984, {23, 39}, 0x4003);
GaugeElement old_epr4_target_hundredths = drum({182, 231}, target_drum<HUNDREDTHS>, 3);
GaugeElement old_epr4_target_tenths = drum({155, 231}, target_drum<TENTHS>, 3);
GaugeElement old_epr4_target_units = drum({126, 231}, target_drum<UNITS>, 3);
GaugeElement old_epr4_hundredths = drum({182, 98}, epr_counter_drum<HUNDREDTHS>, 3);
GaugeElement old_epr4_tenths = drum({155, 98}, epr_counter_drum<TENTHS>, 3);
GaugeElement old_epr4_units = drum({126, 98}, epr_counter_drum<UNITS>, 3);
GaugeElement old_epr4_target_marker = marker(OLD_EPR_HUB, OLD_EPR_MARKER_PIVOT, target_marker<OLD_EPR_SCALE>, 3);
GaugeElement old_epr4_pointer = pointer(OLD_EPR_HUB, OLD_EPR_POINTER_PIVOT, epr_pointer<OLD_EPR_SCALE>, 3);
GaugeElement* const OLD_EPR4_LAYERS[] = {
    &old_epr4_face,       &old_epr4_target_hundredths, &old_epr4_target_tenths, &old_epr4_target_units,
    &old_epr4_hundredths, &old_epr4_tenths,            &old_epr4_units,         &old_epr4_target_marker,
    &old_epr4_pointer,    nullptr};

// ---- tooltips: the EPR model of EPR_ENGINE_TYPE on the engine's corrected N1 --------------------------

TooltipArgument EPR1_TIP_ARGUMENTS[] = {tip_number(token_corrected_n1(0), epr_value_tip)};
// The argument's token names the engine, so each gauge needs an argument list of its own although
// the callback is the same.
TooltipArgument EPR2_TIP_ARGUMENTS[] = {tip_number(token_corrected_n1(1), epr_value_tip)};
TooltipArgument EPR3_TIP_ARGUMENTS[] = {tip_number(token_corrected_n1(2), epr_value_tip)};
TooltipArgument EPR4_TIP_ARGUMENTS[] = {tip_number(token_corrected_n1(3), epr_value_tip)};
// The EPR and OLD_EPR mouse lists of an engine share this tip. It prints two decimals, one step of
// the target knob.
const Tooltip EPR1_TIP = tip("Engine 1 EPR (%1!.2f!)", EPR1_TIP_ARGUMENTS);
const Tooltip EPR2_TIP = tip("Engine 2 EPR (%1!.2f!)", EPR2_TIP_ARGUMENTS);
const Tooltip EPR3_TIP = tip("Engine 3 EPR (%1!.2f!)", EPR3_TIP_ARGUMENTS);
const Tooltip EPR4_TIP = tip("Engine 4 EPR (%1!.2f!)", EPR4_TIP_ARGUMENTS);

// ---- mouse lists: the target knob, down then up -------------------------------------------------------

constexpr Box EPR_KNOB_REGION{17, 31, 294, 294};
constexpr Box EPR_KNOB_DOWN{0, 248, 22, 44};
constexpr Box EPR_KNOB_UP{22, 248, 22, 44};
// Measured from the gauge's own corner, as the OLD_EPR lists open no inner region. The sides are
// swapped against the EPR gauge: here down is on the right and up on the left.
constexpr Box OLD_EPR_KNOB_DOWN{51, 265, 30, 60};
constexpr Box OLD_EPR_KNOB_UP{20, 265, 30, 60};

// clang-format off
const MouseRect EPR1_MOUSE[] = {
    whole_gauge(), tooltip(EPR1_TIP),
    parent_region(EPR_KNOB_REGION),
    area(EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<0, EPR_SCALE>),
    area(EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<0, EPR_SCALE>),
    end_region(),
    end_region(), end_of_list(),
};
// The engine index of the two knob functions has to match the tip, since nothing links the list to
// the gauge's elements.
const MouseRect EPR2_MOUSE[] = {
    whole_gauge(), tooltip(EPR2_TIP),
    parent_region(EPR_KNOB_REGION),
    area(EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<1, EPR_SCALE>),
    area(EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<1, EPR_SCALE>),
    end_region(),
    end_region(), end_of_list(),
};
const MouseRect EPR3_MOUSE[] = {
    whole_gauge(), tooltip(EPR3_TIP),
    parent_region(EPR_KNOB_REGION),
    area(EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<2, EPR_SCALE>),
    area(EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<2, EPR_SCALE>),
    end_region(),
    end_region(), end_of_list(),
};
const MouseRect EPR4_MOUSE[] = {
    whole_gauge(), tooltip(EPR4_TIP),
    parent_region(EPR_KNOB_REGION),
    area(EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<3, EPR_SCALE>),
    area(EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<3, EPR_SCALE>),
    end_region(),
    end_region(), end_of_list(),
};
// The knobs take the OLD_EPR scale, so the same target stops at 1.0 and 3.5 here and at 0.8 and
// 2.4 on the EPR gauge.
const MouseRect OLD_EPR1_MOUSE[] = {
    whole_gauge(), tooltip(EPR1_TIP),
    area(OLD_EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<0, OLD_EPR_SCALE>),
    area(OLD_EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<0, OLD_EPR_SCALE>),
    end_region(), end_of_list(),
};
const MouseRect OLD_EPR2_MOUSE[] = {
    whole_gauge(), tooltip(EPR2_TIP),
    area(OLD_EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<1, OLD_EPR_SCALE>),
    area(OLD_EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<1, OLD_EPR_SCALE>),
    end_region(), end_of_list(),
};
const MouseRect OLD_EPR3_MOUSE[] = {
    whole_gauge(), tooltip(EPR3_TIP),
    area(OLD_EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<2, OLD_EPR_SCALE>),
    area(OLD_EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<2, OLD_EPR_SCALE>),
    end_region(), end_of_list(),
};
const MouseRect OLD_EPR4_MOUSE[] = {
    whole_gauge(), tooltip(EPR4_TIP),
    area(OLD_EPR_KNOB_DOWN, CURSOR_DOWN, KNOB_HELD, target_down<3, OLD_EPR_SCALE>),
    area(OLD_EPR_KNOB_UP, CURSOR_UP, KNOB_HELD, target_up<3, OLD_EPR_SCALE>),
    end_region(), end_of_list(),
};
// clang-format on

// ---- callbacks -------------------------------------------------------------------------------------------

// The corrected-N1 token a channel is bound to: its number selects the engine.
const MODULE_VAR& corrected_n1(const GaugeElement* element, int channel) { return element->channels[channel].token; }

// Works out the EPR afresh at each call from the engine's corrected N1 and the engine type in the
// gauge's own parameter string. It does not use EPR_ENGINE_TYPE, so the gauges of engines 2 to 4
// get their type without a service callback.
double modelled_epr(GaugeElement* element, int channel) {
    const MODULE_VAR& n1 = corrected_n1(element, channel);
    const GaugeHeader* gauge = gauge_of(element);
    return epr_model(n1.value, n1.token, parse_decimal(gauge != nullptr ? gauge->parameters : nullptr));
}

// Finds the engine through the token number, so one callback serves the elements of all four
// engines. The caller has to name the channel its element binds: CHANNEL_Y for drums,
// CHANNEL_NEEDLE for markers.
double engine_target(const GaugeElement* element, int channel) {
    return EPR_TARGET[engine_of_corrected_n1_token(corrected_n1(element, channel).token)];
}

template <EprScale Scale>
double needle_angle(double epr) {
    // At an EPR of 1.8 the EPR scale gives 0.8 * 200 - 5 = 155 degrees and the OLD_EPR scale 0.8 *
    // 130 + 45 = 149.
    return (epr - 1) * Scale.degrees_per_unit + Scale.degrees_at_1;
}

template <EprScale Scale>
double epr_pointer(GaugeElement* element) {
    // The reading is held before it becomes an angle, so an EPR of 0.5 on the EPR gauge rests at
    // 0.8, which is -45 degrees, instead of turning back past the end of the dial.
    return needle_angle<Scale>(host_clamp(modelled_epr(element, CHANNEL_NEEDLE), Scale.lowest, Scale.highest));
}

template <EprScale Scale>
double target_marker(GaugeElement* element) {
    // Nothing is clamped here, because the knobs keep the target within the scale when they write
    // it. The marker uses the pointer's angle rule, so the two line up when the engine reaches its
    // target.
    return needle_angle<Scale>(engine_target(element, CHANNEL_NEEDLE));
}

template <std::int32_t Place>
double target_drum(GaugeElement* element) {
    return epr_drum(engine_target(element, CHANNEL_Y), Place);
}

template <std::int32_t Place>
double epr_counter_drum(GaugeElement* element) {
    // The counter is not held to the scale: with a modelled EPR beyond an end, the pointer stops
    // there while the drums go on showing the model's figure.
    return epr_drum(modelled_epr(element, CHANNEL_Y), Place);
}

// The knobs play no sound and send no key event; the limit is tested on the engine's own
// target after the step.
template <int Engine, EprScale Scale>
std::int32_t target_down(std::int32_t, std::int32_t, std::uint32_t) {
    // A reference, so the step and the limit both act on the shared array and the other gauge
    // design shows the change too.
    double& target = EPR_TARGET[Engine];
    target -= TARGET_STEP;
    // The limit is assigned outright, so a step from 0.80 to 0.79 ends on exactly 0.8. Rounding
    // errors from many 0.01 steps are gone once the knob reaches its stop.
    if (target < Scale.lowest) target = Scale.lowest;
    return 0;
}

template <int Engine, EprScale Scale>
std::int32_t target_up(std::int32_t, std::int32_t, std::uint32_t) {
    double& target = EPR_TARGET[Engine];
    target += TARGET_STEP;
    // Mirrors the lower stop: on the OLD_EPR scale a step from 3.50 to 3.51 comes back to exactly
    // 3.5.
    if (target > Scale.highest) target = Scale.highest;
    return 0;
}

// The first gauge to start sets the targets of all four engines; targets already set stay.
void default_targets(double target) {
    // Engine 1's target stands for all four, since the reset and the loop below write them
    // together and the knobs work on values already set. This keeps crew settings when a second
    // gauge design initializes or a panel is set up again.
    if (!(EPR_TARGET[0] < 0)) return;
    for (double& engine_target : EPR_TARGET) engine_target = target;
}

void epr1_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // Runs once at set-up and not each frame, as the gauge's values are worked out in the element
    // callbacks.
    if (service != SERVICE_PRE_INITIALIZE) return;
    // This is the type the tooltips use. The variable is shared with OLD_EPR1, so when both gauges
    // are set up the later one decides it.
    EPR_ENGINE_TYPE = TURBOFAN_TYPE;
    default_targets(TURBOFAN_DEFAULT_TARGET);
}

void old_epr1_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    // The parameter string is read through the gauge pointer, so without one neither the engine
    // type nor the targets are touched.
    if (service != SERVICE_PRE_INITIALIZE || gauge == nullptr) return;
    // Stored before the default target is chosen, because the next line picks the target by it:
    // type 5 starts at 1.8 and every other type at 2.6.
    EPR_ENGINE_TYPE = parse_decimal(gauge->parameters);
    default_targets(EPR_ENGINE_TYPE == TURBOFAN_TYPE ? TURBOFAN_DEFAULT_TARGET : TURBOJET_DEFAULT_TARGET);
}

}  // namespace

// EPR1 does the set-up for its group: the gauges of engines 2 to 4 pass nullptr for services and
// rely on the targets and tooltip type written by the first.
GaugeHeader gauge_EPR1 = make_gauge("EPR1", &epr1_background, EPR1_MOUSE, epr1_services);
GaugeHeader gauge_EPR2 = make_gauge("EPR2", &epr2_background, EPR2_MOUSE, nullptr);
GaugeHeader gauge_EPR3 = make_gauge("EPR3", &epr3_background, EPR3_MOUSE, nullptr);
GaugeHeader gauge_EPR4 = make_gauge("EPR4", &epr4_background, EPR4_MOUSE, nullptr);
// Likewise, only OLD_EPR1 has services here, so its parameter string gives the tooltip type for
// all four OLD_EPR gauges, while each pointer goes by its own gauge's string.
GaugeHeader gauge_OLD_EPR1 = make_gauge("OLD_EPR1", &old_epr1_background, OLD_EPR1_MOUSE, old_epr1_services);
GaugeHeader gauge_OLD_EPR2 = make_gauge("OLD_EPR2", &old_epr2_background, OLD_EPR2_MOUSE, nullptr);
GaugeHeader gauge_OLD_EPR3 = make_gauge("OLD_EPR3", &old_epr3_background, OLD_EPR3_MOUSE, nullptr);
GaugeHeader gauge_OLD_EPR4 = make_gauge("OLD_EPR4", &old_epr4_background, OLD_EPR4_MOUSE, nullptr);
