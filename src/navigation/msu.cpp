// msu, the INS mode selector unit: the five-position knob OFF, STBY, ALIGN, NAV, ATT, the
// READY NAV lamp and the rapid-alignment button hidden in the panel's corner.
#include "navigation/msu.h"

#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "navigation/ins.h"
#include "platform/sound.h"

std::int32_t MSU_HOLD_COUNT;

void msu_reset() { MSU_HOLD_COUNT = 0; }

const bool MSU_LOADED = reset_at_load(msu_reset);

namespace {

double knob_position(GaugeElement* element);
void ready_nav_lamp(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- msu elements, in drawing order -----------------------------------------------------------------

extern GaugeElement* const MSU_LAYERS[];
GaugeElement msu_background = static_image(29440, {0, 0}, 0x1, MSU_LAYERS);
GaugeElement msu_knob = icon(29696, 5, {22, 1}, 0x4003, by(knob_position));
GaugeElement msu_ready_nav = icon(29952, 1, {154, 30}, 0x7 | ELEMENT_HIDDEN, fixed());
GaugeElement* const MSU_LAYERS[] = {&msu_knob, &msu_ready_nav, nullptr};

// ---- msu mouse list ---------------------------------------------------------------------------------

// The position a single click reaches from position p; every other move needs the button held.
constexpr std::int32_t NO_POSITION = -1;
constexpr std::int32_t adjacent(std::int32_t p) {
    switch (p) {
        case INS_MODE_OFF: return INS_MODE_STBY;
        case INS_MODE_STBY: return INS_MODE_OFF;
        case INS_MODE_ALIGN: return INS_MODE_NAV;
        case INS_MODE_NAV: return INS_MODE_ALIGN;
        default: return NO_POSITION;
    }
}

constexpr std::int32_t HOLD_EVENTS_BEFORE_TURN = 2;
constexpr std::int32_t HOLD_COUNT_LIMIT = 5;

// The knob turns to p on the press next to it, or on the third event of a held press.
template <std::int32_t P>
std::int32_t knob_to(std::int32_t, std::int32_t, std::uint32_t event_bits) {
    if ((event_bits & MOUSE_LEFT_RELEASE) != 0) {
        MSU_HOLD_COUNT = 0;
        return 0;
    }
    bool far = INS_MSU_MODE != P && INS_MSU_MODE != adjacent(P);
    if (INS_MSU_MODE == P || (far && MSU_HOLD_COUNT < HOLD_EVENTS_BEFORE_TURN)) {
        if (MSU_HOLD_COUNT < HOLD_COUNT_LIMIT) ++MSU_HOLD_COUNT;
        return 0;
    }
    INS_MSU_MODE = P;
    play_once(SOUND_BIG_SWITCH_CLICK);
    MSU_HOLD_COUNT = 0;
    return 0;
}

std::int32_t rapid_alignment(std::int32_t, std::int32_t, std::uint32_t) {
    ins_rapid_alignment();
    return 0;
}

const Tooltip MODE_SELECTOR_TIP = tip("INS MSU Mode Selector");
const Tooltip RAPID_ALIGNMENT_TIP = tip("INS Rapid Alignment");

constexpr std::uint32_t HELD_KNOB = MOUSE_LEFT_PRESS | MOUSE_REPEAT | MOUSE_LEFT_RELEASE;

// clang-format off
const MouseRect MSU_MOUSE[] = {
    whole_gauge(),
    parent_region({22, 1, 120, 80}), tooltip(MODE_SELECTOR_TIP),
        area({0, 26, 39, 26}, CURSOR_HAND, HELD_KNOB, knob_to<INS_MODE_OFF>),
        area({0, 0, 39, 26}, CURSOR_HAND, HELD_KNOB, knob_to<INS_MODE_STBY>),
        area({39, 0, 39, 26}, CURSOR_HAND, HELD_KNOB, knob_to<INS_MODE_ALIGN>),
        area({78, 0, 40, 26}, CURSOR_HAND, HELD_KNOB, knob_to<INS_MODE_NAV>),
        area({78, 26, 40, 26}, CURSOR_HAND, HELD_KNOB, knob_to<INS_MODE_ATT>),
    end_region(),
    parent_region({282, 0, 36, 36}), tooltip(RAPID_ALIGNMENT_TIP),
        area({0, 0, 36, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, rapid_alignment),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- msu callbacks ----------------------------------------------------------------------------------

double knob_position(GaugeElement*) { return INS_MSU_MODE; }

void ready_nav_lamp(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    set_element_shown(&msu_ready_nav, INS_MSU_MODE == INS_MODE_ALIGN && INS_ALIGN_STATUS < 6.0);
}

}  // namespace

GaugeHeader gauge_msu = make_gauge("msu", &msu_background, MSU_MOUSE, ready_nav_lamp, 191);
