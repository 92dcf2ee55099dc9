// VSI, the vertical speed indicator.
#include "frame/convert.h"
#include "frame/elements.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"

namespace {

double feet_per_minute(GaugeElement* element);

// Dial positions with their rates in feet per minute. The scale is stretched around zero: 0 to
// 1000 spans about 87 pixels, 5000 to 6000 only about 26. The two ends are separate points, so
// full climb and full descent stay distinct.
const NonlinearityEntry VSI_SCALE_POINTS[] = {
    {257, 153, -6000}, {252, 178, -5000}, {232, 212, -4000}, {211, 233, -3500}, {187, 247, -3000}, {156, 256, -2500},
    {125, 258, -2000}, {83, 245, -1500},  {46, 218, -1000},  {30, 196, -700},   {23, 180, -500},   {18, 163, -300},
    {15, 146, -100},   {14, 136, 0},      {15, 126, 100},    {18, 109, 300},    {22, 92, 500},     {33, 71, 700},
    {46, 55, 1000},    {85, 27, 1500},    {123, 16, 2000},   {155, 17, 2500},   {186, 25, 3000},   {231, 59, 4000},
    {250, 94, 5000},   {257, 119, 6000},
};

constexpr Table VSI_DIAL = scale(VSI_SCALE_POINTS);

extern GaugeElement* const VSI_LAYERS[];
GaugeElement vsi_background = static_image(5120, {0, 0}, 0x1, VSI_LAYERS);
GaugeElement vsi_face = static_image(5152, {0, 0}, 0x4003);
GaugeElement vsi_needle =
    needle(5136, {138, 137}, {36, 16}, 0x4083, by(feet_per_minute, TOKEN_VERTICAL_SPEED), VSI_DIAL, 6);
GaugeElement* const VSI_LAYERS[] = {&vsi_face, &vsi_needle, nullptr};

TooltipArgument VSI_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_VERTICAL_SPEED, vertical_speed_value_tip),
    tip_text(TOKEN_UNITS, vertical_speed_unit_tip),
};
const Tooltip VSI_TIP = tip("Vertical Speed Indicator (%1!d! %2!s!", VSI_TIP_ARGUMENTS);

const MouseRect VSI_MOUSE[] = {
    whole_gauge(),
    tooltip(VSI_TIP),
    end_region(),
    end_of_list(),
};

// Turns the token's units into feet per minute, then holds the result within the ends of VSI_DIAL:
// a climb of 7200 reads 6000. The tooltip has its own conversion and does not pass through this
// limit.
double feet_per_minute(GaugeElement* element) {
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value / VERTICAL_SPEED_UNITS_PER_FPM, -6000.0, 6000.0);
}

}  // namespace

// No service callback is needed, since the needle callback keeps no state between frames.
GaugeHeader gauge_VSI = make_gauge("VSI", &vsi_background, VSI_MOUSE, nullptr);
