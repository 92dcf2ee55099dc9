// Leg geometry, steering, waypoint switching and the heading-bug arbitration.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ins_fixture.h"
#include "support/case_names.h"

namespace {

// Scales an angle on the sphere to nautical miles: one degree of arc comes to about 60.278 NM, so
// an arc-minute is slightly more than a mile.
constexpr double NM_PER_RADIAN = 3453.674946469031;
// Radians become degrees with pi taken as 3.1415927: a relative error of 1.5e-8.
constexpr double BEARING_TOLERANCE = 6e-6;

// Independent great-circle geometry on unit vectors.
struct Vec {
    double x, y, z;
};
// The x axis passes through 0 N 0 E and the z axis through the north pole. Longitudes 360 degrees
// apart give the same vector, so -170 and 190 need no normalising.
Vec unit(double lat, double lon) {
    double f = std::numbers::pi / 180.0;
    return {std::cos(lat * f) * std::cos(lon * f), std::cos(lat * f) * std::sin(lon * f), std::sin(lat * f)};
}
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

struct Point {
    double lat, lon;
};
// The angle comes from atan2 of the cross and dot products because acos of the dot product alone
// loses digits for nearby points. Identical points give 0.
double expected_distance(Point a, Point b) {
    Vec u = unit(a.lat, a.lon), v = unit(b.lat, b.lon);
    return std::atan2(norm(cross(u, v)), dot(u, v)) * NM_PER_RADIAN;
}
// Projects b onto the local north and east directions at a, so the result is the initial
// great-circle course, folded into 0 to 360.
double expected_bearing(Point a, Point b) {
    double f = std::numbers::pi / 180.0;
    Vec north = {-std::sin(a.lat * f) * std::cos(a.lon * f), -std::sin(a.lat * f) * std::sin(a.lon * f),
                 std::cos(a.lat * f)};
    Vec east = {-std::sin(a.lon * f), std::cos(a.lon * f), 0.0};
    Vec v = unit(b.lat, b.lon);
    double degrees = std::atan2(dot(v, east), dot(v, north)) / f;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}
// Positive when p lies left of the great circle from `from` to `to`.
double expected_cross_track(Point from, Point to, Point p) {
    // The normal points to the left of travel: for an eastbound equator leg it is the north pole.
    // `from` and `to` must differ and not be antipodal, or the division by norm(n) has no meaning.
    // The offset is taken from the whole great circle, not just the stretch between the two
    // waypoints.
    Vec n = cross(unit(from.lat, from.lon), unit(to.lat, to.lon));
    double s = dot(unit(p.lat, p.lon), n) / norm(n);
    return std::asin(s) * NM_PER_RADIAN;
}

struct LegCase {
    const char* name;
    Point from, to, aircraft;
};
// GoogleTest finds this by argument-dependent lookup, so a failure shows the case name instead of
// the raw bytes of the struct.
void PrintTo(const LegCase& c, std::ostream* out) { *out << c.name; }

class InsLegGeometry : public InsTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(InsLegGeometry, DistanceBearingAndCrossTrackMatchSphericalGeometry) {
    const LegCase& c = GetParam();
    set_leg(c.from.lat, c.from.lon, c.to.lat, c.to.lon);
    navigate_at(c.aircraft.lat, c.aircraft.lon);
    tick();
    EXPECT_NEAR(INS_DIST_TO_WPT, expected_distance(c.aircraft, c.to), 1e-4);
    // A tolerance of zero demands equality: both distances must hold the same value after a tick.
    EXPECT_NEAR(INS_DIST, INS_DIST_TO_WPT, 0.0);
    EXPECT_NEAR(INS_BRG_TO, expected_bearing(c.aircraft, c.to), BEARING_TOLERANCE);
    EXPECT_NEAR(INS_XTK, expected_cross_track(c.from, c.to, c.aircraft), 1e-4);
}

// The last two cases are one leg written with -170 and with 190 as the destination longitude, so
// both forms must give the same geometry.
INSTANTIATE_TEST_SUITE_P(
    FixedPoints, InsLegGeometry,
    ::testing::Values(LegCase{"EquatorEastboundNorthOfLeg", {0.0, 1.0}, {0.0, 2.0}, {0.2, 1.5}},
                      LegCase{"NorthboundWestOfLeg", {45.0, 7.0}, {46.0, 7.0}, {45.5, 6.9}},
                      LegCase{"StandingOnTheFromWaypoint", {45.0, 7.0}, {46.0, 7.0}, {45.0, 7.0}},
                      LegCase{"SeattleLondonFarOff", {47.45, -122.3}, {51.47, -0.45}, {60.0, -60.0}},
                      LegCase{"SouthernAcrossLongitude180", {-33.9, 151.2}, {-37.0, -170.0}, {-36.0, 175.0}},
                      LegCase{"WestHeldAsEastOf180", {-33.9, 151.2}, {-37.0, 190.0}, {-36.0, 175.0}}),
    CaseName{});

// ins_bearing takes positions in host units and returns a signed angle, -90 for due west, whereas
// INS_BRG_TO is expected in 0 to 360.
TEST_F(InsTest, DistanceAndBearingOfTheQuarterPoints) {
    InsPosition origin = {0.0, 1e-7};
    InsPosition east = {0.0, 1.0 * LON_UNITS};
    InsPosition north = {1.0 * LAT_UNITS, 1e-7};
    EXPECT_NEAR(ins_distance_nm(origin, east), std::numbers::pi / 180.0 * NM_PER_RADIAN, 1e-5);
    EXPECT_NEAR(ins_bearing(origin, east), 90.0, BEARING_TOLERANCE);
    EXPECT_NEAR(ins_bearing(origin, north), 0.0, BEARING_TOLERANCE);
    EXPECT_NEAR(ins_bearing(east, origin), -90.0, BEARING_TOLERANCE);
    // Coincident points: the nudged bearing is due east, not NaN.
    EXPECT_NEAR(ins_bearing(east, east), 90.0, BEARING_TOLERANCE);
}

// Equator leg from 1 E to 11 E: the desired track is 090 wherever the aircraft is.
struct SteeringCase {
    const char* name;
    double north_nm;  // arc-minutes of latitude north of the leg
    double lon;
    // DIRECT steers the bearing to the waypoint. INTERCEPT steers toward the leg at an angle that
    // depends on the offset and the speed, and FULL_INTERCEPT is that angle held at its 45 degree
    // limit.
    enum { DIRECT, INTERCEPT, FULL_INTERCEPT } expected;
};
void PrintTo(const SteeringCase& c, std::ostream* out) { *out << c.name; }

class InsSteering : public InsTest, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(InsSteering, DesiredTrackAndInterceptAngle) {
    const SteeringCase& c = GetParam();
    set_leg(0.0, 1.0, 0.0, 11.0);
    navigate_at(c.north_nm / 60.0, c.lon);
    fly(330.0, 330.0);
    tick();

    // Arc-minutes become miles through radians: 5 arc-minutes give about 5.023 NM. North of an
    // eastbound leg is left of it, hence a positive sign.
    double xtk = c.north_nm / 60.0 * std::numbers::pi / 180.0 * NM_PER_RADIAN;
    // The tolerance grows with the offset, since a relative error that is invisible at 1 NM shows
    // at 600.
    EXPECT_NEAR(INS_XTK, xtk, 1e-7 * std::fabs(xtk) + 1e-6);
    EXPECT_NEAR(INS_TAS, 330.0, 1e-9);
    EXPECT_NEAR(INS_DSRTK, 90.0, 1e-4);
    EXPECT_EQ(INS_ALERT, 0);
    switch (c.expected) {
        case SteeringCase::DIRECT:
            EXPECT_DOUBLE_EQ(INS_STEER_TRACK, INS_BRG_TO);
            break;
        case SteeringCase::FULL_INTERCEPT:
            EXPECT_NEAR(INS_STEER_TRACK, xtk > 0 ? 135.0 : 45.0, 1e-4);
            break;
        case SteeringCase::INTERCEPT: {
            // Subtracting acos(0.99) makes the angle zero on the leg. One arc-minute at 330 kt
            // gives acos(0.796) - acos(0.99), about 37.2 - 8.1 = 29.1 degrees, so the track is
            // about 119.1 from the left and 60.9 from the right. Five arc-minutes would give about
            // 80.7, which is why those cases expect the 45 degree limit.
            double i = (std::acos(0.99 - std::fabs(xtk) * 21000.0 / (330.0 * 330.0)) - std::acos(0.99)) * 180.0 /
                       std::numbers::pi;
            // These bounds check the case itself: outside them the row would belong to another
            // kind of steering.
            EXPECT_GT(i, 1.0);
            EXPECT_LT(i, 45.0);
            EXPECT_NEAR(INS_STEER_TRACK, xtk > 0 ? 90.0 + i : 90.0 - i, 1e-4);
            break;
        }
    }
}

// Direct steering is expected at both extremes, almost on the leg and 10 degrees of latitude away
// from it, with the intercepts in between.
INSTANTIATE_TEST_SUITE_P(
    EquatorLeg, InsSteering,
    ::testing::Values(SteeringCase{"OnTheLegFliesDirect", 0.02, 5.0, SteeringCase::DIRECT},
                      SteeringCase{"OneMileLeftTurnsRight", 1.0, 5.0, SteeringCase::INTERCEPT},
                      SteeringCase{"OneMileRightTurnsLeft", -1.0, 5.0, SteeringCase::INTERCEPT},
                      SteeringCase{"FiveMilesLeftInterceptsAt45", 5.0, 5.0, SteeringCase::FULL_INTERCEPT},
                      SteeringCase{"FiveMilesRightInterceptsAt45", -5.0, 5.0, SteeringCase::FULL_INTERCEPT},
                      SteeringCase{"FarOffFliesDirect", 600.0, 10.0, SteeringCase::DIRECT}),
    CaseName{});

// The aircraft is half a degree past the waypoint at 11 E, so the bearing back to it is a little
// south of west, while the desired track must stay 090 and not turn round with it.
TEST_F(InsTest, ToWaypointBehindFlashesTheAlertAndKeepsTheLegTrack) {
    set_leg(0.0, 1.0, 0.0, 11.0);
    // With automatic switching off the leg keeps the waypoint that has been passed, which is the
    // condition under test.
    INS_AUTO_SWITCH = 0;
    navigate_at(1.0 / 60.0, 11.5);
    fly(330.0, 330.0);
    tick();
    EXPECT_EQ(INS_ALERT, 2);
    EXPECT_GT(INS_BRG_TO, 180.0);
    EXPECT_NEAR(INS_DSRTK, 90.0, 1e-4);
    // Ahead again: the flashing alert goes out.
    place_aircraft(1.0 / 60.0, 5.0);
    tick();
    EXPECT_EQ(INS_ALERT, 0);
}

TEST_F(InsTest, NorthboundLegCountsTheWaypointBehindOnlyWhenItIs) {
    set_leg(45.0, 7.0, 46.0, 7.0);
    INS_AUTO_SWITCH = 0;
    fly(330.0, 330.0);
    struct Case {
        double lat, lon;
        int alert;
    };
    // Either side of the leg the bearings from the waypoint lie either side of 180/-180.
    for (Case c : {Case{45.5, 7.001, 0}, Case{45.5, 6.999, 0}, Case{46.2, 7.001, 2}, Case{46.2, 6.999, 2}}) {
        // The cases share one INS state, so the alert is cleared lest a flashing one from the case
        // before decide the result.
        INS_ALERT = 0;
        navigate_at(c.lat, c.lon);
        tick();
        EXPECT_EQ(INS_ALERT, c.alert) << c.lat << " " << c.lon;
        // A northbound track may come out just above 0 or just below 360; folding it to a signed
        // angle lets both pass as zero.
        EXPECT_NEAR(INS_DSRTK > 180.0 ? INS_DSRTK - 360.0 : INS_DSRTK, 0.0, 1e-3) << c.lat << " " << c.lon;
    }
}

// After waypoint 9 the sequence goes on to 1, not 0.
TEST_F(InsTest, AutoSwitchingGoesFromLeg8To9To1WithOneWaypointSound) {
    set_waypoint(8, 46.0, 7.0);
    set_waypoint(9, 47.0, 7.0);
    set_waypoint(1, 48.0, 7.0);
    INS_LEG_FROM = 8;
    INS_LEG_TO = 9;
    navigate_at(46.9, 7.0);
    fly(330.0, 330.0);
    tick();
    EXPECT_EQ(INS_LEG_FROM, 8);
    EXPECT_EQ(INS_LEG_TO, 9);
    EXPECT_EQ(INS_ALERT, 1);  // about a minute to go
    EXPECT_EQ(host.sound(SOUND_INS_WAYPOINT).plays, 0);

    // 0.04 degrees is about 2.4 NM, or 26 seconds at 330 kt. The five ticks show that the switch
    // and its sound happen once, and the new leg is long enough, over 60 NM, for the alert to be
    // out.
    place_aircraft(46.96, 7.0);
    tick(5);
    EXPECT_EQ(INS_LEG_FROM, 9);
    EXPECT_EQ(INS_LEG_TO, 1);
    EXPECT_EQ(INS_ALERT, 0);
    EXPECT_EQ(host.sound(SOUND_INS_WAYPOINT).plays, 1);
}

TEST_F(InsTest, ManualSwitchingNeverAdvancesAndTheAlertGoesSteadyThenFlashing) {
    set_waypoint(1, 46.0, 7.0);
    set_waypoint(2, 47.0, 7.0);
    set_waypoint(3, 48.0, 7.0);
    INS_LEG_FROM = 1;
    INS_LEG_TO = 2;
    INS_AUTO_SWITCH = 0;
    fly(330.0, 330.0);

    host.token(107) = 77.0;
    navigate_at(46.5, 7.0);
    // This tick must come before the mode change: it saves 77 as the crew's setting, which the
    // release later has to send back.
    tick();  // the crew's bug, before the INS couples
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;

    struct Step {
        double lat;
        int alert;
        bool steering;
    };
    // At 330 kt, 46.92 is about 53 seconds from the waypoint and 46.995 about 3, both steady. The
    // last two latitudes lie beyond it, so the alert flashes and the bug is uncoupled.
    const Step steps[] = {{46.5, 0, true}, {46.92, 1, true}, {46.995, 1, true}, {47.05, 2, false}, {47.2, 2, false}};
    std::vector<std::uint32_t> while_flashing;
    for (const Step& s : steps) {
        navigate_at(s.lat, 7.0);
        // Dropping earlier events makes the count below cover this step's tick alone.
        host.key_events.clear();
        tick();
        EXPECT_EQ(INS_LEG_FROM, 1) << s.lat;
        EXPECT_EQ(INS_LEG_TO, 2) << s.lat;
        EXPECT_EQ(INS_ALERT, s.alert) << s.lat;
        EXPECT_EQ(HDG_BUG_COUPLED, s.steering ? 1 : 0) << s.lat;
        std::vector<std::uint32_t> sent = host.values_of(KEY_HEADING_BUG_SET);
        if (s.steering)
            EXPECT_EQ(sent.size(), 1u) << s.lat;
        else
            while_flashing.insert(while_flashing.end(), sent.begin(), sent.end());
    }
    EXPECT_EQ(host.sound(SOUND_INS_WAYPOINT).plays, 0);
    // While it flashes the INS sends no steering: only the release handing back the crew's bug.
    EXPECT_EQ(while_flashing, std::vector<std::uint32_t>{77});

    // The new leg is staged first and then completed by a direct call. No tick runs in between, so
    // the call itself must move the leg and put out the alert.
    INS_NEW_FROM = 2;
    INS_NEW_TO = 3;
    INS_LEG_CHANGE = 1;
    ins_complete_leg_change();
    EXPECT_EQ(INS_ALERT, 0);
    EXPECT_EQ(INS_LEG_FROM, 2);
    EXPECT_EQ(INS_LEG_TO, 3);
}

// Waypoint 2 is left undefined. The leg goes from 1-2 to 3-2 and then to 3-4, where both ends are
// defined and the stepping stops.
TEST_F(InsTest, UndefinedWaypointsAreLeapfroggedOneStepPer8HostTicks) {
    set_waypoint(1, 46.0, 7.0);
    set_waypoint(3, 47.0, 7.0);
    set_waypoint(4, 48.0, 7.0);
    INS_LEG_FROM = 1;
    INS_LEG_TO = 2;
    navigate_at(45.0, 7.0);
    host.token(1) = 5.0;  // past the latch window
    tick(3);
    ASSERT_EQ(host.token(1), 8.0);
    struct Leg {
        int from, to;
    };
    std::vector<Leg> legs;
    // The first pass runs with the host counter at 8 and takes a step; the next step comes at 16,
    // on pass 8. Each leg is compared as from * 10 + to, so 32 means 3 to 2.
    for (int i = 0; i < 24; ++i) {
        tick();
        legs.push_back({INS_LEG_FROM, INS_LEG_TO});
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(legs[i].from * 10 + legs[i].to, 32) << i;
    for (int i = 8; i < 24; ++i) EXPECT_EQ(legs[i].from * 10 + legs[i].to, 34) << i;
}

TEST_F(InsTest, LeapfrogRulesStayInsideTheTable) {
    struct Case {
        int from, to, next_from, next_to;
    };
    // No waypoint is defined here, so each leg must step. The lower end moves up two places, as in
    // 1-2 to 3-2 or 6-3 to 6-5. From 8-8 the TO end would reach 10, past the table, and becomes 1;
    // the legs holding a 9 restart at 0-1.
    const Case cases[] = {{1, 2, 3, 2}, {3, 2, 3, 4}, {7, 9, 0, 1}, {9, 3, 0, 1},
                          {8, 8, 8, 1}, {6, 3, 6, 5}, {6, 8, 8, 8}};
    navigate_at(45.0, 7.0);
    for (const Case& c : cases) {
        INS_LEG_FROM = c.from;
        INS_LEG_TO = c.to;
        // The tick at 5 falls between steps and the tick at 16 takes one, so each case advances
        // exactly once.
        host.token(1) = 5.0;
        tick();
        host.token(1) = 16.0;
        tick();
        EXPECT_EQ(INS_LEG_FROM, c.next_from) << c.from << " " << c.to;
        EXPECT_EQ(INS_LEG_TO, c.next_to) << c.from << " " << c.to;
    }
}

// Follows one bug setting through the hand-overs: 123 is saved while the crew has the bug,
// survives the INS and radio phases, and is sent back on release.
TEST_F(InsTest, HeadingBugPassesBetweenTheInsTheRadioAndTheCrew) {
    set_leg(46.0, 7.0, 47.0, 7.0);
    navigate_at(46.5, 7.05);
    fly(330.0, 330.0);
    host.token(82) = 10.0;    // variation
    host.token(107) = 123.0;  // the crew's bug
    host.token(31) = -1.0;

    tick();  // the crew owns the bug
    EXPECT_EQ(HDG_BUG_COUPLED, 0);
    EXPECT_EQ(HDG_BUG_SAVED, 123);
    EXPECT_TRUE(host.key_events.empty());

    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;
    tick();
    EXPECT_EQ(HDG_BUG_COUPLED, 1);
    ASSERT_EQ(host.values_of(KEY_HEADING_BUG_SET).size(), 1u);
    EXPECT_NEAR(INS_HDG_BUG_CMD, INS_STEER_HEADING - 10.0, 1e-9);
    // The command is sent as whole degrees with the fraction cut off, not rounded.
    EXPECT_EQ(host.values_of(KEY_HEADING_BUG_SET)[0], static_cast<std::uint32_t>(std::trunc(INS_HDG_BUG_CMD)));

    AP_HORIZONTAL_MODE = AP_HORIZONTAL_LOC_VOR;
    host.token(111) = 1.0;  // approach hold
    host.token(31) = 0.0;
    host.token(84) = 200.0;
    host.token(550) = 5.0;
    host.token(40) = 40.0;  // correction 30 x 40 / 80 = 15
    host.key_events.clear();
    tick();
    EXPECT_EQ(HDG_BUG_COUPLED, 1);
    // 200 + 5 + 15 = 220: the course, the token 550 value and the correction add up, and the INS
    // command plays no part.
    EXPECT_EQ(host.values_of(KEY_HEADING_BUG_SET), std::vector<std::uint32_t>{220});

    host.token(111) = 0.0;
    // The host now reports the bug where the radio steering left it. The release must send the
    // saved 123, not take 220 for the crew's choice.
    host.token(107) = 220.0;
    host.key_events.clear();
    tick();  // released: the crew's own bug comes back
    EXPECT_EQ(HDG_BUG_COUPLED, 0);
    EXPECT_EQ(host.values_of(KEY_HEADING_BUG_SET), std::vector<std::uint32_t>{123});

    // With the bug back in the crew's hands a new setting is only remembered; nothing is sent to
    // the host.
    host.token(107) = 250.0;
    host.key_events.clear();
    tick();
    EXPECT_EQ(HDG_BUG_SAVED, 250);
    EXPECT_TRUE(host.key_events.empty());
}

TEST_F(InsTest, ZeroGroundSpeedWhileNavigatingGivesNoDriftAndNoNaN) {
    set_leg(46.0, 7.0, 47.0, 7.0);
    navigate_at(46.5, 7.05);
    fly(300.0, 0.0);
    host.token(343) = 30.0;
    host.token(TOKEN_WIND_DIRECTION) = 270.0;
    host.token(86) = 10.0;
    // 120 ticks are more than the 100 samples the drift ring holds, so the average is checked with
    // the ring full.
    tick(120);
    EXPECT_EQ(INS_GS, 0.0);
    EXPECT_EQ(INS_DRIFT_ANGLE, 0.0);
    EXPECT_EQ(INS_DRIFT_AVG, 0.0);
    // With no ground speed to divide by, the time to go is a fixed large number instead of
    // infinity.
    EXPECT_EQ(INS_TTG, 100000.0);
    EXPECT_DOUBLE_EQ(INS_TRACK, 10.0);
    // The wind is 100 degrees off the track, so the component is about -5.2 kt, a slight tailwind.
    EXPECT_NEAR(INS_HEADWIND, std::cos((10.0 - 270.0) * std::numbers::pi / 180.0) * 30.0, 1e-5);
    EXPECT_EQ(INS_WIND_DIR, 270.0);
    for (double v : {INS_STEER_TRACK, INS_STEER_HEADING, INS_HDG_BUG_CMD, INS_TKE, INS_ACCEL, INS_DSRTK})
        EXPECT_FALSE(std::isnan(v));
}

TEST_F(InsTest, DriftRingAveragesTheWindCorrection) {
    set_leg(0.0, 1.0, 0.0, 11.0);
    navigate_at(0.0, 5.0);
    fly(300.0, 300.0);
    host.token(343) = 50.0;
    host.token(TOKEN_WIND_DIRECTION) = 0.0;                               // from the north, across an eastbound track
    // asin(50 / 300) is about 9.59 degrees, negative because the correction turns left toward the
    // north wind: the heading to steer is near 080.4.
    double sample = -std::asin(50.0 / 300.0) * 180.0 / std::numbers::pi;  // steering 090, wind across it
    tick();
    EXPECT_EQ(INS_DRIFT_AVG, 0.0);  // the first sample joins the mean on the next tick
    EXPECT_EQ(INS_DRIFT_RING.count, 1);
    // 150 ticks in all: the count stops at 100 and the index wraps to 150 - 100 = 50.
    tick(149);
    EXPECT_EQ(INS_DRIFT_RING.count, 100);
    EXPECT_EQ(INS_DRIFT_RING.index, 50);
    EXPECT_NEAR(INS_DRIFT_AVG, sample, 1e-3);  // into the wind, left of the track
    EXPECT_LT(INS_DRIFT_AVG, 0.0);
    EXPECT_NEAR(INS_STEER_HEADING, INS_STEER_TRACK + INS_DRIFT_AVG, 1e-12);
}

// State is not reset between values, so a NaN that got into a stored variable could also surface
// in later rounds.
TEST_F(InsTest, HostileHostValuesLeaveNoNaN) {
    const double values[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 0.0};
    const std::int32_t tokens[] = {1,   31,  40,  44,  64,  71,  72,  82,
                                   84,  86,  105, 107, 111, 341, 343, TOKEN_WIND_DIRECTION,
                                   550, 551, 557, 753, 832, 848};
    set_leg(46.0, 7.0, 47.0, 7.0);
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;
    for (int mode : {INS_MODE_ALIGN, INS_MODE_NAV}) {
        for (double v : values) {
            navigate_at(46.5, 7.0);
            // Must follow navigate_at, which sets the navigation mode itself.
            INS_MSU_MODE = mode;
            for (std::int32_t t : tokens) host.token(t) = v;
            host.simulation_rate = v;
            tick(3);
            // This first group must stay finite; the second may become infinite but never NaN.
            for (double s : {INS_ALIGN_STATUS, INS_BAT_TEST_LEFT, INS_REF_LAT, INS_REF_LON, INS_DRIFT_AVG,
                             INS_WPT_LAT[0], INS_WPT_LON[0], INS_ACCEL})
                EXPECT_TRUE(std::isfinite(s)) << v;
            for (double s : {INS_BRG_TO, INS_XTK, INS_DIST, INS_DIST_TO_WPT, INS_DSRTK, INS_STEER_TRACK,
                             INS_STEER_HEADING, INS_HDG_BUG_CMD, INS_TAS, INS_GS, INS_TTG, INS_HEADING, INS_WIND_DIR,
                             INS_DRIFT_ANGLE, INS_TRACK, INS_TKE, INS_HEADWIND, ins_present_lat(), ins_present_lon()})
                EXPECT_FALSE(std::isnan(s)) << v;
        }
    }
}

}  // namespace

namespace {

// The expected figures come to 52.4 per knot per second, limited to 999.
TEST_F(InsTest, AccelerationIsTheGroundSpeedChangeOncePerClockSecond) {
    navigate_at(45.0, 7.0);
    host.token(557) = 86397.0;
    fly(300.0, 300.0);
    tick();  // takes this second and speed into the memory
    struct Step {
        double clock, gs, accel;
    };
    // The speed at 86398.9 must not be remembered: 86399.0 is measured against 310, and 30 kt
    // would give 1572, hence the limit. Measured against 330 it would be only 524. From 86399 to 0
    // the clock wraps and counts as one second, giving -10 kt and -524.
    const Step steps[] = {
        {86398.4, 310.0, 524.0},  // 10 kt in one second
        {86398.9, 330.0, 524.0},  // same second: unchanged
        {86399.0, 340.0, 999.0},  // 30 kt in one second: limited
        {0.2, 330.0, -524.0},     // across midnight: one second
        {2.0, 340.0, 262.0},      // 10 kt in two seconds
    };
    for (const Step& s : steps) {
        host.token(557) = s.clock;
        fly(300.0, s.gs);
        tick();
        EXPECT_NEAR(INS_ACCEL, s.accel, 1e-6) << s.clock;
    }
    // Leaving navigation for standby must clear the last acceleration, 262, within one tick.
    INS_MSU_MODE = INS_MODE_STBY;
    tick();
    EXPECT_EQ(INS_ACCEL, 0.0);
}

}  // namespace
