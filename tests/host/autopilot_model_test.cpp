// The host's autopilot and airspeed as the module's autopilot panel and speed holds use
// them: the capture of a target altitude, the level-off where the aircraft is, the bank the
// turn knob's events hold, the airspeed answering pitch and thrust, and the elevator trim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/aircraft.h"
#include "host/key_events.h"
#include "host/tokens.h"

namespace {

host::Aircraft cruise(double altitude_ft = 10000.0) {
    host::Aircraft a;
    host::apply_preset(a, "cruise");
    a.altitude_ft = altitude_ft;
    host::update_derived(a);
    return a;
}

void step_seconds(host::Aircraft& a, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 18)); ++i) host::step(a, 1.0 / 18.0);
}

void key(host::Aircraft& a, std::uint32_t event, std::int32_t value = 0) {
    host::apply_key_event(a, event, static_cast<std::uint32_t>(value));
}

double token(const host::Aircraft& a, std::int32_t number) { return host::find_token(number)->read(a, 0); }

// The engagement the module sends: the vertical speed it has, the target by its sign, the
// altitude hold on.
void engage(host::Aircraft& a, std::int32_t fpm, std::int32_t target) {
    key(a, 0x10100);
    key(a, 0x101F4, fpm);
    key(a, 0x10243, 0);
    key(a, 0x1024C, target);
    key(a, 0x10237);
}

TEST(HostAutopilot, CapturesTheTargetAltitudeWithoutPassingIt) {
    const struct {
        std::int32_t fpm;
        double target;
    } cases[] = {{3000, 14000}, {1500, 10600}, {-2500, 7000}, {500, 10150}, {-6000, 4000}};
    for (const auto& c : cases) {
        host::Aircraft a = cruise();
        a.vs_fpm = c.fpm;
        engage(a, c.fpm, static_cast<std::int32_t>(c.target));
        double passed = 0.0;
        for (int second = 0; second < 600; ++second) {
            step_seconds(a, 1);
            passed = std::max(passed, (a.altitude_ft - c.target) * (c.fpm > 0 ? 1 : -1));
        }
        EXPECT_LT(passed, 1.0) << c.target;
        EXPECT_NEAR(a.altitude_ft, c.target, 1.0) << c.target;
        EXPECT_NEAR(a.vs_fpm, 0.0, 5.0) << c.target;
        EXPECT_EQ(token(a, 120), 0.0) << "the held vertical speed went back to 0 at the capture";
    }
}

TEST(HostAutopilot, HoldsTheCommandedVerticalSpeedUntilTheCapture) {
    host::Aircraft a = cruise();
    engage(a, 2000, 60000);
    step_seconds(a, 5);
    EXPECT_NEAR(a.vs_fpm, 2000, 1.0);
    key(a, 0x1024C, 5000);  // a target behind the commanded climb: no capture, the climb goes on
    step_seconds(a, 30);
    EXPECT_NEAR(a.vs_fpm, 2000, 1.0);
    EXPECT_GT(a.altitude_ft, 10900);
    key(a, 0x10238);  // altitude hold off and no vertical-speed hold: the autopilot leaves the pitch alone
    key(a, 0x101F4, 0);
    a.vs_fpm = 700;
    step_seconds(a, 5);
    EXPECT_NEAR(a.vs_fpm, 700, 1e-9);
}

// The wheel's level-off: vertical-speed hold off, the target where the aircraft is, the
// altitude hold on. The climb stops within a few tens of feet and settles back.
TEST(HostAutopilot, LevelOffWhileClimbingSettlesOnTheAltitudeOfTheClick) {
    for (std::int32_t fpm : {1000, 2500, -3000}) {
        host::Aircraft a = cruise();
        engage(a, fpm, fpm > 0 ? 60000 : 0);
        key(a, 0x10243, 1);
        step_seconds(a, 20);
        double level = std::trunc(token(a, 74));
        key(a, 0x10238);
        key(a, 0x101F4, 0);
        key(a, 0x10243, 0);
        key(a, 0x1024C, static_cast<std::int32_t>(level));
        key(a, 0x10237);
        double farthest = 0.0;
        for (int second = 0; second < 90; ++second) {
            step_seconds(a, 1);
            farthest = std::max(farthest, std::fabs(a.altitude_ft - level));
        }
        EXPECT_LT(farthest, std::fabs(fpm) / 40.0) << fpm;
        EXPECT_NEAR(a.altitude_ft, level, 1.0) << fpm;
    }
}

// The turn knob's events: the bank hold keeps the bank the roll events left, the wing leveler
// takes it back to level when the knob is centred.
TEST(HostAutopilot, BankHoldKeepsTheKnobsBankAndTheWingLevelerLevels) {
    host::Aircraft a = cruise();
    key(a, 0x10100);
    key(a, 0x10111, 1);  // wings level, as the knob left it
    key(a, 0x10119, 1);
    key(a, 0x1023B, 1);
    key(a, 0x10095);
    step_seconds(a, 3);
    key(a, 0x10096);
    double bank = a.bank_deg;
    EXPECT_GT(bank, 10.0);
    step_seconds(a, 20);
    EXPECT_NEAR(a.bank_deg, bank, 1e-9) << "held, not levelled";
    key(a, 0x10111, 1);
    step_seconds(a, 10);
    EXPECT_NEAR(a.bank_deg, 0.0, 1e-9);
}

TEST(HostAirspeed, SettlesFasterTheFartherItIsFromWhatThrustAndClimbHold) {
    host::Aircraft steady = cruise(5000);  // low enough to climb without the thrust falling off
    step_seconds(steady, 120);
    double held = steady.ias_kt;  // what this thrust holds in level flight
    const struct {
        double below;
        double rate;
    } cases[] = {{5, 0.5}, {15, 1.5}, {60, 2.5}};  // knots per second, at most 2.5
    for (const auto& c : cases) {
        host::Aircraft a = steady;
        a.ias_kt = held - c.below;
        step_seconds(a, 1);
        EXPECT_NEAR(a.ias_kt - (held - c.below), c.rate, 0.12 * c.rate) << c.below;
    }
    host::Aircraft climbing = steady;
    climbing.vs_fpm = 2000;
    climbing.autopilot.master = true;
    climbing.autopilot.vs_hold = true;
    climbing.autopilot.vs_target_fpm = 2000;
    climbing.autopilot.altitude_target_ft = 60000;
    step_seconds(climbing, 60);
    EXPECT_NEAR(climbing.ias_kt, held - 20, 2.0) << "2000 ft/min costs 20 kt";
}

// Above 10000 ft the engines' thrust falls off: full thrust holds less airspeed high up.
TEST(HostAirspeed, FullThrustHoldsLessAirspeedHigh) {
    double settled[3];
    double altitudes[3] = {10000, 30000, 35000};
    for (int i = 0; i < 3; ++i) {
        host::Aircraft a = cruise(altitudes[i]);
        key(a, 0x100A1, 16383);
        step_seconds(a, 300);
        settled[i] = a.ias_kt;
    }
    EXPECT_NEAR(settled[0] - settled[1], 37, 3);
    EXPECT_NEAR(settled[0] - settled[2], 65, 3);
    host::Aircraft low = cruise(5000);
    host::Aircraft at_ten = cruise(10000);
    step_seconds(low, 300);
    step_seconds(at_ten, 300);
    EXPECT_NEAR(low.ias_kt, at_ten.ias_kt, 0.01) << "no lapse below 10000 ft";
}

TEST(HostTrim, FollowsItsEventsByHandAndThePitchUnderTheAutopilot) {
    host::Aircraft a = cruise();
    key(a, 0x10018);
    key(a, 0x10018);
    EXPECT_EQ(token(a, 318), 256.0);
    key(a, 0x10017);
    EXPECT_EQ(token(a, 318), 128.0);
    a.trim = 16300;
    key(a, 0x10018);
    EXPECT_EQ(token(a, 318), 16383.0);
    a.trim = -16300;
    key(a, 0x10017);
    EXPECT_EQ(token(a, 318), -16383.0);

    a.trim = 0;
    step_seconds(a, 10);
    EXPECT_EQ(a.trim, 0.0) << "nobody trims by hand";
    engage(a, 2000, 60000);
    step_seconds(a, 10);
    EXPECT_NE(a.trim, 0.0) << "the autopilot trims for the climb";
}

}  // namespace
