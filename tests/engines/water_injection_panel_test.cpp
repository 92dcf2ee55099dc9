// The water injection lamps and pump switches, and the ejector switches that both follow the
// host's one ejector state.
#include <cstdint>
#include <vector>

#include "engine_fixture.h"
#include "systems/water_injection.h"

namespace engines_test {
namespace {

// The host token of each engine's injection state, indexed from engine 1 at 0; neighbouring
// engines lie 19 apart.
constexpr int kInjecting[4] = {632, 651, 670, 689};
constexpr int kEjectors = 903;

class WaterInjectionPanel : public Engines {
   protected:
    std::vector<bool> lamps_shown() {
        std::vector<bool> shown;
        for (int k = 0; k < ENGINE_COUNT; ++k) shown.push_back(!element_hidden(child_of(lamps.root, k)));
        return shown;
    }
    // Runs a frame before evaluating, so the picture reflects the state the test has just set.
    double icon(GaugeHeader& gauge, int layer) {
        frame(gauge);
        return evaluate(child_of(gauge.root, layer));
    }
    // Clicks started so far; the one playing is let finish, so that the next is heard.
    int clicks_heard() {
        // The count is read before the running click is finished. It is a running total, not the
        // number since the last call, so callers compare it with a total of their own.
        int started = host().sound(SOUND_CLICK).plays_started;
        host().finish(SOUND_CLICK);
        return started;
    }

    GaugeHeader& lamps = gauge("waterinject");
    GaugeHeader& pumps = gauge("waterinject2");
    GaugeHeader& ejectors = gauge("ejswitches");
};

// The first update sets the bit worth 16 and leaves the pump bits alone: 2 becomes 18. The bit is
// set and not added, so 19 stays 19 and a second update changes nothing.
TEST_F(WaterInjectionPanel, TheLampsGaugeMarksTheSystemFittedAtItsFirstUpdate) {
    const struct { std::int32_t before, after; } cases[] = {{0, 16}, {1, 17}, {2, 18}, {16, 16}, {19, 19}};
    for (const auto& c : cases) {
        WATER_INJECTION = c.before;
        service(lamps, SERVICE_PRE_INITIALIZE);
        EXPECT_EQ(WATER_INJECTION, c.before) << "pre-initialize";
        service(lamps, SERVICE_PRE_UPDATE);
        EXPECT_EQ(WATER_INJECTION, c.after) << c.before;
        service(lamps, SERVICE_PRE_UPDATE);
        EXPECT_EQ(WATER_INJECTION, c.after) << c.before << ", second update";
    }
}

// A lamp shows for a value above zero, not just for 1: 0.5 and 2 light it, while -1 leaves it
// hidden.
TEST_F(WaterInjectionPanel, EachLampShowsItsEngineInjecting) {
    const struct {
        double injecting[4];
        std::vector<bool> shown;
    } cases[] = {
        {{1, 0, 0, 1}, {true, false, false, true}},
        {{0, 1, 1, 0}, {false, true, true, false}},
        {{0.5, -1, 0, 2}, {true, false, false, true}},
        {{0, 0, 0, 0}, {false, false, false, false}},
    };
    EXPECT_EQ(lamps_shown(), std::vector<bool>(4, false));  // hidden at load
    for (const auto& c : cases) {
        for (int k = 0; k < ENGINE_COUNT; ++k) token(kInjecting[k]) = c.injecting[k];
        // This service runs first to show that it does not disturb the result; the lamps are then
        // brought up to date by the pre-update.
        service(lamps, SERVICE_PRE_DRAW);  // other services only read the tokens
        service(lamps, SERVICE_PRE_UPDATE);
        EXPECT_EQ(lamps_shown(), c.shown);
    }
    EXPECT_EQ(tooltip_at(lamps, 100, 20), "Water Injection Indicator Lights");
}

// The left switch flips the bit worth 2 and the right one the bit worth 1, on top of the fitted
// 16. The rows build on each other: 16, 18, 16, 17, 19, 18, so their order matters.
TEST_F(WaterInjectionPanel, PumpSwitchesToggleTheirBitAndHoldTheTickOff) {
    WATER_INJECTION = WATER_INJECTION_FITTED;
    const struct {
        int x;  // the left switch is the pump of engines 2 and 3, the right one of engines 1 and 4
        std::int32_t after;
        double left_icon, right_icon;
    } clicks[] = {
        {10, 18, 1, 0}, {10, 16, 0, 0}, {95, 17, 0, 1}, {10, 19, 1, 1}, {95, 18, 1, 0},
    };
    int heard = 0;
    for (const auto& c : clicks) {
        // Cleared before each press, so that the check below proves this click set the hold-off
        // again and not an earlier one.
        WATER_INJ_HOLDOFF = 0;
        press(pumps, c.x, 15);
        EXPECT_EQ(WATER_INJECTION, c.after) << c.x;
        EXPECT_EQ(WATER_INJ_HOLDOFF, WATER_INJ_QUIET_TICKS);
        EXPECT_EQ(clicks_heard(), ++heard);
        EXPECT_EQ(icon(pumps, 0), c.left_icon) << c.after;
        EXPECT_EQ(icon(pumps, 1), c.right_icon) << c.after;
    }
    EXPECT_TRUE(host().key_events.empty());
    EXPECT_EQ(tooltip_at(pumps, 50, 15), "Water Injection Switches");
}

// Both icons read the same token, so they cannot disagree. A press sends a toggle event with value
// 0 from either switch, carrying no wanted state, and leaves WATER_INJECTION untouched.
TEST_F(WaterInjectionPanel, BothEjectorSwitchesShowTheHostStateAndEitherTogglesIt) {
    for (double state : {0.0, 1.0}) {
        token(kEjectors) = state;
        EXPECT_EQ(icon(ejectors, 0), state);
        EXPECT_EQ(icon(ejectors, 1), state);
    }
    press(ejectors, 10, 15);
    EXPECT_EQ(clicks_heard(), 1);
    press(ejectors, 100, 15);
    EXPECT_EQ(clicks_heard(), 2);
    EXPECT_EQ(values_of(0x103B2), (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(WATER_INJECTION, 0);
    EXPECT_EQ(tooltip_at(ejectors, 50, 15), "Ejector Switches");
}

// The ejector token stays at 1 throughout, so the change of picture from 0 to 1 comes from the
// power alone.
TEST_F(WaterInjectionPanel, WithPowerOffTheEjectorLampShowsItsDarkImage) {
    GaugeHeader& lamp = gauge("ejlights");
    token(kEjectors) = 1;
    ELEC_POWER = 0;
    EXPECT_EQ(icon(lamp, 0), 0);
    ELEC_POWER = 1;
    EXPECT_EQ(icon(lamp, 0), 1);
}

}  // namespace
}  // namespace engines_test
