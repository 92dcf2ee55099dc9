// EPR1 to EPR4 and OLD_EPR1 to OLD_EPR4: the pointer on the EPR model of the gauge's own
// engine type, the tooltip on EPR_ENGINE_TYPE, the counting-down drums, the target knobs
// and the defaults the first gauge to start sets.
#include <cmath>
#include <limits>
#include <string>

#include "engines/thrust_gauges.h"
#include "instrument_fixture.h"

namespace engines_test {
namespace {

using ThrustGauges = Instruments;

// Layers of EPR: face, target drums (hundredths, tenths, units), target marker, pointer.
// Layers of OLD_EPR: face, target drums, EPR drums, target marker, pointer.
constexpr int EPR_TARGET_DRUM = 1, EPR_MARKER = 4, EPR_POINTER = 5;
constexpr int OLD_TARGET_DRUM = 1, OLD_EPR_DRUM = 4, OLD_MARKER = 7, OLD_POINTER = 8;
constexpr int corrected_n1(int k) { return 626 + 19 * k; }
constexpr int augmentation(int k) { return 632 + 19 * k; }

struct Drums {
    double hundredths, tenths, units;
};

Drums drums_at(GaugeHeader& gauge, int first) {
    return {layer(gauge, first, CHANNEL_Y), layer(gauge, first + 1, CHANNEL_Y),
            layer(gauge, first + 2, CHANNEL_Y)};
}

TEST_F(ThrustGauges, TargetDrumsCountDownAndRollWithTheDrumBelow) {
    const struct {
        double target;
        Drums drums;
    } cases[] = {
        {1.8, {10, 2, 9}},
        {1.996, {0.4, 0.4, 8.4}},  // tenths six tenths from 9 to 0, units six tenths from 1 to 2
        {2.6, {10, 4, 8}},
        {0.8, {10, 2, 10}},
        {1.0, {10, 10, 9}},
        {-1, {10, 10, 11}},  // never set: signed remainders turn the units drum past its end
    };
    for (const char* name : {"EPR2", "OLD_EPR2"}) {
        GaugeHeader& gauge = Engines::gauge(name);
        for (const auto& c : cases) {
            EPR_TARGET[1] = c.target;
            Drums shown = drums_at(gauge, name[0] == 'E' ? EPR_TARGET_DRUM : OLD_TARGET_DRUM);
            EXPECT_NEAR(shown.hundredths, c.drums.hundredths, 1e-9) << name << " " << c.target;
            EXPECT_NEAR(shown.tenths, c.drums.tenths, 1e-9) << name << " " << c.target;
            EXPECT_NEAR(shown.units, c.drums.units, 1e-9) << name << " " << c.target;
        }
    }
}

TEST_F(ThrustGauges, ThePointerUsesTheGaugesParameterTheTooltipEprEngineType) {
    token(corrected_n1(0)) = 100;
    GaugeHeader& epr1 = with_parameters("EPR1", "1");
    service(epr1, SERVICE_PRE_INITIALIZE);
    ASSERT_EQ(EPR_ENGINE_TYPE, 5);
    double turbojet = epr_model(100, corrected_n1(0), 1);
    double turbofan = epr_model(100, corrected_n1(0), 5);
    ASSERT_NEAR(turbojet, 2.49, 0.01);  // beyond the turbofan scale
    ASSERT_NEAR(turbofan, 1.65, 0.01);
    EXPECT_DOUBLE_EQ(layer(epr1, EPR_POINTER), (2.4 - 1) * 200 - 5);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Engine 1 EPR (%.2f)", turbofan);
    EXPECT_EQ(tip(epr1), expected);

    // OLD_EPR1 "1" sets the tooltip's type to 1; EPR1 keeps its parameter's turbojet pointer.
    GaugeHeader& old_epr1 = with_parameters("OLD_EPR1", "1");
    service(old_epr1, SERVICE_PRE_INITIALIZE);
    std::snprintf(expected, sizeof expected, "Engine 1 EPR (%.2f)", turbojet);
    EXPECT_EQ(tip(epr1), expected);
    EXPECT_NEAR(layer(old_epr1, OLD_POINTER), (turbojet - 1) * 130 + 45, 1e-9);
    // The EPR drums of the old design show the model's value itself.
    Drums shown = drums_at(old_epr1, OLD_EPR_DRUM);
    EXPECT_DOUBLE_EQ(shown.hundredths, epr_drum(turbojet, 10));
    EXPECT_DOUBLE_EQ(shown.units, epr_drum(turbojet, 1000));
}

TEST_F(ThrustGauges, EachGaugeReadsItsOwnEnginesTokens) {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        SetUp();
        GaugeHeader& gauge = with_parameters(("OLD_EPR" + std::to_string(k + 1)).c_str(), "1");
        for (int other = 0; other < ENGINE_COUNT; ++other) token(corrected_n1(other)) = other == k ? 95 : 60;
        double dry = layer(gauge, OLD_POINTER);
        EXPECT_NEAR(dry, (epr_model(95, corrected_n1(k), 1) - 1) * 130 + 45, 1e-9) << k;
        // Water injection on another engine changes nothing; on its own engine it boosts the ratio.
        token(augmentation((k + 1) % ENGINE_COUNT)) = 1;
        EXPECT_DOUBLE_EQ(layer(gauge, OLD_POINTER), dry) << k;
        token(augmentation(k)) = 1;
        EXPECT_GT(layer(gauge, OLD_POINTER), dry + 5) << k;
        gauge.parameters = nullptr;
    }
}

TEST_F(ThrustGauges, PointersStopAtTheEndsOfTheirScales) {
    const struct {
        const char* name;
        const char* parameter;
        double n1;
        double angle;
    } cases[] = {
        {"EPR3", "5", 0, -5},                          // 1.0
        {"EPR3", "5", 150, (0.8 - 1) * 200 - 5},       // the turbofan curve falls below 0.8 there
        {"EPR3", "2", 110, (2.4 - 1) * 200 - 5},       // a turbojet 2.84, held at 2.4
        {"OLD_EPR3", "1", 0, 45},                      // 1.0
        {"OLD_EPR3", "2", 130, (3.5 - 1) * 130 + 45},  // 5.25, held at 3.5
        {"EPR3", "5", std::numeric_limits<double>::quiet_NaN(), -5},
        {"OLD_EPR3", "1", std::numeric_limits<double>::infinity(), (3.5 - 1) * 130 + 45},
    };
    for (const auto& c : cases) {
        token(corrected_n1(2)) = c.n1;
        GaugeHeader& gauge = with_parameters(c.name, c.parameter);
        EXPECT_NEAR(layer(gauge, c.name[0] == 'E' ? EPR_POINTER : OLD_POINTER), c.angle, 1e-9) << c.name << " " << c.n1;
    }
}

TEST_F(ThrustGauges, TargetKnobsStepByAHundredthWithinTheScaleOfTheEnginesOwnTarget) {
    // Down and up knob positions in gauge pixels.
    constexpr int EPR_DOWN_X = 25, EPR_UP_X = 50, EPR_Y = 300, OLD_DOWN_X = 65, OLD_UP_X = 35, OLD_Y = 290;
    const struct {
        const char* name;
        bool up;
        double before;
        double after;
    } cases[] = {
        {"EPR2", false, 0.81, 0.8},
        {"EPR2", false, 0.805, 0.8},
        {"EPR2", false, 1.5, 1.49},
        {"EPR2", true, 2.395, 2.4},
        {"EPR2", true, 1.5, 1.51},
        {"OLD_EPR2", false, 1.005, 1.0},
        {"OLD_EPR2", true, 3.5, 3.5},
        {"OLD_EPR2", true, 2.6, 2.61},
        {"EPR2", false, -1, 0.8},     // never set: lifted to the lower end
        {"EPR2", true, -1, -0.99},    // stays below the scale
        {"OLD_EPR2", false, -1, 1.0},
    };
    for (const auto& c : cases) {
        SetUp();
        EPR_TARGET[0] = 0.5;  // another engine's target below the scale does not hold this one
        EPR_TARGET[1] = c.before;
        GaugeHeader& gauge = Engines::gauge(c.name);
        bool epr = c.name[0] == 'E';
        press(gauge, c.up ? (epr ? EPR_UP_X : OLD_UP_X) : (epr ? EPR_DOWN_X : OLD_DOWN_X), epr ? EPR_Y : OLD_Y,
              MOUSE_LEFT_PRESS | MOUSE_REPEAT);
        EXPECT_NEAR(EPR_TARGET[1], c.after, 1e-12) << c.name << " " << c.before << (c.up ? " up" : " down");
        EXPECT_EQ(EPR_TARGET[0], 0.5);
        EXPECT_TRUE(host().key_events.empty());
        EXPECT_TRUE(host().started.empty());  // no sound
    }
}

TEST_F(ThrustGauges, TargetMarkersFollowTheTargetOnEachScale) {
    EPR_TARGET[3] = 1.8;
    EXPECT_NEAR(layer(gauge("EPR4"), EPR_MARKER), 155, 1e-9);
    EPR_TARGET[3] = 2.6;
    EXPECT_NEAR(layer(gauge("OLD_EPR4"), OLD_MARKER), 253, 1e-9);
}

TEST_F(ThrustGauges, TheFirstGaugeToStartSetsTheTargetsTheLastOneTheTooltipsType) {
    struct Start {
        const char* name;
        const char* parameter;
    };
    const struct {
        const char* what;
        Start first, second;
        double targets;
        int type;
    } cases[] = {
        {"EPR1 then OLD_EPR1 1", {"EPR1", "5"}, {"OLD_EPR1", "1"}, 1.8, 1},
        {"OLD_EPR1 1 then EPR1", {"OLD_EPR1", "1"}, {"EPR1", "5"}, 2.6, 5},
        {"OLD_EPR1 5 alone", {"OLD_EPR1", "5"}, {"EPR2", ""}, 1.8, 5},
        {"OLD_EPR1 without a parameter", {"OLD_EPR1", ""}, {"EPR3", ""}, 2.6, 0},
        {"EPR1 with a turbojet parameter", {"EPR1", "1"}, {"OLD_EPR4", "1"}, 1.8, 5},
        {"engines 2 to 4 set nothing", {"EPR2", ""}, {"OLD_EPR3", "1"}, -1, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const Start& start : {c.first, c.second})
            service(with_parameters(start.name, start.parameter), SERVICE_PRE_INITIALIZE);
        for (double target : EPR_TARGET) EXPECT_EQ(target, c.targets) << c.what;
        EXPECT_EQ(EPR_ENGINE_TYPE, c.type) << c.what;
    }
}

TEST_F(ThrustGauges, TargetsAlreadySetAreKept) {
    EPR_TARGET[0] = 2.0;
    service(gauge("EPR1"), SERVICE_PRE_INITIALIZE);
    EXPECT_EQ(EPR_TARGET[0], 2.0);
    EXPECT_EQ(EPR_TARGET[1], -1);  // engine 1's target decides for all four
    // Only the pre-initialize sets anything.
    epr_targets_reset();
    for (std::int32_t other : {SERVICE_INSTALL, SERVICE_PRE_UPDATE, SERVICE_CONNECT}) service(gauge("EPR1"), other);
    EXPECT_EQ(EPR_TARGET[0], -1);
}

}  // namespace
}  // namespace engines_test
