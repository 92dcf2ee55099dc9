// Alignment, the battery test, the alignment codes and the INS battery.
#include <gtest/gtest.h>

#include "ins_fixture.h"
#include "support/case_names.h"

namespace {

// Starts each test with the aircraft exactly on waypoint 0 and ALIGN just selected but not yet
// ticked, so the first tick of a test is the first one of the alignment. Tests that need a
// misplaced aircraft move it or the waypoint before they tick.
class InsAlignmentTest : public InsTest {
   protected:
    void SetUp() override {
        InsTest::SetUp();
        place_aircraft(45.0, 7.0);
        set_waypoint(0, 45.0, 7.0);
        INS_MSU_MODE = INS_MODE_STBY;
        // A tick in STBY puts the status at 10, the value from which the tick counts below are
        // reckoned.
        tick();
        INS_MSU_MODE = INS_MODE_ALIGN;
    }

    struct Run {
        int ticks_to_ready;  // until the status falls below 6
        int lamp_ticks;      // ticks with the battery test running
        int window_ticks;    // ticks with the status inside the test window
        double status_at_lamp;
    };
    // Ticks until the status is below 6 and the battery test is over, whichever comes last. The
    // limit of 60000 ticks turns an alignment that stalls into failed expectations instead of an
    // endless loop.
    Run align() {
        Run run = {0, 0, 0, 0.0};
        for (int i = 0; i < 60000 && (INS_ALIGN_STATUS >= 6.0 || INS_BAT_TEST_LEFT > 0.0); ++i) {
            tick();
            if (INS_ALIGN_STATUS >= 6.0) ++run.ticks_to_ready;
            // The post-increment sits behind the first condition, so it counts lamp ticks only,
            // and the status is recorded just once, on the first of them.
            if (INS_BAT_TEST_LEFT > 0.0 && run.lamp_ticks++ == 0) run.status_at_lamp = INS_ALIGN_STATUS;
            if (INS_ALIGN_STATUS > 8.97 && INS_ALIGN_STATUS < 9.01) ++run.window_ticks;
        }
        return run;
    }
};

// The bounds fit a proportional decay: from 10 to 6 at 1.5e-05 a tick takes ln(10/6) / 1.5e-05,
// about 34055 ticks. Subtracting the window ticks from the lamp ticks leaves the length of the
// battery test proper, 270 give or take the tick at its edge.
TEST_F(InsAlignmentTest, NormalAlignmentTakesAbout34000TicksWithA270TickBatteryTest) {
    EXPECT_EQ(INS_ALIGN_RATE, 1.5e-05);
    Run run = align();
    EXPECT_GT(run.ticks_to_ready, 33900);
    EXPECT_LT(run.ticks_to_ready, 34200);
    EXPECT_GT(run.status_at_lamp, 8.97);
    EXPECT_LT(run.status_at_lamp, 9.01);
    EXPECT_GE(run.lamp_ticks - run.window_ticks, 269);
    EXPECT_LE(run.lamp_ticks - run.window_ticks, 270);
    EXPECT_EQ(INS_NAV_STATE, 0);

    // Reaching the ready status is not enough to navigate: the state stays 0 until NAV is selected
    // and a tick has run.
    INS_MSU_MODE = INS_MODE_NAV;
    tick();
    EXPECT_EQ(INS_NAV_STATE, 2);
    EXPECT_EQ(INS_MALF_CODE, 0);
}

TEST_F(InsAlignmentTest, RapidAlignmentTakesAbout170TicksWithA27TickBatteryTest) {
    INS_MSU_MODE = INS_MODE_NAV;
    ins_rapid_alignment();  // only in ALIGN
    EXPECT_EQ(INS_ALIGN_RATE, 1.5e-05);
    INS_MSU_MODE = INS_MODE_ALIGN;
    ins_rapid_alignment();
    Run run = align();
    EXPECT_GE(run.ticks_to_ready, 165);
    EXPECT_LE(run.ticks_to_ready, 175);
    // A fast decay could step right over the narrow test window between 8.97 and 9.01, and then
    // the battery test would never start; at least one tick must land inside.
    EXPECT_GE(run.window_ticks, 1);
    EXPECT_GE(run.lamp_ticks - run.window_ticks, 26);
    EXPECT_LE(run.lamp_ticks - run.window_ticks, 27);
    // Leaving ALIGN restores the normal rate.
    INS_MSU_MODE = INS_MODE_NAV;
    tick();
    EXPECT_EQ(INS_ALIGN_RATE, 1.5e-05);
    EXPECT_EQ(INS_BAT_TEST_LENGTH, 270);
}

// After 60 ticks at 0.003 the status is near 8.35, still above 6, so NAV must neither continue the
// alignment nor start navigating.
TEST_F(InsAlignmentTest, HalfwayToNavTheStatusFreezesInNav) {
    INS_ALIGN_RATE = 0.003;
    for (int i = 0; i < 60; ++i) tick();
    double status = INS_ALIGN_STATUS;
    ASSERT_GT(status, 6.0);
    INS_MSU_MODE = INS_MODE_NAV;
    tick(100);
    EXPECT_EQ(INS_ALIGN_STATUS, status);
    EXPECT_EQ(INS_NAV_STATE, 0);
}

TEST_F(InsAlignmentTest, OffStbyAndAttHoldTheStatusAt10) {
    for (int mode : {INS_MODE_OFF, INS_MODE_STBY, INS_MODE_ATT}) {
        // Every pass plants values of a finished alignment again, because the previous mode's tick
        // has wiped them.
        INS_ALIGN_STATUS = 4.0;
        INS_NAV_STATE = 2;
        INS_BAT_TEST_LEFT = 5.0;
        INS_MSU_MODE = mode;
        tick();
        EXPECT_EQ(INS_ALIGN_STATUS, 10.0) << mode;
        EXPECT_EQ(INS_NAV_STATE, 0) << mode;
        EXPECT_EQ(INS_BAT_TEST_LEFT, 0.0) << mode;
        EXPECT_EQ(INS_GS, 0.0) << mode;
        EXPECT_EQ(INS_XTK, 0.0) << mode;
    }
}

struct MisplacedCase {
    const char* name;
    double aircraft_lat, aircraft_lon, waypoint_lat, waypoint_lon;
};
void PrintTo(const MisplacedCase& c, std::ostream* out) { *out << c.name; }

class InsMisplaced : public InsAlignmentTest, public ::testing::WithParamInterface<MisplacedCase> {};

// At 0.003 a tick the status would pass 7 after about 119 ticks and be near 3 after 400, so a
// value still just under 7 proves that the decay stopped. One step there is about 0.021, which is
// why 6.97 serves as the lower bound.
TEST_P(InsMisplaced, AlignmentStopsBelow7WithCode445) {
    const MisplacedCase& c = GetParam();
    place_aircraft(c.aircraft_lat, c.aircraft_lon);
    set_waypoint(0, c.waypoint_lat, c.waypoint_lon);
    INS_ALIGN_RATE = 0.003;
    tick(400);
    EXPECT_EQ(INS_MALF_CODE, 4);
    EXPECT_EQ(INS_ACTION_CODE, 45);
    EXPECT_GT(INS_ALIGN_STATUS, 6.97);
    EXPECT_LT(INS_ALIGN_STATUS, 7.0);

    ins_acknowledge_codes();  // TEST in ALIGN does not clear code 4
    EXPECT_EQ(INS_MALF_CODE, 4);
    INS_MSU_MODE = INS_MODE_STBY;
    ins_acknowledge_codes();
    EXPECT_EQ(INS_MALF_CODE, 0);
    INS_MSU_MODE = INS_MODE_ALIGN;
    // The position is still wrong, so returning to ALIGN raises the code again; acknowledging it
    // cures nothing.
    tick(400);
    EXPECT_EQ(INS_MALF_CODE, 4);
    INS_MSU_MODE = INS_MODE_ATT;
    tick();
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_ACTION_CODE, 0);
}

// A minute of latitude is one nautical mile, so 4.0 / 60.0 degrees is four miles. The rows beyond
// 80 degrees put aircraft and waypoint on the same spot, which leaves the latitude as the only
// reason to stop.
INSTANTIATE_TEST_SUITE_P(Positions, InsMisplaced,
                         ::testing::Values(MisplacedCase{"FourMilesFromWaypoint0", 45.0, 7.0, 45.0 + 4.0 / 60.0, 7.0},
                                           MisplacedCase{"WaypointUndefined", 45.0, 7.0, 0.0, 0.0},
                                           MisplacedCase{"Beyond80North", 80.5, 7.0, 80.5, 7.0},
                                           MisplacedCase{"Beyond80South", -80.5, 7.0, -80.5, 7.0}),
                         CaseName{});

TEST_F(InsAlignmentTest, ThreeMilesFromWaypoint0StillAligns) {
    set_waypoint(0, 45.0 + 2.9 / 60.0, 7.0);
    INS_ALIGN_RATE = 0.003;
    // From 10 down to 0.2 at 0.003 takes about 1304 ticks, so 1500 reach the floor with some to
    // spare.
    tick(1500);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_ALIGN_STATUS, 0.2);  // decays no further
}

TEST_F(InsAlignmentTest, MovingInAlignRestartsTheAlignmentWithCode457) {
    struct Case {
        double motion;
        bool restarts;
        bool code;
    };
    // Restart and code have separate thresholds: 1.0 already restarts the alignment, but only the
    // larger motion raises the code. The negative row shows that the direction of motion does not
    // matter.
    for (Case c : {Case{0.99, false, false}, Case{1.0, true, false}, Case{-1.5, true, true}}) {
        INS_MALF_CODE = INS_ACTION_CODE = 0;
        INS_ALIGN_STATUS = 8.0;
        host.token(551) = c.motion;
        tick();
        EXPECT_EQ(INS_ALIGN_STATUS == 10.0, c.restarts) << c.motion;
        EXPECT_EQ(INS_MALF_CODE, c.code ? 4 : 0) << c.motion;
        EXPECT_EQ(INS_ACTION_CODE, c.code ? 57 : 0) << c.motion;
    }
    INS_MSU_MODE = INS_MODE_OFF;
    tick();
    EXPECT_EQ(INS_MALF_CODE, 0);
}

TEST_F(InsAlignmentTest, MovingInNavKeepsNavigating) {
    navigate_at(45.0, 7.0);
    host.token(551) = 5.0;
    tick(10);
    EXPECT_EQ(INS_NAV_STATE, 2);
    EXPECT_EQ(INS_MALF_CODE, 0);
    EXPECT_EQ(INS_ALIGN_STATUS, 0.2);
}

TEST_F(InsAlignmentTest, BatteryRunsOutAfter32400TicksAndRefills) {
    navigate_at(45.0, 7.0);
    host.token(753) = 0.0;
    ELEC_POWER = 0;
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;
    set_waypoint(1, 46.0, 7.0);
    // One tick short of the full 32400, so that the last tick on the battery can be examined by
    // itself.
    tick(32399);
    EXPECT_EQ(INS_BATTERY_TICKS, 1);
    place_aircraft(45.1, 7.0);
    tick();  // the last tick on the battery still navigates
    EXPECT_EQ(INS_BATTERY_TICKS, 0);
    EXPECT_EQ(INS_REF_LAT, 45.1 * LAT_UNITS);
    EXPECT_EQ(HDG_BUG_COUPLED, 1);

    place_aircraft(45.2, 7.0);
    // Drops the events of the coupled flight, so the count below covers only the ten exhausted
    // ticks: one heading bug event in all, not one a tick.
    host.key_events.clear();
    tick(10);  // exhausted: every value freezes, the coupling ends
    EXPECT_EQ(INS_REF_LAT, 45.1 * LAT_UNITS);
    EXPECT_EQ(INS_BATTERY_TICKS, 0);
    EXPECT_EQ(HDG_BUG_COUPLED, 0);
    EXPECT_EQ(host.values_of(KEY_HEADING_BUG_SET).size(), 1u);

    host.token(753) = 1.0;
    tick();
    // A single powered tick restores the full charge, and the position catches up with the
    // aircraft at once.
    EXPECT_EQ(INS_BATTERY_TICKS, 32400);
    EXPECT_EQ(INS_REF_LAT, 45.2 * LAT_UNITS);
}

}  // namespace
