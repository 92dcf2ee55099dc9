// TOGGLE2 to TOGGLE7, the knobs on the main panel that open and close the radio panel, the
// overhead panel, the throttle quadrant, the autopilot panel, the standby compass and the
// weather radar with the INS. The window's key event goes out once the knob has come back,
// so a second click while it is still turned cancels the first. TOGGLE7's parameter string
// also says whether the INS is fitted.
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "navigation/autopilot_panel.h"
#include "panels/overhead.h"
#include "panels/panel_toggles.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

std::int32_t TOGGLE_STATE[PANEL_TOGGLES];
std::int32_t TOGGLE_DUE[PANEL_TOGGLES];

// Static storage starts at 0, which is TOGGLE_PENDING, so the reset has to run before the first
// update; otherwise each knob would be taken as clicked, with a due tick of 0, and its window
// event sent.
void panel_toggles_reset() {
    for (int toggle = 0; toggle < PANEL_TOGGLES; ++toggle) {
        TOGGLE_STATE[toggle] = TOGGLE_AT_REST;
        TOGGLE_DUE[toggle] = 0;
    }
}

const bool PANEL_TOGGLES_LOADED = reset_at_load(panel_toggles_reset);

namespace {

constexpr std::int32_t KNOB_RETURN_TICKS = 4;

// TOGGLE2 sends the first window event, each knob after it the next one.
constexpr std::uint32_t window_event(int toggle) { return KEY_PANEL_WINDOW_FIRST + static_cast<std::uint32_t>(toggle); }
// Ties the knobs' order to the key codes: index 5 must give 0x10178, so index 0 gives 0x10173 and
// the six codes run without a gap. A change of the first code stops the build.
static_assert(window_event(5) == 0x10178);

// The callback receives only the element, so the knob's index is a template argument and every
// gauge gets its own instance.
template <int TOGGLE>
double knob_position(GaugeElement*) {
    return TOGGLE_STATE[TOGGLE];
}

// A click changes just the state and the due tick; the event is left to knob_update, which is what
// lets a second click undo the first before the host has been told of either.
template <int TOGGLE>
std::int32_t knob_click(std::int32_t, std::int32_t, std::uint32_t) {
    if (TOGGLE_STATE[TOGGLE] == TOGGLE_AT_REST) {
        TOGGLE_STATE[TOGGLE] = TOGGLE_PENDING;
        // A click at tick 100 gives 104. The start is made whole before the 4 is added, and the
        // sum is kept as an integer.
        TOGGLE_DUE[TOGGLE] = host_int(ticks_after(read_tick_count(), KNOB_RETURN_TICKS));
    } else {
        TOGGLE_STATE[TOGGLE] = TOGGLE_AT_REST;
        TOGGLE_DUE[TOGGLE] = 0;
    }
    return 0;
}

// The tick count is compared as the host gives it, fraction and all.
void knob_update(int toggle) {
    double now = read_tick_count();
    // Strictly less: a due tick of 104 still waits at 104 and passes at the first update that
    // reads more, such as 104.5. Updates that come late delay the event but do not lose it.
    if (TOGGLE_STATE[toggle] != TOGGLE_PENDING || !(TOGGLE_DUE[toggle] < now)) return;
    // Back at rest before the event goes out, so the next update does not send it again and a new
    // click starts a new turn.
    TOGGLE_STATE[toggle] = TOGGLE_AT_REST;
    trigger_key_event(window_event(toggle), 0);
}

template <int TOGGLE>
void knob_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // The timer is checked only in the gauge's own pre-update call, so a knob needs its gauge
    // updated to come back.
    if (service == SERVICE_PRE_UPDATE) knob_update(TOGGLE);
}

void weather_radar_knob_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum) {
    // A number above 0 in the gauge's parameter string fits the INS. Zero or less leaves
    // INS_FITTED as it was, so the flag is only ever raised here.
    if (service == SERVICE_PRE_INITIALIZE && parse_decimal(gauge->parameters) > 0) INS_FITTED = 1;
    knob_services<5>(gauge, service, datum);
}

// The text carries its own leading space, so the tip reads "Toggle Weather Radar and INS" or stops
// right after "Radar".
const char* ins_named(double, const TooltipArgument*, GaugeHeader*) { return INS_FITTED != 0 ? " and INS" : ""; }

constexpr Box KNOB_AREA = {0, 0, 30, 36};

// ---- TOGGLE2 ------------------------------------------------------------------------------------

extern GaugeElement* const TOGGLE2_LAYERS[];
// The background names its layer list and the list names the knob, hence the extern declaration
// ahead of both.
GaugeElement toggle2_background = static_image(12544, {0, 0}, 0x11, TOGGLE2_LAYERS);
// Three pictures are asked for from 12560 on, but the knob's code sets its state only to 0 or 1,
// so the third has no use here.
GaugeElement toggle2_knob = icon(12560, 3, {0, 0}, 0x3, by(knob_position<0>));
GaugeElement* const TOGGLE2_LAYERS[] = {&toggle2_knob, nullptr};

const Tooltip TOGGLE2_TIP = tip("Toggle Radio Panel");

// clang-format off
const MouseRect TOGGLE2_MOUSE[] = {
    whole_gauge(),
    tooltip(TOGGLE2_TIP),
    area(KNOB_AREA, CURSOR_HAND, MOUSE_LEFT_PRESS, knob_click<0>),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- TOGGLE3 ------------------------------------------------------------------------------------

extern GaugeElement* const TOGGLE3_LAYERS[];
GaugeElement toggle3_background = static_image(12544, {0, 0}, 0x11, TOGGLE3_LAYERS);
GaugeElement toggle3_knob = icon(12560, 3, {0, 0}, 0x3, by(knob_position<1>));
GaugeElement* const TOGGLE3_LAYERS[] = {&toggle3_knob, nullptr};

const Tooltip TOGGLE3_TIP = tip("Toggle Overhead Panel");

// clang-format off
const MouseRect TOGGLE3_MOUSE[] = {
    whole_gauge(),
    tooltip(TOGGLE3_TIP),
    area(KNOB_AREA, CURSOR_HAND, MOUSE_LEFT_PRESS, knob_click<1>),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- TOGGLE4 ------------------------------------------------------------------------------------

extern GaugeElement* const TOGGLE4_LAYERS[];
GaugeElement toggle4_background = static_image(12544, {0, 0}, 0x11, TOGGLE4_LAYERS);
GaugeElement toggle4_knob = icon(12560, 3, {0, 0}, 0x3, by(knob_position<2>));
GaugeElement* const TOGGLE4_LAYERS[] = {&toggle4_knob, nullptr};

const Tooltip TOGGLE4_TIP = tip("Toggle Throttle Quadrant");

// clang-format off
const MouseRect TOGGLE4_MOUSE[] = {
    whole_gauge(),
    tooltip(TOGGLE4_TIP),
    area(KNOB_AREA, CURSOR_HAND, MOUSE_LEFT_PRESS, knob_click<2>),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- TOGGLE5 ------------------------------------------------------------------------------------

extern GaugeElement* const TOGGLE5_LAYERS[];
GaugeElement toggle5_background = static_image(12544, {0, 0}, 0x11, TOGGLE5_LAYERS);
GaugeElement toggle5_knob = icon(12560, 3, {0, 0}, 0x3, by(knob_position<3>));
GaugeElement* const TOGGLE5_LAYERS[] = {&toggle5_knob, nullptr};

const Tooltip TOGGLE5_TIP = tip("Toggle Autopilot Panel");

// clang-format off
const MouseRect TOGGLE5_MOUSE[] = {
    whole_gauge(),
    tooltip(TOGGLE5_TIP),
    area(KNOB_AREA, CURSOR_HAND, MOUSE_LEFT_PRESS, knob_click<3>),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- TOGGLE6 ------------------------------------------------------------------------------------

extern GaugeElement* const TOGGLE6_LAYERS[];
GaugeElement toggle6_background = static_image(12544, {0, 0}, 0x11, TOGGLE6_LAYERS);
GaugeElement toggle6_knob = icon(12560, 3, {0, 0}, 0x3, by(knob_position<4>));
GaugeElement* const TOGGLE6_LAYERS[] = {&toggle6_knob, nullptr};

const Tooltip TOGGLE6_TIP = tip("Toggle Standby Compass");

// clang-format off
const MouseRect TOGGLE6_MOUSE[] = {
    whole_gauge(),
    tooltip(TOGGLE6_TIP),
    area(KNOB_AREA, CURSOR_HAND, MOUSE_LEFT_PRESS, knob_click<4>),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- TOGGLE7 ------------------------------------------------------------------------------------

extern GaugeElement* const TOGGLE7_LAYERS[];
GaugeElement toggle7_background = static_image(12544, {0, 0}, 0x11, TOGGLE7_LAYERS);
GaugeElement toggle7_knob = icon(12560, 3, {0, 0}, 0x3, by(knob_position<5>));
GaugeElement* const TOGGLE7_LAYERS[] = {&toggle7_knob, nullptr};

TooltipArgument TOGGLE7_TIP_ARGUMENTS[] = {
    tip_text(0, ins_named),
};
const Tooltip TOGGLE7_TIP = tip("Toggle Weather Radar%1!s!", TOGGLE7_TIP_ARGUMENTS);

// clang-format off
const MouseRect TOGGLE7_MOUSE[] = {
    whole_gauge(),
    tooltip(TOGGLE7_TIP),
    area(KNOB_AREA, CURSOR_HAND, MOUSE_LEFT_PRESS, knob_click<5>),
    end_region(),
    end_of_list(),
};
// clang-format on

}  // namespace

// The index given to knob_services must be the one used in the gauge's picture and mouse list;
// with a different one its clicks would wait on another gauge's updates.
GaugeHeader gauge_TOGGLE2 = make_gauge("TOGGLE2", &toggle2_background, TOGGLE2_MOUSE, knob_services<0>);
GaugeHeader gauge_TOGGLE3 = make_gauge("TOGGLE3", &toggle3_background, TOGGLE3_MOUSE, knob_services<1>);
GaugeHeader gauge_TOGGLE4 = make_gauge("TOGGLE4", &toggle4_background, TOGGLE4_MOUSE, knob_services<2>);
GaugeHeader gauge_TOGGLE5 = make_gauge("TOGGLE5", &toggle5_background, TOGGLE5_MOUSE, knob_services<3>);
GaugeHeader gauge_TOGGLE6 = make_gauge("TOGGLE6", &toggle6_background, TOGGLE6_MOUSE, knob_services<4>);
GaugeHeader gauge_TOGGLE7 = make_gauge("TOGGLE7", &toggle7_background, TOGGLE7_MOUSE, weather_radar_knob_services);
