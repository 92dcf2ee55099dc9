/*
 * Draws four pressure gauges whose values are derived here from the engines' N2 in START_N2 rather
 * than read from host tokens. The air brake, system and spoiler needle callbacks each compute a
 * pressure, store it in a global and return it; their tooltips return that global, so they show
 * what the needle last computed. The brake pressure is the exception: the reset sets it and its
 * needle just returns it. All four needles use the same dial table and pivots, so a change to
 * either moves every gauge.
 */
#include "engines/hydraulics.h"

#include "engines/engine_start.h"
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/reset.h"

double AIRBRAKE_PRESSURE;
std::int32_t HYD_SYSTEM_PRESSURE;
double HYD_SPOILER_PRESSURE;
std::int32_t HYD_BRAKE_PRESSURE;

void hydraulics_reset() {
    AIRBRAKE_PRESSURE = 0.0;
    HYD_SYSTEM_PRESSURE = 0;
    HYD_SPOILER_PRESSURE = 0.0;
    // The brake needle shows this value as it is, so it has to start at its working pressure and
    // not at 0. The brake tooltip repeats the 3000 as fixed text; change both together.
    HYD_BRAKE_PRESSURE = 3000;
}

const bool HYDRAULICS_LOADED = reset_at_load(hydraulics_reset);

namespace {

constexpr double AIRBRAKE_PSI = 2800;
constexpr double SPOILER_PSI = 2900;
// The N2 of two engines, in percent, is added to this as if it were psi, which makes the system
// needle move a little with engine speed.
constexpr double SYSTEM_BASE_PSI = 2850;
constexpr double PUMPS_TURNING_N2 = 20;  // air brake and spoiler pumps, %
constexpr double SYSTEM_PUMP_N2 = 10;    // the system pumps give pressure earlier, %

double air_brake_pressure(GaugeElement* element);
double brake_pressure(GaugeElement* element);
double system_pressure(GaugeElement* element);
double spoiler_pressure(GaugeElement* element);
double air_brake_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
double system_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
double spoiler_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);

// The four gauges share one dial drawing, each with its own bitmaps.
const NonlinearityEntry PRESSURE_SCALE_POINTS[] = {
    {152, 36, 0}, {251, 96, 1000}, {207, 255, 2000}, {50, 211, 3000}, {92, 50, 4000},
};
// Each point is a bitmap position and the pressure shown there. The fixed 2800 and 2900 fall in
// the segment from 2000 to 3000, so those two end points decide where the needles rest.
constexpr Table PRESSURE_DIAL = scale(PRESSURE_SCALE_POINTS);
// The pivot on the face; the next constant is the same point within the needle's own bitmap. The
// needle turns about the place where the two meet.
constexpr Point PRESSURE_PIVOT = {152, 154};
constexpr Point PRESSURE_NEEDLE_PIVOT = {39, 10};

// ---- AIRBRAKE_PRESS ---------------------------------------------------------------------------------

extern GaugeElement* const AIRBRAKE_PRESS_LAYERS[];
GaugeElement airbrake_press_bezel = static_image(12624, {0, 0}, 0x1, AIRBRAKE_PRESS_LAYERS);
GaugeElement airbrake_press_face = static_image(12640, {0, 0}, 0x4003);
// Bound to a callback with no token: the needle's value comes wholly from air_brake_pressure.
GaugeElement airbrake_press_needle =
    needle(12656, PRESSURE_PIVOT, PRESSURE_NEEDLE_PIVOT, 0x4083, by(air_brake_pressure), PRESSURE_DIAL, 1);
// The face is listed before the needle so that the needle is drawn over it.
GaugeElement* const AIRBRAKE_PRESS_LAYERS[] = {&airbrake_press_face, &airbrake_press_needle, nullptr};

TooltipArgument AIRBRAKE_PRESS_TIP_ARGUMENTS[] = {
    tip_number(0, air_brake_tip),
};
const Tooltip AIRBRAKE_PRESS_TIP = tip("Air Brake Pressure:  (%1!d! PSI)", AIRBRAKE_PRESS_TIP_ARGUMENTS);

const MouseRect AIRBRAKE_PRESS_MOUSE[] = {
    whole_gauge(),
    tooltip(AIRBRAKE_PRESS_TIP),
    end_region(),
    end_of_list(),
};

// ---- HYDBRAKE_PRESS ---------------------------------------------------------------------------------

extern GaugeElement* const HYDBRAKE_PRESS_LAYERS[];
GaugeElement hydbrake_press_bezel = static_image(12800, {0, 0}, 0x1, HYDBRAKE_PRESS_LAYERS);
GaugeElement hydbrake_press_face = static_image(12816, {0, 0}, 0x4003);
GaugeElement hydbrake_press_needle =
    needle(12832, PRESSURE_PIVOT, PRESSURE_NEEDLE_PIVOT, 0x4083, by(brake_pressure), PRESSURE_DIAL, 4);
GaugeElement* const HYDBRAKE_PRESS_LAYERS[] = {&hydbrake_press_face, &hydbrake_press_needle, nullptr};

// Fixed text with no arguments, unlike the other three tooltips, since the brake pressure does not
// vary with the engines.
const Tooltip HYDBRAKE_PRESS_TIP = tip("Hydraulic Brake Pressure: (3000 PSI)");

const MouseRect HYDBRAKE_PRESS_MOUSE[] = {
    whole_gauge(),
    tooltip(HYDBRAKE_PRESS_TIP),
    end_region(),
    end_of_list(),
};

// ---- HYDSYS_PRESS -----------------------------------------------------------------------------------

extern GaugeElement* const HYDSYS_PRESS_LAYERS[];
GaugeElement hydsys_press_bezel = static_image(12880, {0, 0}, 0x1, HYDSYS_PRESS_LAYERS);
GaugeElement hydsys_press_face = static_image(12896, {0, 0}, 0x4003);
GaugeElement hydsys_press_needle =
    needle(12912, PRESSURE_PIVOT, PRESSURE_NEEDLE_PIVOT, 0x4083, by(system_pressure), PRESSURE_DIAL, 6);
GaugeElement* const HYDSYS_PRESS_LAYERS[] = {&hydsys_press_face, &hydsys_press_needle, nullptr};

// Token 0 because system_tip ignores the number it is passed and returns the stored pressure.
TooltipArgument HYDSYS_PRESS_TIP_ARGUMENTS[] = {
    tip_number(0, system_tip),
};
const Tooltip HYDSYS_PRESS_TIP = tip("Hydraulic System Pressure:  (%1!d! PSI)", HYDSYS_PRESS_TIP_ARGUMENTS);

const MouseRect HYDSYS_PRESS_MOUSE[] = {
    whole_gauge(),
    tooltip(HYDSYS_PRESS_TIP),
    end_region(),
    end_of_list(),
};

// ---- HYDSPLR_PRESS ----------------------------------------------------------------------------------

extern GaugeElement* const HYDSPLR_PRESS_LAYERS[];
GaugeElement hydsplr_press_bezel = static_image(13056, {0, 0}, 0x1, HYDSPLR_PRESS_LAYERS);
GaugeElement hydsplr_press_face = static_image(13072, {0, 0}, 0x4003);
GaugeElement hydsplr_press_needle =
    needle(13088, PRESSURE_PIVOT, PRESSURE_NEEDLE_PIVOT, 0x4083, by(spoiler_pressure), PRESSURE_DIAL, 2);
GaugeElement* const HYDSPLR_PRESS_LAYERS[] = {&hydsplr_press_face, &hydsplr_press_needle, nullptr};

TooltipArgument HYDSPLR_PRESS_TIP_ARGUMENTS[] = {
    tip_number(0, spoiler_tip),
};
const Tooltip HYDSPLR_PRESS_TIP = tip("Hydraulic Spoiler Pressure:  (%1!d! PSI)", HYDSPLR_PRESS_TIP_ARGUMENTS);

const MouseRect HYDSPLR_PRESS_MOUSE[] = {
    whole_gauge(),
    tooltip(HYDSPLR_PRESS_TIP),
    end_region(),
    end_of_list(),
};

// ---- callbacks ----------------------------------------------------------------------------------------

bool some_engine_above(double n2_pct) {
    // One engine above the limit is enough. The comparison is strict, so with every engine at
    // exactly 20 the 20 % test fails, and an N2 that is not a number counts as below.
    for (double n2 : START_N2)
        if (n2 > n2_pct) return true;
    return false;
}

double air_brake_pressure(GaugeElement*) {
    // Two states with no ramp: one engine at 25 % gives 2800, and all engines at 20 % or less give
    // 0. Any smoothing of the step is left to the needle.
    AIRBRAKE_PRESSURE = some_engine_above(PUMPS_TURNING_N2) ? AIRBRAKE_PSI : 0.0;
    return AIRBRAKE_PRESSURE;
}

double brake_pressure(GaugeElement*) { return HYD_BRAKE_PRESSURE; }

// The system pumps hang on engines 2 and 3: their N2 adds to the base pressure.
double system_pressure(GaugeElement*) {
    // With engines 2 and 3 at 60 % and 58 % the result is 2850 + 60 + 58 = 2968. At 15 % this
    // gauge already shows pressure while the air brake and spoiler gauges are still at 0, because
    // its limit is 10 and theirs is 20.
    HYD_SYSTEM_PRESSURE = some_engine_above(SYSTEM_PUMP_N2) ? host_int(SYSTEM_BASE_PSI + START_N2[1] + START_N2[2]) : 0;
    return HYD_SYSTEM_PRESSURE;
}

double spoiler_pressure(GaugeElement*) {
    // Uses the same limit as the air brake, so the two needles rise and fall together and differ
    // only in the pressure they reach.
    HYD_SPOILER_PRESSURE = some_engine_above(PUMPS_TURNING_N2) ? SPOILER_PSI : 0.0;
    return HYD_SPOILER_PRESSURE;
}

// Returns the stored value without recomputing it, so before the needle's first update the tooltip
// shows the 0 from the reset.
double air_brake_tip(double, const TooltipArgument*, GaugeHeader*) { return AIRBRAKE_PRESSURE; }
double system_tip(double, const TooltipArgument*, GaugeHeader*) { return HYD_SYSTEM_PRESSURE; }
double spoiler_tip(double, const TooltipArgument*, GaugeHeader*) { return HYD_SPOILER_PRESSURE; }

}  // namespace

// None of the four gauges has a service callback: the pressures are refreshed by the needle
// callbacks alone, and a needle that is not evaluated leaves its global at the last value.
GaugeHeader gauge_AIRBRAKE_PRESS = make_gauge("AIRBRAKE_PRESS", &airbrake_press_bezel, AIRBRAKE_PRESS_MOUSE, nullptr);
GaugeHeader gauge_HYDBRAKE_PRESS = make_gauge("HYDBRAKE_PRESS", &hydbrake_press_bezel, HYDBRAKE_PRESS_MOUSE, nullptr);
GaugeHeader gauge_HYDSYS_PRESS = make_gauge("HYDSYS_PRESS", &hydsys_press_bezel, HYDSYS_PRESS_MOUSE, nullptr);
GaugeHeader gauge_HYDSPLR_PRESS = make_gauge("HYDSPLR_PRESS", &hydsplr_press_bezel, HYDSPLR_PRESS_MOUSE, nullptr);
