// The water injection and engine smoke stage of the systems tick, against a simulator that
// applies the injection events to its augmentation tokens as they arrive.
#include "systems/water_injection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frame/reset.h"
#include "support/fake_host.h"

namespace {

constexpr int kSmoke = 15;
constexpr int kAltitudeMetres = 73;
// On this scale the smoke limit of 13500 is about 82.4 %, and the take-off setting of 16000 about
// 97.7 %.
constexpr int kN2[4] = {136, 171, 206, 241};  // 16384 = 100 %
constexpr int kLever[4] = {128, 163, 198, 233};
constexpr int kInjecting[4] = {632, 651, 670, 689};
// In the same engine order as kInjecting: the fixture pairs event k with token k when it plays the
// simulator's part.
constexpr std::uint32_t kInjectionEvent[4] = {0x10337, 0x10338, 0x10339, 0x1033A};
constexpr std::uint32_t kSmokeOn = 0x10201;
constexpr std::uint32_t kSmokeOff = 0x10202;
constexpr double kTakeOffN2 = 16000;

// Closes the loop between module and simulator: the stage sends key events, tick() turns them into
// token values, and the next stage reads those. Tests that call water_injection_stage() directly
// leave the tokens as they were, to look at one pass alone or at a simulator that does not react.
class WaterInjection : public ::testing::Test {
   protected:
    // The event record and the click buffer are cleared after the reset, so nothing the reset may
    // send is counted. Tokens are left alone, so loops over cases must set back those an earlier
    // case changed.
    void SetUp() override {
        reset_module_state();
        host.key_events.clear();
        host.sound(SOUND_CLICK) = {};
    }
    // The pump, water and hold-off values are globals, so they would otherwise carry over into
    // whatever test runs next in this process.
    void TearDown() override { reset_module_state(); }

    // One tick, then the simulator takes up the injection and smoke events it was sent.
    void tick() {
        // Only events sent by this tick are applied. Replaying older ones would overwrite tokens
        // the test has set by hand since.
        std::size_t seen = host.key_events.size();
        water_injection_stage();
        for (std::size_t i = seen; i < host.key_events.size(); ++i) {
            const fake::KeyEvent& key = host.key_events[i];
            // A nonzero event value starts the engine's injection and 0 stops it. The token
            // changes after the stage has run, so the module sees the effect one tick later.
            for (int k = 0; k < 4; ++k)
                if (key.event == kInjectionEvent[k]) host.token(kInjecting[k]) = key.value != 0 ? 1 : 0;
            if (key.event == kSmokeOn) host.token(kSmoke) = 1;
            if (key.event == kSmokeOff) host.token(kSmoke) = 0;
        }
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void levers(double position) {
        for (int lever : kLever) host.token(lever) = position;
    }
    void engines_at(double n2_16384) {
        for (int n2 : kN2) host.token(n2) = n2_16384;
    }
    // Entry 0 is engine 1, so {true, false, false, true} means the outer two engines are
    // injecting.
    std::vector<bool> injecting() {
        std::vector<bool> on;
        for (int token : kInjecting) on.push_back(host.token(token) != 0);
        return on;
    }
    // Counts starts and stops alike over the four engines, so an unchanged count shows that no
    // command was repeated.
    int injection_events() const {
        int count = 0;
        for (const fake::KeyEvent& key : host.key_events)
            for (std::uint32_t event : kInjectionEvent) count += key.event == event ? 1 : 0;
        return count;
    }
    int clicks() { return host.sound(SOUND_CLICK).plays; }

    fake::Host host;
};

// ---- engine smoke ---------------------------------------------------------------------------------------

TEST_F(WaterInjection, DryEnginesSmokeBelow3000MetresWithSomeEngineAbove13500) {
    // Both limits are strict: 2999 m with 13501 smokes, while 3000 m or 13500 does not. One engine
    // above the limit is enough, here engine 3 with the others at 0. An event is expected only
    // when the smoke token differs from what is wanted.
    struct Case {
        double altitude_m;
        double n2_engine_3;
        bool smoke_before;
        std::uint32_t event;  // 0: none
    } cases[] = {
        {2999, 13501, false, kSmokeOn}, {2999, 13501, true, 0},         {3000, 13501, true, kSmokeOff},
        {3000, 13501, false, 0},        {2999, 13500, true, kSmokeOff}, {0, 10000, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        WATER_INJECTION = 0;
        host.token(kAltitudeMetres) = c.altitude_m;
        host.token(kN2[2]) = c.n2_engine_3;
        host.token(kSmoke) = c.smoke_before ? 1 : 0;
        water_injection_stage();
        std::vector<fake::KeyEvent> expected;
        if (c.event != 0) expected.push_back({c.event, 0});
        // Compares the whole record, so a stray injection event or a second smoke event fails the
        // case too.
        EXPECT_EQ(host.key_events, expected) << c.altitude_m << " m, N2 " << c.n2_engine_3;
    }
}

TEST_F(WaterInjection, WithTheSystemFittedTheSmokeComesWithTheWater) {
    // With the system fitted, high N2 at low altitude is not enough: smoke also needs a pump on, a
    // lever above 15000 and water left.
    struct Case {
        std::int32_t pumps;
        double lever;
        std::int32_t water_left;
        bool smokes;
    } cases[] = {
        {WATER_INJECTION_FITTED, 16383, 100, false},  // fitted, pumps off: no smoke
        {17, 16383, 100, true},
        {19, 15001, 100, true},
        {19, 15000, 100, false},
        {18, 16383, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        WATER_INJECTION = c.pumps;
        WATER_LEFT = c.water_left;
        WATER_INJ_HOLDOFF = WATER_INJ_QUIET_TICKS;  // no pump or engine changes in this tick
        engines_at(kTakeOffN2);
        levers(c.lever);
        // Called without the simulator's part, so a smoke-on event never reaches the smoke token
        // and the next case starts with the smoke off.
        water_injection_stage();
        EXPECT_EQ(host.values_of(kSmokeOn).size(), c.smokes ? 1u : 0u) << c.pumps << " lever " << c.lever;
    }
}

// ---- the pumps and the engines ----------------------------------------------------------------------------

TEST_F(WaterInjection, NotFittedNeverTouchesInjectionOrThePumps) {
    WATER_INJECTION = 0;
    engines_at(kTakeOffN2);
    levers(16383);
    ticks(10);
    // With the system fitted, four engines injecting like this would switch both pumps on;
    // unfitted, the value has to stay 0.
    for (int token : kInjecting) host.token(token) = 1;  // the simulator injects by itself
    ticks(10);
    EXPECT_EQ(injection_events(), 0);
    EXPECT_EQ(WATER_INJECTION, 0);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(WATER_LEFT, WATER_SUPPLY_TICKS);
}

TEST_F(WaterInjection, EachPumpStartsItsOwnEnginesAndThenThingsStayQuiet) {
    // 16 stands for fitted, and the pumps add 1 and 2 to it: 17 runs engines 1 and 4, 18 runs
    // engines 2 and 3, and 19 runs all four.
    struct Case {
        std::int32_t pumps;
        std::vector<bool> started;
    } cases[] = {
        {17, {true, false, false, true}},
        {18, {false, true, true, false}},
        {19, {true, true, true, true}},
        {16, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SetUp();
        // The previous case left its engines injecting, and SetUp does not clear tokens.
        for (int token : kInjecting) host.token(token) = 0;
        WATER_INJECTION = c.pumps;
        // 14600 lies in the narrow band that lets injection begin: it starts from 14500, but above
        // 15000 with no engine injecting the pumps are switched off instead.
        levers(14600);
        tick();
        EXPECT_EQ(injecting(), c.started) << c.pumps;
        int events = injection_events();
        ticks(3);
        EXPECT_EQ(injecting(), c.started) << c.pumps << " three ticks later";
        EXPECT_EQ(injection_events(), events) << c.pumps;
        EXPECT_EQ(WATER_INJECTION, c.pumps);
    }
}

TEST_F(WaterInjection, TheLeverStartsAndKeepsInjectionFrom14500) {
    // Starting and keeping share one limit, 14500 included, so there is no hysteresis. A
    // lever_before of -1 skips the first phase, and engine 1 then meets lever_now without
    // injecting.
    struct Case {
        double lever_before;  // engine 1 injecting at this lever
        double lever_now;
        bool injecting_after;
    } cases[] = {
        {-1, 14500, true},     // starts
        {-1, 14499, false},    // does not start
        {14600, 14500, true},  // keeps
        {14600, 14499, false}  // stops
    };
    for (const Case& c : cases) {
        SetUp();
        for (int token : kInjecting) host.token(token) = 0;
        WATER_INJECTION = 17;
        if (c.lever_before >= 0) {
            host.token(kLever[0]) = c.lever_before;
            // Four ticks leave time for the start and for the hold-off after it, so the lever
            // change that follows is not judged while the last command is still settling.
            ticks(4);
            ASSERT_TRUE(injecting()[0]);
        }
        host.token(kLever[0]) = c.lever_now;
        ticks(4);
        EXPECT_EQ(injecting()[0], c.injecting_after) << c.lever_before << " -> " << c.lever_now;
    }
}

TEST_F(WaterInjection, LeversPushedPast15000BeforeInjectionStartsTurnThePumpsOffInThatTick) {
    WATER_INJECTION = 17;
    // Below 14500 nothing starts. The levers then jump over the band up to 15000, so the next tick
    // sees them forward with no engine injecting and turns the pump off before it could start
    // engines 1 and 4.
    levers(14000);
    ticks(2);
    EXPECT_EQ(injection_events(), 0);
    levers(15500);
    tick();
    EXPECT_EQ(WATER_INJECTION, WATER_INJECTION_FITTED);
    EXPECT_EQ(clicks(), 1);
    ticks(5);
    EXPECT_EQ(injection_events(), 0);  // nothing started, then or later
}

TEST_F(WaterInjection, TheSimulatorsOwnInjectionShowsOnThePumpsWithinOneTick) {
    // The pumps follow the simulator only when its four engines agree, the hold-off is 0 and the
    // rule for that direction is met. All on with water and levers from 14500 gives 19, even from
    // 17; all on without water or with the levers back gives 16. All off gives 16 only with levers
    // above 15000 and water left.
    struct Case {
        std::int32_t pumps_before;
        bool simulator_injecting;
        double lever;
        std::int32_t holdoff;
        std::int32_t water_left;
        std::int32_t pumps_after;
    } cases[] = {
        {16, true, 10000, 0, 100, 19},  // all four switched on by the simulator: both pumps on
        {17, true, 16000, 0, 100, 19},  {16, true, 10000, 1, 100, 16},  // not while the last change is still settling
        {19, false, 16000, 0, 100, 16},  // all four off with the levers forward: pumps off
        {19, false, 15000, 0, 100, 19}, {19, false, 16000, 0, 0, 19},  // with the water gone the switches stay
        {19, true, 14499, 0, 100, 16},                                 // all four on, every lever back: pumps off
        {19, true, 16000, 0, 0, 16},                                   // all four on, no water: pumps off
        {19, true, 14500, 0, 100, 19},
    };
    for (const Case& c : cases) {
        SetUp();
        WATER_INJECTION = c.pumps_before;
        WATER_INJ_HOLDOFF = c.holdoff;
        WATER_LEFT = c.water_left;
        for (int token : kInjecting) host.token(token) = c.simulator_injecting ? 1 : 0;
        levers(c.lever);
        // A single pass with the tokens held still, so the result is the mirror's answer to
        // exactly the state set above.
        water_injection_stage();
        EXPECT_EQ(WATER_INJECTION, c.pumps_after) << c.pumps_before << " lever " << c.lever;
        EXPECT_EQ(clicks(), c.pumps_after != c.pumps_before ? 1 : 0) << c.pumps_before << " lever " << c.lever;
    }
}

// Order matters within the stage: the pumps are matched to the simulator first, then the engines
// to the pumps. The other way round, the stops would go out a tick later at the earliest.
TEST_F(WaterInjection, PumpsTurnedOffByTheMirrorStopTheEnginesInTheSameTick) {
    WATER_INJECTION = WATER_BOTH_PUMPS;
    for (int token : kInjecting) host.token(token) = 1;
    levers(14000);
    tick();
    EXPECT_EQ(WATER_INJECTION, WATER_INJECTION_FITTED);
    EXPECT_EQ(injecting(), std::vector<bool>(4, false));
}

// ---- the water supply -------------------------------------------------------------------------------------

TEST_F(WaterInjection, WaterIsCountedOnlyInTicksWithInjection) {
    WATER_INJECTION = 17;
    // A pump that is on uses no water while the levers are too far back for injection: 20 ticks
    // leave the supply full.
    levers(10000);
    ticks(20);
    EXPECT_EQ(WATER_LEFT, WATER_SUPPLY_TICKS);
    levers(16383);
    // Without the hold-off, levers at 16383 with no engine injecting would switch the pump off in
    // the first tick and nothing would start.
    WATER_INJ_HOLDOFF = WATER_INJ_QUIET_TICKS;  // as a pump switch click leaves it: no mirroring
    ticks(4);                                   // the hold-off runs down, then engines 1 and 4 start
    ASSERT_TRUE(injecting()[0]);
    // The start sent in the fourth tick reached the tokens only after that stage had run, so these
    // are the first ten ticks that use water: the supply drops by exactly 10.
    ticks(10);
    EXPECT_EQ(WATER_LEFT, WATER_SUPPLY_TICKS - 10);
}

TEST_F(WaterInjection, WaterRunningOutEndsTheSmokeNextTickAndInjectionThreeTicksLater) {
    WATER_INJECTION = WATER_BOTH_PUMPS;
    engines_at(kTakeOffN2);
    levers(16383);
    for (int token : kInjecting) host.token(token) = 1;
    host.token(kSmoke) = 1;
    // Enough for one tick of injection. That tick takes it to 0, the smoke-off event follows in
    // the second, and the injection tokens drop in the fourth.
    WATER_LEFT = 1;
    tick();  // the last of the water
    EXPECT_EQ(WATER_LEFT, 0);
    EXPECT_EQ(host.values_of(kSmokeOff).size(), 0u);
    tick();
    EXPECT_EQ(host.values_of(kSmokeOff).size(), 1u);
    tick();
    EXPECT_EQ(injecting(), std::vector<bool>(4, true));
    tick();  // three ticks after the water ran out
    EXPECT_EQ(injecting(), std::vector<bool>(4, false));
    EXPECT_EQ(host.values_of(kInjectionEvent[0]), std::vector<std::uint32_t>{0});
    ticks(20);
    // One stop for each of the four engines: once the tokens read 0, the command is not sent again
    // in the 20 ticks that follow.
    EXPECT_EQ(injection_events(), 4);
    // The count stays at 0 and does not run negative, although injection went on for some ticks
    // after the water was gone.
    EXPECT_EQ(WATER_LEFT, 0);
    EXPECT_EQ(host.values_of(kSmokeOn).size(), 0u);
}

// A stop is not assumed to have worked: while the token still reads injecting, it is sent again
// once the three-tick hold-off has passed, here in ticks 1, 4 and 7.
TEST_F(WaterInjection, WithoutWaterTheStopIsRepeatedEveryThreeTicksWhileTheSimulatorStillInjects) {
    WATER_INJECTION = 17;
    WATER_LEFT = 0;
    levers(16383);
    host.token(kInjecting[0]) = 1;
    std::vector<int> stops_by_tick;
    for (int i = 0; i < 7; ++i) {
        water_injection_stage();  // a simulator that ignores the stop
        stops_by_tick.push_back(static_cast<int>(host.values_of(kInjectionEvent[0]).size()));
    }
    EXPECT_EQ(stops_by_tick, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    // Engine 1's three stops are the whole count; the other engines were not injecting and get no
    // command, neither a start nor a stop.
    EXPECT_EQ(injection_events(), 3);
}

// Engines count from 0 here. The indices just outside the range, -1 and 4, belong to no pump and
// give 0.
TEST_F(WaterInjection, PumpOfEachEngine) {
    const struct {
        int engine;
        std::int32_t pump;
    } cases[] = {{0, WATER_PUMP_OUTBOARD},
                 {1, WATER_PUMP_INBOARD},
                 {2, WATER_PUMP_INBOARD},
                 {3, WATER_PUMP_OUTBOARD},
                 {-1, 0},
                 {4, 0}};
    for (const auto& c : cases) EXPECT_EQ(water_pump_of(c.engine), c.pump) << c.engine;
}

}  // namespace
