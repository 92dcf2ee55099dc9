// Host reads shared by the navigation computer's files.
#pragma once

#include "gauge/gauge.h"
#include "navigation/ins.h"

// Refreshes the token; a value that is not finite is replaced by the last finite one, so
// one bad host value cannot poison the alignment, the drift ring or the waypoints.
double ins_read(MODULE_VAR& var);

// Refreshes host tokens 71 and 72: the true aircraft position, host units.
InsPosition ins_aircraft_position();

// Waypoint i as a position; an index outside the table reads as waypoint 0.
InsPosition ins_waypoint(std::int32_t waypoint);
