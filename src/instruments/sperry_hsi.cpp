// SPERRY_HSI, the flight director's horizontal situation indicator: the compass card, the
// crew's heading index, the course pointer with its deviation bar and to/from arrow, the
// glideslope pointer and the two distance counters. Its knob is the heading selection the
// navigation indicators share.
#include <algorithm>
#include <cstdint>

#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "instruments/air_data.h"
#include "instruments/attitude.h"
#include "navigation/ins.h"
#include "navigation/nav_knobs.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

std::int32_t HSI_COURSE_ANGLE;
std::int32_t HSI_HEADING_COMPLEMENT;

void sperry_hsi_reset() {
    HSI_COURSE_ANGLE = 0;
    HSI_HEADING_COMPLEMENT = 0;
}

const bool SPERRY_HSI_LOADED = reset_at_load(sperry_hsi_reset);

namespace {

MODULE_VAR hsi_heading = {TOKEN_HEADING, 0, 0.0};
MODULE_VAR hsi_course = {TOKEN_COURSE1, 0, 0.0};
MODULE_VAR hsi_to_from = {TOKEN_TO_FROM, 0, 0.0};
MODULE_VAR hsi_distance1 = {TOKEN_DME1_DISTANCE, 0, 0.0};
MODULE_VAR hsi_distance2 = {TOKEN_DME2_DISTANCE, 0, 0.0};

constexpr std::int32_t FULL_TURN = 360;

double heading_index(GaugeElement* element);
double course_pointer(GaugeElement* element);
double to_from_arrow(GaugeElement* element);
double deviation_bar_rotation(GaugeElement* element);
double distance1_hundreds(GaugeElement* element);
double distance1_tens(GaugeElement* element);
double distance1_units(GaugeElement* element);
double distance2_hundreds(GaugeElement* element);
double distance2_tens(GaugeElement* element);
double distance2_units(GaugeElement* element);

constexpr Range UPPER_DRUM = {0, 99};
constexpr Range UNITS_DRUM = {0, 9.99};

extern GaugeElement* const SPERRY_HSI_LAYERS[];
GaugeElement sperry_hsi_background = static_image(14592, {0, 0}, 0x1, SPERRY_HSI_LAYERS);
GaugeElement sperry_hsi_card = rotating_sprite(14624, {75, 87}, {203, 218}, 0x4083, scaled(token(TOKEN_HEADING), 1.0), 1.0);
GaugeElement sperry_hsi_glideslope =
    slider(14688, {357, 216}, 0x4003, fixed(), scaled(token(TOKEN_GLIDESLOPE_DEVIATION), 0.6));
GaugeElement sperry_hsi_heading_index = needle(14656, {203, 218}, {16, 130}, 0x4083, by(heading_index), kNoTable, 0);
GaugeElement sperry_hsi_course_pointer = needle(14640, {203, 218}, {89, 106}, 0x4083, by(course_pointer), kNoTable, 0);
GaugeElement sperry_hsi_to_from = needle(14672, {203, 218}, {13, 54}, 0x4083, by(to_from_arrow), kNoTable, 0);
GaugeElement sperry_hsi_deviation_bar =
    sprite(14608, {75, 87}, {203, 218}, 0x4083, fixed(), scaled(token(TOKEN_LOCALIZER_DEVIATION), -0.632813),
           scaled(by(deviation_bar_rotation, TOKEN_HEADING), 1.0), 1.5, 1.5);
GaugeElement sperry_hsi_distance2_hundreds =
    moving_image(6192, {284, 55}, 0x4003, FIXED_X, ranged(by(distance2_hundreds), UPPER_DRUM));
GaugeElement sperry_hsi_distance2_tens =
    moving_image(6192, {310, 55}, 0x4003, FIXED_X, ranged(by(distance2_tens), UPPER_DRUM));
GaugeElement sperry_hsi_distance2_units =
    moving_image(6208, {333, 51}, 0x4003, FIXED_X, ranged(by(distance2_units), UNITS_DRUM));
GaugeElement sperry_hsi_distance1_hundreds =
    moving_image(6192, {42, 55}, 0x4003, FIXED_X, ranged(by(distance1_hundreds), UPPER_DRUM));
GaugeElement sperry_hsi_distance1_tens =
    moving_image(6192, {67, 55}, 0x4003, FIXED_X, ranged(by(distance1_tens), UPPER_DRUM));
GaugeElement sperry_hsi_distance1_units =
    moving_image(6208, {91, 51}, 0x4003, FIXED_X, ranged(by(distance1_units), UNITS_DRUM));
GaugeElement* const SPERRY_HSI_LAYERS[] = {&sperry_hsi_card,
                                           &sperry_hsi_glideslope,
                                           &sperry_hsi_heading_index,
                                           &sperry_hsi_course_pointer,
                                           &sperry_hsi_to_from,
                                           &sperry_hsi_deviation_bar,
                                           &sperry_hsi_distance2_hundreds,
                                           &sperry_hsi_distance2_tens,
                                           &sperry_hsi_distance2_units,
                                           &sperry_hsi_distance1_hundreds,
                                           &sperry_hsi_distance1_tens,
                                           &sperry_hsi_distance1_units,
                                           nullptr};

TooltipArgument SPERRY_HSI_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_COURSE1, TOKEN_VALUE_TIP),
    tip_number(TOKEN_MAGNETIC_HEADING, TOKEN_VALUE_TIP),
};
const Tooltip SPERRY_HSI_TIP = tip("Horizontal Situation Indicator (Course %1!d!°, Heading %2!d!°)", SPERRY_HSI_TIP_ARGUMENTS);

// clang-format off
const MouseRect SPERRY_HSI_MOUSE[] = {
    whole_gauge(),
    tooltip(SPERRY_HSI_TIP),
    area({302, 315, 45, 45}, CURSOR_DOWN, MOUSE_LEFT_PRESS | MOUSE_REPEAT, heading_select_down),
    area({353, 315, 45, 45}, CURSOR_UP, MOUSE_LEFT_PRESS | MOUSE_REPEAT, heading_select_up),
    end_region(),
    end_of_list(),
};
// clang-format on

// An angle on the card turned by the heading, in whole degrees; kept within 32 bits
// whatever the host hands over.
std::int32_t on_card(std::int64_t degrees) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(degrees + HSI_HEADING_COMPLEMENT + FULL_TURN, INT32_MIN,
                                                              INT32_MAX));
}

// Drawn before the course pointer, the index uses the heading it left in the last frame.
double heading_index(GaugeElement*) { return on_card(HDG_BUG_SAVED); }

double course_pointer(GaugeElement*) {
    std::int32_t heading = host_int(read_token(hsi_heading));
    std::int32_t course = host_int(read_token(hsi_course));
    HSI_HEADING_COMPLEMENT = static_cast<std::int32_t>(std::clamp<std::int64_t>(359 - std::int64_t{heading}, INT32_MIN,
                                                                                INT32_MAX));
    HSI_COURSE_ANGLE = on_card(course);
    return HSI_COURSE_ANGLE;
}

// The arrow points along the course toward the station, or back from it when the course
// leads away; with neither it is out of sight.
double to_from_arrow(GaugeElement* element) {
    double to_from = read_token(hsi_to_from);
    set_element_shown(element, to_from != 0.0);
    return to_from < 0.0 ? HSI_COURSE_ANGLE + 180.0 : HSI_COURSE_ANGLE;
}

// The bar lies across its texture: turned a quarter turn (and the card's half degree) past
// the card, it lies along the course pointer.
double deviation_bar_rotation(GaugeElement* element) {
    return element->channels[CHANNEL_ROTATION].token.value + 90.5 - read_token(hsi_course);
}

// Distances in tenths of a nautical mile, the unit the upper drums count in.
std::int32_t tenths_of(MODULE_VAR& distance) { return host_int(read_token(distance) * 10.0); }

double distance1_hundreds(GaugeElement*) { return rolling_drum_digit(tenths_of(hsi_distance1), 1000); }
double distance1_tens(GaugeElement*) { return rolling_drum_digit(tenths_of(hsi_distance1), 100); }
double distance1_units(GaugeElement*) { return units_drum(read_token(hsi_distance1)); }
double distance2_hundreds(GaugeElement*) { return rolling_drum_digit(tenths_of(hsi_distance2), 1000); }
double distance2_tens(GaugeElement*) { return rolling_drum_digit(tenths_of(hsi_distance2), 100); }
double distance2_units(GaugeElement*) { return units_drum(read_token(hsi_distance2)); }

}  // namespace

GaugeHeader gauge_SPERRY_HSI = make_gauge("SPERRY_HSI", &sperry_hsi_background, SPERRY_HSI_MOUSE, nullptr);
