// Present position, error vectors and the crew's position and waypoint entries.
#include <cmath>

#include "navigation/ins.h"
#include "navigation/ins_geometry.h"
#include "navigation/ins_internal.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

using namespace ins_geometry;

namespace {

MODULE_VAR aircraft_lat = {TOKEN_LATITUDE, 0, 0.0};
MODULE_VAR aircraft_lon = {TOKEN_LONGITUDE, 0, 0.0};

bool valid_waypoint(std::int32_t waypoint) { return waypoint >= 0 && waypoint < INS_WAYPOINTS; }

void set_codes(std::int32_t malfunction, std::int32_t action) {
    INS_MALF_CODE = malfunction;
    INS_ACTION_CODE = action;
}

void clear_codes() { set_codes(0, 0); }

}  // namespace

double ins_read(MODULE_VAR& var) {
    // Saved before the lookup, which overwrites var.value.
    double last = var.value;
    lookup_var(var);
    if (!std::isfinite(var.value)) var.value = std::isfinite(last) ? last : 0.0;
    return var.value;
}

InsPosition ins_aircraft_position() { return {ins_read(aircraft_lat), ins_read(aircraft_lon)}; }

InsPosition ins_waypoint(std::int32_t waypoint) {
    if (!valid_waypoint(waypoint)) waypoint = 0;
    return {INS_WPT_LAT[waypoint], INS_WPT_LON[waypoint]};
}

// Zero in both coordinates marks an empty slot. An index outside the table answers for waypoint 0.
bool ins_waypoint_defined(std::int32_t waypoint) {
    InsPosition p = ins_waypoint(waypoint);
    return !(p.lat == 0.0 && p.lon == 0.0);
}

// Goes north along the reference's meridian, then east along the great circle at right angles to
// it; ins_error_vector is the inverse. At 60 degrees north, 60 NM east is about 2 degrees of
// longitude. The argument of asin is held to -1 to 1, since rounding past it would give NaN.
InsPosition ins_displaced_position(InsPosition reference, InsErrorVector error) {
    double phi = lat_radians(reference.lat) + error.north * ERROR_RAD_PER_NM;
    double e = error.east * ERROR_RAD_PER_NM;
    InsPosition p;
    p.lat = std::asin(unit_range(std::sin(phi) * std::cos(e))) * LAT_UNITS_PER_RAD;
    p.lon = reference.lon + std::atan2(std::sin(e), std::cos(phi) * std::cos(e)) * LON_UNITS_PER_RAD;
    return p;
}

InsErrorVector ins_error_vector(InsPosition entered, InsPosition reference) {
    double lat_e = lat_radians(entered.lat);
    double dlon = longitude_difference(lon_radians(entered.lon), lon_radians(reference.lon));
    InsErrorVector v;
    // The atan2 gives the latitude where the perpendicular from the entered position meets the
    // reference's meridian. One degree of latitude counts as 60 NM, so a position on that meridian
    // one degree north gives 60 north and 0 east.
    v.north = std::atan2(std::tan(lat_e), std::cos(dlon)) * ERROR_NM_PER_RAD -
              reference.lat / INS_LAT_UNITS_PER_DEGREE * 60.0;
    v.east = std::asin(unit_range(std::sin(dlon) * std::cos(lat_e))) * ERROR_NM_PER_RAD;
    return v;
}

// The form picks the reference, live or frozen at HOLD. The updated error applies only in state 2
// and not for the held initial form; otherwise the initial error does, which is how
// ins_undo_updates takes effect.
double ins_present_lat(InsPositionForm form) {
    bool held = form != INS_POSITION_NORMAL;
    InsPosition reference =
        held ? InsPosition{INS_HOLD_REF_LAT, INS_HOLD_REF_LON} : InsPosition{INS_REF_LAT, INS_REF_LON};
    bool current = INS_NAV_STATE == 2 && form != INS_POSITION_HELD_INITIAL;
    return ins_displaced_position(reference, current ? INS_ERROR : INS_ERROR_INITIAL).lat;
}

// Must choose its reference and error exactly as ins_present_lat does, or the pair would mix two
// positions.
double ins_present_lon(InsPositionForm form) {
    bool held = form != INS_POSITION_NORMAL;
    InsPosition reference =
        held ? InsPosition{INS_HOLD_REF_LAT, INS_HOLD_REF_LON} : InsPosition{INS_REF_LAT, INS_REF_LON};
    bool current = INS_NAV_STATE == 2 && form != INS_POSITION_HELD_INITIAL;
    return ins_displaced_position(reference, current ? INS_ERROR : INS_ERROR_INITIAL).lon;
}

double ins_distance_nm(InsPosition from, InsPosition to) {
    return central_angle(lat_radians(from.lat), lon_radians(from.lon), lat_radians(to.lat), lon_radians(to.lon)) *
           NM_PER_RAD;
}

double ins_bearing(InsPosition from, InsPosition to) {
    return bearing_degrees(bearing_components(lat_radians(from.lat), lon_radians(from.lon), lat_radians(to.lat),
                                              lon_radians(to.lon), true));
}

void ins_insert_present_position() {
    InsPosition entered = {INS_ENTERED_LAT, INS_ENTERED_LON};
    if (INS_MSU_MODE != INS_MODE_STBY) {
        // Outside STBY the entry only waits; ins_toggle_hold applies it when HOLD is released.
        INS_UPDATE_PENDING = 1;
        return;
    }
    INS_ERROR = ins_error_vector(entered, ins_aircraft_position());
    INS_ERROR_INITIAL = INS_ERROR;
    // Compared with the old waypoint 0, so this has to come before the slot is overwritten below.
    if (ins_distance_nm(entered, ins_waypoint(0)) > 3.0) set_codes(6, 41);
    INS_WPT_LAT[0] = entered.lat + 1e-07;
    INS_WPT_LON[0] = entered.lon - 1e-07;
}

void ins_toggle_hold() {
    if (INS_HOLD == 0) {
        INS_HOLD = 1;
        INS_HOLD_REF_LAT = INS_REF_LAT;
        INS_HOLD_REF_LON = INS_REF_LON;
        return;
    }
    INS_HOLD = 0;
    if (INS_UPDATE_PENDING == 0) return;
    double north = INS_ERROR.north - INS_ERROR_INITIAL.north;
    double east = INS_ERROR.east - INS_ERROR_INITIAL.east;
    // 9.0 is 3 NM squared: 2 north and 2.5 east make 10.25 and raise the code.
    if (north * north + east * east > 9.0) set_codes(6, 56);
    InsPosition entered = {INS_ENTERED_LAT, INS_ENTERED_LON};
    // Measured from the reference frozen when HOLD was pressed, so the aircraft's movement since
    // then does not enter the error.
    INS_ERROR = ins_error_vector(entered, {INS_HOLD_REF_LAT, INS_HOLD_REF_LON});
    INS_WPT_LAT[0] = entered.lat;
    INS_WPT_LON[0] = entered.lon;
    INS_UPDATE_PENDING = 0;
}

void ins_undo_updates() {
    if (INS_REVERT_ARMED == 0 || INS_NAV_STATE != 2) return;
    // State 1 brings back the initial error for the present position; INS_ERROR itself is left as
    // it was.
    INS_NAV_STATE = 1;
    INS_REVERT_ARMED = 0;
    if (INS_MALF_CODE == 6 && INS_ACTION_CODE == 56) clear_codes();
}

void ins_store_waypoint_lat(std::int32_t waypoint, double lat) {
    // The small offset keeps an entered 0, 0 from reading as an empty slot in
    // ins_waypoint_defined.
    if (valid_waypoint(waypoint)) INS_WPT_LAT[waypoint] = lat + 1e-07;
}

void ins_store_waypoint_lon(std::int32_t waypoint, double lon) {
    if (valid_waypoint(waypoint)) INS_WPT_LON[waypoint] = lon - 1e-07;
}

void ins_complete_leg_change() {
    INS_LEG_CHANGE = 0;
    // A number outside the table leaves that end of the leg unchanged.
    if (valid_waypoint(INS_NEW_FROM)) INS_LEG_FROM = INS_NEW_FROM;
    if (valid_waypoint(INS_NEW_TO)) INS_LEG_TO = INS_NEW_TO;
    // A leg from waypoint 0 starts where the aircraft is, so the slot takes its true position, not
    // the computed one.
    if (INS_LEG_FROM == 0) {
        InsPosition aircraft = ins_aircraft_position();
        INS_WPT_LAT[0] = aircraft.lat;
        INS_WPT_LON[0] = aircraft.lon;
    }
    INS_ALERT = 0;
}

// Code 6 with action 56 is not cleared here; ins_undo_updates does that.
void ins_acknowledge_codes() {
    if ((INS_MALF_CODE == 6 && INS_ACTION_CODE == 41) || (INS_MALF_CODE == 4 && INS_MSU_MODE == INS_MODE_STBY))
        clear_codes();
}

void ins_rapid_alignment() {
    if (INS_MSU_MODE != INS_MODE_ALIGN) return;
    INS_ALIGN_RATE = 0.003;
    // A tenth of the 270 set by ins_state_reset.
    INS_BAT_TEST_LENGTH = 27;
}
