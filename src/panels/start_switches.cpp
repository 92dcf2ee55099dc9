// The engine start switches of the overhead panel: STARTMAN_SEL, the start selector, and
// START_ARM, the starter arming switch, which the engine start model reads.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/sound.h"

std::int32_t START_ARM_ON;

namespace {

// Set only to SWITCH_UP or SWITCH_DOWN. It drives its own picture and is private to these
// callbacks and the reset, unlike START_ARM_ON.
std::int32_t start_selector;

// Declared ahead of the element and mouse tables, which take the callbacks' addresses before the
// bodies appear.
double start_selector_position(GaugeElement* element);
double start_arm_position(GaugeElement* element);
std::int32_t start_selector_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t start_arm_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// ---- STARTMAN_SEL ---------------------------------------------------------------------------------

extern GaugeElement* const STARTMAN_SEL_LAYERS[];
GaugeElement startman_sel_background = static_image(12544, {0, 0}, 0x1, STARTMAN_SEL_LAYERS);
// The state is the picture number; the centre picture, 12561, is in the set but the selector
// passes over it.
GaugeElement startman_sel_switch = icon(12560, 3, {0, 0}, 0x3, by(start_selector_position));
GaugeElement* const STARTMAN_SEL_LAYERS[] = {&startman_sel_switch, nullptr};

const Tooltip STARTMAN_SEL_TIP = tip("Engine Start Arm Switch");

// clang-format off
const MouseRect STARTMAN_SEL_MOUSE[] = {
    whole_gauge(),
    tooltip(STARTMAN_SEL_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, start_selector_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- START_ARM ------------------------------------------------------------------------------------

// The knob pictures are the pitot selector's third and fourth positions.
extern GaugeElement* const START_ARM_LAYERS[];
GaugeElement start_arm_background = static_image(10064, {0, 0}, 0x1, START_ARM_LAYERS);
// Two pictures from 10082: START_ARM_ON at 0 shows 10082 and at 1 shows 10083.
GaugeElement start_arm_switch = icon(10082, 2, {0, 0}, 0x3, by(start_arm_position));
GaugeElement* const START_ARM_LAYERS[] = {&start_arm_switch, nullptr};

const Tooltip START_ARM_TIP = tip("Engine Starter Arming Switch");

// clang-format off
const MouseRect START_ARM_MOUSE[] = {
    whole_gauge(),
    tooltip(START_ARM_TIP),
    area({0, 0, 70, 70}, CURSOR_HAND, MOUSE_LEFT_PRESS, start_arm_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks ------------------------------------------------------------------------------------

double start_selector_position(GaugeElement*) { return start_selector; }
double start_arm_position(GaugeElement*) { return START_ARM_ON; }

std::int32_t start_selector_click(std::int32_t, std::int32_t, std::uint32_t) {
    // Goes straight from 0 to 2 and back, so the centre is skipped; any value other than SWITCH_UP
    // would return to SWITCH_UP.
    flip(start_selector, SWITCH_UP, SWITCH_DOWN);
    play_once(SOUND_CLICK);
    return 0;
}

std::int32_t start_arm_click(std::int32_t, std::int32_t, std::uint32_t) {
    // Gives exactly 0 or 1, which the two-picture icon needs as its index.
    flip(START_ARM_ON, 0, 1);
    play_once(SOUND_CLICK);
    return 0;
}

}  // namespace

// No service function: neither switch has a timer or follows the host here, so this code runs just
// for pictures, clicks and the reset.
GaugeHeader gauge_STARTMAN_SEL = make_gauge("STARTMAN_SEL", &startman_sel_background, STARTMAN_SEL_MOUSE, nullptr);
GaugeHeader gauge_START_ARM = make_gauge("START_ARM", &start_arm_background, START_ARM_MOUSE, nullptr);

// Both come to 0: arming off, and the selector at its first picture.
void start_switches_reset() {
    START_ARM_ON = 0;
    start_selector = SWITCH_UP;
}

const bool START_SWITCHES_LOADED = reset_at_load(start_switches_reset);
