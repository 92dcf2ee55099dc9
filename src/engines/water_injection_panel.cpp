// The water injection and ejector controls: waterinject, the injection lamps of the four
// engines; waterinject2, the two pump switches; ejswitches, the two ejector switches; and
// ejlights, the ejector lamp. The systems tick runs the injection from the pump switches.
#include <cstdint>

#include "engines/brakes.h"
#include "engines/engine_start.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/water_injection.h"

namespace {

constexpr std::int32_t LAMPS_SIZE = 209;
constexpr std::int32_t SWITCHES_SIZE = 114;
constexpr std::int32_t EJECTOR_LAMP_SIZE = 184;
// The lamps start hidden and stay so until injection_lamps has run a pre-update and found
// augmentation on their engine.
constexpr std::uint32_t HIDDEN_LAMP = 0x7 | ELEMENT_HIDDEN;

const FailureEntry INJECTION_LAMPS_FAILURE[] = {{20, 3}, {0, 0}};

// Indexed by engine from 0, in the same order as the lamps in WATERINJECT_LAYERS; injection_lamps
// pairs the two by position.
MODULE_VAR augmentation[ENGINE_COUNT] = {{token_augmentation(0), 0, 0.0},
                                         {token_augmentation(1), 0, 0.0},
                                         {token_augmentation(2), 0, 0.0},
                                         {token_augmentation(3), 0, 0.0}};

void injection_lamps(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
double inboard_pump_position(GaugeElement* element);
double outboard_pump_position(GaugeElement* element);
std::int32_t inboard_pump_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t outboard_pump_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t ejector_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// ---- waterinject elements, in drawing order: the lamps of engines 1 to 4 ----------------------------

extern GaugeElement* const WATERINJECT_LAYERS[];
GaugeElement waterinject_background =
    with_failures(static_image(17952, {0, 0}, 0x1, WATERINJECT_LAYERS), INJECTION_LAMPS_FAILURE);
// A static image has no value channel, so each lamp is lit by clearing its hidden flag and not by
// a token of its own.
GaugeElement waterinject_lamp_1 = static_image(17968, {2, 2}, HIDDEN_LAMP);
GaugeElement waterinject_lamp_2 = static_image(17984, {43, 2}, HIDDEN_LAMP);
GaugeElement waterinject_lamp_3 = static_image(18000, {129, 2}, HIDDEN_LAMP);
GaugeElement waterinject_lamp_4 = static_image(18016, {170, 2}, HIDDEN_LAMP);
// The order matters: injection_lamps takes child k as the lamp of engine k + 1. The null ends the
// list.
GaugeElement* const WATERINJECT_LAYERS[] = {&waterinject_lamp_1, &waterinject_lamp_2, &waterinject_lamp_3,
                                            &waterinject_lamp_4, nullptr};

const Tooltip WATERINJECT_TIP = tip("Water Injection Indicator Lights");

const MouseRect WATERINJECT_MOUSE[] = {
    whole_gauge(),
    tooltip(WATERINJECT_TIP),
    end_region(),
    end_of_list(),
};

// ---- waterinject2 elements, in drawing order: the left (inboard) and right (outboard) pump switch ----

extern GaugeElement* const WATERINJECT2_LAYERS[];
GaugeElement waterinject2_background = static_image(18032, {0, 0}, 0x1, WATERINJECT2_LAYERS);
// Both switches share one pair of pictures, starting at 18048, and differ only in position and
// callback. Their x positions, 0 and 85, are repeated in the mouse areas below and must be moved
// together with them.
GaugeElement waterinject2_left = icon(18048, 2, {0, 0}, 0x3, by(inboard_pump_position));
GaugeElement waterinject2_right = icon(18048, 2, {85, 0}, 0x3, by(outboard_pump_position));
GaugeElement* const WATERINJECT2_LAYERS[] = {&waterinject2_left, &waterinject2_right, nullptr};

const Tooltip WATERINJECT2_TIP = tip("Water Injection Switches");

// clang-format off
const MouseRect WATERINJECT2_MOUSE[] = {
    whole_gauge(),
    tooltip(WATERINJECT2_TIP),
    area({0, 0, 29, 34}, CURSOR_HAND, MOUSE_LEFT_PRESS, inboard_pump_click),
    area({85, 0, 29, 34}, CURSOR_HAND, MOUSE_LEFT_PRESS, outboard_pump_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- ejswitches elements, in drawing order: both switches show the host's one ejector state --------

extern GaugeElement* const EJSWITCHES_LAYERS[];
GaugeElement ejswitches_background = static_image(18032, {0, 0}, 0x1, EJSWITCHES_LAYERS);
// The two icons read the same token, so they always move as a pair, and a click on either sends
// the same event.
GaugeElement ejswitches_left = icon(18048, 2, {0, 0}, 0x3, token(TOKEN_EJECTORS));
GaugeElement ejswitches_right = icon(18048, 2, {85, 0}, 0x3, token(TOKEN_EJECTORS));
GaugeElement* const EJSWITCHES_LAYERS[] = {&ejswitches_left, &ejswitches_right, nullptr};

const Tooltip EJSWITCHES_TIP = tip("Ejector Switches");

// clang-format off
const MouseRect EJSWITCHES_MOUSE[] = {
    whole_gauge(),
    tooltip(EJSWITCHES_TIP),
    area({0, 0, 29, 34}, CURSOR_HAND, MOUSE_LEFT_PRESS, ejector_click),
    area({85, 0, 29, 34}, CURSOR_HAND, MOUSE_LEFT_PRESS, ejector_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- ejlights elements, in drawing order ------------------------------------------------------------

extern GaugeElement* const EJLIGHTS_LAYERS[];
GaugeElement ejlights_background = static_image(25280, {0, 0}, 0x1, EJLIGHTS_LAYERS);
// The icon's first picture is the background's own bitmap, so the unlit state looks like the bare
// face. The token is refreshed before the callback is called.
GaugeElement ejlights_lamp = icon(25280, 2, {0, 0}, 0x7, by(lit_by_token_with_power, TOKEN_EJECTORS));
GaugeElement* const EJLIGHTS_LAYERS[] = {&ejlights_lamp, nullptr};

const Tooltip EJLIGHTS_TIP = tip("Engine Ejector Lights");

const MouseRect EJLIGHTS_MOUSE[] = {
    whole_gauge(),
    tooltip(EJLIGHTS_TIP),
    end_region(),
    end_of_list(),
};

// ---- callbacks ----------------------------------------------------------------------------------------

// The lamps gauge marks the aircraft as fitted with water injection the first time it runs.
void injection_lamps(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    // Runs on every service call, ahead of the service check, so the variables are looked up
    // before the first pre-update reads their values.
    for (MODULE_VAR& engine : augmentation) lookup_var(engine);
    if (service != SERVICE_PRE_UPDATE || gauge == nullptr) return;
    // Adding instead of assigning keeps pump bits that are already set. Once added, the value is
    // no longer below WATER_INJECTION_FITTED, so later updates leave it alone.
    if (WATER_INJECTION < WATER_INJECTION_FITTED) WATER_INJECTION += WATER_INJECTION_FITTED;
    // Any augmentation above 0 lights the lamp; exactly 0 hides it again. Each engine is judged by
    // itself, so one lamp can be lit while the other three are dark.
    for (int k = 0; k < ENGINE_COUNT; ++k) set_element_shown(child_of(gauge->root, k), augmentation[k].value > 0);
}

// The masked bit is turned into 0 or 1 because the result picks one of two pictures, and a larger
// bit value would be no valid picture number.
double inboard_pump_position(GaugeElement*) { return (WATER_INJECTION & WATER_PUMP_INBOARD) != 0 ? 1 : 0; }
// Returns the masked bit itself as the picture number, which relies on WATER_PUMP_OUTBOARD being
// 1. Changing that constant calls for the same conversion as in inboard_pump_position.
double outboard_pump_position(GaugeElement*) { return WATER_INJECTION & WATER_PUMP_OUTBOARD; }

// Shared by both pump switches, so that each click has the same sound, flip and hold-off.
void toggle_pump(std::int32_t pump) {
    play_once(SOUND_CLICK);
    // The exclusive or flips only the given pump's bit; the other pump and the fitted mark keep
    // their state. Two clicks on the same switch restore the first value.
    WATER_INJECTION ^= pump;
    // Set to the full count on each click and not added up, so a second click starts the hold-off
    // again from WATER_INJ_QUIET_TICKS.
    WATER_INJ_HOLDOFF = WATER_INJ_QUIET_TICKS;
}

std::int32_t inboard_pump_click(std::int32_t, std::int32_t, std::uint32_t) {
    toggle_pump(WATER_PUMP_INBOARD);
    return 0;
}

std::int32_t outboard_pump_click(std::int32_t, std::int32_t, std::uint32_t) {
    toggle_pump(WATER_PUMP_OUTBOARD);
    return 0;
}

// Keeps no state here: it only sends the key event, and the switches change picture when
// TOKEN_EJECTORS does.
std::int32_t ejector_click(std::int32_t, std::int32_t, std::uint32_t) {
    play_once(SOUND_CLICK);
    trigger_key_event(KEY_EJECTORS, 0);
    return 0;
}

}  // namespace

// The only one of the four gauges with a service callback. The pump switches need none, because
// their icons read WATER_INJECTION directly through element callbacks.
GaugeHeader gauge_waterinject =
    make_gauge("waterinject", &waterinject_background, WATERINJECT_MOUSE, injection_lamps, LAMPS_SIZE);
GaugeHeader gauge_waterinject2 =
    make_gauge("waterinject2", &waterinject2_background, WATERINJECT2_MOUSE, nullptr, SWITCHES_SIZE);
GaugeHeader gauge_ejswitches =
    make_gauge("ejswitches", &ejswitches_background, EJSWITCHES_MOUSE, nullptr, SWITCHES_SIZE);
GaugeHeader gauge_ejlights = make_gauge("ejlights", &ejlights_background, EJLIGHTS_MOUSE, nullptr, EJECTOR_LAMP_SIZE);
