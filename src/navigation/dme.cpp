// DME1 and DME2, the distance indicators: three drums in nautical miles, rolling like an
// odometer.
#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "instruments/air_data.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"

namespace {

// The hundreds and tens drums roll in tenths of a digit, so 99 stands for 9.9.
constexpr Range TENS_OF_DIGIT{0, 99};
// The units drum carries the fraction of a mile itself and so stays just short of 10.
constexpr Range UNITS_WITH_FRACTION{0, 9.99};
constexpr double LONGEST_NM = 100000.0;  // beyond any counter; keeps tenths within 32 bits

// Reads the Y channel, where dme_drum puts the distance token, so the same callbacks serve both
// indicators. A negative distance counts as 0.
double distance_nm(GaugeElement* element) {
    return host_clamp(element->channels[CHANNEL_Y].token.value, 0.0, LONGEST_NM);
}
// The limit on the distance keeps this at 1000000 or less.
std::int32_t tenths_of_nm(GaugeElement* element) { return host_int(distance_nm(element) * 10.0); }

double dme_flag(GaugeElement*) { return -1; }
// The divisor is the drum's place value in tenths of a mile. 123.4 nm is 1234 tenths: 1000 picks
// out the 1 for this drum, and 100 the 2 for the tens drum.
double hundreds_drum(GaugeElement* element) { return rolling_drum_digit(tenths_of_nm(element), 1000); }
double tens_drum(GaugeElement* element) { return rolling_drum_digit(tenths_of_nm(element), 100); }
double units_drum_of(GaugeElement* element) { return units_drum(distance_nm(element)); }

// The text closes the parenthesis that the tooltip's format string opens, so both wordings must
// end with one.
const char* distance_unit_tip(double, const TooltipArgument*, GaugeHeader*) {
    return metric_units() ? "kilometres)" : "nautical miles)";
}

// Only the vertical position follows the distance; the horizontal one is fixed.
constexpr GaugeElement dme_drum(std::int32_t bitmap, Point position, ElementCallback digit, std::int32_t distance,
                                Range range) {
    return moving_image(bitmap, position, 0x4003, FIXED_X, ranged(by(digit, distance), range));
}

extern GaugeElement* const DME1_LAYERS[];
GaugeElement dme1_background = static_image(6144, {0, 0}, 0x1, DME1_LAYERS);
GaugeElement dme1_face = static_image(6160, {0, 0}, 0x4003);
GaugeElement dme1_flag = icon(6176, 1, {20, 34}, 0x4003, by(dme_flag));
GaugeElement dme1_hundreds = dme_drum(6192, {20, 23}, hundreds_drum, TOKEN_DME1_DISTANCE, TENS_OF_DIGIT);
GaugeElement dme1_tens = dme_drum(6192, {47, 23}, tens_drum, TOKEN_DME1_DISTANCE, TENS_OF_DIGIT);
GaugeElement dme1_units = dme_drum(6208, {73, 20}, units_drum_of, TOKEN_DME1_DISTANCE, UNITS_WITH_FRACTION);
// Drawn in this order, so the face must stay first or it would cover the flag and drums. The null
// pointer ends the list.
GaugeElement* const DME1_LAYERS[] = {&dme1_face, &dme1_flag, &dme1_hundreds, &dme1_tens, &dme1_units, nullptr};

// Order matters: the first entry fills %1 in the format, the second %2.
TooltipArgument DME1_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_DME1_DISTANCE, speed_value_tip),
    tip_text(TOKEN_UNITS, distance_unit_tip),
};
const Tooltip DME1_TIP = tip("DME 1 (%1!.2f! %2!s!", DME1_TIP_ARGUMENTS);

const MouseRect DME1_MOUSE[] = {
    whole_gauge(),
    tooltip(DME1_TIP),
    end_region(),
    end_of_list(),
};

extern GaugeElement* const DME2_LAYERS[];
// Uses the same bitmaps and positions as DME1; only the distance token and the tooltip differ, so
// a change of layout belongs in both.
GaugeElement dme2_background = static_image(6144, {0, 0}, 0x1, DME2_LAYERS);
GaugeElement dme2_face = static_image(6160, {0, 0}, 0x4003);
GaugeElement dme2_flag = icon(6176, 1, {20, 34}, 0x4003, by(dme_flag));
GaugeElement dme2_hundreds = dme_drum(6192, {20, 23}, hundreds_drum, TOKEN_DME2_DISTANCE, TENS_OF_DIGIT);
GaugeElement dme2_tens = dme_drum(6192, {47, 23}, tens_drum, TOKEN_DME2_DISTANCE, TENS_OF_DIGIT);
GaugeElement dme2_units = dme_drum(6208, {73, 20}, units_drum_of, TOKEN_DME2_DISTANCE, UNITS_WITH_FRACTION);
GaugeElement* const DME2_LAYERS[] = {&dme2_face, &dme2_flag, &dme2_hundreds, &dme2_tens, &dme2_units, nullptr};

TooltipArgument DME2_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_DME2_DISTANCE, speed_value_tip),
    tip_text(TOKEN_UNITS, distance_unit_tip),
};
const Tooltip DME2_TIP = tip("DME 2 (%1!.2f! %2!s!", DME2_TIP_ARGUMENTS);

const MouseRect DME2_MOUSE[] = {
    whole_gauge(),
    tooltip(DME2_TIP),
    end_region(),
    end_of_list(),
};

}  // namespace

// No gauge callback is needed: the drums work out their positions from the token each time and
// keep no state.
GaugeHeader gauge_DME1 = make_gauge("DME1", &dme1_background, DME1_MOUSE, nullptr);
GaugeHeader gauge_DME2 = make_gauge("DME2", &dme2_background, DME2_MOUSE, nullptr);
