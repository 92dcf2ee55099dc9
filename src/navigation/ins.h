// The INS navigation computer, run by the systems tick.
#pragma once

constexpr int INS_WAYPOINTS = 10;

// Waypoint table, degrees; index 0 is the present-position slot.
extern double INS_WPT_LAT[INS_WAYPOINTS];
extern double INS_WPT_LON[INS_WAYPOINTS];

// Stage 8 of the systems tick: reads the simulation rate, runs the navigation computer,
// the heading-bug coupling and the INS battery.
void ins_stage();
