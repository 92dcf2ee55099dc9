// The radio tuning panels: NAV1, NAV2, COM1, COM2, ADF and ADF2. Five of them show a
// simulator radio and tune it by key events that their areas carry, so that a click runs
// no module code; COM2 keeps its own frequency.
#include "navigation/radios.h"

#include <cstdint>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "instruments/air_data.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

double COM2_FREQ;
double COM2_STEP;

void com2_reset() {
    COM2_FREQ = 1345.0;
    COM2_STEP = 0.0;
}

const bool COM2_LOADED = reset_at_load(com2_reset);

// Each group of four bits is one decimal digit, so shifts of 12, 8, 4 and 0 with the mask 0xF pick
// them out: 0x1030 gives 1, 0, 3, 0 behind the fixed 1, which reads 110.30.
VhfDigits vhf_digits(double bcd_token) {
    std::int32_t bcd = host_int(bcd_token);
    // A negative number has its high bits set, so -1 would split into four digits of 15.
    if (bcd < 0) bcd = 0;
    return VhfDigits{{1, (bcd >> 12) & 0xF, (bcd >> 8) & 0xF, (bcd >> 4) & 0xF, bcd & 0xF}};
}

namespace {

constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;
constexpr std::int32_t DIGIT_DRUM = 9792;  // 0 to 9
constexpr std::int32_t BLANK_DRUM = 9808;  // a hatched blank, then 1 to 5
constexpr Range DIGIT{0, 9};
constexpr Range TEN_TIMES_DIGIT{0, 90};
// For the thousands drums of the two ADF panels: 0 lands on the hatched blank, 1 to 5 on the
// printed digits.
constexpr Range BLANK_OR_DIGIT{0, 5};
constexpr std::int32_t DRUM_Y = 0;

// The five digits a panel shows this frame, split by its first drum's x callback.
struct PanelDigits {
    // Left to right as the drums stand. The COM2 panel stores ten times the digit at indexes 1 and
    // 2, to suit the range of those two drums.
    std::int32_t digit[5];
};
// One set for each panel, so that drawing one cannot disturb the digits of another. The addresses
// are template arguments below, which is why these are objects of static storage and not locals.
PanelDigits nav1_shown;
PanelDigits nav2_shown;
PanelDigits com1_shown;
PanelDigits com2_shown;
PanelDigits adf_shown;
PanelDigits adf2_shown;

PanelDigits from_vhf(double bcd_token) {
    VhfDigits d = vhf_digits(bcd_token);
    return PanelDigits{{d.digit[0], d.digit[1], d.digit[2], d.digit[3], d.digit[4]}};
}

// Panel and drum position are fixed at compile time, so each drum gets a plain callback of its
// own. It reads only what the panel's split has stored, never the host, so all five drums show the
// same reading.
template <PanelDigits* Shown, int Index>
double shown_digit(GaugeElement*) {
    return Shown->digit[Index];
}

// The y channels of a panel's five drums, on the drum strip and range each one uses.
template <PanelDigits* Shown, int Index>
constexpr ValueChannel digit_of(Range range) {
    return ranged(by(shown_digit<Shown, Index>), range);
}

// ---- NAV1, NAV2, COM1: a VHF frequency token ------------------------------------------------------

// A drum of the panel's row at x, showing the digit its y channel gives.
constexpr GaugeElement drum_at(std::int32_t x, ValueChannel along_x, ValueChannel digit,
                               std::int32_t strip = DIGIT_DRUM) {
    return moving_image(strip, {x, DRUM_Y}, 0x4003, along_x, digit);
}

// Called for the x channel of a panel's first drum, but its real work is the side effect: it takes
// the token value from that channel and fills *Shown. It has to run before the shown_digit
// callbacks of the same panel.
template <PanelDigits* Shown>
double split_vhf(GaugeElement* element) {
    *Shown = from_vhf(element->channels[CHANNEL_X].token.value);
    // A constant, not a reading: the drum's place along x must not vary with the frequency.
    return 1.0;
}

// Takes the place of FIXED_X on a VHF panel's first drum, tying the split to the token it reads.
template <PanelDigits* Shown>
constexpr ValueChannel splitting_vhf(std::int32_t frequency_token) {
    return ranged(by(split_vhf<Shown>, frequency_token), X_TRAVEL);
}

constexpr ValueChannel NAV1_SPLIT = splitting_vhf<&nav1_shown>(TOKEN_NAV1_FREQUENCY);

// Declared ahead of its definition because the background refers to the list, while the list can
// only be defined after the drums it names.
extern GaugeElement* const NAV1_LAYERS[];
GaugeElement nav1_background = static_image(17664, {0, 0}, 0x1, NAV1_LAYERS);
// This drum carries the split, so it must stay first in NAV1_LAYERS; a drum drawn ahead of it
// would show the digits of the frame before.
GaugeElement nav1_hundreds = drum_at(26, NAV1_SPLIT, digit_of<&nav1_shown, 0>(DIGIT));
GaugeElement nav1_tens = drum_at(52, FIXED_X, digit_of<&nav1_shown, 1>(DIGIT));
GaugeElement nav1_units = drum_at(78, FIXED_X, digit_of<&nav1_shown, 2>(DIGIT));
GaugeElement nav1_tenths = drum_at(111, FIXED_X, digit_of<&nav1_shown, 3>(DIGIT));
GaugeElement nav1_hundredths = drum_at(137, FIXED_X, digit_of<&nav1_shown, 4>(DIGIT));
GaugeElement* const NAV1_LAYERS[] = {&nav1_hundreds, &nav1_tens, &nav1_units, &nav1_tenths, &nav1_hundredths, nullptr};

const Tooltip NAV1_TIP = tip("Navigation Radio 1");

// The upper and lower boxes overlap from y 20 to 29. As the first listed wins, a click there steps
// down.
const MouseRect NAV1_MOUSE[] = {
    whole_gauge(),
    tooltip(NAV1_TIP),
    key_area({53, 20, 52, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV1_WHOLE_DOWN),
    key_area({53, 0, 52, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV1_WHOLE_UP),
    key_area({106, 20, 52, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV1_FRACTION_DOWN),
    key_area({106, 0, 52, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV1_FRACTION_UP),
    end_region(),
    end_of_list(),
};

// The same split as NAV1 with another token and another target; the two must be changed together,
// or this panel would fill digits that its own drums do not read.
constexpr ValueChannel NAV2_SPLIT = splitting_vhf<&nav2_shown>(TOKEN_NAV2_FREQUENCY);

extern GaugeElement* const NAV2_LAYERS[];
GaugeElement nav2_background = static_image(17664, {0, 0}, 0x1, NAV2_LAYERS);
GaugeElement nav2_hundreds = drum_at(26, NAV2_SPLIT, digit_of<&nav2_shown, 0>(DIGIT));
GaugeElement nav2_tens = drum_at(52, FIXED_X, digit_of<&nav2_shown, 1>(DIGIT));
GaugeElement nav2_units = drum_at(78, FIXED_X, digit_of<&nav2_shown, 2>(DIGIT));
GaugeElement nav2_tenths = drum_at(111, FIXED_X, digit_of<&nav2_shown, 3>(DIGIT));
GaugeElement nav2_hundredths = drum_at(137, FIXED_X, digit_of<&nav2_shown, 4>(DIGIT));
GaugeElement* const NAV2_LAYERS[] = {&nav2_hundreds, &nav2_tens, &nav2_units, &nav2_tenths, &nav2_hundredths, nullptr};

const Tooltip NAV2_TIP = tip("Navigation Radio 2");

// Where two boxes overlap (x 79 to 105) the host takes the first listed.
const MouseRect NAV2_MOUSE[] = {
    whole_gauge(),
    tooltip(NAV2_TIP),
    key_area({53, 30, 52, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV2_WHOLE_DOWN),
    key_area({53, 0, 52, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV2_WHOLE_UP),
    key_area({79, 30, 52, 30}, CURSOR_DOWN, HELD_CLICK, KEY_NAV2_FRACTION_DOWN),
    key_area({79, 0, 52, 30}, CURSOR_UP, HELD_CLICK, KEY_NAV2_FRACTION_UP),
    end_region(),
    end_of_list(),
};

// COM1 comes in the same digit layout as the NAV radios, so the leading 1 is again added by
// vhf_digits: 0x2345 is shown as 123.45.
constexpr ValueChannel COM1_SPLIT = splitting_vhf<&com1_shown>(TOKEN_COM1_FREQUENCY);

extern GaugeElement* const COM1_LAYERS[];
GaugeElement com1_background = static_image(17664, {0, 0}, 0x1, COM1_LAYERS);
GaugeElement com1_hundreds = drum_at(26, COM1_SPLIT, digit_of<&com1_shown, 0>(DIGIT));
GaugeElement com1_tens = drum_at(52, FIXED_X, digit_of<&com1_shown, 1>(DIGIT));
GaugeElement com1_units = drum_at(78, FIXED_X, digit_of<&com1_shown, 2>(DIGIT));
GaugeElement com1_tenths = drum_at(111, FIXED_X, digit_of<&com1_shown, 3>(DIGIT));
GaugeElement com1_hundredths = drum_at(137, FIXED_X, digit_of<&com1_shown, 4>(DIGIT));
GaugeElement* const COM1_LAYERS[] = {&com1_hundreds, &com1_tens, &com1_units, &com1_tenths, &com1_hundredths, nullptr};

const Tooltip COM1_TIP = tip("Communications Radio 1");

// The whole-MHz boxes cover x 53 to 104 and the fraction boxes x 79 to 130. The first listed wins,
// so a click at x 90 steps whole MHz and the fraction answers only from x 105 on.
const MouseRect COM1_MOUSE[] = {
    whole_gauge(),
    tooltip(COM1_TIP),
    key_area({53, 30, 52, 30}, CURSOR_DOWN, HELD_CLICK, KEY_COM1_WHOLE_DOWN),
    key_area({53, 0, 52, 30}, CURSOR_UP, HELD_CLICK, KEY_COM1_WHOLE_UP),
    key_area({79, 30, 52, 30}, CURSOR_DOWN, HELD_CLICK, KEY_COM1_FRACTION_DOWN),
    key_area({79, 0, 52, 30}, CURSOR_UP, HELD_CLICK, KEY_COM1_FRACTION_UP),
    end_region(),
    end_of_list(),
};

// ---- COM2: its own frequency -------------------------------------------------------------------------

constexpr double COM2_LOWEST = 1180.0;   // 118.0 MHz
// Both limits are tested by the whole-MHz callbacks only; the quarter steps do not look at them.
constexpr double COM2_HIGHEST = 1359.0;  // 135.9 MHz
// Last digit shown for quarter steps 0 to 3: .000, .025, .050 and .075 cut to two decimals, so
// 134.525 reads 134.52.
constexpr std::int32_t COM2_HUNDREDTHS[] = {0, 2, 5, 7};

// Builds the digits by decimal division, since COM2_FREQ is a plain number and not BCD. With 1345
// and quarter step 1 the drums get 1, 30, 40, 5 and 2, which reads 134.52.
double split_com2(GaugeElement*) {
    std::int32_t v = host_int(COM2_FREQ);
    // The remainder of a negative number is negative in C++, which would give digits below 0.
    if (v < 0) v = 0;
    std::int32_t step = host_int(COM2_STEP);
    // The step indexes COM2_HUNDREDTHS, which has four entries. COM2_STEP is visible outside this
    // file, so the range is enforced here and not assumed.
    step = step < 0 ? 0 : (step > 3 ? 3 : step);
    // The tens and units drums turn over 0 to 90: ten times their digit.
    com2_shown = PanelDigits{{1, 10 * (v % 1000 / 100), 10 * (v % 100 / 10), v % 10, COM2_HUNDREDTHS[step]}};
    return 1.0;
}

// Declared here because the mouse list names the callbacks ahead of their definitions.
std::int32_t com2_mhz_up(std::int32_t, std::int32_t, std::uint32_t);
std::int32_t com2_mhz_down(std::int32_t, std::int32_t, std::uint32_t);
std::int32_t com2_step_up(std::int32_t, std::int32_t, std::uint32_t);
std::int32_t com2_step_down(std::int32_t, std::int32_t, std::uint32_t);

// No token is attached: split_com2 takes everything from COM2_FREQ and COM2_STEP.
constexpr ValueChannel COM2_SPLIT = ranged(by(split_com2), X_TRAVEL);

extern GaugeElement* const COM2_LAYERS[];
GaugeElement com2_background = static_image(17664, {0, 0}, 0x1, COM2_LAYERS);
GaugeElement com2_hundreds = drum_at(26, COM2_SPLIT, digit_of<&com2_shown, 0>(DIGIT));
GaugeElement com2_tens = drum_at(52, FIXED_X, digit_of<&com2_shown, 1>(TEN_TIMES_DIGIT));
GaugeElement com2_units = drum_at(78, FIXED_X, digit_of<&com2_shown, 2>(TEN_TIMES_DIGIT));
GaugeElement com2_tenths = drum_at(111, FIXED_X, digit_of<&com2_shown, 3>(DIGIT));
GaugeElement com2_hundredths = drum_at(137, FIXED_X, digit_of<&com2_shown, 4>(DIGIT));
GaugeElement* const COM2_LAYERS[] = {&com2_hundreds, &com2_tens, &com2_units, &com2_tenths, &com2_hundredths, nullptr};

const Tooltip COM2_TIP = tip("Communications Radio 2");

// These areas call module functions, not key events, because the frequency is held here. Upper and
// lower areas overlap from y 30 to 34, where the one listed first, up, wins.
const MouseRect COM2_MOUSE[] = {
    whole_gauge(),
    tooltip(COM2_TIP),
    area({26, 0, 78, 35}, CURSOR_UP, HELD_CLICK, com2_mhz_up),
    area({26, 30, 78, 35}, CURSOR_DOWN, HELD_CLICK, com2_mhz_down),
    area({111, 0, 78, 35}, CURSOR_UP, HELD_CLICK, com2_step_up),
    area({111, 30, 78, 35}, CURSOR_DOWN, HELD_CLICK, com2_step_down),
    end_region(),
    end_of_list(),
};

// Whole MHz wrap within the band; the tenths go with them (135.5 up is 118.0).
std::int32_t com2_mhz_up(std::int32_t, std::int32_t, std::uint32_t) {
    COM2_FREQ += 10.0;
    // Only COM2_FREQ is replaced. The quarter step stays as it was, so 135.550 up is 118.050.
    if (COM2_FREQ > COM2_HIGHEST) COM2_FREQ = COM2_LOWEST;
    return 0;
}

std::int32_t com2_mhz_down(std::int32_t, std::int32_t, std::uint32_t) {
    COM2_FREQ -= 10.0;
    // Lands on the top of the band whatever the tenths were: 118.4 down is 135.9. Up and then down
    // across the edge therefore need not return to the starting frequency.
    if (COM2_FREQ < COM2_LOWEST) COM2_FREQ = COM2_HIGHEST;
    return 0;
}

// A quarter step carries into the tenths without wrapping the band: 135.975 up is 136.000.
std::int32_t com2_step_up(std::int32_t, std::int32_t, std::uint32_t) {
    COM2_STEP += 1.0;
    // COM2_STEP runs from 0 to 3, so the fourth quarter becomes one more tenth, the unit COM2_FREQ
    // counts in.
    if (COM2_STEP > 3.0) {
        COM2_STEP = 0.0;
        COM2_FREQ += 1.0;
    }
    return 0;
}

// The mirror of com2_step_up, borrowing from the tenths: at 134.500 the step falls to -1 and
// becomes 3, and 1345 becomes 1344, which is 134.475.
std::int32_t com2_step_down(std::int32_t, std::int32_t, std::uint32_t) {
    COM2_STEP -= 1.0;
    if (COM2_STEP < 0.0) {
        COM2_STEP = 3.0;
        COM2_FREQ -= 1.0;
    }
    return 0;
}

// ---- ADF and ADF2: kHz with tenths, the thousands on the drum with the hatched blank -------------------

MODULE_VAR adf1_thousands_tenths = {TOKEN_ADF1_THOUSANDS_TENTHS, 0, 0.0};

// The frequency arrives in two BCD tokens. The one on the channel holds hundreds, tens and units;
// the other holds the thousands in bits 8 to 11 and the tenths in bits 0 to 3. With 0x0350 and
// 0x0105 the drums get 1, 3, 5, 0 and 5, which is 1350.5 kHz.
double split_adf(GaugeElement* element) {
    std::int32_t low = host_int(element->channels[CHANNEL_X].token.value);
    // The first token comes with the x channel, so this second one has to be read separately.
    std::int32_t high = host_int(read_token(adf1_thousands_tenths));
    if (low < 0) low = 0;
    if (high < 0) high = 0;
    adf_shown = PanelDigits{{(high >> 8) & 0xF, (low >> 8) & 0xF, (low >> 4) & 0xF, low & 0xF, high & 0xF}};
    return 1.0;
}

// This frequency is a plain number of kHz, so each digit is brought to the units place by scaling
// and taken as a remainder of 10. For the tens of 350, 350 / 10 is 35 and 35 % 10 is 5.
double split_adf2(GaugeElement*) {
    // The lower limit keeps the remainders from going negative; the upper one keeps khz * 10 far
    // inside 32 bits. A ten-thousands digit can pass the clamp but is dropped by % 10.
    double khz = host_clamp(execute_calculator_code(CALC_ADF2_FREQUENCY), 0.0, 99999.0);
    adf2_shown = PanelDigits{{host_int(khz / 1000.0) % 10, host_int(khz / 100.0) % 10, host_int(khz / 10.0) % 10,
                              host_int(khz) % 10, host_int(khz * 10.0) % 10}};
    return 1.0;
}

// The token named here is the one split_adf finds in its element's x channel.
constexpr ValueChannel ADF_SPLIT = ranged(by(split_adf, TOKEN_ADF1_FREQUENCY), X_TRAVEL);

extern GaugeElement* const ADF_LAYERS[];
GaugeElement adf_background = static_image(17664, {0, 0}, 0x1, ADF_LAYERS);
// The first drum stands at x 0, left of where the VHF panels begin, and carries the split. Below
// 1000 kHz its digit is 0, so it shows the hatched blank and not a zero.
GaugeElement adf_thousands = drum_at(0, ADF_SPLIT, digit_of<&adf_shown, 0>(BLANK_OR_DIGIT), BLANK_DRUM);
GaugeElement adf_hundreds = drum_at(26, FIXED_X, digit_of<&adf_shown, 1>(DIGIT));
GaugeElement adf_tens = drum_at(52, FIXED_X, digit_of<&adf_shown, 2>(DIGIT));
GaugeElement adf_units = drum_at(78, FIXED_X, digit_of<&adf_shown, 3>(DIGIT));
GaugeElement adf_tenths = drum_at(111, FIXED_X, digit_of<&adf_shown, 4>(DIGIT));
GaugeElement* const ADF_LAYERS[] = {&adf_thousands, &adf_hundreds, &adf_tens, &adf_units, &adf_tenths, nullptr};

const Tooltip ADF_TIP = tip("ADF 1 Radio");

// Unlike on the VHF panels, the upper boxes step down and the lower ones up; where they overlap, y
// 30 to 34, the down box is listed first and wins. The hundreds boxes also cover the thousands
// drum, and no box lies over the tenths.
const MouseRect ADF_MOUSE[] = {
    whole_gauge(),
    tooltip(ADF_TIP),
    key_area({0, 0, 52, 35}, CURSOR_DOWN, HELD_CLICK, KEY_ADF1_HUNDREDS_DOWN),
    key_area({0, 30, 52, 35}, CURSOR_UP, HELD_CLICK, KEY_ADF1_HUNDREDS_UP),
    key_area({53, 0, 26, 35}, CURSOR_DOWN, HELD_CLICK, KEY_ADF1_TENS_DOWN),
    key_area({53, 30, 26, 35}, CURSOR_UP, HELD_CLICK, KEY_ADF1_TENS_UP),
    key_area({79, 0, 26, 35}, CURSOR_DOWN, HELD_CLICK, KEY_ADF1_UNITS_DOWN),
    key_area({79, 30, 26, 35}, CURSOR_UP, HELD_CLICK, KEY_ADF1_UNITS_UP),
    end_region(),
    end_of_list(),
};

// No token here either: split_adf2 obtains the frequency itself by calculator code.
constexpr ValueChannel ADF2_SPLIT = ranged(by(split_adf2), X_TRAVEL);

extern GaugeElement* const ADF2_LAYERS[];
GaugeElement adf2_background = static_image(17664, {0, 0}, 0x1, ADF2_LAYERS);
GaugeElement adf2_thousands = drum_at(0, ADF2_SPLIT, digit_of<&adf2_shown, 0>(BLANK_OR_DIGIT), BLANK_DRUM);
GaugeElement adf2_hundreds = drum_at(26, FIXED_X, digit_of<&adf2_shown, 1>(DIGIT));
GaugeElement adf2_tens = drum_at(52, FIXED_X, digit_of<&adf2_shown, 2>(DIGIT));
GaugeElement adf2_units = drum_at(78, FIXED_X, digit_of<&adf2_shown, 3>(DIGIT));
GaugeElement adf2_tenths = drum_at(111, FIXED_X, digit_of<&adf2_shown, 4>(DIGIT));
GaugeElement* const ADF2_LAYERS[] = {&adf2_thousands, &adf2_hundreds, &adf2_tens, &adf2_units, &adf2_tenths, nullptr};

const Tooltip ADF2_TIP = tip("ADF 2 Radio");

// The same boxes in the same order as ADF_MOUSE, with the key events of the second receiver.
const MouseRect ADF2_MOUSE[] = {
    whole_gauge(),
    tooltip(ADF2_TIP),
    key_area({0, 0, 52, 35}, CURSOR_DOWN, HELD_CLICK, KEY_ADF2_HUNDREDS_DOWN),
    key_area({0, 30, 52, 35}, CURSOR_UP, HELD_CLICK, KEY_ADF2_HUNDREDS_UP),
    key_area({53, 0, 26, 35}, CURSOR_DOWN, HELD_CLICK, KEY_ADF2_TENS_DOWN),
    key_area({53, 30, 26, 35}, CURSOR_UP, HELD_CLICK, KEY_ADF2_TENS_UP),
    key_area({79, 0, 26, 35}, CURSOR_DOWN, HELD_CLICK, KEY_ADF2_UNITS_DOWN),
    key_area({79, 30, 26, 35}, CURSOR_UP, HELD_CLICK, KEY_ADF2_UNITS_UP),
    end_region(),
    end_of_list(),
};

}  // namespace

// The last argument is null for all six panels: none needs a service callback, as the digits are
// split while the drums are drawn and tuning happens on clicks.
GaugeHeader gauge_ADF = make_gauge("ADF", &adf_background, ADF_MOUSE, nullptr);
GaugeHeader gauge_ADF2 = make_gauge("ADF2", &adf2_background, ADF2_MOUSE, nullptr);
GaugeHeader gauge_NAV1 = make_gauge("NAV1", &nav1_background, NAV1_MOUSE, nullptr);
GaugeHeader gauge_NAV2 = make_gauge("NAV2", &nav2_background, NAV2_MOUSE, nullptr);
GaugeHeader gauge_COM1 = make_gauge("COM1", &com1_background, COM1_MOUSE, nullptr);
GaugeHeader gauge_COM2 = make_gauge("COM2", &com2_background, COM2_MOUSE, nullptr);
