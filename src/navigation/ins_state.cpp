#include "navigation/ins.h"

// At load the INS is in NAV and navigating on the aircraft position, leg 0 to 1.
std::int32_t INS_MSU_MODE = INS_MODE_NAV;
std::int32_t INS_NAV_STATE = 2;
double INS_ALIGN_STATUS = 3.0;
double INS_ALIGN_RATE = 0.003;
std::int32_t INS_BAT_TEST_LENGTH = 270;
double INS_BAT_TEST_LEFT = 0.0;
std::int32_t INS_BATTERY_TICKS = 32400;

double INS_WPT_LAT[INS_WAYPOINTS] = {};
double INS_WPT_LON[INS_WAYPOINTS] = {};
std::int32_t INS_WPT_SELECTED = 1;

std::int32_t INS_LEG_FROM = 0;
std::int32_t INS_LEG_TO = 1;
std::int32_t INS_LEG_CHANGE = 0;
std::int32_t INS_NEW_FROM = 0;
std::int32_t INS_NEW_TO = 1;
std::int32_t INS_ALERT = 0;
std::int32_t INS_TEST = 0;
std::int32_t INS_MALF_CODE = 0;
std::int32_t INS_ACTION_CODE = 0;
std::int32_t INS_HOLD = 0;

double INS_REF_LAT = 0.0;
double INS_REF_LON = 0.0;
double INS_HOLD_REF_LAT = 0.0;
double INS_HOLD_REF_LON = 0.0;
InsErrorVector INS_ERROR_INITIAL = {0.0, 0.0};
InsErrorVector INS_ERROR = {0.0, 0.0};
double INS_ENTERED_LAT = 0.0;
double INS_ENTERED_LON = 0.0;
std::int32_t INS_POS_ENTRY_PENDING = 0;
std::int32_t INS_UPDATE_PENDING = 0;
std::int32_t INS_REVERT_ARMED = 0;
std::int32_t INS_AUTO_SWITCH = 1;

double INS_BRG_TO = 0.0;
double INS_XTK = 0.0;
double INS_DIST = 0.0;
double INS_DIST_TO_WPT = 0.0;
double INS_DSRTK = 0.0;
double INS_STEER_TRACK = 0.0;
double INS_STEER_HEADING = 0.0;
double INS_HDG_BUG_CMD = 0.0;
double INS_TAS = 0.0;
double INS_GS = 0.0;
double INS_TTG = 0.0;
InsDriftRing INS_DRIFT_RING = {};
double INS_DRIFT_AVG = 0.0;
double INS_HEADING = 0.0;
double INS_WIND_DIR = 0.0;
double INS_DRIFT_ANGLE = 0.0;
double INS_TRACK = 0.0;
double INS_TKE = 0.0;
double INS_HEADWIND = 0.0;
double INS_ACCEL = 0.0;

std::int32_t HDG_BUG_COUPLED = 0;
std::int32_t HDG_BUG_SAVED = 0;
