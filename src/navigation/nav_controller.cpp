// NAV_CONTROLLER, the navigation controller: the two course selectors with their drums,
// the VHF NAV 1 and 2 windows with their tuning knobs, the heading-select knob, and the
// flight director's mode knob and pitch-trim wheel.
#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "instruments/air_data.h"
#include "navigation/flight_director.h"
#include "navigation/nav_knobs.h"
#include "navigation/radios.h"
#include "platform/host_tokens.h"

namespace {

// Repeat events count as clicks, so a control held down keeps stepping.
constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;
constexpr std::int32_t DRUM = 16400;  // the digits 0 to 9
constexpr Range DIGIT{0, 9};
// The hundreds and tens drums of the courses are scaled over 0 to 90, while the units and the
// frequency drums use 0 to 9. A callback and its range have to be changed together.
constexpr Range TEN_TIMES_DIGIT{0, 90};
// Runs from the positive limit to the negative one, so the wheel's image travels against the sign
// of FD_PITCH_TRIM.
constexpr Range TRIM_TRAVEL{FD_PITCH_TRIM_LIMIT, -FD_PITCH_TRIM_LIMIT};

// ---- course windows: whole degrees, the units drum turning with the fraction ------------------------

double course_hundreds(GaugeElement* element) {
    // Clamped before the conversion, so the number has at most three digits and a huge host value
    // cannot overflow the integer. For a course of 275 this drum shows 2 and the tens drum 7.
    return drum_digit(host_int(host_clamp(element->channels[CHANNEL_Y].token.value, 0.0, 999.0)), 100);
}
double course_tens(GaugeElement* element) {
    return drum_digit(host_int(host_clamp(element->channels[CHANNEL_Y].token.value, 0.0, 999.0)), 10);
}
// Takes the value with its fraction, which is what lets this drum turn between two digits.
double course_units(GaugeElement* element) { return units_drum(element->channels[CHANNEL_Y].token.value); }

// The course token belongs to the vertical channel, which is why the digit callbacks read
// CHANNEL_Y. The horizontal channel is fixed.
constexpr GaugeElement course_drum(std::int32_t x, ElementCallback digit, std::int32_t course, Range range) {
    return moving_image(DRUM, {x, 49}, 0x4003, FIXED_X, ranged(by(digit, course), range));
}

// ---- VHF NAV windows: the digits of NAV1 and NAV2 ----------------------------------------------------

VhfDigits vhf_nav1_shown;
// Each of these two is filled by one drum's horizontal channel and read by the vertical channels
// of all five drums in its window.
VhfDigits vhf_nav2_shown;

// Used for its side effect: it splits the host frequency into the shared digits. The constant
// result keeps the drum at one horizontal place.
template <VhfDigits* Shown>
double split_frequency(GaugeElement* element) {
    *Shown = vhf_digits(element->channels[CHANNEL_X].token.value);
    return 1.0;
}

// Index runs from 0 for the hundreds to 4 for the hundredths, so 110.30 gives 1, 1, 0, 3, 0.
template <VhfDigits* Shown, int Index>
double frequency_digit(GaugeElement*) {
    return Shown->digit[Index];
}

template <VhfDigits* Shown, int Index>
constexpr GaugeElement frequency_drum(std::int32_t x, std::int32_t y, ValueChannel along_x = FIXED_X) {
    return moving_image(DRUM, {x, y}, 0x4003, along_x, ranged(by(frequency_digit<Shown, Index>), DIGIT));
}

constexpr ValueChannel NAV1_SPLIT = ranged(by(split_frequency<&vhf_nav1_shown>, TOKEN_NAV1_FREQUENCY), X_TRAVEL);
constexpr ValueChannel NAV2_SPLIT = ranged(by(split_frequency<&vhf_nav2_shown>, TOKEN_NAV2_FREQUENCY), X_TRAVEL);

// ---- flight director ---------------------------------------------------------------------------------

double mode_knob(GaugeElement*) { return FD_MODE < FD_MODE_MAX ? FD_MODE : -1; }
double trim_wheel(GaugeElement*) { return FD_PITCH_TRIM; }
// Declared ahead because the mouse list names these handlers before their bodies.
std::int32_t mode_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t mode_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t trim_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t trim_centre(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t trim_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// The background points to the layer list and the list points to elements defined after the
// background, so the list must be declared first.
extern GaugeElement* const NAV_CONTROLLER_LAYERS[];
GaugeElement nc_background = static_image(16384, {0, 0}, 0x1, NAV_CONTROLLER_LAYERS);
GaugeElement nc_course1_hundreds = course_drum(65, course_hundreds, TOKEN_COURSE1, TEN_TIMES_DIGIT);
GaugeElement nc_course1_tens = course_drum(77, course_tens, TOKEN_COURSE1, TEN_TIMES_DIGIT);
GaugeElement nc_course1_units = course_drum(89, course_units, TOKEN_COURSE1, DIGIT);
// Only the hundreds drum carries the split, and it is listed ahead of its window's other drums.
// Without it the five digits would never be refreshed. The NAV 2 window is built the same way.
GaugeElement nc_nav1_hundreds = frequency_drum<&vhf_nav1_shown, 0>(152, 52, NAV1_SPLIT);
GaugeElement nc_nav1_tens = frequency_drum<&vhf_nav1_shown, 1>(164, 52);
GaugeElement nc_nav1_units = frequency_drum<&vhf_nav1_shown, 2>(176, 52);
GaugeElement nc_nav1_tenths = frequency_drum<&vhf_nav1_shown, 3>(194, 52);
GaugeElement nc_nav1_hundredths = frequency_drum<&vhf_nav1_shown, 4>(206, 52);
GaugeElement nc_mode_knob = icon(16432, 5, {248, 43}, 0x4003, by(mode_knob));
GaugeElement nc_trim_wheel = moving_image(16448, {394, 39}, 0x4003, FIXED_X, ranged(by(trim_wheel), TRIM_TRAVEL));
GaugeElement nc_nav2_hundreds = frequency_drum<&vhf_nav2_shown, 0>(453, 56, NAV2_SPLIT);
GaugeElement nc_nav2_tens = frequency_drum<&vhf_nav2_shown, 1>(465, 56);
GaugeElement nc_nav2_units = frequency_drum<&vhf_nav2_shown, 2>(477, 56);
GaugeElement nc_nav2_tenths = frequency_drum<&vhf_nav2_shown, 3>(495, 56);
GaugeElement nc_nav2_hundredths = frequency_drum<&vhf_nav2_shown, 4>(507, 56);
GaugeElement nc_course2_hundreds = course_drum(574, course_hundreds, TOKEN_COURSE2, TEN_TIMES_DIGIT);
GaugeElement nc_course2_tens = course_drum(586, course_tens, TOKEN_COURSE2, TEN_TIMES_DIGIT);
GaugeElement nc_course2_units = course_drum(598, course_units, TOKEN_COURSE2, DIGIT);
// The decimal point, one image used in both windows, sits between the units drum at 477 and the
// tenths drum at 495. Both points come last in the layer list, after the drums.
GaugeElement nc_nav2_point = static_image(16416, {490, 56}, 0x4003);
GaugeElement nc_nav1_point = static_image(16416, {189, 52}, 0x4003);
GaugeElement* const NAV_CONTROLLER_LAYERS[] = {
    &nc_course1_hundreds, &nc_course1_tens, &nc_course1_units, &nc_nav1_hundreds,    &nc_nav1_tens,
    &nc_nav1_units,       &nc_nav1_tenths,  &nc_nav1_hundredths, &nc_mode_knob,      &nc_trim_wheel,
    &nc_nav2_hundreds,    &nc_nav2_tens,    &nc_nav2_units,      &nc_nav2_tenths,    &nc_nav2_hundredths,
    &nc_course2_hundreds, &nc_course2_tens, &nc_course2_units,   &nc_nav2_point,     &nc_nav1_point,
    nullptr};

// In each VHF window the left half steps the whole megahertz and the right half the fraction, with
// the up area above the down area. The trim wheel is cut into three bands from the top: up, a
// narrow centre band, and down. The mode knob and the trim centre answer to the press alone, so
// holding the button there does not repeat.
const MouseRect NAV_CONTROLLER_MOUSE[] = {
    whole_gauge(),
    key_area({152, 100, 32, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV1_WHOLE_DOWN),
    key_area({152, 68, 32, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV1_WHOLE_UP),
    key_area({185, 100, 32, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV1_FRACTION_DOWN),
    key_area({185, 68, 32, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV1_FRACTION_UP),
    key_area({453, 104, 32, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV2_WHOLE_DOWN),
    key_area({453, 72, 32, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV2_WHOLE_UP),
    key_area({486, 104, 32, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV2_FRACTION_DOWN),
    key_area({486, 72, 32, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV2_FRACTION_UP),
    key_area({152, 0, 32, 30}, CURSOR_HAND, MOUSE_LEFT_PRESS, KEY_NAV_LIGHTS),
    area({65, 50, 32, 65}, CURSOR_DOWN, HELD_CLICK, course1_down),
    area({98, 50, 32, 65}, CURSOR_UP, HELD_CLICK, course1_up),
    area({574, 50, 32, 65}, CURSOR_DOWN, HELD_CLICK, course2_down),
    area({607, 50, 32, 65}, CURSOR_UP, HELD_CLICK, course2_up),
    area({320, 105, 25, 25}, CURSOR_DOWN, HELD_CLICK, heading_select_down),
    area({356, 105, 25, 25}, CURSOR_UP, HELD_CLICK, heading_select_up),
    area({248, 43, 40, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, mode_down),
    area({289, 43, 40, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, mode_up),
    area({386, 43, 40, 35}, CURSOR_UP, HELD_CLICK, trim_up),
    area({386, 79, 40, 10}, CURSOR_HAND, MOUSE_LEFT_PRESS, trim_centre),
    area({386, 89, 40, 35}, CURSOR_DOWN, HELD_CLICK, trim_down),
    end_region(),
    end_of_list(),
};

// Every step out of RADIO AUTO and every step between OFF and F/I clears the glideslope
// capture, so that the command bars capture afresh once the knob is back at RADIO AUTO.
std::int32_t mode_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (FD_MODE <= FD_MODE_MIN) return 0;
    // These are the steps 2 to 1 and 1 to 0.
    if (FD_MODE == 2 || FD_MODE == 1) FD_GS_CAPTURED = 0;
    FD_MODE -= 1;
    return 0;
}

std::int32_t mode_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (FD_MODE >= FD_MODE_MAX) return 0;
    // These are the steps 0 to 1 and 2 to 3. The step 1 to 2 needs no clearing, because both ways
    // into 1 have already cleared the flag.
    if (FD_MODE == 0 || FD_MODE == 2) FD_GS_CAPTURED = 0;
    FD_MODE += 1;
    return 0;
}

std::int32_t trim_up(std::int32_t, std::int32_t, std::uint32_t) {
    // Up counts towards the negative limit and trim_down towards the positive one. From 0 a click
    // gives -1, and at the limit a click changes nothing.
    if (FD_PITCH_TRIM > -FD_PITCH_TRIM_LIMIT) FD_PITCH_TRIM -= 1;
    return 0;
}

std::int32_t trim_centre(std::int32_t, std::int32_t, std::uint32_t) {
    FD_PITCH_TRIM = 0;
    return 0;
}

std::int32_t trim_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (FD_PITCH_TRIM < FD_PITCH_TRIM_LIMIT) FD_PITCH_TRIM += 1;
    return 0;
}

}  // namespace

// No gauge callback is passed: the elements fetch their values through their own channels, and the
// mouse handlers change the state directly.
GaugeHeader gauge_NAV_CONTROLLER = make_gauge("NAV_CONTROLLER", &nc_background, NAV_CONTROLLER_MOUSE, nullptr);
