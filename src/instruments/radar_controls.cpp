// radartc, the weather radar and transponder control panel: the radar's range/mode
// selector with the gain knob at its centre, the antenna tilt knob, and the transponder's
// code window, code knobs and function knob. Lit and unlit twins of every part follow the
// panel lights.
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "instruments/radar_panel.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"

// Written by select_range and the reset. Here it picks the selector's picture and decides
// RADAR_ON; the radar display derives its range from it and compares it with < and >, so the
// numeric order of the RADAR_SELECTOR_ constants matters.
std::int32_t RADAR_SELECTOR;
std::int32_t XPDR_FUNCTION;
// Runs from 0 to 6, turned by a knob on the radar display rather than on this panel; 0 hides the
// echoes.
std::int32_t RADAR_INTENSITY;
// Also 0 to 6, with 0 hiding the lines. The display compares it with RADAR_INTENSITY to choose
// whether the lines lie under, between or over the echoes.
std::int32_t RANGE_LINES_INTENSITY;

// Leaves gain and tilt alone. With both intensities at 4 the range lines are as bright as the
// echoes, so the display draws them on top.
void radar_panel_reset() {
    RADAR_SELECTOR = RADAR_SELECTOR_OFF;
    XPDR_FUNCTION = 2;
    RADAR_INTENSITY = 4;
    RANGE_LINES_INTENSITY = 4;
}

// The flag exists for its initialiser, which hands the reset to reset_at_load while the module's
// statics are being set up. The four variables above have no initial values of their own.
const bool RADAR_PANEL_LOADED = reset_at_load(radar_panel_reset);

namespace {

// These bounds lie evenly about 2.5, the middle that gain_knob subtracts, so a change to either
// one also unbalances the knob's swing.
constexpr std::int32_t LOWEST_GAIN = 1, HIGHEST_GAIN = 4;
constexpr std::int32_t TILT_LIMIT = 15;
// The function value doubles as an image number, so this limit must stay one below the image count
// of 3 given to the two function icons.
constexpr std::int32_t HIGHEST_XPDR_FUNCTION = 2;

// Read directly in radar_controls, because the lights decide which elements are shown and no
// element's own channel carries them.
MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS, 0, 0.0};

double thousands_digit(GaugeElement* element);
double hundreds_digit(GaugeElement* element);
double tens_digit(GaugeElement* element);
double units_digit(GaugeElement* element);
double selector_position(GaugeElement* element);
double gain_knob(GaugeElement* element);
double tilt_knob(GaugeElement* element);
double function_knob(GaugeElement* element);

// The code digits' strip runs from 8 at its top to 0 at its foot.
constexpr Range DIGIT_STRIP{8, 0};
// The digit travels in the image's vertical channel, the horizontal one being fixed. code_digit
// therefore has to read CHANNEL_Y.
constexpr ValueChannel digit(ElementCallback callback) { return ranged(by(callback, TOKEN_TRANSPONDER), DIGIT_STRIP); }

// ---- radartc elements, in drawing order ----------------------------------------------------------

extern GaugeElement* const RADARTC_LAYERS[];
// Declared ahead because elements and lists refer to each other: an element names the list of its
// children, and the list holds the addresses of elements defined later.
extern GaugeElement* const RADARTC_LIT_LAYERS[];
extern GaugeElement* const RADARTC_LIT_SELECTOR_LAYERS[];
extern GaugeElement* const RADARTC_FUNCTION_LAYERS[];
extern GaugeElement* const RADARTC_SELECTOR_LAYERS[];

GaugeElement radartc_panel = static_image(20480, {0, 0}, 0x1, RADARTC_LAYERS);
GaugeElement radartc_lit_panel = static_image(20608, {0, 0}, 0x40000005, RADARTC_LIT_LAYERS);
// A lit digit uses the same strip, position and callback as its unlit twin below; only the flags
// differ. Move or change one and the other must follow, or the digits will jump when the panel
// lights are switched.
GaugeElement radartc_lit_thousands = moving_image(20736, {51, 10}, 0x40000006, fixed(), digit(thousands_digit));
GaugeElement radartc_lit_hundreds = moving_image(20736, {62, 10}, 0x40000006, fixed(), digit(hundreds_digit));
GaugeElement radartc_lit_tens = moving_image(20736, {73, 10}, 0x40000006, fixed(), digit(tens_digit));
GaugeElement radartc_lit_units = moving_image(20736, {84, 10}, 0x40000006, fixed(), digit(units_digit));
GaugeElement radartc_lit_selector = icon(24592, 5, {11, 80}, 0x40000007, by(selector_position), RADARTC_LIT_SELECTOR_LAYERS);
// Hung under the selector so that it is drawn over it. The knob's angle comes straight from
// gain_knob in degrees, hence no nonlinearity table.
GaugeElement radartc_lit_gain = needle(24624, {36, 106}, {7, 7}, 0x40000087, by(gain_knob), kNoTable, 0);
GaugeElement radartc_lit_tilt = needle(24608, {118, 105}, {12, 12}, 0x40000087, by(tilt_knob), kNoTable, 0);
GaugeElement radartc_function = icon(20768, 3, {0, 0}, 0x3, by(function_knob), RADARTC_FUNCTION_LAYERS);
GaugeElement radartc_lit_function = icon(20784, 3, {0, 0}, 0x40000007, by(function_knob));
GaugeElement radartc_thousands = moving_image(20736, {51, 10}, 0x2, fixed(), digit(thousands_digit));
GaugeElement radartc_hundreds = moving_image(20736, {62, 10}, 0x2, fixed(), digit(hundreds_digit));
GaugeElement radartc_tens = moving_image(20736, {73, 10}, 0x2, fixed(), digit(tens_digit));
GaugeElement radartc_units = moving_image(20736, {84, 10}, 0x2, fixed(), digit(units_digit));
GaugeElement radartc_selector = icon(24592, 5, {11, 80}, 0x3, by(selector_position), RADARTC_SELECTOR_LAYERS);
GaugeElement radartc_gain = needle(24624, {36, 106}, {7, 7}, 0x83, by(gain_knob), kNoTable, 0);
GaugeElement radartc_tilt = needle(24608, {118, 105}, {12, 12}, 0x83, by(tilt_knob), kNoTable, 0);

GaugeElement* const RADARTC_LAYERS[] = {&radartc_lit_panel, &radartc_thousands, &radartc_hundreds, &radartc_tens,
                                        &radartc_units,     &radartc_selector,  &radartc_tilt,      nullptr};
GaugeElement* const RADARTC_LIT_LAYERS[] = {&radartc_lit_thousands, &radartc_lit_hundreds, &radartc_lit_tens,
                                            &radartc_lit_units,     &radartc_lit_selector, &radartc_lit_tilt,
                                            &radartc_function,      nullptr};
GaugeElement* const RADARTC_LIT_SELECTOR_LAYERS[] = {&radartc_lit_gain, nullptr};
GaugeElement* const RADARTC_FUNCTION_LAYERS[] = {&radartc_lit_function, nullptr};
GaugeElement* const RADARTC_SELECTOR_LAYERS[] = {&radartc_gain, nullptr};

// The elements the panel lights swap: drawn lit while the lights are on, unlit while off.
// The function knob (radartc_function) is always drawn; its lit twin is swapped.
GaugeElement* const LIT_ELEMENTS[] = {&radartc_lit_panel, &radartc_lit_thousands, &radartc_lit_hundreds,
                                      &radartc_lit_tens,  &radartc_lit_units,     &radartc_lit_selector,
                                      &radartc_lit_gain,  &radartc_lit_tilt,      &radartc_lit_function};
// A new element with twins must be entered in both lists; left out of one, it would stay drawn
// together with its twin.
GaugeElement* const UNLIT_ELEMENTS[] = {&radartc_panel,    &radartc_thousands, &radartc_hundreds,
                                        &radartc_tens,     &radartc_units,     &radartc_selector,
                                        &radartc_gain,     &radartc_tilt};

// ---- radartc mouse list ------------------------------------------------------------------------------

std::int32_t function_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t function_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
// A mouse callback receives only the pointer position and event bits, nothing that names the area
// clicked. Making the position a template parameter gives each selector area a function of its
// own.
template <std::int32_t position>
std::int32_t select_range(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t gain_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t gain_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t tilt_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t tilt_centre(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t tilt_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

const Tooltip RANGE_TIP = tip("Weather Radar Range Control");
const Tooltip GAIN_TIP = tip("Weather Radar Gain Control");
const Tooltip TILT_TIP = tip("Weather Radar Anterior Tilt Control");

// Counts on the four digit keys having consecutive numbers, 0 to 3. The panel keeps no copy of the
// code: these areas send a key, and the window shows whatever the transponder token then holds.
constexpr std::uint32_t digit_up(std::uint32_t digit) { return KEY_TRANSPONDER_DIGIT_UP_FIRST + digit; }
constexpr std::uint32_t digit_down(std::uint32_t digit) { return KEY_TRANSPONDER_DIGIT_DOWN_FIRST + digit; }

// clang-format off
const MouseRect RADARTC_MOUSE[] = {
    whole_gauge(),
    parent_region({0, 0, 150, 69}),
        area({0, 0, 24, 36}, CURSOR_DOWN, MOUSE_LEFT_PRESS, function_down),
        area({24, 0, 24, 36}, CURSOR_UP, MOUSE_LEFT_PRESS, function_up),
        key_area({37, 32, 11, 11}, CURSOR_UP, MOUSE_LEFT_PRESS, digit_up(0)),
        key_area({48, 32, 11, 11}, CURSOR_UP, MOUSE_LEFT_PRESS, digit_up(1)),
        key_area({85, 32, 11, 11}, CURSOR_UP, MOUSE_LEFT_PRESS, digit_up(2)),
        key_area({96, 32, 11, 11}, CURSOR_UP, MOUSE_LEFT_PRESS, digit_up(3)),
        key_area({37, 43, 11, 11}, CURSOR_DOWN, MOUSE_LEFT_PRESS, digit_down(0)),
        key_area({48, 43, 11, 11}, CURSOR_DOWN, MOUSE_LEFT_PRESS, digit_down(1)),
        key_area({85, 43, 11, 11}, CURSOR_DOWN, MOUSE_LEFT_PRESS, digit_down(2)),
        key_area({96, 43, 11, 11}, CURSOR_DOWN, MOUSE_LEFT_PRESS, digit_down(3)),
    end_region(),
    parent_region({0, 69, 69, 69}),
    tooltip(RANGE_TIP),
        area({1, 48, 25, 20}, CURSOR_HAND, MOUSE_LEFT_PRESS, select_range<RADAR_SELECTOR_OFF>),
        area({1, 27, 25, 21}, CURSOR_HAND, MOUSE_LEFT_PRESS, select_range<RADAR_SELECTOR_STBY>),
        area({5, 2, 21, 25}, CURSOR_HAND, MOUSE_LEFT_PRESS, select_range<RADAR_SELECTOR_20>),
        area({26, 2, 23, 21}, CURSOR_HAND, MOUSE_LEFT_PRESS, select_range<RADAR_SELECTOR_50>),
        area({49, 2, 18, 29}, CURSOR_HAND, MOUSE_LEFT_PRESS, select_range<RADAR_SELECTOR_150>),
        parent_region({26, 23, 22, 22}),
        tooltip(GAIN_TIP),
            area({0, 0, 11, 22}, CURSOR_DOWN, MOUSE_LEFT_PRESS, gain_down),
            area({11, 0, 11, 22}, CURSOR_UP, MOUSE_LEFT_PRESS, gain_up),
        end_region(),
    end_region(),
    parent_region({90, 69, 50, 69}),
    tooltip(TILT_TIP),
        area({1, 8, 20, 55}, CURSOR_UP, MOUSE_LEFT_PRESS | MOUSE_REPEAT, tilt_up),
        area({21, 8, 15, 55}, CURSOR_HAND, MOUSE_LEFT_PRESS, tilt_centre),
        area({36, 8, 20, 55}, CURSOR_DOWN, MOUSE_LEFT_PRESS | MOUSE_REPEAT, tilt_down),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- radartc callbacks -------------------------------------------------------------------------------

// Token 38 holds the code as four octal digits, one per 4 bits, thousands highest.
double code_digit(GaugeElement* element, int shift) {
    // With the code 0x4521, a shift of 8 leaves 0x45 and the mask keeps 5, the hundreds digit.
    std::int32_t code = host_int(element->channels[CHANNEL_Y].token.value);
    return static_cast<double>((code >> shift) & 0xF);
}
double thousands_digit(GaugeElement* element) { return code_digit(element, 12); }
double hundreds_digit(GaugeElement* element) { return code_digit(element, 8); }
double tens_digit(GaugeElement* element) { return code_digit(element, 4); }
double units_digit(GaugeElement* element) { return code_digit(element, 0); }

// Returned unchanged as the image number, so the selector constants must follow the order of the
// icon's five pictures.
double selector_position(GaugeElement*) { return RADAR_SELECTOR; }
// Gain 1 to 4 gives -45, -15, 15 and 45 degrees.
double gain_knob(GaugeElement*) { return (RADAR_GAIN - 2.5) * 30.0; }
// One step of tilt turns the knob 6 degrees, so the limits of 15 and -15 stand at -90 and 90
// degrees.
double tilt_knob(GaugeElement*) { return RADAR_TILT * -6.0; }
double function_knob(GaugeElement*) { return XPDR_FUNCTION; }

std::int32_t function_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Sounds before the limit is tested, so the knob clicks even when it is already at its end
    // stop and does not move.
    play_once(SOUND_CLICK);
    if (XPDR_FUNCTION > 0) --XPDR_FUNCTION;
    return 0;
}

std::int32_t function_up(std::int32_t, std::int32_t, std::uint32_t) {
    play_once(SOUND_CLICK);
    if (XPDR_FUNCTION < HIGHEST_XPDR_FUNCTION) ++XPDR_FUNCTION;
    return 0;
}

template <std::int32_t position>
std::int32_t select_range(std::int32_t, std::int32_t, std::uint32_t) {
    // Only the position changes here. RADAR_ON and the display's RADAR_RANGE follow at the next
    // pre-update of their own gauges.
    RADAR_SELECTOR = position;
    play_once(SOUND_CLICK);
    return 0;
}

std::int32_t gain_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Stops at the lowest gain without wrapping round, and makes no sound, unlike the function
    // knob.
    if (RADAR_GAIN > LOWEST_GAIN) --RADAR_GAIN;
    return 0;
}

std::int32_t gain_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (RADAR_GAIN < HIGHEST_GAIN) ++RADAR_GAIN;
    return 0;
}

// The tilt knob clicks into its detent at 0 on the way through.
std::int32_t tilt_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (RADAR_TILT < TILT_LIMIT) {
        ++RADAR_TILT;
        // Tested after the step, so the click comes on arriving at 0 from -1; moving on from 0 to
        // 1 is silent. The mouse area repeats while held, and the knob runs through the detent
        // without stopping.
        if (RADAR_TILT == 0) play_once(SOUND_CLICK);
    }
    return 0;
}

std::int32_t tilt_centre(std::int32_t, std::int32_t, std::uint32_t) {
    // Returns to level from any tilt in one press, and clicks even if the tilt was already 0.
    RADAR_TILT = 0;
    play_once(SOUND_CLICK);
    return 0;
}

std::int32_t tilt_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Mirror of tilt_up: the last step is from -14 to -15, and the click comes on going from 1 to
    // 0.
    if (RADAR_TILT > -TILT_LIMIT) {
        --RADAR_TILT;
        if (RADAR_TILT == 0) play_once(SOUND_CLICK);
    }
    return 0;
}

// The gauge's service callback. Work is done only before an update, so that the shown state of
// every twin is settled before the elements are drawn.
void radar_controls(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    // Read once, so both loops act on the same answer and exactly one twin of each pair is shown.
    bool lit = read_token(panel_lights) != 0.0;
    // Standby counts as on. The echoes themselves wait for the 20 position or higher, which the
    // display checks for itself.
    RADAR_ON = RADAR_SELECTOR != RADAR_SELECTOR_OFF ? 1 : 0;
    for (GaugeElement* element : LIT_ELEMENTS) set_element_shown(element, lit);
    for (GaugeElement* element : UNLIT_ELEMENTS) set_element_shown(element, !lit);
}

}  // namespace

GaugeHeader gauge_radartc = make_gauge("radartc", &radartc_panel, RADARTC_MOUSE, radar_controls, 150);
