// The thrust reverser lights: revold1 to revold4 (one lamp) and reverser60e1 to
// reverser60e4 (deployed and in-transit lamps). They light while an engine runs with its
// thrust lever in the reverse range.
#pragma once

#include <cstdint>

#include "engines/engine_start.h"

// Per reverser60e gauge: the engine's thrust lever at the previous frame (whole), and the
// whole host tick count when the lever last crossed into or out of reverse.
extern std::int32_t REVERSER_PREV_LEVER[ENGINE_COUNT];
extern std::int32_t REVERSER_TRANSIT_TICK[ENGINE_COUNT];
void reversers_reset();
