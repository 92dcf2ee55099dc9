// The altimeters: ALT, drum-and-pointer with millibar and inch windows, and ALT10, three
// pointers over a rotating pressure scale. Both set the host's pressure setting by key event.
#include <cmath>

#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "instruments/air_data.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

namespace {

// A held button repeats the key event, so the pressure setting keeps moving.
constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;

const FailureEntry ALTIMETER_FAILURE[] = {{7, 1}, {0, 0}};

// The angle of a pointer that turns once per `period` feet, -90 at the zero mark.
double altimeter_pointer(double feet, std::int32_t period, double degrees_per_foot) {
    // Reducing to one turn before the integer conversion keeps the converted number small at any
    // altitude. period times degrees_per_foot must be 360, as in all three callers. For 12345 ft
    // the hundreds pointer keeps 345 ft, which is 124.2 - 90 = 34.2 degrees.
    double within_turn = std::fmod(feet, period);
    // fmod keeps the sign of the altitude. At -100 ft this gives 900, so the pointer stands 100 ft
    // before the zero mark instead of after it.
    if (within_turn < 0.0) within_turn += period;
    // The second remainder matters when a tiny negative altitude plus the period rounds to exactly
    // the period; it brings that back to 0. It applies to the whole feet before the
    // multiplication.
    return host_int(within_turn) % period * degrees_per_foot - 90.0;
}

double hundreds_angle(GaugeElement* element) {
    return altimeter_pointer(element->channels[CHANNEL_NEEDLE].token.value, 1000, 0.36);
}
// The same 12345 ft leaves 2345 ft here, which gives 84.42 - 90 = -5.58 degrees.
double thousands_angle(GaugeElement* element) {
    return altimeter_pointer(element->channels[CHANNEL_NEEDLE].token.value, 10000, 0.036);
}
double ten_thousands_angle(GaugeElement* element) {
    return altimeter_pointer(element->channels[CHANNEL_NEEDLE].token.value, 100000, 0.0036);
}

// ---- ALT --------------------------------------------------------------------------------------------------

// The inch (in_) and millibar (mb_) windows: the x callbacks refresh the setting their digit
// drums read.
MODULE_VAR alt_inches = {TOKEN_PRESSURE_INCHES, 0, 0.0};
MODULE_VAR alt_millibars = {TOKEN_PRESSURE_MILLIBARS, 0, 0.0};

double refresh_inches(GaugeElement* element);
double refresh_millibars(GaugeElement* element);
double in_tens(GaugeElement* element);
double in_units(GaugeElement* element);
double in_tenths(GaugeElement* element);
double in_hundredths(GaugeElement* element);
double mb_thousands(GaugeElement* element);
double mb_hundreds(GaugeElement* element);
double mb_tens(GaugeElement* element);
double mb_units(GaugeElement* element);
double tape(GaugeElement* element);

// The tape's top end shows 46500 ft at the channel's minimum.
constexpr Range TAPE_TRAVEL{46500, -500};
// Every drum of a window carries the refreshing x callback, so none depends on another drum having
// run first. A digit callback that ran before any refresh would show the previous reading.
constexpr ValueChannel IN_X = ranged(by(refresh_inches), X_TRAVEL);
constexpr ValueChannel MB_X = ranged(by(refresh_millibars), X_TRAVEL);

// Declared ahead because the background needs the list and the list needs the elements below.
extern GaugeElement* const ALT_LAYERS[];
GaugeElement alt_background = static_image(5376, {0, 0}, 0x1, ALT_LAYERS);
GaugeElement alt_face = static_image(5408, {0, 0}, 0x4003);
// The eight drums share one bitmap and differ in position and digit; within a window they stand 12
// pixels apart, from x 114 to 150.
GaugeElement alt_in_tens = moving_image(16400, {114, 187}, 0x4003, IN_X, ranged(by(in_tens), {0, 90}));
GaugeElement alt_in_units = moving_image(16400, {126, 187}, 0x4003, IN_X, ranged(by(in_units), {0, 90}));
GaugeElement alt_in_tenths = moving_image(16400, {138, 187}, 0x4003, IN_X, ranged(by(in_tenths), {0, 90}));
GaugeElement alt_in_hundredths = moving_image(16400, {150, 187}, 0x4003, IN_X, ranged(by(in_hundredths), {0, 90}));
GaugeElement alt_mb_thousands = moving_image(16400, {114, 67}, 0x4003, MB_X, ranged(by(mb_thousands), {0, 90}));
GaugeElement alt_mb_hundreds = moving_image(16400, {126, 67}, 0x4003, MB_X, ranged(by(mb_hundreds), {0, 90}));
GaugeElement alt_mb_tens = moving_image(16400, {138, 67}, 0x4003, MB_X, ranged(by(mb_tens), {0, 90}));
// This drum's range ends at 9 where the others end at 90, because units_drum is fed the reading
// itself and not scaled tenths. Callback and range have to be changed together.
GaugeElement alt_mb_units = moving_image(16400, {150, 67}, 0x4003, MB_X, ranged(by(mb_units), {0, 9}));
GaugeElement alt_tape = moving_image(5424, {167, 100}, 0x4002, FIXED_X, ranged(by(tape, TOKEN_ALTITUDE), TAPE_TRAVEL));
// No scale table is needed, as hundreds_angle already returns degrees.
GaugeElement alt_pointer = needle(5392, {136, 136}, {41, 12}, 0x4003, by(hundreds_angle, TOKEN_ALTITUDE), kNoTable, 0);
GaugeElement* const ALT_LAYERS[] = {&alt_face,          &alt_in_tens,      &alt_in_units,    &alt_in_tenths,
                                    &alt_in_hundredths, &alt_mb_thousands, &alt_mb_hundreds, &alt_mb_tens,
                                    &alt_mb_units,      &alt_tape,         &alt_pointer,     nullptr};

TooltipArgument ALT_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_ALTITUDE, TOKEN_VALUE_TIP),
    tip_text(TOKEN_UNITS, altitude_unit_tip),
};
const Tooltip ALT_TIP = tip("Altimeter (%1!.2d! %2!s!", ALT_TIP_ARGUMENTS);

// A click changes no variable here. It sends the host a key event, and the new setting reaches the
// windows through the tokens that the x callbacks read.
const MouseRect ALT_MOUSE[] = {
    whole_gauge(),
    tooltip(ALT_TIP),
    key_area({36, 0, 30, 50}, CURSOR_UP, HELD_CLICK, KEY_PRESSURE_SETTING_UP),
    key_area({5, 0, 30, 50}, CURSOR_DOWN, HELD_CLICK, KEY_PRESSURE_SETTING_DOWN),
    end_region(),
    end_of_list(),
};

double refresh_inches(GaugeElement*) {
    // The lookup is the real work; the returned 1 only holds the drum at its fixed horizontal
    // place, as FIXED_X does for the tape.
    lookup_var(alt_inches);
    return 1.0;
}
double refresh_millibars(GaugeElement*) {
    lookup_var(alt_millibars);
    return 1.0;
}

// The windows count in thousandths of an inch and tenths of a millibar.
std::int32_t thousandths_of_inches() { return host_int(alt_inches.value * 1000.0); }
// A setting of 1013.2 mb becomes 10132, so one decimal remains available below the units digit.
std::int32_t tenths_of_millibars() { return host_int(alt_millibars.value * 10.0); }

// The second argument is the place value of the digit within the scaled number. For 29.92 inches,
// scaled to 29920, 10000 picks the 2, 1000 the 9, 100 the next 9 and 10 the last 2.
double in_tens(GaugeElement*) { return rolling_drum_digit(thousandths_of_inches(), 10000); }
double in_units(GaugeElement*) { return rolling_drum_digit(thousandths_of_inches(), 1000); }
double in_tenths(GaugeElement*) { return rolling_drum_digit(thousandths_of_inches(), 100); }
double in_hundredths(GaugeElement*) { return drum_digit(thousandths_of_inches(), 10); }
// Thousands have place value 10000 here because the number is in tenths: in 10132 that is the
// leading 1, and 1000 picks the 0 of the hundreds.
double mb_thousands(GaugeElement*) { return rolling_drum_digit(tenths_of_millibars(), 10000); }
double mb_hundreds(GaugeElement*) { return rolling_drum_digit(tenths_of_millibars(), 1000); }
double mb_tens(GaugeElement*) { return rolling_drum_digit(tenths_of_millibars(), 100); }
double mb_units(GaugeElement*) { return units_drum(alt_millibars.value); }

// The clamp stops the tape at 0 ft, short of the -500 end of TAPE_TRAVEL, and at 46500 ft, its
// other end.
double tape(GaugeElement* element) { return host_clamp(element->channels[CHANNEL_Y].token.value, 0.0, 46500.0); }

// ---- ALT10 ------------------------------------------------------------------------------------------------

double scale_angle(GaugeElement* element);

// The three pointers turn about one pivot on token 74, angles without a scale table, and
// freeze while the host's altimeter failure is active.
constexpr GaugeElement alt10_pointer(std::int32_t bitmap, Point pivot, ElementCallback angle) {
    // The hub, flags and altitude token are fixed here so that the three pointers cannot drift
    // apart; each supplies its own bitmap, pivot and angle.
    return with_failures(needle(bitmap, {149, 150}, pivot, 0x4083, by(angle, TOKEN_ALTITUDE), kNoTable, 0),
                         ALTIMETER_FAILURE);
}

extern GaugeElement* const ALT10_LAYERS[];
GaugeElement alt10_background = static_image(18176, {0, 0}, 0x4081, ALT10_LAYERS);
GaugeElement alt10_scale =
    rotating_sprite(18240, {223, 127}, {149, 150}, 0x4080, by(scale_angle, TOKEN_PRESSURE_INCHES), 1.1);
GaugeElement alt10_ten_thousands = alt10_pointer(18224, {67, 60}, ten_thousands_angle);
GaugeElement alt10_thousands = alt10_pointer(18208, {15, 12}, thousands_angle);
GaugeElement alt10_hundreds = alt10_pointer(18192, {50, 7}, hundreds_angle);
GaugeElement* const ALT10_LAYERS[] = {&alt10_scale, &alt10_ten_thousands, &alt10_thousands, &alt10_hundreds, nullptr};

TooltipArgument ALT10_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_ALTITUDE, TOKEN_VALUE_TIP),
    tip_text(TOKEN_UNITS, altitude_unit_tip),
};
const Tooltip ALT10_TIP = tip("Altimeter (%1!.2d! %2!s!", ALT10_TIP_ARGUMENTS);

const MouseRect ALT10_MOUSE[] = {
    whole_gauge(),
    tooltip(ALT10_TIP),
    key_area({0, 0, 32, 64}, CURSOR_DOWN, HELD_CLICK, KEY_PRESSURE_SETTING_DOWN),
    key_area({32, 0, 32, 64}, CURSOR_UP, HELD_CLICK, KEY_PRESSURE_SETTING_UP),
    end_region(),
    end_of_list(),
};

double scale_angle(GaugeElement* element) {
    // The scale stands at 180 degrees for 29.9 inches and turns back 100 degrees per inch: 30.1
    // gives 160 and 28.9 gives 280.
    return 180.0 - (element->channels[CHANNEL_ROTATION].token.value - 29.9) * 100.0;
}

}  // namespace

// Neither altimeter needs a gauge callback, since the channels fetch every reading the elements
// use.
GaugeHeader gauge_ALT = make_gauge("ALT", &alt_background, ALT_MOUSE, nullptr);
GaugeHeader gauge_ALT10 = make_gauge("ALT10", &alt10_background, ALT10_MOUSE, nullptr, 83);
