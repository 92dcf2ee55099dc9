// N2E, EGT, GE_N1E and GE_N2E as the host draws them: the N1 counter and reference with its
// knob, the N2 units dial, the faces by parameter string, the tooltips' engines.
#include <cmath>
#include <limits>
#include <string>

#include "engines/rotor_gauges.h"
#include "instrument_fixture.h"

namespace engines_test {
namespace {

using RotorGauges = Instruments;

// Layers of GE_N1E: N1 drums (hundreds, tens, units), reference drums, N1 pointer, marker.
constexpr int N1_DRUM = 0, REFERENCE_DRUM = 3, N1_POINTER = 6, REFERENCE_MARKER = 7;
// Layers of N2E: face, main pointer, units dial.
constexpr int N2E_FACE = 0, N2E_POINTER = 1, N2E_UNITS = 2;
// These are the host's N1 tokens, 624 for engine 1 and 643 for engine 2. Each engine's N2 token,
// n2(k), is the next number up.
constexpr int n1(int k) { return 624 + 19 * k; }

// One reading of a three-digit counter. Hundreds and tens hold ten times their digit plus the
// tenths rolled; units hold the bare figure from 0 to below 10.
struct Counter {
    double hundreds, tens, units;
};

// Braced initialisers run from left to right, so the three layers are evaluated in drawing order,
// starting at the given first layer.
Counter counter_at(GaugeHeader& gauge, int first) {
    return {layer(gauge, first, CHANNEL_Y), layer(gauge, first + 1, CHANNEL_Y), layer(gauge, first + 2, CHANNEL_Y)};
}

// Pointer and counter share one figure held between 0 and 120: 120.5 shows 120, while -5 and a
// broken reading show 0. At 59.5 the tens drum is at 50 + 5, half rolled, because its last unit is
// half gone.
TEST_F(RotorGauges, N1CounterRollsLikeAnOdometer) {
    const struct {
        double n1;
        double pointer;
        Counter counter;
    } cases[] = {
        {59.5, 59.5, {0, 55, 9.5}},  // the tens half rolled from 5 to 6
        {99.95, 99.95, {9, 99, 9.95}},
        {100, 100, {10, 0, 0}},
        {120.5, 120, {10, 20, 0}},
        {-5, 0, {0, 0, 0}},
        {std::numeric_limits<double>::quiet_NaN(), 0, {0, 0, 0}},
    };
    GaugeHeader& gauge = Engines::gauge("GE_N1E2");
    for (const auto& c : cases) {
        SetUp();
        token(n1(1)) = c.n1;
        // A whole frame runs before the checks because N1_SHOWN is read directly and the reset has
        // just put it back to 0.
        frame(gauge);
        EXPECT_DOUBLE_EQ(N1_SHOWN[1], c.pointer) << c.n1;
        EXPECT_DOUBLE_EQ(layer(gauge, N1_POINTER), c.pointer) << c.n1;
        Counter shown = counter_at(gauge, N1_DRUM);
        EXPECT_NEAR(shown.hundreds, c.counter.hundreds, 1e-9) << c.n1;
        EXPECT_NEAR(shown.tens, c.counter.tens, 1e-9) << c.n1;
        EXPECT_NEAR(shown.units, c.counter.units, 1e-9) << c.n1;
        EXPECT_EQ(N1_SHOWN[0], 0) << "engine 1 untouched";
    }
}

// A click moves the reference by one and stops at the ends, so 10 stays 10 going down and 120
// stays 120 going up. Unlike the N1 drums, these hold whole digits and never stand between two: 99
// going up gives 100, with the drums at 10, 0 and 0.
TEST_F(RotorGauges, ReferenceKnobStaysWithin10And120) {
    constexpr int DOWN_X = 280, UP_X = 310, Y = 290;
    const struct {
        std::int32_t before;
        bool up;
        std::int32_t after;
        Counter counter;
    } cases[] = {
        {88, false, 87, {0, 80, 7}}, {88, true, 89, {0, 80, 9}},    {10, false, 10, {0, 10, 0}},
        {11, false, 10, {0, 10, 0}}, {120, true, 120, {10, 20, 0}}, {99, true, 100, {10, 0, 0}},
    };
    GaugeHeader& gauge = Engines::gauge("GE_N1E4");
    for (const auto& c : cases) {
        SetUp();
        N1_REFERENCE[3] = c.before;
        // The repeat bit goes with the press, as when the button is held down; each call still
        // moves the reference by a single step.
        press(gauge, c.up ? UP_X : DOWN_X, Y, MOUSE_LEFT_PRESS | MOUSE_REPEAT);
        EXPECT_EQ(N1_REFERENCE[3], c.after) << c.before << (c.up ? " up" : " down");
        // The other engines' references must not follow; 88 is the value at load.
        EXPECT_EQ(N1_REFERENCE[0], 88);
        EXPECT_DOUBLE_EQ(layer(gauge, REFERENCE_MARKER), c.after);
        Counter shown = counter_at(gauge, REFERENCE_DRUM);
        EXPECT_DOUBLE_EQ(shown.hundreds, c.counter.hundreds) << c.before;
        EXPECT_DOUBLE_EQ(shown.tens, c.counter.tens) << c.before;
        EXPECT_DOUBLE_EQ(shown.units, c.counter.units) << c.before;
        EXPECT_TRUE(host().key_events.empty());
        EXPECT_TRUE(host().started.empty());
    }
}

// The parameter is a face number counted from 1, so "3" gives face 2. An empty string or a number
// past the faces, such as "7", gives face 0. The engine comes from the gauge's name instead: N2E2
// must read engine 2's 87.3 and not the 40 set for engine 1.
TEST_F(RotorGauges, N2EFaceComesFromTheParameterThePointersFromTheEngine) {
    const struct {
        const char* parameter;
        double face;
    } cases[] = {{"3", 2}, {"", 0}, {"1", 0}, {"5", 4}, {"7", 0}};
    for (const auto& c : cases) {
        SetUp();
        token(combustion(1)) = 1;
        token(n2(1)) = 87.3;
        token(n2(0)) = 40;
        GaugeHeader& gauge = with_parameters("N2E2", c.parameter);
        frame(gauge);
        EXPECT_EQ(layer(gauge, N2E_FACE), c.face) << '"' << c.parameter << '"';
        EXPECT_DOUBLE_EQ(layer(gauge, N2E_POINTER), 87.3) << c.parameter;
        // The units dial turns once for every ten percent, so it shows what is left after the
        // tens: 87.3 gives 7.3.
        EXPECT_NEAR(layer(gauge, N2E_UNITS), 7.3, 1e-9) << c.parameter;
        EXPECT_EQ(tip(gauge), "Engine 2 N2 RPM (87.3%)");
    }
}

TEST_F(RotorGauges, EachN2GaugeAppliesItsOwnVariantOfTheStartRules) {
    // Starter at 22 % with the fuel lever open long enough: the N2E limit is 62 %, GE_N2E's 60 %.
    for (const char* name : {"N2E3", "GE_N2E3"}) {
        SetUp();
        STARTER_ENGAGED[2] = 1;
        FUEL_LEVER_OPEN[2] = 1;
        START_SWITCH[2] = START_SWITCH_STARTING;
        START_N2[2] = 22;
        LIGHTOFF_PROGRESS[2] = 45;
        GaugeHeader& gauge = Engines::gauge(name);
        // The needle is layer 1 on N2E, behind its face, and layer 0 on GE_N2E. It is evaluated
        // before the tooltip is read because no frame runs here, and the N2E tooltip reads
        // N2_SHOWN, which the reset has cleared.
        EXPECT_EQ(layer(gauge, name[0] == 'N' ? N2E_POINTER : 0), name[0] == 'N' ? 62 : 60) << name;
        EXPECT_EQ(tip(gauge), std::string("Engine 3 N2 RPM (") + (name[0] == 'N' ? "62.0%)" : "60.0%)"));
    }
}

TEST_F(RotorGauges, EgtNeedleAndTooltipOfEachEngine) {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        SetUp();
        START_N2[k] = 22;
        LIGHTOFF_PROGRESS[k] = 18;
        STARTER_ENGAGED[k] = 1;
        GaugeHeader& gauge = Engines::gauge(("EGT" + std::to_string(k + 1)).c_str());
        // During a start the needle follows the start model, not the host. The 40 equals START_N2
        // plus the progress, 22 + 18. Engine 4's needle has a factor of its own, 3.2, and stands
        // at 128, while the tooltip reads 136 for all engines.
        EXPECT_DOUBLE_EQ(layer(gauge, 1), 40 * (k == 3 ? 3.2 : 3.4)) << k;
        EXPECT_EQ(tip(gauge), "Engine " + std::to_string(k + 1) + " EGT (136 \u00b0C)");
        // Lit and past the peak: the host's temperature, 600 degrees C.
        token(combustion(k)) = 1;
        // The host gives this temperature in degrees Rankine: 600 degrees C is 873.15 kelvin,
        // times 1.8 is 1571.67.
        token(egt_rankine(k)) = (600 + 273.15) * 1.8;
        EXPECT_NEAR(layer(gauge, 1), 600, 1e-9) << k;
        EXPECT_EQ(tip(gauge), "Engine " + std::to_string(k + 1) + " EGT (600 \u00b0C)");
    }
}

// The values 10 to 13 and 50 to 53 differ for every engine and speed, so each result tells which
// array and index it came from.
TEST_F(RotorGauges, TheSharedTooltipNamesTheEngineByItsToken) {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        N1_SHOWN[k] = 10 + k;
        N2_SHOWN[k] = 50 + k;
    }
    const struct {
        std::int32_t token;
        double value;
    } cases[] = {
        {135, 10}, {170, 11}, {205, 12}, {240, 13},  // N1 in the older numbering
        {136, 50}, {171, 51}, {206, 52}, {241, 53},  // N2 in the older numbering
        {624, 50}, {0, 50},   {-7, 50},               // anything else: engine 1's N2
    };
    for (const auto& c : cases) {
        // The value passed in is 0 and plays no part in the result; the argument's token alone
        // picks the figure.
        TooltipArgument argument{{c.token, 0, 0.0}, rotor_speed_tip, nullptr};
        EXPECT_EQ(rotor_speed_tip(0, &argument, nullptr), c.value) << c.token;
    }
    // Without an argument there is no token to read, and the function must fall back to engine 1's
    // N2 instead of following the null pointer.
    EXPECT_EQ(rotor_speed_tip(0, nullptr, nullptr), 50);
    EXPECT_EQ(tip(gauge("GE_N1E3")), "Engine 3 N1 RPM (12.0%)");
    EXPECT_EQ(tip(gauge("N2E4")), "Engine 4 N2 RPM (53.0%)");
}

}  // namespace
}  // namespace engines_test
