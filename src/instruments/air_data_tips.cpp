/*
 * Converts token readings for tooltips into the unit system the host has selected. The callbacks
 * that depend on units ask metric_units, which reads the token on each call, so a number and its
 * unit text follow the same setting.
 */
#include "instruments/air_data_tips.h"

#include "platform/host_tokens.h"
#include "platform/panels.h"

namespace {

MODULE_VAR units = {TOKEN_UNITS, 0, 0.0};

}  // namespace

bool metric_units() { return read_token(units) == 2.0; }

double speed_value_tip(double knots, const TooltipArgument*, GaugeHeader*) {
    return metric_units() ? knots * 1.852 : knots;
}
const char* speed_unit_tip(double, const TooltipArgument*, GaugeHeader*) { return metric_units() ? "km/h" : "knots"; }

double vertical_speed_value_tip(double metres_per_second_256, const TooltipArgument*, GaugeHeader*) {
    // A reading of 1280 gives 5 m/s, or about 984 ft/min.
    return metric_units() ? metres_per_second_256 / 256.0 : metres_per_second_256 / 1.30048;
}
const char* vertical_speed_unit_tip(double, const TooltipArgument*, GaugeHeader*) {
    return metric_units() ? "m/s)" : "ft/m)";
}

// The closing bracket belongs to the text because the ALT and ALT10 tooltip formats leave theirs
// open.
const char* altitude_unit_tip(double, const TooltipArgument*, GaugeHeader*) {
    return metric_units() ? "metres)" : "feet)";
}

// A reading of 16384 gives Mach 0.8.
double mach_value_tip(double mach_20480, const TooltipArgument*, GaugeHeader*) { return mach_20480 / 20480.0; }
