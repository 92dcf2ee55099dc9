// What the engine instruments show from the start model: the two N2 variants with their
// different limits, the EGT needle and tooltip, the start fuel flow.
#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "engines/engine_displays.h"

namespace engines_test {
namespace {

using Displays = Engines;

// One engine's start state as a table row. The rows are filled by position, so a field that is
// moved or inserted changes the meaning of each of them.
struct StartState {
    double combustion;
    int engaged;
    int fuel;
    std::uint8_t start_switch;
    double start_n2;
    double progress;
    int power;
};

// Writes the row into the start model of engine k. Combustion is left out: it is a host token that
// the caller sets itself. Power is a single value shared by all four engines.
void set_state(int k, const StartState& s) {
    STARTER_ENGAGED[k] = s.engaged;
    FUEL_LEVER_OPEN[k] = s.fuel;
    START_SWITCH[k] = s.start_switch;
    START_N2[k] = s.start_n2;
    LIGHTOFF_PROGRESS[k] = s.progress;
    ELEC_POWER = s.power;
}

TEST_F(Displays, N2VariantsApplyTheirOwnLimits) {
    constexpr std::uint8_t OFF = START_SWITCH_OFF, ON = START_SWITCH_ON, STARTING = START_SWITCH_STARTING;
    // During a start the needle shows the starter's N2 plus the light-off progress, up to a limit
    // that differs by variant: 22 + 45 = 67 is held to 62 on N2E and to 60 on GE_N2E. Once the
    // engine is lit the host's N2 is shown, but not less than 57 nor more than 120.
    const struct {
        const char* what;
        StartState state;
        double host_n2;
        double n2e;
        double ge_n2e;
    } cases[] = {
        {"starter alone", {0, 1, 0, STARTING, 18, 0, 1}, 10, 18, 18},
        {"starter plus light-off progress", {0, 1, 1, STARTING, 22, 10, 1}, 10, 32, 32},
        {"fuel limit", {0, 1, 1, STARTING, 22, 45, 1}, 10, 62, 60},
        {"no power with fuel, starter engaged", {0, 1, 1, STARTING, 40, 0, 0}, 10, 22, 40},
        {"no power with fuel, switch on without start", {0, 0, 1, ON, 40, 0, 0}, 10, 40, 30},
        {"no fuel, starter engaged", {0, 1, 0, STARTING, 26, 0, 1}, 10, 22, 26},
        {"no fuel, switch on without start", {0, 0, 0, ON, 35, 0, 1}, 10, 35, 30},
        {"neither starting nor fuelled: the host's N2", {0, 0, 0, OFF, 35, 0, 1}, 12.5, 12.5, 12.5},
        {"lit below 57 %", {1, 1, 1, STARTING, 60, 40, 1}, 45, 57, 57},
        {"lit and spooled up", {1, 1, 1, STARTING, 60, 40, 1}, 64, 64, 64},
        {"held within 0..120", {1, 0, 1, OFF, 0, 0, 1}, 130, 120, 120},
    };
    for (const auto& c : cases) {
        for (N2Display display : {N2Display::N2E, N2Display::GE_N2E}) {
            // Repeats the fixture's setup for each pairing. An update writes to the start model
            // and to N2_SHOWN, which set_state does not cover, so one variant's result could
            // otherwise reach the other's.
            SetUp();
            set_state(1, c.state);
            token(combustion(1)) = c.state.combustion;
            token(n2(1)) = c.host_n2;
            double expected = display == N2Display::N2E ? c.n2e : c.ge_n2e;
            EXPECT_DOUBLE_EQ(n2_display_update(1, display), expected) << c.what;
            // The value is stored as well as returned, and the two have to agree.
            EXPECT_DOUBLE_EQ(N2_SHOWN[1], expected) << c.what;
        }
    }
}

TEST_F(Displays, EachN2NeedleDrawnAddsTheProgressOnce) {
    set_state(0, {0, 1, 1, START_SWITCH_STARTING, 22, 5, 1});
    n2_display_update(0, N2Display::N2E);
    // The first update has raised the N2 from 22 to 27, and this one adds the 5 again to reach 32.
    // Drawing both variants for one engine therefore moves it twice.
    EXPECT_DOUBLE_EQ(n2_display_update(0, N2Display::GE_N2E), 32);
}

TEST_F(Displays, LightOffPeakEndsAbove63OnN2EAndAbove61OnGe) {
    // The limits themselves still keep the peak: 63 on N2E and 61 on GE_N2E. At 62 the two differ,
    // as only GE_N2E ends it there.
    const struct {
        double host_n2;
        int after_n2e;
        int after_ge;
    } cases[] = {{61, 1, 1}, {62, 1, 0}, {63, 1, 0}, {63.5, 0, 0}};
    for (const auto& c : cases) {
        for (N2Display display : {N2Display::N2E, N2Display::GE_N2E}) {
            SetUp();
            LIGHTOFF_PEAK[2] = 1;
            token(combustion(2)) = 1;
            token(n2(2)) = c.host_n2;
            n2_display_update(2, display);
            EXPECT_EQ(LIGHTOFF_PEAK[2], display == N2Display::N2E ? c.after_n2e : c.after_ge) << c.host_n2;
        }
    }
}

TEST_F(Displays, GeN2OfALitEngine3ReleasesItsStarterModel) {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        STARTER_ENGAGED[k] = 1;
        token(combustion(k)) = 1;
        token(n2(k)) = 70;
        n2_display_update(k, N2Display::N2E);
        EXPECT_EQ(STARTER_ENGAGED[k], 1) << k;
        n2_display_update(k, N2Display::GE_N2E);
        // Index 2 is engine 3. The N2E update before it changes no engine's starter flag, so the
        // release comes from GE_N2E alone.
        EXPECT_EQ(STARTER_ENGAGED[k], k == 2 ? 0 : 1) << k;
    }
}

// 300 degrees C in Rankine.
constexpr double kHostEgtRankine = (300 + 273.15) * 1.8;

TEST_F(Displays, EgtFollowsTheStartThePeakThenTheHost) {
    // The previous values 123 and 456 can be told apart from the host's 300 and from the computed
    // ones, so a row that expects them shows that the last reading was kept and not calculated
    // again.
    const struct {
        const char* what;
        double combustion;
        int engaged;
        double progress;
        int peak;
        double previous;
        double expected;
    } cases[] = {
        {"lighting up: (N2 + progress) x 3.4", 0, 1, 10, 0, 0, (20 + 10) * 3.4},
        {"stopped, no starter: the host", 0, 0, 0, 0, 0, 300},
        {"starter but no light-off yet: kept", 0, 1, 0, 0, 123, 123},
        {"lit with the peak", 1, 1, 40, 1, 0, 320},
        {"lit, peak over: the host", 1, 1, 40, 0, 0, 300},
        {"lit, peak on but starter model off: kept", 1, 0, 0, 1, 456, 456},
    };
    for (const auto& c : cases) {
        SetUp();
        START_N2[1] = 20;
        STARTER_ENGAGED[1] = c.engaged;
        LIGHTOFF_PROGRESS[1] = c.progress;
        LIGHTOFF_PEAK[1] = c.peak;
        EGT_SHOWN[1] = c.previous;
        token(combustion(1)) = c.combustion;
        token(egt_rankine(1)) = kHostEgtRankine;
        // The reading goes from Rankine to Celsius and back to 300, so the comparison allows for
        // rounding.
        EXPECT_NEAR(egt_display(1), c.expected, 1e-9) << c.what;
    }
}

TEST_F(Displays, Engine4NeedleRisesWithFactor3Point2ItsTooltipWith3Point4) {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        START_N2[k] = 22;
        LIGHTOFF_PROGRESS[k] = 18;
        STARTER_ENGAGED[k] = 1;
        // Index 3 is engine 4. With 22 + 18 = 40 its needle shows 128 while its tooltip says 136;
        // for the other engines both are 136.
        double needle_factor = k == 3 ? 3.2 : 3.4;
        EXPECT_DOUBLE_EQ(egt_display(k), 40 * needle_factor) << k;
        EXPECT_DOUBLE_EQ(egt_tip_value(k, kHostEgtRankine), 40 * 3.4) << k;
    }
}

TEST_F(Displays, EgtTooltipIsNotHeldInRangeTheNeedleIs) {
    // Above the needle's limit of 1000, so the needle stops there while the tooltip gives the full
    // 1200.
    const double rankine_1200c = (1200 + 273.15) * 1.8;
    token(egt_rankine(0)) = rankine_1200c;
    token(combustion(0)) = 1;
    EXPECT_DOUBLE_EQ(egt_display(0), 1000);
    EXPECT_NEAR(egt_tip_value(0, rankine_1200c), 1200, 1e-9);
    token(egt_rankine(0)) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(egt_display(0), 0);  // a broken reading is not kept
}

TEST_F(Displays, StartFuelFlowWhileTheHostEngineDoesNotBurnAndLightOffRuns) {
    // The fixed 600 needs both conditions: no combustion in the host and some light-off progress.
    // If either is missing, the host's flow of 2500 passes through unchanged.
    const struct {
        double combustion;
        double progress;
        double shown;
    } cases[] = {{0, 1, 600}, {0, 0, 2500}, {1, 5, 2500}};
    for (const auto& c : cases) {
        token(combustion(0)) = c.combustion;
        LIGHTOFF_PROGRESS[0] = c.progress;
        EXPECT_EQ(shown_fuel_flow(0, 2500), c.shown) << c.combustion << " " << c.progress;
    }
}

TEST_F(Displays, BrokenHostReadingsAndEnginesOutsideTheFourShowFiniteValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    token(n2(0)) = nan;
    token(combustion(0)) = 1;
    // A lit engine with a broken N2 reading shows the lower limit for lit engines, 57.
    EXPECT_EQ(n2_display_update(0, N2Display::N2E), 57);
    EXPECT_TRUE(std::isfinite(START_N2[0]));
    // -1 and 4 lie just outside the valid indices 0 to 3, and 1000 lies far beyond them. The
    // displays answer 0, and the two clicks must leave no key event behind, which is checked after
    // the loop.
    for (int k : {-1, 4, 1000}) {
        EXPECT_EQ(n2_display_update(k, N2Display::GE_N2E), 0) << k;
        EXPECT_EQ(egt_display(k), 0) << k;
        EXPECT_EQ(shown_fuel_flow(k, 100), 0) << k;
        fuel_lever_click(k);
        start_switch_click(k);
    }
    EXPECT_TRUE(host().key_events.empty());
}

}  // namespace
}  // namespace engines_test
