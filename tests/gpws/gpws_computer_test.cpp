// The GPWS computer around its envelopes: parameter string, closure ring, callouts, voices,
// mute, the light, and TERRAIN turning into PULL UP.
#include "gpws_fixture.h"
#include "support/case_names.h"

namespace gpws_test {
namespace {

// Drives the GPWS gauge through its service callback and checks the state variables, voices and
// light that result. A test sets host tokens such as radio altitude, vertical speed, gear and
// tick, runs an update and reads the outcome. Much carries over between updates: the previous
// radio altitude, a ring of 108 closure samples, the mute and the terrain count, so tests seed
// these or run several updates in a row. The closure summed in one update decides TERRAIN in the
// next, which makes the order of steps matter.
constexpr double GEAR_DOWN = 16383;

class Gpws : public Host {
protected:
    // The tick moves on after the pre-update because it picks the ring slot for the closure
    // sample: two updates on one tick would write the same slot. Tests that need a fixed phase of
    // the light call service() directly.
    void update() {
        service(gauge_GPWS, SERVICE_PRE_UPDATE);
        next_tick();
    }
    static double light() { return evaluate(element(gauge_GPWS, 1)); }
    // A descent fast enough for PULL UP at 100 m, slow enough for SINK RATE alone.
    void pull_up() {
        // At 100 m PULL UP starts beyond about -2667 and SINK RATE beyond -2000, so -3000 gives
        // the first and -2100 the second.
        token(614) = 100;
        token(65) = -3000;
    }
    void sink_rate() {
        token(614) = 100;
        token(65) = -2100;
    }
    void no_warning() {
        token(614) = 100;
        token(65) = 0;
    }
};

// ---- parameter string, connect --------------------------------------------------------------------

TEST_F(Gpws, ParameterStringAtInstallSetsOrClearsTheCallouts) {
    struct Case {
        const char* parameters;
        int before;
        int after;
    };
    // A number above 1 sets the callouts, even one too large for 32 bits, and 1 clears them. With
    // 0, an empty or null string, or text without a number, the value from before stays. Blanks
    // before the number and text after it do not matter.
    const Case cases[] = {
        {"2", 0, 1},  {"3", 0, 1},   {" 2,x", 0, 1}, {"1", 1, 0},     {"0", 1, 1},
        {"0", 0, 0},  {"", 1, 1},    {"", 0, 0},     {nullptr, 1, 1}, {"-2", 0, 0},
        {"abc", 1, 1}, {"99999999999", 0, 1},
    };
    for (const Case& c : cases) {
        GPWS_CALLOUTS = c.before;
        gauge_GPWS.parameters = c.parameters;
        service(gauge_GPWS, SERVICE_INSTALL);
        EXPECT_EQ(GPWS_CALLOUTS, c.after) << '"' << (c.parameters ? c.parameters : "(null)") << "\" from " << c.before;
    }
    gauge_GPWS.parameters = nullptr;
}

TEST_F(Gpws, ConnectClearsTheClosureRingOnly) {
    for (double& sample : GPWS_CLOSURE_SAMPLES) sample = -500;
    GPWS_PREV_RADALT = 300;
    GPWS_MUTE = 1;
    GPWS_LOW_ALT_ARMED = 1;

    service(gauge_GPWS, SERVICE_CONNECT);

    for (double sample : GPWS_CLOSURE_SAMPLES) EXPECT_EQ(sample, 0);
    EXPECT_EQ(GPWS_PREV_RADALT, 300);
    EXPECT_EQ(GPWS_MUTE, 1);
    EXPECT_EQ(GPWS_LOW_ALT_ARMED, 1);
}

// ---- closure sampling ---------------------------------------------------------------------------------

TEST_F(Gpws, FirstUpdateAfterLoadStoresNoSampleAndCallsNothingOut) {
    GPWS_CALLOUTS = 1;
    token(332) = GEAR_DOWN;
    token(614) = 300;  // below the 1000 ft callout
    token(1) = 1000;

    update();

    for (double sample : GPWS_CLOSURE_SAMPLES) EXPECT_EQ(sample, 0);
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(GPWS_PREV_RADALT, 300);

    token(614) = 150;  // tick 1001 now
    update();

    // The drop from 300 to 150 m is stored as -150 x 128 = -19200 in slot 1001 % 108 = 29. The
    // other slots are zero, so the closure is a third of that, -6400.
    EXPECT_EQ(GPWS_CLOSURE_SAMPLES[1001 % 108], -150 * 128);
    EXPECT_DOUBLE_EQ(GPWS_CLOSURE, -150 * 128 / 3.0);
    EXPECT_EQ(started(), std::vector<SoundId>{SOUND_CALLOUT_500});
}

TEST_F(Gpws, ClosureSumsTheWholeRing) {
    // 108 updates descending 2 m each: every slot holds -256.
    token(614) = 1000;
    update();
    for (int i = 0; i < 108; ++i) {
        token(614) -= 2;
        update();
    }
    EXPECT_NEAR(GPWS_CLOSURE, -9216, 1e-6);
}

TEST_F(Gpws, TerrainBoundaryComesFromTheClosureOfTheUpdateBefore) {
    GPWS_PREV_RADALT = 500;
    token(614) = 300;  // a 200 m drop: the closure becomes -8533, the boundary 524.2 m
    update();
    EXPECT_NEAR(GPWS_CLOSURE, -200 * 128 / 3.0, 1e-6);
    EXPECT_EQ(GPWS_STATE, GPWS_NONE);
    // The altitude is unchanged, so this update adds a zero sample and the closure stays at -8533.
    // The difference is that the envelope now sees that closure, and 300 m is below the boundary.
    update();
    EXPECT_EQ(GPWS_STATE, GPWS_TERRAIN);
}

// The tick is a double that must become a valid index. Fractions are cut off, negative ticks wrap
// upwards (-1 and -109 both give 107), a value too large for an int is held at 2147483647, which
// gives slot 91, and NaN gives slot 0.
TEST_F(Gpws, RingSlotIsTheTickCountModulo108ForAnyTickValue) {
    const struct {
        double tick;
        int slot;
    } cases[] = {{1000, 1000 % 108}, {1000.9, 1000 % 108}, {-1, 107}, {-109, 107},
                 {1e300, 2147483647 % 108}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        for (double& sample : GPWS_CLOSURE_SAMPLES) sample = 0;
        GPWS_PREV_RADALT = 100;
        token(614) = 99;
        token(1) = c.tick;
        service(gauge_GPWS, SERVICE_PRE_UPDATE);
        EXPECT_EQ(GPWS_CLOSURE_SAMPLES[c.slot], -128) << "tick " << c.tick;
    }
}

TEST_F(Gpws, RadioAltitudeThatIsNoNumberCountsAsNoChange) {
    // Left in the ring, a NaN closure would drop out of the boundary's minimum and leave the
    // 524 m speed limit: a false TERRAIN for as long as the sample stays.
    const double readings[] = {std::nan(""), INFINITY, 400, std::nan(""), 400};
    // 400 m lies inside the 524 m limit, so a spoilt closure would show as TERRAIN one update
    // later. The 400 after a bad reading checks that the return to a real altitude adds no change
    // either.
    token(614) = 400;
    update();
    for (double reading : readings) {
        token(614) = reading;
        update();
        EXPECT_TRUE(std::isfinite(GPWS_CLOSURE)) << reading;
        EXPECT_EQ(GPWS_STATE, GPWS_NONE) << reading;
    }
    token(614) = 400;
    update();
    EXPECT_EQ(GPWS_STATE, GPWS_NONE);
    EXPECT_EQ(GPWS_CLOSURE, 0);
}

// ---- callouts -----------------------------------------------------------------------------------------

struct CalloutCase {
    const char* name;
    double from;
    double to;
    std::int32_t decision_height;
    SoundId expected;  // SOUND_COUNT: none
};
void PrintTo(const CalloutCase& c, std::ostream* out) { *out << c.name; }

// A callout needs the altitude before at or above its threshold and the new one below it: 765 to
// 764.9 m plays 2500, 765.1 to 765 does not. A descent in small steps therefore neither misses a
// threshold nor calls it twice. The minimums line is the decision height x 0.3048, 60.96 m for 200
// ft, and is tried before the table.
const CalloutCase CALLOUT_CASES[] = {
    {"2500_crossed", 770, 760, 0, SOUND_CALLOUT_2500},
    {"2500_from_exactly_the_threshold", 765, 764.9, 0, SOUND_CALLOUT_2500},
    {"2500_not_yet_below", 765.1, 765, 0, SOUND_COUNT},
    {"1000_crossed", 310, 305, 0, SOUND_CALLOUT_1000},
    {"500_crossed", 160, 150, 0, SOUND_CALLOUT_500},
    {"100_crossed", 34, 33, 0, SOUND_CALLOUT_100},
    {"50_crossed", 19, 18, 0, SOUND_CALLOUT_50},
    {"40_crossed", 16, 15, 0, SOUND_CALLOUT_40},
    {"30_crossed", 13, 12, 0, SOUND_CALLOUT_30},
    {"20_crossed", 10, 9, 0, SOUND_CALLOUT_20},
    {"10_crossed", 7, 6, 0, SOUND_CALLOUT_10},
    {"two_crossed_plays_the_first_in_the_table", 40, 10, 0, SOUND_CALLOUT_100},
    {"minimums_before_every_other", 40, 10, 100, SOUND_CALLOUT_MINIMUMS},
    {"minimums_200_ft_below_60_96", 61, 60.95, 200, SOUND_CALLOUT_MINIMUMS},
    {"minimums_200_ft_not_yet", 61, 60.97, 200, SOUND_COUNT},
    {"minimums_at_minus_50_never", 8, 0, -50, SOUND_CALLOUT_10},
    {"climbing_calls_nothing", 10, 40, 0, SOUND_COUNT},
    {"level_calls_nothing", 6.048, 6.048, 0, SOUND_COUNT},
};

class Callouts : public Gpws, public ::testing::WithParamInterface<CalloutCase> {};

TEST_P(Callouts, PlaysTheFirstThresholdCrossedDownward) {
    const CalloutCase& c = GetParam();
    GPWS_CALLOUTS = 1;
    DH_SETTING = c.decision_height;
    token(332) = GEAR_DOWN;
    token(614) = c.from;
    // The first update after the reset has no altitude to compare with and just stores the
    // starting one; the second makes the crossing.
    update();
    token(614) = c.to;
    update();
    if (c.expected == SOUND_COUNT) {
        EXPECT_TRUE(started().empty());
    } else {
        EXPECT_EQ(started(), std::vector<SoundId>{c.expected});
        EXPECT_FALSE(voice(c.expected).looping);
    }
}

INSTANTIATE_TEST_SUITE_P(Gpws, Callouts, ::testing::ValuesIn(CALLOUT_CASES),
                         CaseName{});

TEST_F(Gpws, CalloutsNeedGearDownAndTheParameterButNotPowerAirspeedOrMute) {
    struct Case {
        int callouts;
        double gear;
        int power;
        double airspeed;
        int mute;
        bool calls;
    };
    const Case cases[] = {
        {1, GEAR_DOWN, 1, 150, 0, true}, {1, 16000, 1, 150, 0, false}, {0, GEAR_DOWN, 1, 150, 0, false},
        {1, GEAR_DOWN, 0, 150, 0, true}, {1, GEAR_DOWN, 1, 0, 0, true}, {1, GEAR_DOWN, 1, 150, 1, true},
    };
    for (const Case& c : cases) {
        started().clear();
        // The cases share one fixture, so the voice of the case before is ended and the previous
        // altitude put back to 160 m; a single update then crosses the 500 ft threshold again.
        finish(SOUND_CALLOUT_500);
        GPWS_PREV_RADALT = 160;
        GPWS_CALLOUTS = c.callouts;
        token(332) = c.gear;
        ELEC_POWER = c.power;
        token(61) = c.airspeed;
        GPWS_MUTE = c.mute;
        token(614) = 150;
        update();
        EXPECT_EQ(!started().empty(), c.calls) << "callouts " << c.callouts << " gear " << c.gear << " power "
                                               << c.power << " airspeed " << c.airspeed << " mute " << c.mute;
    }
}

// ---- voices, mute and the light ------------------------------------------------------------------------

TEST_F(Gpws, LoopingVoicePlaysWhileTheWarningLastsAndIsStoppedAndRewoundAfter) {
    sink_rate();
    update();
    update();
    EXPECT_EQ(GPWS_STATE, GPWS_SINK_RATE);
    EXPECT_TRUE(voice(SOUND_SINK_RATE).playing);
    EXPECT_TRUE(voice(SOUND_SINK_RATE).looping);
    EXPECT_EQ(voice(SOUND_SINK_RATE).plays_started, 1);

    pull_up();
    update();
    EXPECT_FALSE(voice(SOUND_SINK_RATE).playing);
    EXPECT_TRUE(voice(SOUND_PULL_UP).playing);
    EXPECT_TRUE(voice(SOUND_PULL_UP).looping);

    no_warning();
    int rewinds = voice(SOUND_PULL_UP).rewinds;
    update();
    EXPECT_EQ(GPWS_STATE, GPWS_NONE);
    EXPECT_FALSE(voice(SOUND_PULL_UP).playing);
    EXPECT_EQ(voice(SOUND_PULL_UP).rewinds, rewinds + 1);
}

TEST_F(Gpws, MuteSilencesAndHidesAndANewWarningStaysSilentUntilTheNextClick) {
    token(1) = 1006;  // a lit phase of the light
    pull_up();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(light(), 0);
    EXPECT_TRUE(voice(SOUND_PULL_UP).playing);

    // The click goes by the state of the last update. While a warning holds it toggles the mute,
    // so this first click sets it and the one at the end of the test clears it.
    click(gauge_GPWS, 0);
    EXPECT_EQ(GPWS_MUTE, 1);
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_STATE, GPWS_PULL_UP);
    EXPECT_FALSE(voice(SOUND_PULL_UP).playing);
    EXPECT_EQ(light(), -1);

    sink_rate();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_STATE, GPWS_SINK_RATE);
    EXPECT_EQ(voice(SOUND_SINK_RATE).plays_started, 0);
    EXPECT_EQ(light(), -1);

    // The warning ends; the mute stays until the crew clicks again.
    no_warning();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_MUTE, 1);
    sink_rate();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(voice(SOUND_SINK_RATE).plays_started, 0);

    // A click while a warning holds clears the mute: voice and light return.
    click(gauge_GPWS, 0);
    EXPECT_EQ(GPWS_MUTE, 0);
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_TRUE(voice(SOUND_SINK_RATE).playing);
    EXPECT_EQ(light(), 0);
}

TEST_F(Gpws, TerrainSoundsThroughTheMute) {
    GPWS_MUTE = 1;
    GPWS_CLOSURE = -10000;
    token(614) = 400;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_STATE, GPWS_TERRAIN);
    EXPECT_TRUE(voice(SOUND_TERRAIN).playing);
    EXPECT_FALSE(voice(SOUND_TERRAIN).looping);
}

TEST_F(Gpws, ClickWithoutAWarningClearsTheMuteAndNeverSetsIt) {
    no_warning();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    GPWS_MUTE = 1;
    click(gauge_GPWS, 0);
    EXPECT_EQ(GPWS_MUTE, 0);
    click(gauge_GPWS, 0);
    EXPECT_EQ(GPWS_MUTE, 0);
}

TEST_F(Gpws, LightFlashesLitSixTicksOfTwelveWhileAWarningHolds) {
    pull_up();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    // Lit while the whole tick modulo 12 is 6 to 11: 1013 gives 5 and is dark, 1014 gives 6 and is
    // lit, 1019.9 is cut to 1019 and gives 11, 1020 starts again at 0.
    const struct {
        double tick;
        double shown;
    } cases[] = {{1008, -1}, {1013, -1}, {1014, 0}, {1019, 0}, {1019.9, 0}, {1020, -1}, {6, 0}, {5, -1}};
    for (const auto& c : cases) {
        token(1) = c.tick;
        EXPECT_EQ(light(), c.shown) << "tick " << c.tick;
    }
    no_warning();
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    token(1) = 1014;
    EXPECT_EQ(light(), -1);
}

// ---- TERRAIN turning into PULL UP --------------------------------------------------------------------

class TerrainIncursion : public Gpws {
protected:
    // A steady closure: every slot -256, the aircraft sinking 2 m per update, so that the
    // boundary stays at 768 - 243.8 = 524.2 m.
    void SetUp() override {
        Gpws::SetUp();
        // Ring, closure and previous altitude must agree: 108 x -256 / 3 = -9216. Each 2 m drop
        // then writes -256 over an equal sample, so the closure does not move.
        for (double& sample : GPWS_CLOSURE_SAMPLES) sample = -256;
        GPWS_CLOSURE = -9216;
        GPWS_PREV_RADALT = 402;
        token(614) = 402;
    }
    void sink_one_update() {
        token(614) -= 2;
        update();
        finish(SOUND_TERRAIN);  // the one-shot voice is short
    }
};

TEST_F(TerrainIncursion, ThirtyTwoUpdatesOfTerrainThenPullUp) {
    for (int k = 1; k <= 32; ++k) {
        sink_one_update();
        ASSERT_EQ(GPWS_STATE, GPWS_TERRAIN) << "update " << k;
        EXPECT_EQ(GPWS_TERRAIN_COUNT, k);
    }
    EXPECT_EQ(voice(SOUND_TERRAIN).plays_started, 32);
    EXPECT_EQ(voice(SOUND_PULL_UP).plays_started, 0);

    // The count already stands at 32 when this update is judged, and at 336 m the aircraft is more
    // than 60.96 m inside the 524.2 m boundary. Both are needed for PULL UP.
    sink_one_update();
    EXPECT_EQ(GPWS_STATE, GPWS_PULL_UP);
    EXPECT_TRUE(voice(SOUND_PULL_UP).playing);
    EXPECT_EQ(voice(SOUND_TERRAIN).plays_started, 32);
    EXPECT_EQ(GPWS_TERRAIN_COUNT, 32);  // PULL UP keeps the count

    sink_one_update();
    EXPECT_EQ(GPWS_STATE, GPWS_PULL_UP);
}

TEST_F(TerrainIncursion, LandingConfigurationKeepsTerrainAndTheCountStopsAt36) {
    token(332) = GEAR_DOWN;
    token(329) = 16383;
    for (int k = 1; k <= 40; ++k) {
        sink_one_update();
        ASSERT_EQ(GPWS_STATE, GPWS_TERRAIN) << "update " << k;
    }
    // Landing gear and flaps hold back PULL UP although the count passes 32 and the aircraft, at
    // 322 m by now, is deep inside the boundary.
    EXPECT_EQ(GPWS_TERRAIN_COUNT, 36);
}

TEST_F(TerrainIncursion, TerrainVoiceRestartsOnlyWhenFinishedAndIsNeverCutOff) {
    token(614) -= 2;
    update();
    update();
    update();
    EXPECT_EQ(voice(SOUND_TERRAIN).plays_started, 1);
    finish(SOUND_TERRAIN);
    update();
    EXPECT_EQ(voice(SOUND_TERRAIN).plays_started, 2);

    // Out of the envelope: the count clears, the voice plays to its end.
    for (double& sample : GPWS_CLOSURE_SAMPLES) sample = 0;
    // The ring alone would not do: the next update judges this stored closure first and sums the
    // ring for the one after.
    GPWS_CLOSURE = 0;
    update();
    EXPECT_EQ(GPWS_STATE, GPWS_NONE);
    EXPECT_EQ(GPWS_TERRAIN_COUNT, 0);
    EXPECT_TRUE(voice(SOUND_TERRAIN).playing);
    EXPECT_EQ(voice(SOUND_TERRAIN).stops, 0);
}

}  // namespace
}  // namespace gpws_test
