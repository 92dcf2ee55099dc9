// The lights and timers of the overhead panel: the pitot heater failure blink and ammeter,
// the anti-ice valve transits, the stick shaker test's spring, the emergency lights armed
// light. Each needs power; each counts whole host ticks.
#include <limits>

#include "overhead_fixture.h"

namespace overhead_test {
namespace {

class Lights : public Overhead {
   protected:
    double at_tick(const char* light, double tick) {
        token(TOKEN_TICKS) = tick;
        service(light, SERVICE_PRE_UPDATE);
        return shown(light);
    }
};

// Every step of the selector blinks the failure light for about 5 ticks, with power only.
TEST_F(Lights, PitotFailureLightBlinksAtEveryStepWithPower) {
    for (int area : {BOTTOM, BOTTOM, TOP}) {
        token(TOKEN_TICKS) = 500.9;
        click("PITOT", area);
        const struct {
            double tick;
            double light;
        } steps[] = {{500, 0}, {504, 0}, {505, 0}, {505.5, -1}, {506, -1}};
        for (const auto& step : steps) EXPECT_EQ(at_tick("HEATER_INOP", step.tick), step.light) << step.tick;
    }

    ELEC_POWER = 0;
    click("PITOT", BOTTOM);
    EXPECT_EQ(at_tick("HEATER_INOP", 500), -1);
    EXPECT_EQ(PITOT_SELECTOR, 2);

    // A step that cannot be made is no change-over.
    ELEC_POWER = 1;
    PITOT_SELECTOR = 0;
    click("PITOT", TOP);
    EXPECT_EQ(at_tick("HEATER_INOP", 500), -1);
}

TEST_F(Lights, AmmeterReadsEighteenAmpsWhileTheHeatersWork) {
    struct Case {
        double heat;
        std::int32_t failure;
        std::int32_t power;
        double amps;
    } cases[] = {
        {1, 0, 1, 18}, {0.5, 0, 1, 18}, {0, 0, 1, 0}, {-1, 0, 1, 0}, {1, 1, 1, 0}, {1, 0, 0, 0},
    };
    GaugeElement* pointer = child_of(gauge("PITOT_AMPS")->root, 0);
    for (const Case& c : cases) {
        token(TOKEN_PITOT_HEAT) = c.heat;
        HEATER_INOP_ON = c.failure;
        ELEC_POWER = c.power;
        EXPECT_EQ(evaluate(pointer), c.amps) << c.heat << " " << c.failure << " " << c.power;
    }
}

// The inboard switch works the valves of engines 2 and 3, the outboard one those of 1 and 4,
// each valve taking its own time; the scoops switch none.
TEST_F(Lights, AntiIceValvesTravelForTheirOwnTimes) {
    struct Case {
        const char* gauge;
        std::int32_t ticks[ICE_VALVES];  // 0: the valve does not move
    } cases[] = {
        {"ENGICE_INBD", {0, 31, 26, 0}},
        {"ENGICE_OUTBD", {29, 0, 0, 35}},
        {"SCOOPS_ICE", {0, 0, 0, 0}},
    };
    const char* const lights[ICE_VALVES] = {"ENG1ICE_VALVE", "ENG2ICE_VALVE", "ENG3ICE_VALVE", "ENG4ICE_VALVE"};
    for (const Case& c : cases) {
        for (int move = 0; move < 2; ++move) {  // on and off again
            SetUp();
            if (move == 1) click(c.gauge);
            for (int engine = 0; engine < ICE_VALVES; ++engine) at_tick(lights[engine], 1000);
            click(c.gauge);
            for (int engine = 0; engine < ICE_VALVES; ++engine) {
                std::int32_t travel = c.ticks[engine];
                double lit = travel > 0 ? 0 : -1;
                EXPECT_EQ(at_tick(lights[engine], 1000 + travel), lit) << c.gauge << " " << lights[engine];
                EXPECT_EQ(at_tick(lights[engine], 1000 + travel + 0.5), -1) << c.gauge << " " << lights[engine];
            }
        }
    }

    // Without power the switch moves alone.
    ELEC_POWER = 0;
    click("ENGICE_INBD");
    EXPECT_EQ(shown("ENGICE_INBD"), 2);
    for (std::int32_t moving : ICE_VALVE_MOVING) EXPECT_EQ(moving, 0);
}

TEST_F(Lights, StickShakerTestSpringsBackAfterEighteenTicks) {
    EXPECT_EQ(sounds_of([&] { click("STALL_TEST"); }), std::vector<SoundId>{SOUND_STICK_SHAKER});
    EXPECT_FALSE(sound(SOUND_STICK_SHAKER).looping);
    const struct {
        double tick;
        double position;
    } steps[] = {{1000, 2}, {1018, 2}, {1018.5, 1}};
    for (const auto& step : steps) EXPECT_EQ(at_tick("STALL_TEST", step.tick), step.position) << step.tick;

    // Clicked again before the spring returns it: back at once, without a sound.
    token(TOKEN_TICKS) = 2000;
    click("STALL_TEST");
    at_tick("STALL_TEST", 2005);
    EXPECT_EQ(sounds_of([&] { click("STALL_TEST"); }), std::vector<SoundId>{});
    EXPECT_EQ(shown("STALL_TEST"), 1);

    // Without power it moves and springs back without shaking.
    ELEC_POWER = 0;
    token(TOKEN_TICKS) = 3000;
    EXPECT_EQ(sounds_of([&] { click("STALL_TEST"); }), std::vector<SoundId>{});
    EXPECT_EQ(at_tick("STALL_TEST", 3010), 2);
    EXPECT_EQ(at_tick("STALL_TEST", 3019), 1);
}

TEST_F(Lights, EmergencyLightsArmedWithTheSwitchCentredAndPower) {
    struct Case {
        int click_area;  // -1: none
        std::int32_t power;
        double light;
    } cases[] = {{-1, 1, 0}, {-1, 0, -1}, {BOTTOM, 1, -1}, {BOTTOM, 0, -1}};
    for (const Case& c : cases) {
        SetUp();
        ELEC_POWER = c.power;
        if (c.click_area >= 0) click("EMERLIGHTS", c.click_area);
        EXPECT_EQ(shown("EMERWARN"), c.light) << c.click_area << " " << c.power;
    }
}

// A host tick count that is not a number or beyond the integers starts timers that never
// run out early and never crash.
TEST_F(Lights, BrokenTickCountsAreAbsorbed) {
    for (double tick :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e300, 1e300}) {
        SetUp();
        token(TOKEN_TICKS) = tick;
        click("STALL_TEST");
        click("ENGICE_OUTBD");
        click("PITOT", BOTTOM);
        click("MECH_CALL");
        service("STALL_TEST", SERVICE_PRE_UPDATE);
        service("ENG1ICE_VALVE", SERVICE_PRE_UPDATE);
        service("HEATER_INOP", SERVICE_PRE_UPDATE);
        service("MECH_CALL", SERVICE_PRE_UPDATE);
        EXPECT_EQ(at_tick("STALL_TEST", 100), 1) << tick << ": a sane count later ends the wait";
    }
}

}  // namespace
}  // namespace overhead_test
