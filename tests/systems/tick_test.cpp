/*
 * Drives systems_tick against a fake simulator and checks the fuel totalizer, electrical power,
 * take-off warning and gear sounds. A test writes host tokens, calls tick(), then reads the
 * module's globals (FUEL_USED, TICK_DT, ELEC_POWER) or the fake's sound buffers. Those globals
 * outlive the fixture, so SetUp resets them before a test, while tokens keep their values from
 * tick to tick until rewritten. The totalizer works with the power the previous tick found, so
 * fuel tests run at least one tick with power on before they expect a count.
 */
#include "systems/tick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engines/engine_start.h"
#include "support/fake_host.h"
#include "systems/systems.h"

namespace {

constexpr int kClock = 604;
constexpr int kTankA = 304;
constexpr int kTankB = 303;
constexpr int kBattery = 364;
// Indexed by engine from 0, like FUEL_USED and LIGHTOFF_PROGRESS, so entry k of these tables must
// stay the same engine as entry k there.
constexpr int kRunning[4] = {131, 166, 201, 236};
constexpr int kFlow[4] = {638, 657, 676, 695};
constexpr int kThrottle1 = 128;
constexpr int kOnGround = 60;
constexpr int kFlaps = 329;
constexpr int kSpeedBrake = 325;
constexpr int kAirspeed = 61;
// 16384 is gear fully down; the airflow cases use the reading as a fraction of that.
constexpr int kGear = 332;

class Tick : public ::testing::Test {
   protected:
    // Also called by hand between the cases of a table. It resets module state but not the tokens,
    // so such a loop has to rewrite the tokens its next case depends on.
    void SetUp() override {
        systems_state_reset();
        engine_start_reset();
        fuel_totalizer_reset();
        prime_fuel_totalizer();
    }
    // Calls the timer procedure directly, so ticks run one after another with no real time
    // passing; simulated time moves only when a test writes the clock token.
    void tick() { systems_tick(0, os::kTimerMessage, 60, 0); }
    // Power from the battery, every engine burning `flow` lb/h, the clock at `clock`.
    void fly(double flow, double clock) {
        // The battery has to read exactly 1 or there is no power and no flow is counted. Nothing
        // is counted here either: the tokens take effect at the next tick().
        host.token(kBattery) = 1;
        for (int k = 0; k < 4; ++k) host.token(kFlow[k]) = flow;
        host.token(kClock) = clock;
    }

    fake::Host host;
};

// ---- fuel-used totalizer --------------------------------------------------------------------------

TEST_F(Tick, FirstTickAddsNothingThenCountsFlowTimesElapsedClock) {
    // The first tick finds the power and takes 500 as its starting time, and the second has power
    // but no elapsed time. The third has both: 3600 / 3600 * 2 s = 2 lb.
    fly(3600, 500);
    tick();
    tick();  // power is now on, the clock has not moved
    for (double used : FUEL_USED) EXPECT_EQ(used, 0.0);
    host.token(kClock) = 502;
    tick();
    for (double used : FUEL_USED) EXPECT_DOUBLE_EQ(used, 2.0);  // 3600 lb/h for 2 s
}

TEST_F(Tick, TotalizerReadsThePowerThatThePreviousTickFound) {
    // The second from 100 to 101 is lost, because the totalizer still sees the power as off. It is
    // not made up later: the total at 102 is 1 lb, not 2.
    fly(3600, 100);
    host.token(kBattery) = 0;
    tick();
    host.token(kBattery) = 1;
    host.token(kClock) = 101;
    tick();  // this tick's power stage runs after the totalizer
    EXPECT_EQ(FUEL_USED[0], 0.0);
    EXPECT_EQ(ELEC_POWER, 1);
    host.token(kClock) = 102;
    tick();
    EXPECT_DOUBLE_EQ(FUEL_USED[0], 1.0);
}

TEST_F(Tick, PausedOrBackwardsClockCountsNothingAndCountingResumesFromTheNewTime) {
    fly(3600, 100);
    tick();
    tick();
    tick();  // paused: token 604 unchanged
    EXPECT_EQ(FUEL_USED[0], 0.0);
    // From 100 to 40 the elapsed time would be -60 s; it is taken as 0 and 40 becomes the new
    // base. With the base left at 100, the step to 41 would count nothing.
    host.token(kClock) = 40;  // a reloaded flight
    tick();
    EXPECT_EQ(TICK_DT, 0.0);
    EXPECT_EQ(FUEL_USED[0], 0.0);
    host.token(kClock) = 41;
    tick();
    EXPECT_DOUBLE_EQ(FUEL_USED[0], 1.0);
}

// A change of 200000 or more between two ticks, up or down and in either tank, is not burnt fuel,
// so that tick is skipped. A change of 199999.5 still counts its 1 lb.
TEST_F(Tick, TankJumpOf200000SuppressesOneTick) {
    struct Case {
        int tank;
        double jump;
        double counted;  // lb per engine in the tick of the jump
    } cases[] = {
        {kTankA, 200000, 0}, {kTankA, -200000, 0},  {kTankB, 200000, 0},
        {kTankB, 250000, 0}, {kTankA, 199999.5, 1}, {kTankB, -199999.5, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // The previous case left its jump in one of the tanks, so both are put back before the
        // first tick takes them as its reference.
        host.token(kTankA) = 300000;
        host.token(kTankB) = 300000;
        fly(3600, 10);
        tick();
        host.token(kClock) = 11;
        tick();
        // Comparing with the total just before the jump keeps the ordinary second from 10 to 11
        // out of the result.
        double before = FUEL_USED[0];
        host.token(c.tank) += c.jump;
        host.token(kClock) = 12;
        tick();
        EXPECT_DOUBLE_EQ(FUEL_USED[0] - before, c.counted) << c.tank << " " << c.jump;
        host.token(kClock) = 13;
        tick();  // counts again from the new quantities
        EXPECT_DOUBLE_EQ(FUEL_USED[0] - before, c.counted + 1) << c.tank << " " << c.jump;
    }
}

// An engine with light-off progress whose running token is exactly 0 is charged 600 lb/h in place
// of its flow token: 10 lb in 60 s, against 60 lb at 3600 lb/h. Engine 4 has no progress, so its
// flow counts although it is not running either.
TEST_F(Tick, EngineStartingUnderTheModulesModelBurnsTenPoundsAMinute) {
    fly(3600, 0);
    host.token(kRunning[1]) = 1;    // engine 2 burns by itself: its flow counts
    host.token(kRunning[2]) = 0.5;  // not exactly 0: the flow counts
    LIGHTOFF_PROGRESS[0] = 3;
    LIGHTOFF_PROGRESS[1] = 3;
    LIGHTOFF_PROGRESS[2] = 3;
    tick();
    tick();
    host.token(kClock) = 60;
    tick();
    EXPECT_DOUBLE_EQ(FUEL_USED[0], 10.0);
    EXPECT_DOUBLE_EQ(FUEL_USED[1], 60.0);
    EXPECT_DOUBLE_EQ(FUEL_USED[2], 60.0);
    EXPECT_DOUBLE_EQ(FUEL_USED[3], 60.0);
}

// One NaN or infinity added to a total would stay in it for good, since no later addition makes it
// finite again.
TEST_F(Tick, UnreadableFlowOrClockLeavesTheCountFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    fly(3600, 0);
    tick();
    tick();
    host.token(kFlow[0]) = nan;
    host.token(kFlow[1]) = inf;
    host.token(kClock) = 1;
    tick();
    host.token(kFlow[0]) = 3600;
    host.token(kFlow[1]) = 3600;
    host.token(kClock) = inf;
    tick();
    host.token(kClock) = nan;
    tick();
    // After the unreadable clock this tick only takes up the time; the 9 s since the last good
    // reading are not counted. The two seconds that count are 0 to 1 and 10 to 11.
    host.token(kClock) = 10;
    tick();
    host.token(kClock) = 11;
    tick();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(FUEL_USED[k])) << k;
    EXPECT_DOUBLE_EQ(FUEL_USED[2], 2.0);  // the two ordinary seconds
}

// ---- electrical power and the inverter hum ----------------------------------------------------------

TEST_F(Tick, PowerNeedsAnEngineOrTheBatteryReadingExactlyOne) {
    const int sources[] = {kRunning[0], kRunning[1], kRunning[2], kRunning[3], kBattery};
    for (int source : sources) {
        // The comparison is with exactly 1, not a threshold or a test for nonzero, so 0.999999 and
        // 2.0 both leave the power off.
        for (double reading : {0.5, 2.0, 0.999999, -1.0}) {
            host.token(source) = reading;
            tick();
            EXPECT_EQ(ELEC_POWER, 0) << source << " = " << reading;
        }
        host.token(source) = 1.0;
        tick();
        EXPECT_EQ(ELEC_POWER, 1) << source;
        // Back to 0 so that the next source is tried alone. Its first reading, 0.5, then also has
        // to bring the power down from 1 to 0.
        host.token(source) = 0.0;
    }
}

TEST_F(Tick, InverterHumStopsOnlyWithoutPower) {
    // The test starts the loop itself, since the tick is only expected to stop it.
    play_looping(SOUND_INVERTERS);  // started by the battery switch
    host.token(kBattery) = 1;
    tick();
    EXPECT_TRUE(host.sound(SOUND_INVERTERS).playing);
    host.token(kBattery) = 0;
    host.token(kRunning[3]) = 1;
    tick();
    EXPECT_TRUE(host.sound(SOUND_INVERTERS).playing);
    host.token(kRunning[3]) = 0;
    tick();
    EXPECT_FALSE(host.sound(SOUND_INVERTERS).playing);
}

// ---- take-off configuration warning -------------------------------------------------------------------

TEST_F(Tick, TakeoffWarningBoundaries) {
    // The warning needs the throttle above 8000 and the ground token exactly 1, plus either flaps
    // outside 2048 to 12288, both ends allowed, or a speed brake above 0. A ground reading of 2 or
    // a brake of -1 does not count.
    struct Case {
        double throttle, on_ground, flaps, speed_brake;
        bool warns;
    } cases[] = {
        {8001, 1, 2047, 0, true}, {8001, 1, 2048, 0, false},  {8001, 1, 12288, 0, false}, {8001, 1, 12289, 0, true},
        {8001, 1, 5000, 1, true}, {8001, 1, 5000, 0, false},  {8000, 1, 0, 0, false},     {16384, 2, 0, 0, false},
        {16384, 0, 0, 0, false},  {16384, 1, 16384, 0, true}, {8001, 1, 5000, -1, false},
    };
    for (const Case& c : cases) {
        // Clears the playing flag as well as the counter: the fake counts a start only when the
        // buffer was not playing, so a warning left over from the last case would hide a new one.
        host.sound(SOUND_TAKEOFF_WARNING) = {};
        host.token(kThrottle1) = c.throttle;
        host.token(kOnGround) = c.on_ground;
        host.token(kFlaps) = c.flaps;
        host.token(kSpeedBrake) = c.speed_brake;
        tick();
        const fake::Buffer& warning = host.sound(SOUND_TAKEOFF_WARNING);
        EXPECT_EQ(warning.plays_started, c.warns ? 1 : 0)
            << c.throttle << " " << c.on_ground << " " << c.flaps << " " << c.speed_brake;
        EXPECT_FALSE(warning.looping);
    }
}

TEST_F(Tick, TakeoffWarningRepeatsWithoutRestartingAndEndsWithItsPlayback) {
    host.token(kThrottle1) = 12000;
    host.token(kOnGround) = 1;
    host.token(kFlaps) = 0;
    tick();
    tick();
    EXPECT_EQ(host.sound(SOUND_TAKEOFF_WARNING).plays_started, 1);
    // The fake never ends a sound by itself, so the test marks the one-shot as finished; the next
    // tick finds the configuration still wrong and starts it again.
    host.sound(SOUND_TAKEOFF_WARNING).playing = false;  // the one-shot ended
    tick();
    EXPECT_EQ(host.sound(SOUND_TAKEOFF_WARNING).plays_started, 2);
    host.token(kFlaps) = 4096;
    tick();
    EXPECT_EQ(host.sound(SOUND_TAKEOFF_WARNING).stop_requests, 0);  // never cut off
}

// ---- gear rumble and airflow ------------------------------------------------------------------------------

TEST_F(Tick, GearAirflowVolumeFollowsAirspeedTimesGearPosition) {
    // Airspeed times gear / 16384 gives an effective speed that must be above 100 to play. Its
    // fraction is then dropped, it is capped at 200, and the volume is (speed - 200) * 15. So 300
    // kt at half gear is 150, giving -750, and 100.5 plays as 100, giving -1500.
    struct Case {
        double knots, gear;
        bool plays;
        int volume;
    } cases[] = {
        {150, 16384, true, -750}, {250, 16384, true, 0},   {200, 16384, true, 0},
        {201, 16384, true, 0},    {300, 8192, true, -750}, {100.5, 16384, true, -1500},
        {100, 16384, false, 0},   {250, 0, false, 0},      {180.9, 16384, true, -300},
    };
    for (const Case& c : cases) {
        host.sound(SOUND_GEAR_AIRFLOW) = {};
        host.token(kAirspeed) = c.knots;
        host.token(kGear) = c.gear;
        tick();
        const fake::Buffer& airflow = host.sound(SOUND_GEAR_AIRFLOW);
        EXPECT_EQ(airflow.playing, c.plays) << c.knots << " kt, gear " << c.gear;
        if (c.plays) {
            EXPECT_TRUE(airflow.looping);
            EXPECT_EQ(airflow.volume, c.volume) << c.knots << " kt, gear " << c.gear;
        }
    }
}

TEST_F(Tick, RumbleVolumeRisesWithGroundSpeedAndStopsAirborneOrSlow) {
    host.token(kOnGround) = 1;
    // The volume is (knots - 80) * 40 with the fraction dropped and the speed capped at 80: 50.9
    // counts as 50 and gives -1200. The speed comes from the airspeed token.
    struct Case {
        double knots;
        int volume;
    } rolling[] = {{21, -2360}, {50.9, -1200}, {80, 0}, {80.5, 0}, {140, 0}};
    // The buffer is not cleared between these speeds, so that a restart on a change of volume
    // would show in the start count.
    for (const Case& c : rolling) {
        host.token(kAirspeed) = c.knots;
        tick();
        EXPECT_TRUE(host.sound(SOUND_GEAR_RUMBLE).playing) << c.knots;
        EXPECT_TRUE(host.sound(SOUND_GEAR_RUMBLE).looping);
        EXPECT_EQ(host.sound(SOUND_GEAR_RUMBLE).volume, c.volume) << c.knots;
    }
    EXPECT_EQ(host.sound(SOUND_GEAR_RUMBLE).plays_started, 1);  // one continuous loop

    host.token(kOnGround) = 0;  // lift-off
    tick();
    EXPECT_FALSE(host.sound(SOUND_GEAR_RUMBLE).playing);

    // On the ground again at 40 kt the loop has to come back; 20 kt is the highest whole speed at
    // which it stops, as 21 still plays.
    host.token(kOnGround) = 1;
    host.token(kAirspeed) = 40;
    tick();
    EXPECT_TRUE(host.sound(SOUND_GEAR_RUMBLE).playing);
    host.token(kAirspeed) = 20;
    tick();
    EXPECT_FALSE(host.sound(SOUND_GEAR_RUMBLE).playing);
}

// Converting a NaN or a double beyond the range of int to int is undefined in C++, so a limit on
// the volume has to act before the conversion.
TEST_F(Tick, HostileTokensNeitherCrashNorReachTheVolumesOutOfRange) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    for (double value : values) {
        for (int token : {kOnGround, kAirspeed, kGear, kFlaps, kThrottle1, kClock, kTankA, kBattery}) {
            // Tokens keep their bad value while the next ones are set, so later ticks meet several
            // at once, even mixed kinds such as an infinite ground token with a NaN airspeed.
            host.token(token) = value;
            tick();
            for (SoundId id : {SOUND_GEAR_RUMBLE, SOUND_GEAR_AIRFLOW}) {
                EXPECT_LE(host.sound(id).volume, 0);
                EXPECT_GE(host.sound(id).volume, -10000);
            }
        }
    }
}

}  // namespace
