// BELOW_GS: the alert condition, the call's volume and pacing, its mute, and holding back
// while a GPWS warning is active.
#include "gpws_fixture.h"

namespace gpws_test {
namespace {

// Fixture for the BELOW_GS tests: SetUp puts the inputs inside the alert, so each test changes
// only the values it is about and can put a result down to them.
class BelowGlideslope : public Host {
protected:
    // Inside the alert: 200 m, well below the glideslope, gear down, on course.
    void SetUp() override {
        Host::SetUp();
        token(614) = 200;
        token(41) = -40;
        token(332) = 16383;
        token(550) = 0;
    }
    // One update is the gauge's pre-update service followed by the tick, and the pacing figures in
    // these tests count such updates.
    void update() {
        service(gauge_BELOW_GS, SERVICE_PRE_UPDATE);
        next_tick();
    }
    // Reads 0 while the light is shown and -1 while it is hidden.
    static double light() { return evaluate(element(gauge_BELOW_GS, 1)); }
    // Updates, the call ending within each, recording at which update the call started.
    std::vector<int> calls_in(int updates) {
        std::vector<int> at;
        for (int k = 1; k <= updates; ++k) {
            // plays_started is a running total, so a start shows as a change across this one
            // update.
            int before = voice(SOUND_GLIDESLOPE).plays_started;
            update();
            if (voice(SOUND_GLIDESLOPE).plays_started != before) at.push_back(k);
            // Ending the sound here keeps a call from still playing when the next is due, which
            // matters where calls come on successive updates.
            finish(SOUND_GLIDESLOPE);
        }
        return at;
    }
};

TEST_F(BelowGlideslope, AlertConditionBoundaries) {
    const struct {
        const char* name;
        int token_number;
        double value;
        bool alert;
    } cases[] = {
        {"radio_altitude_below_328", 614, 327.9, true},  {"radio_altitude_328", 614, 328, false},
        {"radio_altitude_16", 614, 16, false},           {"radio_altitude_above_16", 614, 16.1, true},
        {"gear_up", 332, 0, false},                      {"gear_moving", 332, 1, true},
        {"deviation_minus_33", 41, -33, false},          {"deviation_below_minus_33", 41, -33.1, true},
        {"angle_29", 550, 29.9, true},                   {"angle_30", 550, 30.5, false},
        {"angle_minus_29", 550, -29.9, true},            {"angle_minus_30", 550, -30.9, false},
        {"angle_380_is_20", 550, 380, true},             {"angle_390_is_30", 550, 390, false},
        {"angle_minus_350_is_10", 550, -350, true},      {"angle_180", 550, 180, false},
        {"angle_huge", 550, 1e300, false},               {"angle_nan_is_0", 550, std::nan(""), true},
        {"deviation_nan", 41, std::nan(""), false},
    };
    // SetUp runs again for each case because a changed token would otherwise stay: the gear_up
    // case leaves 332 at 0, which would hold off the alert in the cases after it. The radio
    // altitude and deviation limits are exclusive, and whole turns come off the angle first, so
    // 390 counts as 30 and gives no alert.
    for (const auto& c : cases) {
        SetUp();
        token(c.token_number) = c.value;
        update();
        EXPECT_EQ(GS_ALERT, c.alert ? 1 : 0) << c.name;
        EXPECT_EQ(voice(SOUND_GLIDESLOPE).plays_started, c.alert ? 1 : 0) << c.name;
    }
}

TEST_F(BelowGlideslope, NoAlertWithoutPower) {
    ELEC_POWER = 0;
    update();
    EXPECT_EQ(GS_ALERT, 0);
    EXPECT_EQ(voice(SOUND_GLIDESLOPE).plays_started, 0);
}

TEST_F(BelowGlideslope, FullVolumeOnlyFarBelowTheGlideslopeBelow300Feet) {
    const struct {
        double metres;
        double deviation;
        int volume;
    } cases[] = {{91.43, -50.1, 0}, {91.44, -50.1, -400}, {91.43, -50, -400}, {200, -100, -400}, {50, -90, 0}};
    // The cases run on without a new SetUp or an end to the sound, so only the first starts a
    // call. The later ones expect the volume to follow the inputs on updates that start none. Full
    // volume needs both limits passed: 91.44 m (300 ft) or a deviation of exactly -50 still gives
    // -400.
    for (const auto& c : cases) {
        token(614) = c.metres;
        token(41) = c.deviation;
        update();
        EXPECT_EQ(voice(SOUND_GLIDESLOPE).volume, c.volume) << c.metres << " m, deviation " << c.deviation;
    }
}

TEST_F(BelowGlideslope, CallRepeatsFasterLowerAndFurtherBelow) {
    const struct {
        double metres;
        double deviation;
        std::vector<int> calls;  // updates at which the call starts, of the first 150
    } cases[] = {
        // limit 300 x 0.3 - 40 x 0.5 + 18 = 88: the wrap at 72 paces it, every 73 updates
        {300, -40, {1, 74, 147}},
        // limit 100 x 0.3 - 60 x 0.5 + 18 = 18: every 19 updates
        {100, -60, {1, 20, 39, 58, 77, 96, 115, 134}},
        // limit 115 x 0.3 - 40 x 0.5 = 14.5 truncated, + 18 = 32: every 33 updates
        {115, -40, {1, 34, 67, 100, 133}},
    };
    // A new SetUp brings the count back to 0, so the first call of each case falls on update 1.
    for (const auto& c : cases) {
        SetUp();
        token(614) = c.metres;
        token(41) = c.deviation;
        EXPECT_EQ(calls_in(150), c.calls) << c.metres << " m, deviation " << c.deviation;
    }
}

TEST_F(BelowGlideslope, CallBackToBackWhenTheLimitIsNegative) {
    token(614) = 50;
    token(41) = -100;  // limit 15 - 50 + 18 = -17
    // The count goes above a negative limit at its first step and returns to 0, so each update
    // starts a call.
    EXPECT_EQ(calls_in(4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BelowGlideslope, SilentWhileAGpwsWarningIsActiveButStillPaced) {
    token(614) = 100;
    token(41) = -60;  // every 19 updates
    GPWS_STATE = GPWS_SINK_RATE;
    EXPECT_TRUE(calls_in(19).empty());
    // The warning holds back only the voice; the alert itself stays set.
    EXPECT_EQ(GS_ALERT, 1);
    GPWS_STATE = GPWS_NONE;
    EXPECT_EQ(calls_in(19), (std::vector<int>{1}));  // the count had wrapped to 0
    GPWS_STATE = GPWS_TERRAIN;
    // 38 updates are two full rounds of 19, so calls would have been due at updates 1 and 20.
    EXPECT_TRUE(calls_in(38).empty());
}

TEST_F(BelowGlideslope, FirstCallAfterTheConditionReturnsWaitsForTheCountToWrap) {
    token(614) = 100;
    token(41) = -60;
    EXPECT_EQ(calls_in(5), (std::vector<int>{1}));  // count now 5
    token(41) = 0;
    calls_in(3);
    EXPECT_EQ(GS_ALERT, 0);
    // The three updates without the alert leave the count where it was, neither advanced nor
    // reset.
    EXPECT_EQ(GS_REPEAT_COUNT, 5);
    token(41) = -60;
    EXPECT_EQ(calls_in(20), (std::vector<int>{15}));  // count 5 -> 19 wraps at the 14th update
}

TEST_F(BelowGlideslope, MuteSilencesAndHidesUntilTheConditionEnds) {
    token(614) = 100;
    token(41) = -60;
    token(1) = 1200;  // phase 0: lit
    // The service is called directly, so no next_tick comes between setting the tick and reading
    // the light.
    service(gauge_BELOW_GS, SERVICE_PRE_UPDATE);
    finish(SOUND_GLIDESLOPE);
    EXPECT_EQ(light(), 0);

    click(gauge_BELOW_GS, 0);
    EXPECT_EQ(GS_MUTE, 1);
    // The tick is still in the lit phase, so it is the mute that hides the light.
    EXPECT_EQ(light(), -1);
    // At 19 updates a round, 40 updates would have held at least two calls.
    EXPECT_TRUE(calls_in(40).empty());

    token(41) = 0;
    update();
    EXPECT_EQ(GS_MUTE, 0);
    EXPECT_EQ(GS_ALERT, 0);

    // A click with no alert never sets the mute.
    click(gauge_BELOW_GS, 0);
    EXPECT_EQ(GS_MUTE, 0);
}

TEST_F(BelowGlideslope, LightFlashesLitFiveTicksOfTwelve) {
    update();
    const struct {
        double tick;
        double shown;
    } cases[] = {{1200, 0}, {1204, 0}, {1204.9, 0}, {1205, -1}, {1211, -1}, {1212, 0}};
    // The phase is the tick modulo 12, lit below 5: 1204.9 gives 4.9 and is lit, 1211 gives 11 and
    // is dark, and 1212 starts again at 0.
    for (const auto& c : cases) {
        token(1) = c.tick;
        EXPECT_EQ(light(), c.shown) << "tick " << c.tick;
    }
    token(41) = 0;
    update();
    // Tick 1200 was lit above, so the dark light here comes from the ended alert and not from the
    // flashing.
    token(1) = 1200;
    EXPECT_EQ(light(), -1);
}

}  // namespace
}  // namespace gpws_test
