// The INS navigation computer, run by the systems tick, and the position functions the
// control/display unit shares with it.
#pragma once

#include <cstdint>

#include "platform/host_tokens.h"

constexpr int INS_WAYPOINTS = 10;

// The INS holds positions in host units (host tokens 71 and 72).
constexpr double INS_LAT_UNITS_PER_DEGREE = LATITUDE_UNITS_PER_DEGREE;
constexpr double INS_LON_UNITS_PER_DEGREE = LONGITUDE_UNITS_PER_DEGREE;

enum InsMode : std::int32_t {
    INS_MODE_OFF = 0,
    INS_MODE_STBY = 1,
    INS_MODE_ALIGN = 2,
    INS_MODE_NAV = 3,
    INS_MODE_ATT = 4
};

// Error vector of the present position, nautical miles north and east.
struct InsErrorVector {
    double north;
    double east;
};

// A position in host units.
struct InsPosition {
    double lat;
    double lon;
};

constexpr int INS_DRIFT_SAMPLES = 100;
struct InsDriftRing {
    double sample[INS_DRIFT_SAMPLES];  // wind-correction angles, degrees
    std::uint8_t count;                // 0..100
    std::uint8_t index;                // 0..99, next sample's slot
};

// ---- INS state -----------------------------------------------------------------------------

extern std::int32_t INS_MSU_MODE;         // InsMode
extern std::int32_t INS_NAV_STATE;        // 0 not navigating, 2 current error vector, 1 initial one
extern double INS_ALIGN_STATUS;           // 10 when alignment starts, decays toward 0.2
extern double INS_ALIGN_RATE;             // fraction of the status removed per tick at rate 1
extern std::int32_t INS_BAT_TEST_LENGTH;  // ticks
extern double INS_BAT_TEST_LEFT;          // ticks; BAT lamp while above 0
extern std::int32_t INS_BATTERY_TICKS;    // battery reserve

// Waypoint table, host units; index 0 is the present-position slot.
extern double INS_WPT_LAT[INS_WAYPOINTS];
extern double INS_WPT_LON[INS_WAYPOINTS];
extern std::int32_t INS_WPT_SELECTED;

extern std::int32_t INS_LEG_FROM;
extern std::int32_t INS_LEG_TO;
extern std::int32_t INS_LEG_CHANGE;  // 0 none, 1 next digit is the from-waypoint, 2 the to-waypoint
extern std::int32_t INS_NEW_FROM;
extern std::int32_t INS_NEW_TO;
extern std::int32_t INS_ALERT;  // 0 off, 1 steady, 2 flashing
extern std::int32_t INS_TEST;   // 1 test pattern, 0 normal, -1 action code shown
extern std::int32_t INS_MALF_CODE;
extern std::int32_t INS_ACTION_CODE;
extern std::int32_t INS_HOLD;

extern double INS_REF_LAT;  // true aircraft position, sampled every tick while navigating
extern double INS_REF_LON;
extern double INS_HOLD_REF_LAT;  // the reference frozen at HOLD
extern double INS_HOLD_REF_LON;
extern InsErrorVector INS_ERROR_INITIAL;
extern InsErrorVector INS_ERROR;
extern double INS_ENTERED_LAT;
extern double INS_ENTERED_LON;
extern std::int32_t INS_POS_ENTRY_PENDING;  // bit 0 latitude, bit 1 longitude not yet inserted
extern std::int32_t INS_UPDATE_PENDING;
extern std::int32_t INS_REVERT_ARMED;
extern std::int32_t INS_AUTO_SWITCH;  // 1 AUTO, 0 MAN

// Computed every tick.
extern double INS_BRG_TO;
extern double INS_XTK;
extern double INS_DIST;
extern double INS_DIST_TO_WPT;
extern double INS_DSRTK;
extern double INS_STEER_TRACK;
extern double INS_STEER_HEADING;
extern double INS_HDG_BUG_CMD;
extern double INS_TAS;
extern double INS_GS;
extern double INS_TTG;
extern InsDriftRing INS_DRIFT_RING;
extern double INS_DRIFT_AVG;
extern double INS_HEADING;
extern double INS_WIND_DIR;
extern double INS_DRIFT_ANGLE;
extern double INS_TRACK;
extern double INS_TKE;
extern double INS_HEADWIND;
extern double INS_ACCEL;

// Heading-bug arbitration: 1 while the INS or a radio steers the autopilot heading bug;
// the bug the crew set, given back when the coupling ends.
extern std::int32_t HDG_BUG_COUPLED;
extern std::int32_t HDG_BUG_SAVED;

// Every variable above to its load value: NAV, navigating on the aircraft position, leg 0 to 1.
void ins_state_reset();

// ---- the computer ----------------------------------------------------------------------------

// The INS stage of the systems tick: reads the simulation rate, runs the navigation computer,
// the heading-bug coupling and the INS battery.
void ins_stage();
// The computer's own memory to its load values: simulation rate 1, the undefined-waypoint
// skip unlatched, the acceleration's last second and ground speed 0.
void ins_computer_reset();

// ---- position functions ---------------------------------------------------------------------

enum InsPositionForm {
    INS_POSITION_NORMAL,        // reference sampled by the tick, error vector of the nav state
    INS_POSITION_HELD,          // reference frozen at HOLD, error vector of the nav state
    INS_POSITION_HELD_INITIAL,  // reference frozen at HOLD, initial error vector (WPT page)
};

// The present position the INS believes in, host units.
double ins_present_lat(InsPositionForm form = INS_POSITION_NORMAL);
double ins_present_lon(InsPositionForm form = INS_POSITION_NORMAL);

// The reference moved north by error.north, then east by error.east along the great circle
// perpendicular to its meridian; the exact inverse of ins_error_vector.
InsPosition ins_displaced_position(InsPosition reference, InsErrorVector error);
// The error vector that carries the reference onto the entered position.
InsErrorVector ins_error_vector(InsPosition entered, InsPosition reference);

// Great-circle distance, nm, and initial bearing, degrees -180..180, between positions in host units.
double ins_distance_nm(InsPosition from, InsPosition to);
double ins_bearing(InsPosition from, InsPosition to);

bool ins_waypoint_defined(std::int32_t waypoint);

// ---- crew entries (control/display unit) --------------------------------------------------

// Both halves of the present position typed on the POS page are inserted: in STBY the error
// vectors are set from it, in any other mode it waits for the release of HOLD.
void ins_insert_present_position();
// The HOLD key: freezes the reference when latched, applies a pending update when released.
void ins_toggle_hold();
// INSERT of the undo: back to the initial error vector.
void ins_undo_updates();
// A waypoint half typed on the WPT page, host units; the offsets keep a waypoint on the
// equator or the zero meridian from reading as undefined.
void ins_store_waypoint_lat(std::int32_t waypoint, double lat);
void ins_store_waypoint_lon(std::int32_t waypoint, double lon);
// INSERT of a leg change: the new leg becomes active (from-waypoint 0 takes the aircraft position).
void ins_complete_leg_change();
// TEST acknowledged: code 6 - 41 cleared, code 4 cleared in STBY.
void ins_acknowledge_codes();

// ---- mode selector -------------------------------------------------------------------------

// The rapid-alignment button: in ALIGN the status decays 200 times faster and the battery
// test is ten times shorter, until the knob leaves ALIGN.
void ins_rapid_alignment();
