// Present position, error vectors, position entry, HOLD and the undo.
#include <gtest/gtest.h>

#include <cmath>

#include "ins_fixture.h"
#include "support/case_names.h"

namespace {

// Keypad entries in tenths of arc-minutes, converted as the display converts them.
double keypad_lat(int tenths) { return tenths * 185.21759259166666; }
double keypad_lon(int tenths) { return tenths * 1303125166.6666667; }

double lon_difference_degrees(double a, double b) {
    double d = std::fmod((a - b) / LON_UNITS, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

struct RoundTrip {
    const char* name;
    double ref_lat, ref_lon, entered_lat, entered_lon;  // degrees
};
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class InsErrorVectorRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(InsErrorVectorRoundTrip, DisplacedPositionInvertsTheErrorVector) {
    const RoundTrip& c = GetParam();
    InsPosition reference = {c.ref_lat * LAT_UNITS, c.ref_lon * LON_UNITS};
    InsPosition entered = {c.entered_lat * LAT_UNITS, c.entered_lon * LON_UNITS};
    InsPosition back = ins_displaced_position(reference, ins_error_vector(entered, reference));
    EXPECT_NEAR(back.lat, entered.lat, 1e-6);
    EXPECT_NEAR(lon_difference_degrees(back.lon, entered.lon), 0.0, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(Positions, InsErrorVectorRoundTrip,
                         ::testing::Values(RoundTrip{"TenMilesEastAt45North", 45.0, 7.0, 45.0,
                                                     7.0 + 10.0 / (60.0 * std::cos(45.0 * M_PI / 180.0))},
                                           RoundTrip{"SouthWest", -33.9, 151.2, -34.2, 150.8},
                                           RoundTrip{"WestHeldAs360Minus", 47.45, -122.3, 47.458333, 237.683333},
                                           RoundTrip{"AcrossLongitude180", -16.0, 179.95, -16.1, -179.9},
                                           RoundTrip{"NearThePole", 89.5, 20.0, 89.45, 21.0},
                                           RoundTrip{"Identical", 51.47, -0.45, 51.47, -0.45}),
                         CaseName{});

TEST(InsErrorVector, TenMilesEastIsTenMilesEast) {
    InsPosition reference = {45.0 * LAT_UNITS, 7.0 * LON_UNITS};
    InsPosition entered = {45.0 * LAT_UNITS, (7.0 + 10.0 / (60.0 * std::cos(45.0 * M_PI / 180.0))) * LON_UNITS};
    InsErrorVector v = ins_error_vector(entered, reference);
    EXPECT_NEAR(v.east, 10.0, 0.01);
    EXPECT_GT(v.north, 0.0);  // the perpendicular great circle bends south of the parallel
    EXPECT_LT(v.north, 0.05);
}

class InsEntryTest : public InsTest {
   protected:
    // The POS page entry of both halves.
    void enter(double lat, double lon) {
        INS_ENTERED_LAT = lat;
        INS_ENTERED_LON = lon;
        INS_POS_ENTRY_PENDING = 0;
        ins_insert_present_position();
    }
    void stby_at(double lat_degrees, double lon_degrees) {
        place_aircraft(lat_degrees, lon_degrees);
        set_waypoint(0, lat_degrees, lon_degrees);
        INS_MSU_MODE = INS_MODE_STBY;
        tick();
        ASSERT_EQ(INS_NAV_STATE, 0);
        ASSERT_EQ(INS_ALIGN_STATUS, 10.0);
    }
    int ticks_to_align() {
        INS_MSU_MODE = INS_MODE_ALIGN;
        INS_ALIGN_RATE = 0.003;
        int ticks = 0;
        while (INS_ALIGN_STATUS >= 6.0 && ticks < 100000) {
            tick();
            ++ticks;
        }
        INS_MSU_MODE = INS_MODE_NAV;
        tick();
        return ticks;
    }
};

TEST_F(InsEntryTest, PositionEnteredInStbyReadsBackExactlyAfterAlignmentAndMovesWithTheAircraft) {
    stby_at(45.0, 7.0);
    // 45 00.0 N, 007 03.5 E: some 2.5 nm east of the true position.
    double lat = keypad_lat(45 * 600);
    double lon = keypad_lon(7 * 600 + 35);
    enter(lat, lon);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_WPT_LAT[0], lat + 1e-07);
    EXPECT_EQ(INS_WPT_LON[0], lon - 1e-07);
    EXPECT_EQ(INS_ERROR.north, INS_ERROR_INITIAL.north);
    EXPECT_EQ(INS_ERROR.east, INS_ERROR_INITIAL.east);

    ASSERT_LT(ticks_to_align(), 1000);
    ASSERT_EQ(INS_NAV_STATE, 2);
    EXPECT_EQ(INS_MALF_CODE, 0);
    // Back to a few units in the last place: nanometres.
    EXPECT_NEAR(ins_present_lat(), lat, 1e-8);
    EXPECT_NEAR(ins_present_lon() / LON_UNITS, lon / LON_UNITS, 1e-13);

    // The aircraft rolls a minute of latitude north: so does the INS position.
    place_aircraft(45.0 + 1.0 / 60.0, 7.0);
    host.token(551) = 2.0;
    tick();
    EXPECT_EQ(INS_NAV_STATE, 2);
    EXPECT_NEAR((ins_present_lat() - lat) / LAT_UNITS * 60.0, 1.0, 1e-3);
    EXPECT_NEAR((ins_present_lon() - lon) / LON_UNITS * 60.0, 0.0, 5e-3);
}

TEST_F(InsEntryTest, TenMilesEastAt45NorthIsEnteredExactlyButTheAlignmentRefusesIt) {
    stby_at(45.0, 7.0);
    // 45 00.0 N, 007 14.1 E: 10 nm east (9.97). Waypoint 0 held this ramp position already.
    double lat = keypad_lat(45 * 600);
    double lon = keypad_lon(7 * 600 + 141);
    set_waypoint(0, lat / LAT_UNITS, lon / LON_UNITS);
    enter(lat, lon);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_NEAR(INS_ERROR_INITIAL.east, 9.97, 0.005);

    // Navigating on that error vector the entered position reads back exactly.
    INS_NAV_STATE = 2;
    INS_REF_LAT = host.token(71);
    INS_REF_LON = host.token(72);
    EXPECT_NEAR(ins_present_lat(), lat, 1e-6);
    EXPECT_NEAR(ins_present_lon(), lon, 1e-3);
    INS_NAV_STATE = 0;

    // The aircraft stands 10 nm from waypoint 0: alignment stops below 7 with code 4 - 45.
    EXPECT_GT(ticks_to_align(), 99999);
    EXPECT_EQ(INS_MALF_CODE, 4);
    EXPECT_EQ(INS_ACTION_CODE, 45);
    EXPECT_GE(INS_ALIGN_STATUS, 6.9);
    EXPECT_LT(INS_ALIGN_STATUS, 7.0);
    EXPECT_EQ(INS_NAV_STATE, 0);
}

TEST_F(InsEntryTest, EntryFarFromWaypoint0RaisesCode641ClearedByTestOrOff) {
    stby_at(45.0, 7.0);
    enter(45.0 * LAT_UNITS, 7.1 * LON_UNITS);  // 4.2 nm from waypoint 0
    EXPECT_EQ(INS_MALF_CODE, 6);
    EXPECT_EQ(INS_ACTION_CODE, 41);
    ins_acknowledge_codes();
    EXPECT_EQ(INS_MALF_CODE, 0);

    enter(45.0 * LAT_UNITS, 7.2 * LON_UNITS);  // waypoint 0 is now the last entry
    EXPECT_EQ(INS_MALF_CODE, 6);
    INS_MSU_MODE = INS_MODE_OFF;
    tick();
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_ACTION_CODE, 0);
}

TEST_F(InsEntryTest, EntryOutsideStbyWaitsForHoldAndHoldFreezesThePosition) {
    navigate_at(45.0, 7.0);
    tick();
    InsErrorVector before = INS_ERROR;
    double lat = keypad_lat(45 * 600 + 10);  // one minute north
    double lon = host.token(72);

    ins_toggle_hold();
    EXPECT_EQ(INS_HOLD, 1);
    enter(lat, lon);
    EXPECT_EQ(INS_UPDATE_PENDING, 1);
    EXPECT_EQ(INS_ERROR.north, before.north);

    // The held position stays where HOLD was pressed while the aircraft goes on.
    place_aircraft(45.5, 7.0);
    tick();
    EXPECT_NEAR(ins_present_lat(INS_POSITION_HELD), 45.0 * LAT_UNITS, 1e-6);
    EXPECT_NEAR(ins_present_lat(), 45.5 * LAT_UNITS, 1e-6);

    ins_toggle_hold();
    EXPECT_EQ(INS_HOLD, 0);
    EXPECT_EQ(INS_UPDATE_PENDING, 0);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_WPT_LAT[0], lat);
    EXPECT_EQ(INS_WPT_LON[0], lon);
    EXPECT_EQ(INS_ERROR_INITIAL.north, 0.0);
    // The update holds for the position at HOLD: the present position is the entry plus
    // the distance flown since.
    EXPECT_NEAR(ins_present_lat(INS_POSITION_HELD), lat, 1e-6);
    EXPECT_NEAR((ins_present_lat() - lat) / LAT_UNITS, 0.5, 1e-6);
}

TEST_F(InsEntryTest, SecondLargeUpdateRaisesCode656AndTheUndoRevertsAndClearsIt) {
    navigate_at(45.0, 7.0);
    tick();
    auto update = [&](double lat_degrees) {
        ins_toggle_hold();
        enter(lat_degrees * LAT_UNITS, host.token(72));
        ins_toggle_hold();
    };
    update(45.0 + 4.0 / 60.0);  // 4 nm: the first update is measured against an unchanged vector
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_NEAR(INS_ERROR.north, 4.0, 1e-6);
    update(45.0 + 5.0 / 60.0);
    EXPECT_EQ(INS_MALF_CODE, 6);
    EXPECT_EQ(INS_ACTION_CODE, 56);
    EXPECT_NEAR(ins_present_lat(), (45.0 + 5.0 / 60.0) * LAT_UNITS, 1e-6);

    ins_undo_updates();  // not armed: nothing
    EXPECT_EQ(INS_NAV_STATE, 2);
    INS_REVERT_ARMED = 1;
    ins_undo_updates();
    EXPECT_EQ(INS_NAV_STATE, 1);
    EXPECT_EQ(INS_REVERT_ARMED, 0);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_ACTION_CODE, 0);
    EXPECT_NEAR(ins_present_lat(), 45.0 * LAT_UNITS, 1e-6);
    tick();
    EXPECT_EQ(INS_NAV_STATE, 1);
}

TEST_F(InsEntryTest, WaypointEntriesAndLegChangeToWaypoint0) {
    ins_store_waypoint_lat(3, 0.0);
    ins_store_waypoint_lon(3, 0.0);
    EXPECT_TRUE(ins_waypoint_defined(3));
    ins_store_waypoint_lat(10, 1.0);  // outside the table: ignored
    ins_store_waypoint_lon(-1, 1.0);

    place_aircraft(12.0, 34.0);
    INS_LEG_CHANGE = 1;
    INS_NEW_FROM = 0;
    INS_NEW_TO = 5;
    INS_ALERT = 2;
    ins_complete_leg_change();
    EXPECT_EQ(INS_LEG_CHANGE, 0);
    EXPECT_EQ(INS_LEG_FROM, 0);
    EXPECT_EQ(INS_LEG_TO, 5);
    EXPECT_EQ(INS_ALERT, 0);
    EXPECT_EQ(INS_WPT_LAT[0], 12.0 * LAT_UNITS);
    EXPECT_EQ(INS_WPT_LON[0], 34.0 * LON_UNITS);
}

}  // namespace
