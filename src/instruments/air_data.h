// The air data instruments: the state they share with other instruments, and the digit drums
// of the true airspeed counter and the altimeter windows.
#pragma once

#include <cstdint>

#include "frame/elements.h"
#include "gauge/gauge.h"

// Speed indices set by the crew on ASI and ZIRK_ASI, knots, not saved. SPEED_INDEX1 to
// SPEED_INDEX4 form an ascending chain kept at least 2 kt apart; SPEED_INDEX_MAIN is
// independent of the chain.
extern std::int32_t SPEED_INDEX_MAIN;  // 114 at load
extern std::int32_t SPEED_INDEX1;      // 100 at load
extern std::int32_t SPEED_INDEX2;      // 103 at load
extern std::int32_t SPEED_INDEX3;      // 106 at load
extern std::int32_t SPEED_INDEX4;      // 109 at load

// The true airspeed last computed by the TAS units drum, knots.
extern double TAS_KNOTS;

// ---- digit drums --------------------------------------------------------------------------------------
//
// A drum returns 10 times its digit, so one digit step is 10 units of drum travel. `reading`
// is the instrument's value in whole units of the digit below the drum's lowest neighbour
// (knots x 10, millibars x 10, inches x 1000); `place` is the weight of the drum's digit in
// those units (100 for the digit whose neighbour below counts in tens of units, and so on).

// The drum's digit alone: it jumps when the digit changes.
double drum_digit(std::int32_t reading, std::int32_t place);
// The digit, rolling on to the next one together with the digit below it during that
// digit's last tenth (the last tenth of a 9).
double rolling_drum_digit(std::int32_t reading, std::int32_t place);
// The lowest drum of a counter: the units digit with its fraction, continuous from 0 to 10.
double units_drum(double value);

// Drums and tapes move only vertically: their x channel returns 1 over this range.
constexpr Range X_TRAVEL{0, 1};
double x_at_one(GaugeElement* element);
constexpr ValueChannel FIXED_X = ranged(by(x_at_one), X_TRAVEL);
