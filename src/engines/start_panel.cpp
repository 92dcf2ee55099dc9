// The flight engineer's engine start controls: START_SWITCHES, the four engine start
// switches, and STARTER_PRESS, the start-air duct pressure gauge.
#include <cstdint>

#include "engines/engine_start.h"
#include "engines/start_air.h"
#include "frame/elements.h"
#include "platform/panels.h"

namespace {

// Bleed air passes this limit only above 100 percent N2: 100 gives 41.7 psi and 101 gives 42.1.
// The cart's highest figure is 32.
constexpr double DUCT_NEEDLE_MAX_PSI = 42;

// The callbacks are declared ahead because the element and mouse tables take their addresses,
// while the definitions follow the tables.
template <int Engine>
double start_switch_position(GaugeElement* element);
template <int Engine>
std::int32_t start_switch_turned(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void start_switch_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
double duct_pressure_needle(GaugeElement* element);
double duct_pressure_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
void starter_press_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- START_SWITCHES elements, in drawing order --------------------------------------------------------

extern GaugeElement* const START_SWITCHES_LAYERS[];
// The root comes before its children, so it takes the list's address from the extern declaration
// above. The list itself ends with a null pointer.
GaugeElement start_switches_background = static_image(9984, {0, 0}, 0x1, START_SWITCHES_LAYERS);
// The switches share one bitmap and stand 42 pixels apart, the same step as the left edges of the
// mouse regions (0, 42, 84, 126). Moving a switch means moving its region too.
GaugeElement start_switch_1 = icon(10000, 3, {0, 0}, 0x3, by(start_switch_position<0>));
GaugeElement start_switch_2 = icon(10000, 3, {42, 0}, 0x3, by(start_switch_position<1>));
GaugeElement start_switch_3 = icon(10000, 3, {84, 0}, 0x3, by(start_switch_position<2>));
GaugeElement start_switch_4 = icon(10000, 3, {126, 0}, 0x3, by(start_switch_position<3>));
GaugeElement* const START_SWITCHES_LAYERS[] = {&start_switch_1, &start_switch_2, &start_switch_3, &start_switch_4,
                                               nullptr};

// ---- START_SWITCHES mouse list ------------------------------------------------------------------------

const Tooltip START_SWITCH_1_TIP = tip("Engine 1 Starter Switch");
const Tooltip START_SWITCH_2_TIP = tip("Engine 2 Starter Switch");
const Tooltip START_SWITCH_3_TIP = tip("Engine 3 Starter Switch");
const Tooltip START_SWITCH_4_TIP = tip("Engine 4 Starter Switch");

// clang-format off
const MouseRect START_SWITCHES_MOUSE[] = {
    whole_gauge(),
    parent_region({0, 0, 30, 40}),
    tooltip(START_SWITCH_1_TIP),
    area({0, 0, 30, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, start_switch_turned<0>),
    end_region(),
    parent_region({42, 0, 30, 40}),
    tooltip(START_SWITCH_2_TIP),
    area({0, 0, 30, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, start_switch_turned<1>),
    end_region(),
    parent_region({84, 0, 30, 40}),
    tooltip(START_SWITCH_3_TIP),
    area({0, 0, 30, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, start_switch_turned<2>),
    end_region(),
    parent_region({126, 0, 30, 40}),
    tooltip(START_SWITCH_4_TIP),
    area({0, 0, 30, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, start_switch_turned<3>),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- START_SWITCHES callbacks ---------------------------------------------------------------------------

template <int Engine>
double start_switch_position(GaugeElement*) {
    // The picture follows the start model's switch and not the last click, so a position changed
    // elsewhere shows as well.
    return START_SWITCH[Engine];
}

// The switches play no sound.
template <int Engine>
std::int32_t start_switch_turned(std::int32_t, std::int32_t, std::uint32_t) {
    // The pointer position is ignored, so the whole 30 by 40 rectangle acts as one button and
    // start_switch_click settles the outcome.
    start_switch_click(Engine);
    return 0;
}

void start_switch_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service == SERVICE_PRE_INITIALIZE)
        start_panel_pre_initialize();
    else if (service == SERVICE_PRE_UPDATE)
        start_panel_pre_update();
}

// ---- STARTER_PRESS elements, in drawing order ---------------------------------------------------------

const NonlinearityEntry DUCT_PRESSURE_SCALE[] = {
    {152, 36, 0}, {251, 96, 10}, {207, 255, 20}, {50, 211, 30}, {92, 50, 40},
};
// Each entry is a point on the face and the pressure the needle shows when aimed at it. Seen from
// the hub at (152, 154), 0 psi is straight up and the values run clockwise. The first 10 psi take
// about 60 degrees and each later 10 about 90, so the points can't be replaced by one fixed angle
// per psi. Moving the hub means working out the points again.
constexpr Table DUCT_PRESSURE_DIAL = scale(DUCT_PRESSURE_SCALE);

extern GaugeElement* const STARTER_PRESS_LAYERS[];
GaugeElement starter_press_bezel = static_image(12624, {0, 0}, 0x1, STARTER_PRESS_LAYERS);
GaugeElement starter_press_face = static_image(17152, {0, 0}, 0x4003);
GaugeElement starter_press_needle =
    needle(12656, {152, 154}, {39, 10}, 0x4083, by(duct_pressure_needle), DUCT_PRESSURE_DIAL, 4);
GaugeElement* const STARTER_PRESS_LAYERS[] = {&starter_press_face, &starter_press_needle, nullptr};

// ---- STARTER_PRESS mouse list -------------------------------------------------------------------------

TooltipArgument STARTER_PRESS_TIP_ARGUMENTS[] = {
    tip_number(0, duct_pressure_tip),
};
const Tooltip STARTER_PRESS_TIP = tip("Duct Pressure (%1!d! PSI)", STARTER_PRESS_TIP_ARGUMENTS);

const MouseRect STARTER_PRESS_MOUSE[] = {
    whole_gauge(),
    tooltip(STARTER_PRESS_TIP),
    end_region(),
    end_of_list(),
};

// ---- STARTER_PRESS callbacks ----------------------------------------------------------------------------

// The needle stops at 42 psi; the tooltip prints the full pressure.
double duct_pressure_needle(GaugeElement*) { return DUCT_PRESSURE < DUCT_NEEDLE_MAX_PSI ? DUCT_PRESSURE : DUCT_NEEDLE_MAX_PSI; }

// The number handed in is ignored, so the token 0 in the argument list has no bearing on the
// printed value.
double duct_pressure_tip(double, const TooltipArgument*, GaugeHeader*) { return DUCT_PRESSURE; }

void starter_press_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // This call moves DUCT_PRESSURE away from its reset value of 0. The needle and the tooltip
    // only read the result.
    if (service == SERVICE_PRE_UPDATE) update_duct_pressure();
}

}  // namespace

// The headers stand outside the unnamed namespace so that other source files can refer to them,
// while the elements, lists and callbacks they point to stay private.
GaugeHeader gauge_START_SWITCHES =
    make_gauge("START_SWITCHES", &start_switches_background, START_SWITCHES_MOUSE, start_switch_services);
GaugeHeader gauge_STARTER_PRESS =
    make_gauge("STARTER_PRESS", &starter_press_bezel, STARTER_PRESS_MOUSE, starter_press_services);
