// The airframe instruments and controls: the pressure gauges driven by the N2 the engine
// instruments show, the flap indicator, the gear handle and its lamps, the anti-skid switch
// and lamp, the slot and parking brake lamps and the turn coordinator.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engines/brakes.h"
#include "engines/hydraulics.h"

namespace engines_test {
namespace {

// Stands for a broken host reading in the tables below. It compares false with every number, so
// its rows show which way a gauge's comparisons fall.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Airframe : public Engines {
   protected:
    // The value of the gauge's element at `path` (layer indices from the root) after one frame.
    static double shown(GaugeHeader& gauge, std::vector<int> path, int channel = 0) {
        // The frame comes first so that the gauge has run with the values the test has just set;
        // the element is looked up and evaluated after it. A path of {1} means the root's child at
        // layer 1.
        frame(gauge);
        GaugeElement* element = gauge.root;
        for (int layer : path) element = child_of(element, layer);
        return evaluate(element, channel);
    }
};

// ---- pressure gauges --------------------------------------------------------------------------------------

TEST_F(Airframe, PressuresFollowTheN2TheEngineInstrumentsShow) {
    // Air brake and spoiler pressure need an engine above 20 %, the system pressure one above 10
    // %. The system then reads 2850 plus the N2 of engines 2 and 3, with the fraction dropped
    // after adding: 30.7 + 40.9 = 71.6 gives 2921, where dropping it from each first would give
    // 2920.
    const struct {
        double n2[4];
        double air_brake;
        int system;
        double spoiler;
    } cases[] = {
        {{0, 0, 0, 0}, 0, 0, 0},
        {{20, 20, 20, 20}, 0, 2890, 0},      // 20 % exactly: no air brake or spoiler pressure yet
        {{60, 0, 0, 60}, 2800, 2850, 2900},  // the system adds only engines 2 and 3
        {{20.5, 0, 0, 0}, 2800, 2850, 2900},
        {{0, 10, 10, 0}, 0, 0, 0},  // no engine above 10 %
        {{0, 0, 10.5, 0}, 0, 2860, 0},
        {{0, 30.7, 40.9, 0}, 2800, 2921, 2900},  // truncated
    };
    GaugeHeader& air_brake = gauge("AIRBRAKE_PRESS");
    GaugeHeader& system = gauge("HYDSYS_PRESS");
    GaugeHeader& spoiler = gauge("HYDSPLR_PRESS");
    for (const auto& c : cases) {
        // Sets the start model's N2 directly, without running a start.
        for (int k = 0; k < ENGINE_COUNT; ++k) START_N2[k] = c.n2[k];
        std::string n2 = std::to_string(c.n2[0]) + " " + std::to_string(c.n2[1]) + " " + std::to_string(c.n2[2]);
        EXPECT_EQ(shown(air_brake, {1}), c.air_brake) << n2;
        EXPECT_EQ(shown(system, {1}), c.system) << n2;
        EXPECT_EQ(shown(spoiler, {1}), c.spoiler) << n2;
        // Read after the needle's frame above, because the tooltip repeats the pressure computed
        // there.
        EXPECT_EQ(tooltip_at(system, 150, 150), "Hydraulic System Pressure:  (" + std::to_string(c.system) + " PSI)");
    }
}

TEST_F(Airframe, TooltipsPrintThePressureTheNeedleLastComputed) {
    GaugeHeader& air_brake = gauge("AIRBRAKE_PRESS");
    GaugeHeader& spoiler = gauge("HYDSPLR_PRESS");
    START_N2[0] = 45;
    // Engine 1 is already at 45 %, enough for 2800 PSI, yet the tooltip says 0 until the gauge has
    // had a frame.
    EXPECT_EQ(tooltip_at(air_brake, 150, 150), "Air Brake Pressure:  (0 PSI)");  // not drawn yet
    frame(air_brake);
    frame(spoiler);
    EXPECT_EQ(tooltip_at(air_brake, 150, 150), "Air Brake Pressure:  (2800 PSI)");
    EXPECT_EQ(tooltip_at(spoiler, 150, 150), "Hydraulic Spoiler Pressure:  (2900 PSI)");
    GaugeHeader& brake = gauge("HYDBRAKE_PRESS");
    EXPECT_EQ(shown(brake, {1}), 3000);
    EXPECT_EQ(tooltip_at(brake, 150, 150), "Hydraulic Brake Pressure: (3000 PSI)");
}

TEST_F(Airframe, PressuresRiseWithTheStarterTurningAnEngine) {
    ready_to_start();
    // Index 1 is engine 2, one of the two whose N2 the system pressure adds.
    start_switch_click(1);
    GaugeHeader& start_panel = gauge("START_SWITCHES");
    GaugeHeader& system = gauge("HYDSYS_PRESS");
    GaugeHeader& air_brake = gauge("AIRBRAKE_PRESS");
    // 18 ticks make a second and the starter adds 1 % a second. At 11 % the system shows 2850 + 11
    // = 2861, while the air brake stays at 0 because it needs more than 20 %.
    advance_ticks(18 * 11);  // 11 % after 11 s
    frame(start_panel);
    EXPECT_EQ(shown(system, {1}), 2861);
    EXPECT_EQ(shown(air_brake, {1}), 0);
    // 23 s have now passed, but the N2 stops at 22 %, so the system shows 2872 and not 2873. As 22
    // is above 20, the air brake pressure comes on.
    advance_ticks(18 * 12);  // held at the starter's 22 %
    frame(start_panel);
    EXPECT_EQ(shown(system, {1}), 2872);
    EXPECT_EQ(shown(air_brake, {1}), 2800);
}

TEST_F(Airframe, BrokenN2ReadingsLeaveThePressuresFinite) {
    for (double broken : {kNaN, std::numeric_limits<double>::infinity(), -1e300}) {
        for (double& n2 : START_N2) n2 = 30;
        // Index 2 is engine 3, whose N2 goes into the system pressure. The other three stay at 30
        // %, so the air brake gauge still has engines above 20 % and must keep its 2800.
        START_N2[2] = broken;
        double system = shown(gauge("HYDSYS_PRESS"), {1});
        // Asks only for a finite number; which one is left open.
        EXPECT_TRUE(std::isfinite(system)) << broken;
        EXPECT_EQ(shown(gauge("AIRBRAKE_PRESS"), {1}), 2800) << broken;
    }
}

// ---- flaps --------------------------------------------------------------------------------------------------

TEST_F(Airframe, FlapTooltipReadsDegreesAtTheDetentsAndBetween) {
    // Between two detents the degrees are interpolated and the fraction is dropped. 4913 lies
    // halfway from 3275 (10) to 6551 (15), which is 12.5 and prints 12; 3274 is one step short of
    // the 10 degree detent and prints 9. A broken position prints 0.
    const struct {
        double position;
        const char* degrees;
    } cases[] = {
        {0, "0"},    {3275, "10"}, {6551, "15"}, {9827, "25"}, {13103, "35"}, {16383, "50"},
        {1637, "4"}, {3274, "9"},  {4913, "12"}, {8189, "20"}, {14743, "42"}, {kNaN, "0"},
    };
    GaugeHeader& flaps = gauge("FLAPS");
    for (const auto& c : cases) {
        token(329) = c.position;
        EXPECT_EQ(tooltip_at(flaps, 50, 50), std::string("Flaps Indicator (") + c.degrees + " °)") << c.position;
    }
    token(329) = 9827;
    EXPECT_EQ(shown(flaps, {1}), 9827);  // the needle takes the position itself, through its table
}

// ---- gear handle and lamps ------------------------------------------------------------------------------------

TEST_F(Airframe, GearLampsWithPowerOnly) {
    // A gear leg counts as locked at 16383 exactly, so 16382 leaves its lamp dark. The unsafe lamp
    // lights while the nose gear is between 0 and 16383, and also with the nose gear at 0 when
    // thrust lever 1 is below 1800. Without power the lamps are all dark, whatever the gear does.
    const struct {
        int power;
        double nose, left, right, thrust_lever_1;
        bool unsafe, left_locked, nose_locked, right_locked;
    } cases[] = {
        {1, 16383, 16383, 16383, 0, false, true, true, true},
        {1, 0, 0, 0, 16000, false, false, false, false},
        {1, 0, 0, 0, 1799, true, false, false, false},  // up with the thrust back for a landing
        {1, 0, 0, 0, 1800, false, false, false, false},
        {1, 8000, 16383, 16383, 16000, true, true, false, true},  // nose in transit
        {1, 16382, 16382, 16382, 16000, true, false, false, false},
        {1, 16383, 0, 0, 0, false, false, true, false},  // the unsafe lamp reads the nose gear
        {0, 16383, 16383, 16383, 0, false, false, false, false},
        {0, 8000, 0, 0, 0, false, false, false, false},
        {1, kNaN, kNaN, kNaN, kNaN, false, false, false, false},
    };
    GaugeHeader& handle = gauge("GEAR_HANDLE");
    for (const auto& c : cases) {
        ELEC_POWER = c.power;
        token(332) = c.nose;
        token(333) = c.left;
        token(334) = c.right;
        token(128) = c.thrust_lever_1;
        // Icon 0 is the lit picture, so a lamp is on when its element shows 0. Each call also
        // gives the gauge a frame with the tokens set above.
        auto lamp = [&](int layer) { return shown(handle, {layer}) == 0; };
        std::string at = std::to_string(c.nose) + " lever " + std::to_string(c.thrust_lever_1);
        EXPECT_EQ(lamp(0), c.unsafe) << at;
        // The lamp layers run right, nose, left, unlike the order of the table's columns.
        EXPECT_EQ(lamp(1), c.right_locked) << at;
        EXPECT_EQ(lamp(2), c.nose_locked) << at;
        EXPECT_EQ(lamp(3), c.left_locked) << at;
    }
}

TEST_F(Airframe, GearHandleShowsTheHostsHandleAndSendsItsEventFromTheHandleArea) {
    GaugeHeader& handle = gauge("GEAR_HANDLE");
    for (double position : {0.0, 1.0}) {
        token(331) = position;
        EXPECT_EQ(shown(handle, {4}), position);
    }
    // One press on the handle sends the gear event once, with the value 0.
    press(handle, 60, 100);
    EXPECT_EQ(values_of(0x10022), std::vector<std::uint32_t>{0});
    // Clears the event of the first press, so the check after the second one sees only what the
    // lamp row sent.
    forget_key_events();
    press(handle, 70, 300);  // the lamp row: a cursor and nothing else
    EXPECT_TRUE(host().key_events.empty());
    EXPECT_EQ(host::hit_test(handle.mouse, 70, 300).area->cursor, CURSOR_ARROW);
    // A point beside the handle belongs to no mouse area, whereas the lamp row has one that sets
    // the cursor.
    EXPECT_EQ(host::hit_test(handle.mouse, 130, 100).area, nullptr);
}

// ---- lamps and switches -----------------------------------------------------------------------------------------

TEST_F(Airframe, SlotLampBetween2050And2850Only) {
    // Both limits are excluded: 2050 and 2850 leave the lamp dark, 2051 and 2849.9 light it. A
    // broken flap reading leaves it dark.
    const struct {
        double flaps;
        double icon;
    } cases[] = {{0, 0}, {2050, 0}, {2051, 1}, {2500, 1}, {2849.9, 1}, {2850, 0}, {16383, 0}, {kNaN, 0}};
    GaugeHeader& slots = gauge("slotlight");
    for (const auto& c : cases) {
        token(329) = c.flaps;
        EXPECT_EQ(shown(slots, {0}), c.icon) << c.flaps;
    }
    EXPECT_EQ(tooltip_at(slots, 10, 10), "Wing Slot Indicators");
}

TEST_F(Airframe, AntiSkidSwitchTogglesWithAClickAndItsLampShowsItOffWithPower) {
    GaugeHeader& sw = gauge("ANTISKID_SW");
    GaugeHeader& inop = gauge("ANTISKID_INOP");
    EXPECT_EQ(ANTISKID_SWITCH, 1);
    // The rows depend on each other: each is the state after one more click, starting from
    // position 1. The lamp is lit at position 1 with power, so the last row, also at position 1
    // but without power, keeps it dark.
    const struct {
        int power;
        double position;
        bool lamp_lit;
    } after_each_click[] = {{1, 0, false}, {1, 1, true}, {0, 0, false}, {0, 1, false}};
    int clicks = 0;
    EXPECT_EQ(shown(inop, {0}), 0);  // off at load: the inoperative lamp lit
    for (const auto& c : after_each_click) {
        ELEC_POWER = c.power;
        press(sw, 15, 18);
        EXPECT_EQ(host().sound(SOUND_CLICK).plays_started, ++clicks);
        // Ends the click sound before the next press, so that each press finds it silent and the
        // count of started plays goes up by exactly one.
        host().finish(SOUND_CLICK);
        EXPECT_EQ(shown(sw, {0}), c.position);
        EXPECT_EQ(shown(inop, {0}) == 0, c.lamp_lit) << c.position << " power " << c.power;
    }
    EXPECT_EQ(tooltip_at(sw, 15, 18), "Anti-Skid Switch");
    // The switch works on the gauges' own state and sends the host no event, unlike the parking
    // brake lamp or the gear handle.
    EXPECT_TRUE(host().key_events.empty());
}

TEST_F(Airframe, ParkingBrakeAndEjectorLampsLightWithTheirHostStateAndPower) {
    // A state other than 0 lights the lamp, -1 and a broken reading included, and a power value of
    // 2 serves as well as 1. Only state 0 or missing power keeps it dark.
    const struct {
        int power;
        double state;
        double icon;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {2, 1, 1}, {1, kNaN, 1}, {1, -1, 1}};
    GaugeHeader& parking = gauge("PB");
    GaugeHeader& ejectors = gauge("ejlights");
    for (const auto& c : cases) {
        ELEC_POWER = c.power;
        // Both host states get the same value, so one table serves both lamps.
        token(323) = c.state;
        token(903) = c.state;
        EXPECT_EQ(shown(parking, {0}), c.icon) << c.state << " power " << c.power;
        EXPECT_EQ(shown(ejectors, {0}), c.icon) << c.state << " power " << c.power;
    }
    press(parking, 60, 60);
    // The parking brake lamp can also be clicked: a press sends its event once, with the value 0.
    EXPECT_EQ(values_of(0x100D8), std::vector<std::uint32_t>{0});
    EXPECT_EQ(tooltip_at(parking, 60, 60), "Parking Brake Light");
    EXPECT_EQ(tooltip_at(ejectors, 60, 20), "Engine Ejector Lights");
}

// ---- turn coordinator ---------------------------------------------------------------------------------------

TEST_F(Airframe, TurnNeedleHeldWithinItsScaleAndParkedWithoutPower) {
    // Rates within 900 either way pass unchanged and larger ones stop at the limit. No power puts
    // the needle at 0 even at a rate of 600. A broken rate ends at the lower limit, -900, so the
    // needle still gets a finite value.
    const struct {
        int power;
        double turn_rate;
        double needle;
    } cases[] = {{1, 300, 300}, {1, -546, -546}, {1, 2000, 900}, {1, -2000, -900}, {0, 600, 0}, {1, kNaN, -900}};
    GaugeHeader& tc = gauge("TC");
    for (const auto& c : cases) {
        ELEC_POWER = c.power;
        token(70) = c.turn_rate;
        EXPECT_EQ(shown(tc, {0}), c.needle) << c.turn_rate << " power " << c.power;
    }
}

TEST_F(Airframe, BallAndFlagFollowTheirTokens) {
    GaugeHeader& tc = gauge("TC");
    token(69) = -100;
    token(279) = 1;
    GaugeElement* ball = child_of(tc.root, 1);
    // The element's channel value is multiplied by its own scale to get the ball's offset:
    // -55.4688 for a token of -100, or 0.554688 for each unit.
    EXPECT_DOUBLE_EQ(shown(tc, {1}, CHANNEL_X) * ball->channels[CHANNEL_X].scale, -55.4688);
    EXPECT_EQ(shown(tc, {2}), 1);
}

}  // namespace
}  // namespace engines_test
