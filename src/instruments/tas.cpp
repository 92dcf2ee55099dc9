// TAS, the true airspeed drum counter. It computes true airspeed itself from Mach number and
// outside air temperature.
#include <cmath>

#include "frame/convert.h"
#include "frame/drums.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "instruments/air_data.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

// Set by tas_units_drum and shared with the other drums and the flag. By the order of TAS_LAYERS
// the hundreds and tens drums come before the units drum and show the last frame's speed, while
// the flag comes after it and uses the new one.
double TAS_KNOTS;

void true_airspeed_reset() { TAS_KNOTS = 0.0; }

const bool TRUE_AIRSPEED_LOADED = reset_at_load(true_airspeed_reset);

namespace {

constexpr double LOW_SPEED_FLAG_BELOW = 89.0;  // knots

MODULE_VAR tas_mach = {TOKEN_MACH, 0, 0.0};
MODULE_VAR tas_temperature = {TOKEN_OUTSIDE_AIR_TEMPERATURE, 0, 0.0};

double tas_hundreds_drum(GaugeElement* element);
double tas_tens_drum(GaugeElement* element);
double tas_units_drum(GaugeElement* element);
double low_speed_flag(GaugeElement* element);
double true_airspeed_tip(double mach_20480, const TooltipArgument* argument, GaugeHeader* gauge);

extern GaugeElement* const TAS_LAYERS[];
GaugeElement tas_background = static_image(13312, {0, 0}, 0x1, TAS_LAYERS);
GaugeElement tas_face = static_image(13328, {0, 0}, 0x4001);
GaugeElement tas_hundreds = moving_image(13344, {92, 110}, 0x4003, FIXED_X, ranged(by(tas_hundreds_drum), {0, 99}));
GaugeElement tas_tens = moving_image(13344, {117, 110}, 0x4003, FIXED_X, ranged(by(tas_tens_drum), {0, 99}));
GaugeElement tas_units = moving_image(13344, {141, 110}, 0x4003, FIXED_X, ranged(by(tas_units_drum), {0, 9.99}));
GaugeElement tas_flag = icon(13360, 1, {92, 118}, 0x4083, by(low_speed_flag));
GaugeElement* const TAS_LAYERS[] = {&tas_face, &tas_hundreds, &tas_tens, &tas_units, &tas_flag, nullptr};

// The order matters: the first entry fills %1 in the tip text and the second fills %2.
TooltipArgument TAS_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_MACH, true_airspeed_tip),
    tip_text(TOKEN_UNITS, speed_unit_tip),
};
const Tooltip TAS_TIP = tip("True Airspeed Indicator (%1!d! %2!s!)", TAS_TIP_ARGUMENTS);

const MouseRect TAS_MOUSE[] = {
    whole_gauge(),
    tooltip(TAS_TIP),
    end_region(),
    end_of_list(),
};

// Knots from the speed of sound at the outside air temperature; a temperature below
// absolute zero or a value out of range reads 0.
double true_airspeed(double temperature, double mach_20480) {
    // Temperature is in degrees Celsius and Mach 1 is 20480. At 15 degrees the root is about 661.2
    // knots; a Mach value of 16384 is 0.8, which gives about 529 knots.
    double knots = std::sqrt((temperature + 273.16) * 1517.0) * mach_20480 / 20480.0;
    // The root of a negative number is NaN, which would otherwise reach the integer conversion in
    // tenths_of_knots.
    return std::isfinite(knots) ? knots : 0.0;
}

// Tenths of a knot, the unit the upper drums count in.
std::int32_t tenths_of_knots() { return host_int(TAS_KNOTS * 10.0); }

// In tenths of a knot a place of 1000 is 100 knots: 529 knots is passed as 5290. The tens drum
// uses 100 in the same way.
double tas_hundreds_drum(GaugeElement*) { return rolling_drum_digit(tenths_of_knots(), 1000); }
double tas_tens_drum(GaugeElement*) { return rolling_drum_digit(tenths_of_knots(), 100); }

// Besides turning its own drum, this callback refreshes TAS_KNOTS for the whole gauge. Without it
// the other drums and the flag would stand still.
double tas_units_drum(GaugeElement*) {
    TAS_KNOTS = true_airspeed(read_token(tas_temperature), read_token(tas_mach));
    return units_drum(TAS_KNOTS);
}

// Picture 0 shows the flag, -1 hides it. At exactly 89 knots it is hidden; after a reset the speed
// is 0, so it shows until a higher speed is computed.
double low_speed_flag(GaugeElement*) { return TAS_KNOTS < LOW_SPEED_FLAG_BELOW ? 0 : -1; }

// Works out the speed again from the Mach value of the tip argument and leaves TAS_KNOTS alone, so
// showing the tip cannot disturb the drums.
double true_airspeed_tip(double mach_20480, const TooltipArgument* argument, GaugeHeader* gauge) {
    return speed_value_tip(true_airspeed(read_token(tas_temperature), mach_20480), argument, gauge);
}

}  // namespace

GaugeHeader gauge_TAS = make_gauge("TAS", &tas_background, TAS_MOUSE, nullptr);
