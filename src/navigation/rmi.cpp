// RMI, the radio magnetic indicator: two bearing pointers over a compass card, each
// following a VOR or an ADF as the source knob selects.
#include <cmath>

#include "frame/elements.h"
#include "navigation/nav_indicators.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

namespace {

constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;
constexpr Point RMI_HUB{134, 134};

// Used by pointer1_angle in the ADF positions only; the other bearing comes with the needle's own
// channel.
MODULE_VAR rmi_adf1_bearing = {TOKEN_COURSE_ANGLE, 0, 0.0};

double pointer2_angle(GaugeElement* element);
double pointer1_angle(GaugeElement* element);
double warning_flag(GaugeElement* element);
double source_knob(GaugeElement* element);
std::int32_t source_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t source_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

extern GaugeElement* const RMI_LAYERS[];
GaugeElement rmi_background = static_image(5632, {0, 0}, 0x1, RMI_LAYERS);
GaugeElement rmi_card = rotating_sprite(5680, {20, 20}, {135, 134}, 0x4083, token(TOKEN_HEADING), 1.2);
GaugeElement rmi_pointer2 = needle(5664, RMI_HUB, {93, 13}, 0x4083, by(pointer2_angle, TOKEN_RMI2_BEARING), kNoTable, 0);
GaugeElement rmi_pointer1 = needle(5648, RMI_HUB, {93, 13}, 0x4083, by(pointer1_angle, TOKEN_RMI1_BEARING), kNoTable, 0);
GaugeElement rmi_flag = icon(5712, 1, {46, 178}, 0x4003, by(warning_flag, TOKEN_GYRO_FAILURE));
GaugeElement rmi_source_knob = needle(5696, {32, 32}, {24, 24}, 0x4083, by(source_knob), kNoTable, 0);
// Pointer 1 follows pointer 2 in the list, so it is drawn over it where the two cross.
GaugeElement* const RMI_LAYERS[] = {&rmi_card, &rmi_pointer2, &rmi_pointer1, &rmi_flag, &rmi_source_knob, nullptr};

const MouseRect RMI_MOUSE[] = {
    whole_gauge(),
    area({6, 12, 20, 32}, CURSOR_UP, HELD_CLICK, source_up),
    area({28, 12, 20, 32}, CURSOR_DOWN, HELD_CLICK, source_down),
    end_region(),
    end_of_list(),
};

// The bearings are relative to the lubber line; the pointers lie toward 3 o'clock.
double pointer_angle(double bearing) { return std::isfinite(bearing) ? bearing - 90.0 : -90.0; }

// Pointer 2 follows its ADF at 225 and 315, pointer 1 at 135 and 225. So 45 gives two VORs, 135 an
// ADF on pointer 1 only, 225 two ADFs and 315 an ADF on pointer 2 only.
double pointer2_angle(GaugeElement* element) {
    bool on_adf = RMI_SOURCE == 225 || RMI_SOURCE == 315;
    return pointer_angle(on_adf ? execute_calculator_code(CALC_ADF2_RADIAL)
                                : element->channels[CHANNEL_NEEDLE].token.value);
}

double pointer1_angle(GaugeElement* element) {
    bool on_adf = RMI_SOURCE == 135 || RMI_SOURCE == 225;
    return pointer_angle(on_adf ? read_token(rmi_adf1_bearing) : element->channels[CHANNEL_NEEDLE].token.value);
}

double warning_flag(GaugeElement* element) {
    // 0 selects the flag's single picture and -1 leaves it undrawn. Lost electrical power raises
    // the flag just as a gyro failure does.
    return element->channels[CHANNEL_ICON].token.value == 1.0 || ELEC_POWER == 0 ? 0 : -1;
}

// RMI_SOURCE is itself an angle in degrees, so it turns the knob picture without a table.
double source_knob(GaugeElement*) { return RMI_SOURCE; }

std::int32_t source_up(std::int32_t, std::int32_t, std::uint32_t) {
    // Steps through 45, 135, 225 and 315, then back to 45. Comparing with >= also brings a value
    // above 315 back into the cycle.
    RMI_SOURCE = RMI_SOURCE >= 315 ? 45 : RMI_SOURCE + 90;
    return 0;
}

std::int32_t source_down(std::int32_t, std::int32_t, std::uint32_t) {
    // The same cycle backwards: 45 goes to 315, and so does anything below it.
    RMI_SOURCE = RMI_SOURCE <= 45 ? 315 : RMI_SOURCE - 90;
    return 0;
}

}  // namespace

GaugeHeader gauge_RMI = make_gauge("RMI", &rmi_background, RMI_MOUSE, nullptr);
