// Tooltip callbacks shared by the air data instruments and the radio altimeter.
#pragma once

#include "gauge/gauge.h"

double speed_value_tip(double knots, const TooltipArgument* argument, GaugeHeader* gauge);
const char* speed_unit_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
double vertical_speed_value_tip(double metres_per_second_256, const TooltipArgument* argument, GaugeHeader* gauge);
const char* vertical_speed_unit_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
const char* altitude_unit_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
double mach_value_tip(double mach_20480, const TooltipArgument* argument, GaugeHeader* gauge);

// True when the host's units token reads 2.
bool metric_units();
