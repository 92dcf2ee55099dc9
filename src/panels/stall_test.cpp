// STALL_TEST, the stick shaker test switch: pushed down it shakes the stick (with power) and
// springs back to the centre 18 ticks later, or at once when it is clicked again.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/sound.h"
#include "systems/systems.h"

namespace {

constexpr std::int32_t SPRING_BACK_TICKS = 18;

struct StallTest {
    std::int32_t position;
    double springs_back_at;  // whole tick count
};
StallTest stall_test;

double stall_test_position(GaugeElement* element);
std::int32_t stall_test_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void stall_test_spring(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- STALL_TEST elements, in drawing order ----------------------------------------------------------

extern GaugeElement* const STALL_TEST_LAYERS[];
GaugeElement stall_test_background = static_image(12544, {0, 0}, 0x1, STALL_TEST_LAYERS);
GaugeElement stall_test_switch = icon(12560, 3, {0, 0}, 0x3, by(stall_test_position));
GaugeElement* const STALL_TEST_LAYERS[] = {&stall_test_switch, nullptr};

// ---- STALL_TEST mouse list --------------------------------------------------------------------------

const Tooltip STALL_TEST_TIP = tip("Stick Shaker Test Switch");

// clang-format off
const MouseRect STALL_TEST_MOUSE[] = {
    whole_gauge(),
    tooltip(STALL_TEST_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, stall_test_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- STALL_TEST callbacks ---------------------------------------------------------------------------

double stall_test_position(GaugeElement*) { return stall_test.position; }

std::int32_t stall_test_click(std::int32_t, std::int32_t, std::uint32_t) {
    if (stall_test.position == SWITCH_CENTRE) {
        stall_test.position = SWITCH_DOWN;
        if (ELEC_POWER == 1) play_once(SOUND_STICK_SHAKER);
        stall_test.springs_back_at = ticks_after(read_tick_count(), SPRING_BACK_TICKS);
    } else {
        stall_test.position = SWITCH_CENTRE;
    }
    return 0;
}

void stall_test_spring(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    if (stall_test.springs_back_at < read_tick_count()) stall_test.position = SWITCH_CENTRE;
}

}  // namespace

GaugeHeader gauge_STALL_TEST = make_gauge("STALL_TEST", &stall_test_background, STALL_TEST_MOUSE, stall_test_spring);

void stall_test_reset() {
    stall_test.position = SWITCH_CENTRE;
    stall_test.springs_back_at = 0.0;
}

const bool STALL_TEST_LOADED = reset_at_load(stall_test_reset);
