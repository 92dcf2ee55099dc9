// OVRSPD_WARN, ALT_WARN, SPOILERS_EXT and TRIM_SOUND at their boundaries, through the
// fake host's tokens and sound buffers.
#include <cstdint>
#include <limits>

#include "instruments/warning_lights.h"
#include "navigation/altitude_alerter.h"
#include "support/gauge_driver.h"
#include "systems/systems.h"

// Tests three warning lamps and a trim sound against fake host tokens. The lamps are read by
// evaluating layer 0 of each gauge, and for OVRSPD_WARN that same evaluation also requests the
// sound. TRIM_SOUND works through its pre-update callback: even seconds set TRIM_REFERENCE, and in
// odd seconds a sample that differs from it sounds on every sixth tick. Lamps and sounds need
// ELEC_POWER, and an engaged autopilot freezes both trim values.
extern GaugeHeader gauge_OVRSPD_WARN;
extern GaugeHeader gauge_ALT_WARN;
extern GaugeHeader gauge_SPOILERS_EXT;
extern GaugeHeader gauge_TRIM_SOUND;

namespace {

constexpr int kTicks = 1, kSeconds = 5, kAirspeed = 61, kLimit = 63, kAltitude = 74, kMaster = 103;
constexpr int kTrim = 318, kSpeedBrake = 325;

class WarningLights : public GaugeDriver {
   protected:
    WarningLights() : GaugeDriver(gauge_TRIM_SOUND) {}
    void SetUp() override {
        GaugeDriver::SetUp();
        ELEC_POWER = 1;
    }
    // For OVRSPD_WARN this can start the sound, so a case calls it once, before its sound check.
    static double lamp(GaugeHeader& gauge) { return evaluate(child_of(gauge.root, 0)); }
    fake::Buffer& sound(SoundId id) { return host_.sound(id); }

    // One update of TRIM_SOUND at the clock second and host tick given. The clacker is
    // short: it has ended before the next update, so every request starts it.
    void trim_update(double second, double tick) {
        token(kSeconds) = second;
        token(kTicks) = tick;
        gauge_TRIM_SOUND.callback(&gauge_TRIM_SOUND, SERVICE_PRE_UPDATE, 0);
        host_.finish(SOUND_TRIM);
    }
};

TEST_F(WarningLights, OverspeedAboveTheLimitOnlySoundsAndFlashesWithTheClockSecond) {
    const struct {
        double airspeed;
        double second;
        std::int32_t power;
        bool sound;
        bool lit;
    } cases[] = {
        {350.0, 10, 1, false, false},  // at the limit: nothing
        {350.01, 10, 1, true, true},   {350.01, 11, 1, true, false},  // sound in both seconds, lamp in even ones
        {420.0, 0, 1, true, true},     {349.99, 10, 1, false, false},
        {420.0, 10, 0, false, false},  // without power: nothing
        {420.0, 10.9, 1, true, true},  // the second used whole
    };
    for (const auto& c : cases) {
        // Ends the previous row's sound, so that a request in this one counts as a new start;
        // plays is a running total, hence the snapshot.
        host_.finish(SOUND_OVERSPEED);
        int before = sound(SOUND_OVERSPEED).plays;
        ELEC_POWER = c.power;
        // The limit token is in 128ths of the airspeed unit: 350 is written as 44800.
        token(kLimit) = 350.0 * 128;
        token(kAirspeed) = c.airspeed;
        token(kSeconds) = c.second;
        EXPECT_EQ(lamp(gauge_OVRSPD_WARN), c.lit ? 0 : -1) << c.airspeed << " at " << c.second;
        EXPECT_EQ(sound(SOUND_OVERSPEED).plays > before, c.sound) << c.airspeed << " at " << c.second;
    }
    EXPECT_FALSE(sound(SOUND_OVERSPEED).looping) << "played once, requested again and again";
}

// D = selected - the whole indicated altitude.
TEST_F(WarningLights, AltitudeLightBetween300And1000EitherSideExclusive) {
    const struct {
        // Unsigned, yet the difference has to be signed: 0 against 500 must give -500 and light
        // the lamp, not wrap to 4294966796.
        std::uint32_t selected;
        double altitude;
        bool lit;
    } cases[] = {
        {10000, 9700, false},  {10000, 9699, true},   {10000, 9001, true},   {10000, 9000, false},
        {10000, 10300, false}, {10000, 10301, true},  {10000, 10999, true},  {10000, 11000, false},
        {10000, 10000, false}, {10000, 9700.5, false}, {10000, 9699.9, true},  // whole feet: 300, 301
        {0, 500, true},        {0, -500, true},       {0, 301, true},        {0, 300, false},
        {0, 999, true},        {0, -999, true},       {0, -1000, false},     {0, 1000, false},
        {10000, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        ALT_SELECTED = c.selected;
        token(kAltitude) = c.altitude;
        ELEC_POWER = 1;
        EXPECT_EQ(lamp(gauge_ALT_WARN), c.lit ? 0 : -1) << c.selected << " at " << c.altitude;
        ELEC_POWER = 0;
        EXPECT_EQ(lamp(gauge_ALT_WARN), -1) << c.selected << " at " << c.altitude;
    }
}

TEST_F(WarningLights, SpoilerLightOnlyAtFullExtensionWithPower) {
    const struct {
        // An exact match, not a threshold: 16384 is dark as well as 16382.
        double handle;
        std::int32_t power;
        bool lit;
    } cases[] = {{16383, 1, true}, {16382, 1, false}, {16384, 1, false}, {16383, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        ELEC_POWER = c.power;
        token(kSpeedBrake) = c.handle;
        EXPECT_EQ(lamp(gauge_SPOILERS_EXT), c.lit ? 0 : -1) << c.handle << " power " << c.power;
    }
}

// ---- trim sound -------------------------------------------------------------------------------------

TEST_F(WarningLights, TrimChangedInAnEvenSecondAndHeldMakesNoSound) {
    token(kTrim) = 100;
    for (int tick = 0; tick < 18; ++tick) {
        // Updates 5 to 17 still belong to the even second, so the reference reaches 400 before
        // second 11 starts and its samples find no difference.
        if (tick == 5) token(kTrim) = 400;
        trim_update(10, tick);
    }
    for (int tick = 18; tick < 36; ++tick) trim_update(11, tick);
    EXPECT_EQ(sound(SOUND_TRIM).plays, 0);
    EXPECT_EQ(TRIM_REFERENCE, 400);
    EXPECT_EQ(TRIM_SAMPLE, 400);
}

TEST_F(WarningLights, TrimChangedInAnOddSecondSoundsAtEverySampleOfThatSecond) {
    token(kTrim) = 100;
    trim_update(10, 0);
    token(kTrim) = 250;
    const struct {
        double tick;
        // A running total: the samples at ticks 6, 12 and 18 add one each, the ticks between them
        // none.
        int plays;
    } samples[] = {{1, 0}, {5, 0}, {6, 1}, {7, 1}, {12, 2}, {13, 2}, {18, 3}};
    for (const auto& s : samples) {
        trim_update(11, s.tick);
        EXPECT_EQ(sound(SOUND_TRIM).plays, s.plays) << "tick " << s.tick;
    }
    trim_update(12, 24);  // the next even second takes the reference: silence
    // Tick 30 is a sample tick in an odd second, but the trim is still 250, now equal to the
    // reference.
    trim_update(13, 30);
    EXPECT_EQ(sound(SOUND_TRIM).plays, 3);
}

TEST_F(WarningLights, ContinuousTrimmingSoundsOnlyInOddSeconds) {
    int tick = 0;
    for (int second = 20; second < 26; ++second) {
        for (int frame = 0; frame < 18; ++frame, ++tick) {
            // A new value each frame, so samples in odd seconds differ from the reference: at tick
            // 18 the trim is 180, and the last even frame had 170.
            token(kTrim) = tick * 10;  // trim running all the time
            int before = sound(SOUND_TRIM).plays;
            trim_update(second, tick);
            bool requested = sound(SOUND_TRIM).plays > before;
            if (second % 2 == 0) {
                EXPECT_FALSE(requested) << second << " " << tick;
            } else {
                // Ticks run on across the seconds: second 21 covers 18 to 35 and sounds at 18, 24
                // and 30.
                EXPECT_EQ(requested, tick % 6 == 0) << second << " " << tick;
            }
        }
    }
}

TEST_F(WarningLights, TrimWithTheAutopilotEngagedOrWithoutPower) {
    TRIM_REFERENCE = 7;
    TRIM_SAMPLE = 7;
    token(kTrim) = 900;
    // Fractions and negative values count as engaged too; only zero, set further down, disengages.
    for (double master : {1.0, 0.5, -1.0}) {
        token(kMaster) = master;
        trim_update(10, 0);
        trim_update(11, 6);
    }
    EXPECT_EQ(sound(SOUND_TRIM).plays, 0);
    EXPECT_EQ(TRIM_REFERENCE, 7) << "neither value changes while engaged";
    EXPECT_EQ(TRIM_SAMPLE, 7);
    token(kMaster) = 0;
    trim_update(11, 12);
    EXPECT_EQ(sound(SOUND_TRIM).plays, 1) << "disengaged: the sample differs from the old reference";
    // Tick 13 is not a sample tick: the reference is taken in an even second regardless of the
    // six-tick rhythm.
    trim_update(12, 13);
    EXPECT_EQ(TRIM_REFERENCE, 900) << "the first even second re-takes the reference";
    ELEC_POWER = 0;
    token(kTrim) = 1500;
    // Sampling goes on without power; with it, 1500 against the reference of 900 would sound here.
    trim_update(13, 18);
    EXPECT_EQ(TRIM_SAMPLE, 1500);
    EXPECT_EQ(sound(SOUND_TRIM).plays, 1) << "no sound without power";
}

TEST_F(WarningLights, TrimSoundHasNoMouseListAndIgnoresOtherServices) {
    EXPECT_EQ(gauge_TRIM_SOUND.mouse, nullptr);
    token(kTrim) = 500;
    // With these tokens a pre-update would sample 500 and sound, so the zeros below show that the
    // four other services leave the trim logic alone.
    token(kSeconds) = 11;
    token(kTicks) = 6;
    for (std::int32_t service : {SERVICE_INSTALL, SERVICE_PRE_INITIALIZE, SERVICE_PRE_DRAW, SERVICE_CONNECT})
        gauge_TRIM_SOUND.callback(&gauge_TRIM_SOUND, service, 0);
    EXPECT_EQ(TRIM_SAMPLE, 0);
    EXPECT_EQ(sound(SOUND_TRIM).plays, 0);
}

}  // namespace
