// FFFU, FU_RESET and TOTAL_FUEL as the host draws them: the flow pointer on the face its
// parameter and the units select, the start flow, the fuel-used and total counters, the
// reset switch that springs back.
#include <cmath>
#include <limits>
#include <string>

#include "engines/fuel_gauges.h"
#include "instrument_fixture.h"

namespace engines_test {
namespace {

using FuelGauges = Instruments;

// Layers of FFFU: face, fuel-used drums (ten-thousands to units), flow pointer.
constexpr int FFFU_FACE = 0, USED_DRUM = 1, FLOW_POINTER = 6;
// Layers of TOTAL_FUEL: kilogram label, drums (hundred-thousands to hundreds).
constexpr int KG_LABEL = 0, TOTAL_DRUM = 1;
// 0 selects pounds; the cases below use both 1 and 2 for kilograms.
constexpr int UNITS = 335;
// Engine k counts from 0, with 19 tokens between engines: engine 3 reads 676.
constexpr int fuel_flow(int k) { return 638 + 19 * k; }

// Parameters 2 to 4 select the turbojet face, whose scale shows two thirds of the flow: 15000 lb/h
// stands at 10000, and 400 gives 267, which is under 300 and rests at 0. Kilograms add 2 to the
// face number. The metric dial multiplies by 0.90718474, twice the kilograms in a pound, whereas
// the tooltip gives the true kilograms: 9000 lb/h puts the pointer at 5443 and the tooltip at
// 4082.
TEST_F(FuelGauges, FlowPointerAndTooltipOnEachFace) {
    const struct {
        const char* what;
        const char* parameter;
        double units;
        double host_pph;
        double combustion;
        double progress;
        double face;
        double pointer;
        const char* flow_tip;
    } cases[] = {
        {"250 lb/h rests the pointer", "", 0, 250, 1, 0, 0, 0, "250 lb"},
        {"300 lb/h moves it", "", 0, 300, 1, 0, 0, 300, "300 lb"},
        {"turbojet face: 15000 lb/h at 10000", "2", 0, 15000, 1, 0, 1, 10000, "15000 lb"},
        {"turbojet face, held at 12000", "4", 0, 20000, 1, 0, 1, 12000, "20000 lb"},
        {"turbojet face: 400 lb/h below 300 on its scale", "3", 0, 400, 1, 0, 1, 0, "400 lb"},
        {"turbofan face, held at 12000", "5", 0, 14000, 1, 0, 0, 12000, "14000 lb"},
        {"start flow before light-off", "", 0, 0, 0, 5, 0, 600, "600 lb"},
        {"start flow, metric", "", 2, 0, 0, 5, 2, 600 * 0.90718474, "272 kg"},
        {"turbojet face, metric", "2", 1, 9000, 1, 0, 3, 6000 * 0.90718474, "4082 kg"},
        {"the host's flow once lit", "", 0, 2500, 1, 5, 0, 2500, "2500 lb"},
        {"a broken flow reading", "", 0, std::numeric_limits<double>::quiet_NaN(), 1, 0, 0, 0, "0 lb"},
    };
    for (const auto& c : cases) {
        // State and host are rebuilt for each case, so the tokens and the progress must be written
        // after this call; anything set before it is lost.
        SetUp();
        token(UNITS) = c.units;
        token(fuel_flow(2)) = c.host_pph;
        token(combustion(2)) = c.combustion;
        // Progress yields the fixed 600 lb/h start flow only while combustion is 0. The case with
        // progress 5 and combustion 1 shows the host's 2500 instead.
        LIGHTOFF_PROGRESS[2] = c.progress;
        GaugeHeader& gauge = with_parameters("FFFU3", c.parameter);
        EXPECT_EQ(layer(gauge, FFFU_FACE), c.face) << c.what;
        EXPECT_NEAR(layer(gauge, FLOW_POINTER), c.pointer, 1e-9) << c.what;
        // FUEL_FLOW_SHOWN holds the dial figure before the metric factor, so the factor is applied
        // here to compare it with the pointer. No frame has run since the reset: evaluating the
        // layers above is what fills it, and this check has to follow them.
        EXPECT_NEAR(FUEL_FLOW_SHOWN[2] * (c.units != 0 ? 0.90718474 : 1), c.pointer, 1e-9) << c.what;
        EXPECT_EQ(tip(gauge), std::string("Engine 3 Fuel Flow (") + c.flow_tip + "/hr) and Totalizer") << c.what;
    }
}

// Each drum above the units gives ten times its digit plus the tenths it has rolled towards the
// next one. 12345.6 leaves them at 10, 20, 30 and 40 with the units at 5.6. A drum moves only
// during the last unit before its carry: at 99.95 the tens stand at 90 + 9 and the hundreds at 0 +
// 9, in whole tenths.
TEST_F(FuelGauges, FuelUsedCounterRollsLikeAnOdometer) {
    struct Drums {
        double ten_thousands, thousands, hundreds, tens, units;
    };
    const struct {
        double used_lb;
        double units;
        Drums drums;
    } cases[] = {
        {99.95, 0, {0, 0, 9, 99, 9.95}},  // tens nine tenths rolled to 0, hundreds nine tenths to 1
        {12345.6, 0, {10, 20, 30, 40, 5.6}},
        {99999.95, 0, {99, 99, 99, 99, 9.95}},
        {1000, 2, {0, 0, 40, 50, 453.59237 - 450}},  // 453.59 kg
        {0, 0, {0, 0, 0, 0, 0}},
    };
    GaugeHeader& gauge = Engines::gauge("FFFU4");
    for (const auto& c : cases) {
        SetUp();
        // The counter is kept in pounds whatever the units token says; kilograms are worked out
        // for display, so 1000 shows as 453.59.
        FUEL_USED[3] = c.used_lb;
        token(UNITS) = c.units;
        // The order follows the layers, highest digit first, because the loop index is added to
        // USED_DRUM.
        const double expected[] = {c.drums.ten_thousands, c.drums.thousands, c.drums.hundreds, c.drums.tens,
                                   c.drums.units};
        for (int drum = 0; drum < 5; ++drum)
            EXPECT_NEAR(layer(gauge, USED_DRUM + drum, CHANNEL_Y), expected[drum], 1e-6) << c.used_lb << " drum " << drum;
    }
}

// A press does not clear the counters at once. It sets a due time six ticks ahead, 100 + 6 = 106,
// and the pre-update acts once the tick is past it: at 106 the switch is still pending, at 107 it
// is back to normal and the counters are 0.
TEST_F(FuelGauges, ResetSwitchSpringsBackAndZeroesEveryCounter) {
    GaugeHeader& reset = gauge("FU_RESET");
    for (int k = 0; k < ENGINE_COUNT; ++k) FUEL_USED[k] = 100 + k;
    EXPECT_EQ(layer(reset, 0), FU_RESET_NORMAL);
    token(1) = 100;
    press(reset, 25, 80);
    EXPECT_EQ(FU_RESET_SWITCH, FU_RESET_PENDING);
    EXPECT_EQ(FU_RESET_TIME, 106);
    EXPECT_EQ(layer(reset, 0), FU_RESET_PENDING);
    const struct {
        double tick;
        std::int32_t position;
        double used;
    } steps[] = {{101, FU_RESET_PENDING, 100}, {106, FU_RESET_PENDING, 100}, {107, FU_RESET_NORMAL, 0}};
    for (const auto& s : steps) {
        token(1) = s.tick;
        service(reset, SERVICE_PRE_UPDATE);
        EXPECT_EQ(FU_RESET_SWITCH, s.position) << s.tick;
        EXPECT_EQ(FUEL_USED[0], s.used) << s.tick;
    }
    // The counters began at 100, 101 and so on, so a reset that cleared engine 1 alone would fail
    // here.
    for (double used : FUEL_USED) EXPECT_EQ(used, 0);
    // The whole reset stays in module state; the host gets no key event for it.
    EXPECT_TRUE(host().key_events.empty());
}

TEST_F(FuelGauges, ASecondPressBeforeTheResetCancelsIt) {
    GaugeHeader& reset = gauge("FU_RESET");
    FUEL_USED[1] = 55;
    token(1) = 100;
    press(reset, 25, 80);
    // The press at another height lands on the same switch, which is pending by now, so it goes
    // back to normal and its due time is cleared.
    press(reset, 25, 100);
    EXPECT_EQ(FU_RESET_SWITCH, FU_RESET_NORMAL);
    EXPECT_EQ(FU_RESET_TIME, 0);
    // Tick 200 is well past 106, so a reset left pending would have cleared the 55 pounds.
    token(1) = 200;
    service(reset, SERVICE_PRE_UPDATE);
    EXPECT_EQ(FUEL_USED[1], 55);
    // A press at the largest tick count does not wrap around.
    token(1) = std::numeric_limits<double>::infinity();
    // The switch is at normal after the cancelled press, so this one sets a due time again; it is
    // held at the largest 32-bit value instead of overflowing when the six ticks are added.
    press(reset, 25, 80);
    EXPECT_EQ(FU_RESET_TIME, INT32_MAX);
}

// The total is the sum of the three tanks times the weight of a gallon: 8000 x 6.7 = 53600 lb, or
// 24312 kg with the fraction dropped. One unreadable tank makes the whole total 0, even with 100
// gallons in another, and a negative sum shows 0 too. At 99995 lb the counter is halfway through
// its last ten pounds, so every drum stands half a digit further on.
TEST_F(FuelGauges, TotalFuelCounterAndTooltipInPoundsOrKilograms) {
    struct Drums {
        double hundred_thousands, ten_thousands, thousands, hundreds;
    };
    const struct {
        double gallons[3];
        double lb_per_gallon;
        double units;
        double label;
        Drums drums;
        const char* tip;
    } cases[] = {
        {{3000, 3000, 2000}, 6.7, 0, -1, {0, 50, 30, 60}, "Total Fuel Quantity (53600 lb)"},
        {{3000, 3000, 2000}, 6.7, 2, 0, {0, 20, 40, 30}, "Total Fuel Quantity (24312 kg)"},
        {{14924.7, 0, 0}, 6.7, 0, -1, {5, 95, 95, 95}, "Total Fuel Quantity (99995 lb)"},
        {{-10, 0, 0}, 6.7, 0, -1, {0, 0, 0, 0}, "Total Fuel Quantity (0 lb)"},
        {{100, std::numeric_limits<double>::quiet_NaN(), 0}, 6.7, 0, -1, {0, 0, 0, 0}, "Total Fuel Quantity (0 lb)"},
    };
    GaugeHeader& gauge = Engines::gauge("TOTAL_FUEL");
    for (const auto& c : cases) {
        SetUp();
        for (int tank = 0; tank < 3; ++tank) token(303 + tank) = c.gallons[tank];
        token(306) = c.lb_per_gallon;
        token(UNITS) = c.units;
        frame(gauge);  // the hundreds drum, drawn last, computes the total the others show next frame
        EXPECT_EQ(layer(gauge, KG_LABEL), c.label) << c.tip;
        const double expected[] = {c.drums.hundred_thousands, c.drums.ten_thousands, c.drums.thousands, c.drums.hundreds};
        for (int drum = 0; drum < 4; ++drum)
            EXPECT_NEAR(layer(gauge, TOTAL_DRUM + drum, CHANNEL_Y), expected[drum], 1e-9) << c.tip << " drum " << drum;
        EXPECT_EQ(tip(gauge), c.tip);
    }
}

}  // namespace
}  // namespace engines_test
