// HSI, the horizontal situation indicator: compass card, heading bug, course arrow with
// its deviation bar and the TO/FROM pointer, with the course 1 and heading-select knobs.
#include <cmath>

#include "frame/elements.h"
#include "frame/gauges.h"
#include "navigation/ins.h"
#include "navigation/nav_indicators.h"
#include "navigation/nav_knobs.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

namespace {

constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;
constexpr Point HSI_HUB{150, 150};
// The card freezes while the host's gyro failure is active.
const FailureEntry HSI_FAILURE[] = {{8, 0}, {0, 0}};

// The course arrow's last angle: the TO/FROM pointer, drawn before it, points along it.
double hsi_course_angle;

MODULE_VAR hsi_heading = {TOKEN_HEADING, 0, 0.0};
MODULE_VAR hsi_course = {TOKEN_COURSE1, 0, 0.0};

double heading_bug_angle(GaugeElement* element);
double to_from_angle(GaugeElement* element);
double course_arrow_angle(GaugeElement* element);
double deviation_bar_rotation(GaugeElement* element);

extern GaugeElement* const HSI_LAYERS[];
GaugeElement hsi_background = static_image(4864, {0, 0}, 0x1, HSI_LAYERS);
GaugeElement hsi_card =
    with_failures(rotating_sprite(4896, {22, 22}, HSI_HUB, 0x4083, token(TOKEN_HEADING), 0.98), HSI_FAILURE);
GaugeElement hsi_heading_bug = needle(4928, HSI_HUB, {8, 128}, 0x4083, by(heading_bug_angle), kNoTable, 0);
GaugeElement hsi_to_from = needle(4944, HSI_HUB, {13, 45}, 0x4083, by(to_from_angle, TOKEN_TO_FROM), kNoTable, 0);
GaugeElement hsi_course_arrow =
    needle(4912, HSI_HUB, {89, 106}, 0x4083, by(course_arrow_angle, TOKEN_COURSE1), kNoTable, 0);
// The bar lies along the course and is displaced across it, along the texture's y axis, as
// the SPERRY_HSI's bar is.
GaugeElement hsi_deviation_bar = sprite(4880, {22, 22}, HSI_HUB, 0x4083, fixed(),
                                        scaled(token(TOKEN_LOCALIZER_DEVIATION), -0.682813),
                                        by(deviation_bar_rotation), 1.5, 1.5);
GaugeElement* const HSI_LAYERS[] = {&hsi_card,         &hsi_heading_bug,   &hsi_to_from,
                                    &hsi_course_arrow, &hsi_deviation_bar, nullptr};

TooltipArgument HSI_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_COURSE1, TOKEN_VALUE_TIP),
    tip_number(TOKEN_MAGNETIC_HEADING, TOKEN_VALUE_TIP),
};
const Tooltip HSI_TIP = tip("Horizontal Situation Indicator (Course %1!d!°, Heading %2!d!°)", HSI_TIP_ARGUMENTS);

const MouseRect HSI_MOUSE[] = {
    whole_gauge(),
    tooltip(HSI_TIP),
    area({227, 234, 32, 65}, CURSOR_DOWN, HELD_CLICK, course1_down),
    area({260, 234, 32, 65}, CURSOR_UP, HELD_CLICK, course1_up),
    area({12, 234, 32, 65}, CURSOR_DOWN, HELD_CLICK, heading_select_down),
    area({45, 234, 32, 65}, CURSOR_UP, HELD_CLICK, heading_select_up),
    end_region(),
    end_of_list(),
};

// The bug always shows the crew's selection, also while the INS or a radio holds the
// host's bug; it turns with the card by the offset the course arrow left last frame.
double heading_bug_angle(GaugeElement*) { return static_cast<double>(HDG_BUG_SAVED) + HSI_HEADING_OFFSET + 360.0; }

double to_from_angle(GaugeElement* element) {
    double to_from = element->channels[CHANNEL_NEEDLE].token.value;
    set_element_shown(element, to_from != 0.0);
    return to_from < 0.0 ? hsi_course_angle + 180.0 : hsi_course_angle;
}

double course_arrow_angle(GaugeElement* element) {
    HSI_HEADING_OFFSET = 359 - whole_degrees(read_token(hsi_heading));
    hsi_course_angle = whole_degrees(element->channels[CHANNEL_NEEDLE].token.value) + HSI_HEADING_OFFSET + 360.0;
    return hsi_course_angle;
}

double deviation_bar_rotation(GaugeElement*) {
    double rotation = read_token(hsi_heading) + 90.5 - read_token(hsi_course);
    return std::isfinite(rotation) ? rotation : 0.0;
}

}  // namespace

GaugeHeader gauge_HSI = make_gauge("HSI", &hsi_background, HSI_MOUSE, nullptr);
