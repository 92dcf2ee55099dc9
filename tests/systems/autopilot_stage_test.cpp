// The autopilot stage of the systems tick: the turn knob's bank, the airspeed and Mach holds
// and the servo lever following the simulator's master, through the fake host's tokens and
// the key events it records.
#include "systems/autopilot_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/reset.h"
#include "navigation/ins.h"
#include "support/fake_host.h"
#include "systems/autopilot.h"

namespace {

constexpr int kMaster = 103;
constexpr int kBank = 80;
constexpr int kAirspeed = 61;
constexpr int kMach = 64;
constexpr int kVerticalSpeed = 65;
constexpr int kAltitude = 74;
constexpr int kYawDamper = 114;
constexpr int kVsHold = 119;
constexpr int kHeldVs = 120;
constexpr int kTimeOfDay = 557;

constexpr std::uint32_t kRollLarger = 0x10095;
constexpr std::uint32_t kRollNeutral = 0x10096;
constexpr std::uint32_t kRollSmaller = 0x10097;
constexpr std::uint32_t kVsSet = 0x101F4;
constexpr std::uint32_t kVsHoldSet = 0x10243;
constexpr std::uint32_t kAltitudeSet = 0x1024C;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double vs_token(double fpm) { return fpm * 1.30048; }

class AutopilotStage : public ::testing::Test {
   protected:
    void SetUp() override { start_engaged(); }
    void TearDown() override { reset_module_state(); }

    // The state at load, with the autopilot engaged and seen engaged; no key events yet.
    void start_engaged() {
        reset_module_state();
        AP_ENGAGE_STATE = AP_SERVO_AUTO_PILOT;
        host.key_events.clear();
        host.token(kMaster) = 1;
        host.token(kVsHold) = 1;
        host.token(kAltitude) = 20000;
        host.token(kTimeOfDay) = 1000;
    }

    // A new clock second in which the airspeed went from `before` to `now` knots: the rate
    // is measured and the speed hold's pass is due.
    void next_second(double before, double now) {
        SPEED_PREV_SECOND = 999;
        SPEED_PREV_IAS = before;
        host.token(kTimeOfDay) = 1000;
        host.token(kAirspeed) = now;
    }

    std::vector<std::uint32_t> events() const {
        std::vector<std::uint32_t> sent;
        for (const fake::KeyEvent& k : host.key_events) sent.push_back(k.event);
        return sent;
    }

    fake::Host host;
};

// ---- turn knob -------------------------------------------------------------------------------------

TEST_F(AutopilotStage, TurnKnobRollsTowardItsBankAndHandsOverAcrossTheCentre) {
    const struct {
        std::int32_t mode;
        std::int32_t knob;
        double bank;
        std::vector<std::uint32_t> sent;
        std::int32_t mode_after;
    } cases[] = {
        {AP_TURN_LEFT, 10, 0, {kRollLarger}, AP_TURN_LEFT},
        {AP_TURN_LEFT, 10, 10, {kRollNeutral}, AP_TURN_LEFT},
        {AP_TURN_LEFT, 10, 12, {kRollNeutral}, AP_TURN_LEFT},
        {AP_TURN_LEFT, -5, -10, {kRollLarger, kRollLarger}, AP_TURN_LEFT},     // left of the centre, rolling back
        {AP_TURN_LEFT, -5, 0, {kRollNeutral, kRollSmaller}, AP_TURN_RIGHT},    // hands over in the same tick
        {AP_TURN_RIGHT, -10, 0, {kRollSmaller}, AP_TURN_RIGHT},
        {AP_TURN_RIGHT, -10, -10, {kRollNeutral}, AP_TURN_RIGHT},
        {AP_TURN_RIGHT, 5, 10, {kRollSmaller, kRollSmaller}, AP_TURN_RIGHT},
        {AP_TURN_RIGHT, 5, 0, {kRollNeutral}, AP_TURN_LEFT},
        {AP_TURN_NONE, 10, 0, {}, AP_TURN_NONE},
        {AP_TURN_LEFT, 10, kNaN, {kRollNeutral}, AP_TURN_LEFT},
    };
    for (const auto& c : cases) {
        host.key_events.clear();
        AP_TURN_MODE = c.mode;
        AP_TURN_KNOB = c.knob;
        host.token(kBank) = c.bank;
        autopilot_stage();
        EXPECT_EQ(events(), c.sent) << c.mode << " knob " << c.knob << " bank " << c.bank;
        EXPECT_EQ(AP_TURN_MODE, c.mode_after) << c.mode << " knob " << c.knob << " bank " << c.bank;
    }
}

// Only exactly 1 engages: nothing rolls and no speed is held for any other reading; only
// exactly 0 counts as the master going off.
TEST_F(AutopilotStage, MasterReadingOtherThanOneNeitherRollsNorHoldsAndOnlyZeroDisengages) {
    for (double master : {0.5, 2.0, -1.0, 0.999, kNaN, 0.0}) {
        start_engaged();
        host.token(kMaster) = master;
        AP_ENGAGE_STATE = AP_SERVO_AUTO_PILOT;
        AP_TURN_MODE = AP_TURN_LEFT;
        AP_TURN_KNOB = 10;
        AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
        AP_IAS_TARGET = 250;
        next_second(270, 271);  // far too fast and not slowing
        autopilot_stage();
        EXPECT_TRUE(host.values_of(kRollLarger).empty()) << master;
        EXPECT_TRUE(host.values_of(kRollNeutral).empty()) << master;
        bool disengaged = master == 0.0;
        EXPECT_EQ(AP_ENGAGE_STATE, disengaged ? AP_SERVO_YAW_DAMPER : AP_SERVO_AUTO_PILOT) << master;
        EXPECT_EQ(host.values_of(kVsSet), disengaged ? std::vector<std::uint32_t>{0} : std::vector<std::uint32_t>{})
            << master;
    }
}

// ---- airspeed rate --------------------------------------------------------------------------------

TEST_F(AutopilotStage, AirspeedRateIsMeasuredPerClockSecondAcrossMidnight) {
    const struct {
        std::int32_t previous_second;
        double now_second;
        double previous_kt;
        double now_kt;
        double rate;
    } cases[] = {
        {1000, 1001, 250, 251, 1.0},
        {1000, 1003, 250, 244, -2.0},  // three seconds since the last sample
        {86399, 0, 250, 251, 1.0},     // midnight: one second, not -86399
        {86398, 1, 250, 253, 1.0},
        {1000, 1001.9, 250, 251, 1.0},  // the second used whole
    };
    for (const auto& c : cases) {
        SPEED_PREV_SECOND = c.previous_second;
        SPEED_PREV_IAS = c.previous_kt;
        SPEED_HOLD_SECONDS = -5;  // keep the pass from running
        host.token(kTimeOfDay) = c.now_second;
        host.token(kAirspeed) = c.now_kt;
        autopilot_stage();
        EXPECT_DOUBLE_EQ(IAS_RATE, c.rate) << c.previous_second << " -> " << c.now_second;
        EXPECT_EQ(SPEED_PREV_SECOND, static_cast<std::int32_t>(c.now_second));
        EXPECT_EQ(SPEED_PREV_IAS, c.now_kt);
        EXPECT_EQ(SPEED_HOLD_SECONDS, -4) << "each new second counts once";
    }
}

TEST_F(AutopilotStage, FirstTickTakesTheSampleWithinTheSameSecondAndMeasuresNothing) {
    SPEED_PREV_SECOND = 1000;
    host.token(kAirspeed) = 230;
    autopilot_stage();
    EXPECT_EQ(SPEED_PREV_IAS, 230);
    EXPECT_EQ(IAS_RATE, 0.0);
    EXPECT_EQ(SPEED_HOLD_SECONDS, 0);
    host.token(kAirspeed) = 235;
    autopilot_stage();  // the sample is taken: the same second no longer updates it
    EXPECT_EQ(SPEED_PREV_IAS, 230);
}

// ---- speed hold ----------------------------------------------------------------------------------

// One pass, in airspeed hold at 250 kt: the command it sends (none: NAN) and the count it
// leaves for the next pass, from the error, the rate, the held and the present vertical speed.
TEST_F(AutopilotStage, SpeedHoldCommandsByErrorAndRateWithinItsLimits) {
    const struct {
        const char* name;
        double airspeed;
        double rate;
        double held;
        double present;
        double command;
        std::int32_t seconds_after;
    } cases[] = {
        // too fast, not slowing: pitch up by the step (|rate| x 300, at least 100, at most 600)
        {"fast 2 kt, steady", 252, 0, 1000, 1000, 1100, -1},
        {"fast 2 kt, rising 1 kt/s", 252, 1, 1000, 1000, 1300, -1},
        {"fast 5 kt, rising 3 kt/s", 255, 3, 1000, 1000, 1600, -1},
        {"fast 15 kt: doubled", 265, 0, 1000, 1000, 1200, -1},
        {"fast 25 kt: x1.5 below 3000 held, doubled", 275, 0, 1000, 1000, 1300, -1},
        {"fast 25 kt: not x1.5 at 3000 held", 275, 0, 3000, 3000, 3200, -1},
        // a climb command stays within 3000 of the present vertical speed
        {"fast 25 kt, climb limited", 275, 0, 5000, 500, 3500, -1},
        {"fast 25 kt, limit below", 275, 0, -4000, 500, -2500, -1},
        // too fast and slowing too fast: ease off, the count kept above 3 kt of error
        {"fast 2 kt, slowing 0.5 kt/s", 252, -0.5, 1000, 1000, 1000 - 150 * 1.3, -1},
        {"fast 5 kt, slowing 0.5 kt/s", 255, -0.5, 1000, 1000, 1000 - 150 * 1.3, 0},
        {"fast 15 kt, slowing 2 kt/s: not x1.3", 265, -2, 1000, 1000, 400, 0},
        {"fast 25 kt, slowing 2 kt/s: no easing", 275, -2, 1000, 1000, NAN, 0},
        {"fast 2 kt, slowing 0.1 kt/s: within its band", 252, -0.1, 1000, 1000, NAN, 0},
        // too slow, not accelerating: pitch down, limited to 1500 around the present
        {"slow 2 kt, steady", 248, 0, 1000, 1000, 900, -1},
        {"slow 25 kt: x1.5 above -3000, doubled", 225, 0, 1000, 1000, 700, -1},
        {"slow 25 kt, descent limited", 225, 0, -1000, 600, -900, -1},
        {"slow 25 kt, limit above", 225, 0, 3000, 0, 1500, -1},
        // too slow and accelerating too fast
        {"slow 2 kt, gaining 0.5 kt/s", 248, 0.5, 1000, 1000, 1000 + 150 * 1.3, -1},
        {"slow 5 kt, gaining 0.5 kt/s", 245, 0.5, 1000, 1000, 1000 + 150 * 1.3, 0},
        {"slow 25 kt, gaining 2 kt/s: no easing", 225, 2, 1000, 1000, NAN, 0},
        // the dead band
        {"0.5 kt fast", 250.5, 1, 1000, 1000, NAN, 0},
        {"0.5 kt slow", 249.5, -1, 1000, 1000, NAN, 0},
    };
    for (const auto& c : cases) {
        start_engaged();
        AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
        AP_IAS_TARGET = 250;
        next_second(c.airspeed - c.rate, c.airspeed);
        host.token(kHeldVs) = c.held;
        host.token(kVerticalSpeed) = vs_token(c.present);
        autopilot_stage();
        std::vector<std::uint32_t> commands = host.values_of(kVsSet);
        if (std::isnan(c.command)) {
            EXPECT_TRUE(commands.empty()) << c.name;
        } else {
            ASSERT_EQ(commands.size(), 1u) << c.name;
            EXPECT_EQ(static_cast<std::int32_t>(commands[0]), static_cast<std::int32_t>(c.command)) << c.name;
            EXPECT_NEAR(AP_VS_COMMAND, c.command, 1e-9) << c.name;
        }
        EXPECT_EQ(SPEED_HOLD_SECONDS, c.seconds_after) << c.name;
    }
}

// Without a command the pass still sends the target altitude that goes with the last one.
TEST_F(AutopilotStage, DeadBandReSendsTheAltitudeTargetOfTheLastCommand) {
    const struct {
        double last_command;
        std::uint32_t target;
    } cases[] = {{1200, 60000}, {-800, 0}, {0, 20000}};
    for (const auto& c : cases) {
        start_engaged();
        AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
        AP_IAS_TARGET = 250;
        AP_VS_COMMAND = c.last_command;
        host.token(kAltitude) = 20000.7;
        next_second(250.2, 250.2);
        autopilot_stage();
        EXPECT_TRUE(host.values_of(kVsSet).empty()) << c.last_command;
        EXPECT_EQ(host.values_of(kAltitudeSet), std::vector<std::uint32_t>{c.target}) << c.last_command;
        EXPECT_EQ(AP_VS_COMMAND_PREV, c.last_command);
    }
}

TEST_F(AutopilotStage, MachHoldFliesTheMachTargetInUnitsOfTwoThousandths) {
    AP_PITCH_MODE = AP_PITCH_MACH_HOLD;
    AP_MACH_TARGET = 0.78 * 20480;
    AP_IAS_TARGET = 100;  // would be far too fast if the airspeed were held
    next_second(280, 280);
    host.token(kMach) = 0.78 * 20480 - 2 * 40.96;  // 0.004 Mach slow
    host.token(kHeldVs) = 1000;
    host.token(kVerticalSpeed) = vs_token(1000);
    autopilot_stage();
    EXPECT_NEAR(SPEED_ERROR, -2.0, 1e-9);
    EXPECT_EQ(host.values_of(kVsSet), std::vector<std::uint32_t>{900});
}

// Below Mach 0.4 the Mach hold becomes an airspeed hold, and the pass of the same tick flies
// the airspeed target already.
TEST_F(AutopilotStage, MachHoldBelowMachFourTenthsSwitchesToAirspeedInTheSameTick) {
    const struct {
        double mach;
        double master;
        std::int32_t mode_after;
    } cases[] = {
        {8187.9, 1, AP_PITCH_IAS_HOLD},
        {0.39 * 20480, 1, AP_PITCH_IAS_HOLD},
        {8188, 1, AP_PITCH_MACH_HOLD},
        {8000, 0.5, AP_PITCH_MACH_HOLD},  // the master not exactly on
    };
    for (const auto& c : cases) {
        start_engaged();
        host.token(kMaster) = c.master;
        AP_ENGAGE_STATE = AP_SERVO_AUTO_PILOT;
        AP_PITCH_MODE = AP_PITCH_MACH_HOLD;
        AP_MACH_TARGET = 8188;
        AP_IAS_TARGET = 240;
        host.token(kMach) = c.mach;
        next_second(230, 230);  // 10 kt slow on the airspeed target
        autopilot_stage();
        EXPECT_EQ(AP_PITCH_MODE, c.mode_after) << c.mach;
        if (c.mode_after == AP_PITCH_IAS_HOLD) {
            EXPECT_DOUBLE_EQ(SPEED_ERROR, -10.0) << c.mach;
        }
    }
}

TEST_F(AutopilotStage, PassTurnsTheVerticalSpeedHoldOnAndACommandingPassSkipsASecond) {
    AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
    AP_IAS_TARGET = 250;
    host.token(kVsHold) = 0;
    next_second(255, 255);
    autopilot_stage();
    EXPECT_EQ(host.values_of(kVsHoldSet), std::vector<std::uint32_t>{1});
    EXPECT_EQ(SPEED_HOLD_SECONDS, -1);
    host.key_events.clear();
    host.token(kTimeOfDay) = 1001;
    autopilot_stage();
    EXPECT_TRUE(host.values_of(kVsSet).empty()) << "one second later: no pass";
    host.token(kTimeOfDay) = 1002;
    autopilot_stage();
    EXPECT_EQ(host.values_of(kVsSet).size(), 1u) << "two seconds later";
}

TEST_F(AutopilotStage, NoPassOnVertSpeedOrWithoutTheMaster) {
    AP_ENGAGE_STATE = AP_SERVO_AUTO_PILOT;
    for (std::int32_t mode : {AP_PITCH_VERT_SPEED, AP_PITCH_GP_EXT, AP_PITCH_HOLD}) {
        AP_PITCH_MODE = mode;
        next_second(270, 270);
        autopilot_stage();
    }
    AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
    AP_ENGAGE_STATE = AP_SERVO_YAW_DAMPER;
    host.token(kMaster) = 0;
    next_second(270, 270);
    autopilot_stage();
    EXPECT_TRUE(host.values_of(kVsSet).empty());
    EXPECT_TRUE(host.values_of(kAltitudeSet).empty());
}

// ---- following the master -------------------------------------------------------------------------

TEST_F(AutopilotStage, EngagementTakesOverThePresentVerticalSpeed) {
    const struct {
        double fpm;
        double yaw_damper;
        std::vector<fake::KeyEvent> sent;
    } cases[] = {
        {1500.6, 0, {{kVsSet, 1500}, {kVsHoldSet, 0}, {kAltitudeSet, 60000}, {0x10237, 0}}},
        {-700.4, 1, {{kVsSet, static_cast<std::uint32_t>(-700)}, {kVsHoldSet, 0}, {kAltitudeSet, 0}, {0x10237, 0},
                   {0x10215, 0}}},
        {0, 0, {{kVsSet, 0}, {kVsHoldSet, 0}, {kAltitudeSet, 20000}, {0x10237, 0}}},
    };
    for (const auto& c : cases) {
        for (std::int32_t before : {AP_SERVO_OFF, AP_SERVO_YAW_DAMPER}) {
            start_engaged();
            AP_ENGAGE_STATE = before;
            host.token(kVerticalSpeed) = vs_token(c.fpm);
            host.token(kYawDamper) = c.yaw_damper;
            autopilot_stage();
            EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_AUTO_PILOT);
            EXPECT_EQ(host.key_events, c.sent) << c.fpm;
            EXPECT_NEAR(AP_VS_AT_ENGAGE, c.fpm, 1e-9);
            EXPECT_EQ(AP_VS_AT_ENGAGE_INT, static_cast<std::int32_t>(c.fpm));
        }
    }
    host.key_events.clear();
    autopilot_stage();
    EXPECT_TRUE(host.key_events.empty()) << "engaged once";
}

TEST_F(AutopilotStage, DisengagementHandsTheBugBackAndEndsTheModes) {
    AP_ENGAGE_STATE = AP_SERVO_AUTO_PILOT;
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;
    AP_PITCH_MODE = AP_PITCH_MACH_HOLD;
    host.token(kMaster) = 0;
    autopilot_stage();
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_YAW_DAMPER);
    EXPECT_EQ(HDG_BUG_COUPLED, 1);
    EXPECT_EQ(AP_HORIZONTAL_MODE, AP_HORIZONTAL_TURN_KNOB);
    EXPECT_EQ(AP_PITCH_MODE, AP_PITCH_VERT_SPEED);
    const std::vector<fake::KeyEvent> sent = {{0x10119, 1}, {kVsSet, 0}, {kAltitudeSet, 0}, {0x10238, 0}};
    EXPECT_EQ(host.key_events, sent);
}

TEST_F(AutopilotStage, YawDamperSeenOnMovesTheLeverFromOffOnly) {
    AP_ENGAGE_STATE = AP_SERVO_OFF;
    host.token(kMaster) = 0;
    host.token(kYawDamper) = 1;
    autopilot_stage();
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_YAW_DAMPER);
    host.token(kYawDamper) = 0;
    autopilot_stage();
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_YAW_DAMPER) << "the tick never moves it back to OFF";
    EXPECT_TRUE(host.key_events.empty());
}

TEST_F(AutopilotStage, HostileReadingsSendNoCommandFromThem) {
    const double hostile[] = {kNaN, std::numeric_limits<double>::infinity(), -1e300, 1e300};
    for (double value : hostile) {
        for (int token : {kAirspeed, kMach, kVerticalSpeed, kHeldVs, kTimeOfDay, kAltitude, kBank}) {
            start_engaged();
            AP_ENGAGE_STATE = AP_SERVO_OFF;
            AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
            AP_TURN_MODE = AP_TURN_LEFT;
            AP_IAS_TARGET = 250;
            next_second(270, 270);
            host.token(token) = value;
            autopilot_stage();
            autopilot_stage();
            EXPECT_TRUE(std::isfinite(IAS_RATE)) << token << " " << value;
            EXPECT_TRUE(std::isfinite(AP_VS_AT_ENGAGE)) << token << " " << value;
            host.token(token) = 0;
        }
    }
}

}  // namespace
