// MACH, the Machmeter.
#include "frame/convert.h"
#include "frame/elements.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"

namespace {

double mach_pointer(GaugeElement* element);

// Each row pairs a point on the dial face with the Mach number marked there. The marks are
// unevenly spaced, so the needle's angle has to come from these points rather than from one fixed
// factor.
const NonlinearityEntry MACH_SCALE_POINTS[] = {
    {196, 31, 0},   {206, 41, 0.3}, {251, 112, 0.4}, {236, 195, 0.5}, {176, 247, 0.6},
    {91, 245, 0.7}, {29, 188, 0.8}, {23, 101, 0.9},  {77, 35, 1.0},
};

constexpr Table MACH_DIAL = scale(MACH_SCALE_POINTS);

extern GaugeElement* const MACH_LAYERS[];
GaugeElement mach_background = static_image(4352, {9, 0}, 0x1, MACH_LAYERS);
GaugeElement mach_face = static_image(4384, {9, 0}, 0x4003);
GaugeElement mach_needle = needle(4368, {141, 138}, {42, 10}, 0x4003, by(mach_pointer, TOKEN_MACH), MACH_DIAL, 9);
GaugeElement* const MACH_LAYERS[] = {&mach_face, &mach_needle, nullptr};

TooltipArgument MACH_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_MACH, mach_value_tip),
};
const Tooltip MACH_TIP = tip("Machmeter (%1!.3f! Mach)", MACH_TIP_ARGUMENTS);

const MouseRect MACH_MOUSE[] = {
    whole_gauge(),
    tooltip(MACH_TIP),
    end_region(),
    end_of_list(),
};

// The pointer is calibrated slightly differently from the tooltip's Mach value.
double mach_pointer(GaugeElement* element) {
    // A raw token value of 16375.75 gives 0.8. The clamp rests the needle on the 0.3 mark at any
    // lower speed, so the table's 0 row is not reached, and stops it just short of the last point
    // at 1.0.
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value / 20469.6875, 0.3, 0.999);
}

}  // namespace

GaugeHeader gauge_MACH = make_gauge("MACH", &mach_background, MACH_MOUSE, nullptr);
