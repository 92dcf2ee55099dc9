// The air data instruments: the state they share with other instruments, and the fixed x
// channel of their drums and tape.
#pragma once

#include <cstdint>

#include "frame/drums.h"
#include "frame/elements.h"
#include "gauge/gauge.h"

// Speed indices set by the crew on ASI and ZIRK_ASI, knots, not saved. SPEED_INDEX1 to
// SPEED_INDEX4 form an ascending chain kept at least 2 kt apart; SPEED_INDEX_MAIN is
// independent of the chain.
extern std::int32_t SPEED_INDEX_MAIN;
extern std::int32_t SPEED_INDEX1;
extern std::int32_t SPEED_INDEX2;
extern std::int32_t SPEED_INDEX3;
extern std::int32_t SPEED_INDEX4;
void speed_indices_reset();

// The true airspeed last computed by the TAS units drum, knots.
extern double TAS_KNOTS;
void true_airspeed_reset();

// Drums and tapes move only vertically: their x channel returns 1 over this range.
constexpr Range X_TRAVEL{0, 1};
constexpr ValueChannel FIXED_X = ranged(by(drum_x), X_TRAVEL);
