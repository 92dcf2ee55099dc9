// Autopilot panel and autopilot state shared by the panel, the autopilot stage of the
// systems tick and the INS heading-bug coupling.
#pragma once

#include <cstdint>

// Nav selector: -1 INS, 0 EXT NAV, 1 HDG SEL, 2 TURN KNOB, 3 LOC VOR, 4 ILS.
enum ApHorizontalMode : std::int32_t {
    AP_HORIZONTAL_INS = -1,
    AP_HORIZONTAL_EXT_NAV = 0,
    AP_HORIZONTAL_HDG_SEL = 1,
    AP_HORIZONTAL_TURN_KNOB = 2,
    AP_HORIZONTAL_LOC_VOR = 3,
    AP_HORIZONTAL_ILS = 4
};

extern std::int32_t AP_HORIZONTAL_MODE;
void autopilot_state_reset();

// 1 when the aircraft has the INS: the autopilot panel's or the weather-radar toggle's
// parameter string says so. Nothing clears it while the module is loaded.
extern std::int32_t INS_FITTED;
void ins_fitted_reset();
