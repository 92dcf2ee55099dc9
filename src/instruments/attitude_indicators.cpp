// The attitude indicators: ADI, the standby attitude indicator with its heading-steering
// pointer and warning flags, and SPERRY_ADI, the attitude director with the flight
// director's command bars, the rising runway, the speed-deviation pointer, the localizer
// and glideslope scales and the slip ball. Without power their flags show and the Sperry
// sphere rolls over to 86 degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "instruments/air_data.h"
#include "instruments/radio_altimeter.h"
#include "navigation/flight_director.h"
#include "navigation/ins.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

namespace {

constexpr double FLAG_SHOWN = 0.0;
constexpr double FLAG_HIDDEN = -1.0;
double flag(bool shown) { return shown ? FLAG_SHOWN : FLAG_HIDDEN; }
bool unpowered() { return ELEC_POWER == 0; }

// ---- steering arithmetic, in whole degrees ------------------------------------------------------

// The bank attitude used whole, left wing down positive, from -180 up to 179; wider, so that
// the commands reckoned from a broken value stay in range.
std::int64_t whole_bank(double bank_token) {
    std::int64_t bank = host_int(bank_token);
    return bank > 179 ? bank - 360 : bank;
}
// A heading difference brought into -180..180 by one turn either way.
std::int32_t turned_into_half_circle(std::int64_t difference) {
    if (difference < -180) difference += 360;
    if (difference > 180) difference -= 360;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
}
std::int32_t limited(std::int32_t value, std::int32_t limit) { return std::clamp(value, -limit, limit); }
// The heading error toward `target`, positive when the target lies to the left.
std::int32_t heading_error(std::int32_t heading, std::int64_t target, std::int32_t limit) {
    return limited(turned_into_half_circle(std::int64_t{heading} - target), limit);
}

// ---- ADI ----------------------------------------------------------------------------------------------

constexpr double ADI_PITCH_LIMIT = 89.0;
constexpr std::int32_t ADI_STEERING_LIMIT = 24;

const FailureEntry ATTITUDE_GYRO_FAILURE[] = {{8, 0}, {0, 0}};

MODULE_VAR adi_heading = {TOKEN_HEADING, 0, 0.0};
MODULE_VAR adi_heading_bug = {TOKEN_AP_HEADING_BUG, 0, 0.0};
MODULE_VAR adi_bank = {TOKEN_BANK, 0, 0.0};

double adi_ball_pitch(GaugeElement* element);
double adi_steering_pointer(GaugeElement* element);
double adi_steering_flag(GaugeElement* element);
double adi_gyro_flag(GaugeElement* element);
double adi_localizer_flag(GaugeElement* element);
double adi_glideslope_flag(GaugeElement* element);
double negated_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);

extern GaugeElement* const ADI_LAYERS[];
GaugeElement adi_background = static_image(4608, {0, 0}, 0x1, ADI_LAYERS);
GaugeElement adi_ball =
    with_failures(sprite(4624, {29, 19}, {115, 108}, 0x4083, fixed(), scaled(by(adi_ball_pitch, TOKEN_PITCH), 2.5),
                         scaled(token(TOKEN_BANK), -1.0), 0.9, 0.9),
                  ATTITUDE_GYRO_FAILURE);
GaugeElement adi_bank_ring = rotating_sprite(4640, {29, 19}, {115, 108}, 0x4083, scaled(token(TOKEN_BANK), -1.0), 1.0);
GaugeElement adi_steering = needle(4736, {115, 190}, {5, 96}, 0x4083, by(adi_steering_pointer), kNoTable, 0);
GaugeElement adi_glideslope = slider(4656, {33, 100}, 0x4003, fixed(), scaled(token(TOKEN_GLIDESLOPE_DEVIATION), 0.3334));
GaugeElement adi_steering_warning = icon(4720, 1, {130, 154}, 0x4003, by(adi_steering_flag));
GaugeElement adi_gyro_warning = icon(4704, 1, {45, 154}, 0x4003, by(adi_gyro_flag, TOKEN_GYRO_FAILURE));
GaugeElement adi_localizer_warning = icon(4688, 1, {182, 46}, 0x4003, by(adi_localizer_flag, TOKEN_NAV_FLAG));
GaugeElement adi_glideslope_warning = icon(4672, 1, {39, 46}, 0x4003, by(adi_glideslope_flag, TOKEN_GLIDESLOPE_FLAG));
GaugeElement* const ADI_LAYERS[] = {&adi_ball,
                                    &adi_bank_ring,
                                    &adi_steering,
                                    &adi_glideslope,
                                    &adi_steering_warning,
                                    &adi_gyro_warning,
                                    &adi_localizer_warning,
                                    &adi_glideslope_warning,
                                    nullptr};

TooltipArgument ADI_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_BANK_ANGLE, TOKEN_VALUE_TIP),
    tip_number(TOKEN_PITCH_TIP, negated_tip),
};
const Tooltip ADI_TIP = tip("Attitude Indicator (Bank %1!d!°, Pitch %2!d!°)", ADI_TIP_ARGUMENTS);

const MouseRect ADI_MOUSE[] = {
    whole_gauge(),
    tooltip(ADI_TIP),
    end_region(),
    end_of_list(),
};

double adi_ball_pitch(GaugeElement* element) {
    return host_clamp(element->channels[CHANNEL_Y].token.value, -ADI_PITCH_LIMIT, ADI_PITCH_LIMIT);
}

// The pointer turns with the bank and leans against the heading-bug error, so that it
// stands upright once the aircraft banks as far as the error asks.
double adi_steering_pointer(GaugeElement*) {
    std::int64_t bank = whole_bank(read_token(adi_bank));
    std::int32_t error = heading_error(host_int(read_token(adi_heading)), host_int(read_token(adi_heading_bug)),
                                       ADI_STEERING_LIMIT);
    return static_cast<double>(bank) - error;
}

double adi_steering_flag(GaugeElement*) { return flag(unpowered()); }
double adi_gyro_flag(GaugeElement* element) { return flag(element->channels[CHANNEL_ICON].token.value == 1.0 || unpowered()); }
double adi_localizer_flag(GaugeElement* element) {
    return flag(element->channels[CHANNEL_ICON].token.value == 1.0 || unpowered());
}
double adi_glideslope_flag(GaugeElement*) { return flag(unpowered()); }

// Token 78 counts nose down as positive; the crew reads nose up as positive.
double negated_tip(double number, const TooltipArgument*, GaugeHeader*) { return -number; }

// ---- SPERRY_ADI ---------------------------------------------------------------------------------------

constexpr double UNPOWERED_ROLL = 86.0;
constexpr double RUNWAY_HIGHEST_FEET = 300.0;
constexpr std::int32_t SPEED_DEVIATION_LIMIT = 30;

// Flight-director mode knob positions.
constexpr std::int32_t FD_OFF = 0;
constexpr std::int32_t FD_FLIGHT_INSTRUMENTS = 1;  // F/I: heading select and pitch trim
constexpr std::int32_t FD_RADIO_AUTO = 2;
constexpr std::int32_t FD_RADIO_MANUAL = 3;
constexpr std::int32_t FD_GO_AROUND = 4;
constexpr std::int32_t FD_TRIM = 5;

// Commands that park a bar out of sight.
constexpr double ROLL_BAR_OUT_OF_VIEW = -89.0;
constexpr double PITCH_BAR_OUT_OF_VIEW = 43.0;

// Localizer deviation (token 40, whole) that separates the phases of a radio intercept:
// beyond the beam the heading selection steers; inside it the bars intercept at 12 degrees
// to the course; close to it they follow half the deviation.
constexpr std::int32_t BEAM_EDGE = 110;
constexpr std::int32_t INTERCEPT_DEVIATION = 25;
constexpr std::int32_t INTERCEPT_ANGLE = 12;
constexpr std::int32_t INTERCEPT_BANK_LIMIT = 22;
constexpr std::int32_t STEERING_BANK_LIMIT = 24;

// Glideslope deviation (token 41, whole, held within 50) inside which the glideslope is
// captured, and beyond which the bars follow a fifth of it after the capture.
constexpr std::int32_t GLIDESLOPE_LIMIT = 50;
constexpr std::int32_t GLIDESLOPE_CAPTURE = 15;
constexpr std::int32_t GLIDESLOPE_CLOSE = 10;
constexpr double PITCH_ON_CAPTURE = -2.0;
// The attitudes at which the pitch bar centres in RADIO MAN and G/A (token 77 counts nose
// down as positive).
constexpr double RADIO_MANUAL_NOSE_DOWN = 10.0;
constexpr double GO_AROUND_NOSE_UP = 16.0;

MODULE_VAR sperry_pitch = {TOKEN_PITCH, 0, 0.0};
MODULE_VAR sperry_bank = {TOKEN_BANK, 0, 0.0};
MODULE_VAR sperry_heading = {TOKEN_HEADING, 0, 0.0};
MODULE_VAR sperry_localizer = {TOKEN_LOCALIZER_DEVIATION, 0, 0.0};
MODULE_VAR sperry_glideslope = {TOKEN_GLIDESLOPE_DEVIATION, 0, 0.0};
MODULE_VAR sperry_course = {TOKEN_COURSE1, 0, 0.0};

double sphere_pitch(GaugeElement* element);
double sphere_roll(GaugeElement* element);
double rising_runway(GaugeElement* element);
double pitch_command(GaugeElement* element);
double roll_command(GaugeElement* element);
double speed_deviation(GaugeElement* element);
double attitude_flag(GaugeElement* element);
double flight_director_flag(GaugeElement* element);

extern GaugeElement* const SPERRY_ADI_LAYERS[];
GaugeElement sperry_adi_background = static_image(13824, {0, 0}, 0x1, SPERRY_ADI_LAYERS);
GaugeElement sperry_adi_face = static_image(13888, {0, 0}, 0x4003);
GaugeElement sperry_adi_sphere = sprite(13840, {0, 0}, {148, 148}, 0x4083, fixed(), scaled(by(sphere_pitch, TOKEN_PITCH), 1.0),
                                        scaled(by(sphere_roll, TOKEN_BANK), -1.0), 0.4, 0.4);
GaugeElement sperry_adi_runway = slider(14080, {131, 161}, 0x4003, fixed(), scaled(by(rising_runway), 0.2));
GaugeElement sperry_adi_pitch_bar = slider(14096, {85, 145}, 0x4003, fixed(), scaled(by(pitch_command), -2.6));
GaugeElement sperry_adi_roll_bar = slider(14112, {120, 16}, 0x4003, scaled(by(roll_command), 1.45), fixed());
GaugeElement sperry_adi_bank_pointer = needle(13904, {150, 148}, {5, 96}, 0x4083, token(TOKEN_BANK), kNoTable, 0);
GaugeElement sperry_adi_slip_ball = slider(13920, {147, 255}, 0x4003, scaled(token(TOKEN_SLIP_BALL), 0.195313), fixed());
GaugeElement sperry_adi_localizer =
    slider(13952, {144, 230}, 0x4003, scaled(token(TOKEN_LOCALIZER_DEVIATION), 0.68), fixed());
GaugeElement sperry_adi_glideslope =
    slider(13856, {259, 144}, 0x4003, fixed(), scaled(token(TOKEN_GLIDESLOPE_DEVIATION), 0.49));
GaugeElement sperry_adi_speed = slider(13968, {28, 141}, 0x4003, fixed(), scaled(by(speed_deviation, TOKEN_AIRSPEED), -1.99));
GaugeElement sperry_adi_mask = static_image(13829, {0, 0}, 0x1);
GaugeElement sperry_adi_symbol = static_image(13936, {0, 0}, 0x4003);
GaugeElement sperry_adi_tube = static_image(14128, {30, 250}, 0x3);
GaugeElement sperry_adi_attitude_flag = icon(14144, 1, {48, 52}, 0x4003, by(attitude_flag, TOKEN_GYRO_FAILURE));
GaugeElement sperry_adi_director_flag = icon(13872, 1, {185, 80}, 0x4003, by(flight_director_flag));
GaugeElement* const SPERRY_ADI_LAYERS[] = {&sperry_adi_face,
                                           &sperry_adi_sphere,
                                           &sperry_adi_runway,
                                           &sperry_adi_pitch_bar,
                                           &sperry_adi_roll_bar,
                                           &sperry_adi_bank_pointer,
                                           &sperry_adi_slip_ball,
                                           &sperry_adi_localizer,
                                           &sperry_adi_glideslope,
                                           &sperry_adi_speed,
                                           &sperry_adi_mask,
                                           &sperry_adi_symbol,
                                           &sperry_adi_tube,
                                           &sperry_adi_attitude_flag,
                                           &sperry_adi_director_flag,
                                           nullptr};

TooltipArgument SPERRY_ADI_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_BANK_ANGLE, TOKEN_VALUE_TIP),
    tip_number(TOKEN_PITCH_TIP, negated_tip),
};
const Tooltip SPERRY_ADI_TIP = tip("Attitude Indicator (Bank %1!d!°, Pitch %2!d!°)", SPERRY_ADI_TIP_ARGUMENTS);

const MouseRect SPERRY_ADI_MOUSE[] = {
    whole_gauge(),
    tooltip(SPERRY_ADI_TIP),
    end_region(),
    end_of_list(),
};

// The pitch used whole and read as a 16-bit signed number, as the sphere's drive takes it.
double sphere_pitch(GaugeElement* element) {
    return static_cast<std::int16_t>(host_int(element->channels[CHANNEL_Y].token.value));
}

// Without power the gyro falls over onto its stop. A bank the host cannot give leaves the
// sphere level.
double sphere_roll(GaugeElement* element) {
    double bank = element->channels[CHANNEL_ROTATION].token.value;
    if (unpowered()) return UNPOWERED_ROLL;
    return std::isfinite(bank) ? bank : 0.0;
}

double rising_runway(GaugeElement*) { return RADALT_FEET < RUNWAY_HIGHEST_FEET ? RADALT_FEET : RUNWAY_HIGHEST_FEET; }

std::int64_t heading_select_command(std::int64_t bank, std::int32_t heading) {
    return bank - heading_error(heading, HDG_BUG_SAVED, STEERING_BANK_LIMIT);
}

// Tracking the selected course by the localizer deviation: a 12-degree intercept from
// either side, then half the deviation as a heading correction.
std::int64_t course_command(std::int64_t bank, std::int32_t heading, std::int32_t course, std::int32_t deviation) {
    if (deviation <= -INTERCEPT_DEVIATION)
        return bank - heading_error(heading, std::int64_t{course} - INTERCEPT_ANGLE, INTERCEPT_BANK_LIMIT);
    if (deviation >= INTERCEPT_DEVIATION)
        return bank - heading_error(heading, std::int64_t{course} + INTERCEPT_ANGLE, INTERCEPT_BANK_LIMIT);
    return bank - heading_error(heading, std::int64_t{course} + deviation / 2, STEERING_BANK_LIMIT);
}

// RADIO AUTO steers by the heading selection until the beam comes alive (a deviation of
// 110 counts as alive), RADIO MAN tracks the course at once, G/A keeps the wings level and
// F/D TRIM steers by the heading selection as F/I does.
double roll_command(GaugeElement*) {
    std::int64_t bank = whole_bank(read_token(sperry_bank));
    std::int32_t heading = host_int(read_token(sperry_heading));
    std::int32_t deviation = host_int(read_token(sperry_localizer));
    std::int32_t course = host_int(read_token(sperry_course));
    switch (FD_MODE) {
        case FD_FLIGHT_INSTRUMENTS:
        case FD_TRIM:
            return static_cast<double>(heading_select_command(bank, heading));
        case FD_RADIO_AUTO:
            if (deviation < -BEAM_EDGE || deviation > BEAM_EDGE)
                return static_cast<double>(heading_select_command(bank, heading));
            return static_cast<double>(course_command(bank, heading, course, deviation));
        case FD_RADIO_MANUAL:
            return static_cast<double>(course_command(bank, heading, course, deviation));
        case FD_GO_AROUND:
            return static_cast<double>(bank);
        default:
            return ROLL_BAR_OUT_OF_VIEW;
    }
}

// The glideslope is captured the first time its deviation comes within 15, whatever the
// mode; only the mode knob lets go of it. After the capture RADIO AUTO follows a fifth of
// the deviation, also once it is within 10, so that the bar keeps leading the aircraft
// down the glideslope; F/D TRIM holds the attitude the pitch knob sets, as F/I does.
double pitch_command(GaugeElement*) {
    double pitch = host_int(read_token(sperry_pitch));
    std::int32_t glideslope = limited(host_int(read_token(sperry_glideslope)), GLIDESLOPE_LIMIT);
    double command = 0.0;
    bool captured_now = false;
    if (FD_GS_CAPTURED == 0 && glideslope > -GLIDESLOPE_CAPTURE && glideslope < GLIDESLOPE_CAPTURE) {
        FD_GS_CAPTURED = 1;
        captured_now = true;
        command = PITCH_ON_CAPTURE;
    }
    switch (FD_MODE) {
        case FD_OFF:
            return PITCH_BAR_OUT_OF_VIEW;
        case FD_FLIGHT_INSTRUMENTS:
        case FD_TRIM:
            return pitch - FD_PITCH_TRIM;
        case FD_RADIO_AUTO:
            if (FD_GS_CAPTURED == 0) return pitch - FD_PITCH_TRIM;
            if (captured_now && glideslope >= -GLIDESLOPE_CLOSE && glideslope <= GLIDESLOPE_CLOSE) return command;
            return pitch - glideslope / 5;
        case FD_RADIO_MANUAL:
            return pitch - RADIO_MANUAL_NOSE_DOWN;
        case FD_GO_AROUND:
            return pitch + GO_AROUND_NOSE_UP;
        default:
            return command;
    }
}

double speed_deviation(GaugeElement* element) {
    std::int64_t fast = std::int64_t{host_int(element->channels[CHANNEL_Y].token.value)} - SPEED_INDEX_MAIN;
    return static_cast<double>(std::clamp<std::int64_t>(fast, -SPEED_DEVIATION_LIMIT, SPEED_DEVIATION_LIMIT));
}

double attitude_flag(GaugeElement* element) { return flag(element->channels[CHANNEL_ICON].token.value > 0.0 || unpowered()); }
double flight_director_flag(GaugeElement*) { return flag(unpowered()); }

}  // namespace

GaugeHeader gauge_ADI = make_gauge("ADI", &adi_background, ADI_MOUSE, nullptr);
GaugeHeader gauge_SPERRY_ADI = make_gauge("SPERRY_ADI", &sperry_adi_background, SPERRY_ADI_MOUSE, nullptr);
