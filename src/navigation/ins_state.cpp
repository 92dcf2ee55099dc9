/*
 * Holds the navigation computer's shared state as plain globals and gives them their starting
 * values. The key handlers write modes, selections and pending entries here, and the position code
 * turns these into error vectors, waypoints and codes. ins_state_reset is registered at load and
 * starts the computer already navigating, with an empty waypoint table and a leg from 0 to 1. A
 * new variable needs a line in the reset as well, or it would keep its old value through one.
 */
#include "frame/reset.h"
#include "navigation/ins.h"

std::int32_t INS_MSU_MODE;
// In state 2 the present position uses INS_ERROR; otherwise it uses INS_ERROR_INITIAL.
std::int32_t INS_NAV_STATE;
double INS_ALIGN_STATUS;
double INS_ALIGN_RATE;
std::int32_t INS_BAT_TEST_LENGTH;
double INS_BAT_TEST_LEFT;
std::int32_t INS_BATTERY_TICKS;

double INS_WPT_LAT[INS_WAYPOINTS];
double INS_WPT_LON[INS_WAYPOINTS];
std::int32_t INS_WPT_SELECTED;

std::int32_t INS_LEG_FROM;
std::int32_t INS_LEG_TO;
std::int32_t INS_LEG_CHANGE;
std::int32_t INS_NEW_FROM;
std::int32_t INS_NEW_TO;
std::int32_t INS_ALERT;
std::int32_t INS_TEST;
std::int32_t INS_MALF_CODE;
std::int32_t INS_ACTION_CODE;
std::int32_t INS_HOLD;

double INS_REF_LAT;
double INS_REF_LON;
double INS_HOLD_REF_LAT;
double INS_HOLD_REF_LON;
InsErrorVector INS_ERROR_INITIAL;
InsErrorVector INS_ERROR;
double INS_ENTERED_LAT;
double INS_ENTERED_LON;
// Bit mask of the position halves still to be inserted: 1 latitude, 2 longitude.
std::int32_t INS_POS_ENTRY_PENDING;
// Set when a position is inserted outside STBY, and used up when HOLD is released.
std::int32_t INS_UPDATE_PENDING;
std::int32_t INS_REVERT_ARMED;
std::int32_t INS_AUTO_SWITCH;

double INS_BRG_TO;
double INS_XTK;
double INS_DIST;
double INS_DIST_TO_WPT;
double INS_DSRTK;
double INS_STEER_TRACK;
double INS_STEER_HEADING;
double INS_HDG_BUG_CMD;
double INS_TAS;
double INS_GS;
double INS_TTG;
InsDriftRing INS_DRIFT_RING;
double INS_DRIFT_AVG;
double INS_HEADING;
double INS_WIND_DIR;
double INS_DRIFT_ANGLE;
double INS_TRACK;
double INS_TKE;
double INS_HEADWIND;
double INS_ACCEL;

std::int32_t HDG_BUG_COUPLED;
std::int32_t HDG_BUG_SAVED;

void ins_state_reset() {
    INS_MSU_MODE = INS_MODE_NAV;
    INS_NAV_STATE = 2;
    INS_ALIGN_STATUS = 3.0;
    INS_ALIGN_RATE = 0.003;
    INS_BAT_TEST_LENGTH = 270;
    INS_BAT_TEST_LEFT = 0.0;
    INS_BATTERY_TICKS = 32400;

    // Zero in both coordinates is what ins_waypoint_defined reads as an empty slot.
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        INS_WPT_LAT[i] = 0.0;
        INS_WPT_LON[i] = 0.0;
    }
    // Starts on 1 because slot 0 takes no entry from the WPT page.
    INS_WPT_SELECTED = 1;

    INS_LEG_FROM = 0;
    INS_LEG_TO = 1;
    INS_LEG_CHANGE = 0;
    INS_NEW_FROM = 0;
    INS_NEW_TO = 1;
    INS_ALERT = 0;
    INS_TEST = 0;
    INS_MALF_CODE = 0;
    INS_ACTION_CODE = 0;
    INS_HOLD = 0;

    INS_REF_LAT = 0.0;
    INS_REF_LON = 0.0;
    INS_HOLD_REF_LAT = 0.0;
    INS_HOLD_REF_LON = 0.0;
    INS_ERROR_INITIAL = {0.0, 0.0};
    INS_ERROR = {0.0, 0.0};
    INS_ENTERED_LAT = 0.0;
    INS_ENTERED_LON = 0.0;
    INS_POS_ENTRY_PENDING = 0;
    INS_UPDATE_PENDING = 0;
    INS_REVERT_ARMED = 0;
    INS_AUTO_SWITCH = 1;

    INS_BRG_TO = 0.0;
    INS_XTK = 0.0;
    INS_DIST = 0.0;
    INS_DIST_TO_WPT = 0.0;
    INS_DSRTK = 0.0;
    INS_STEER_TRACK = 0.0;
    INS_STEER_HEADING = 0.0;
    INS_HDG_BUG_CMD = 0.0;
    INS_TAS = 0.0;
    INS_GS = 0.0;
    INS_TTG = 0.0;
    INS_DRIFT_RING = {};
    INS_DRIFT_AVG = 0.0;
    INS_HEADING = 0.0;
    INS_WIND_DIR = 0.0;
    INS_DRIFT_ANGLE = 0.0;
    INS_TRACK = 0.0;
    INS_TKE = 0.0;
    INS_HEADWIND = 0.0;
    INS_ACCEL = 0.0;

    HDG_BUG_COUPLED = 0;
    HDG_BUG_SAVED = 0;
}

const bool INS_STATE_LOADED = reset_at_load(ins_state_reset);
