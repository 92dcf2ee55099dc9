// The engine start panel: the duct pressure from the air cart or engine 3's bleed, the
// STARTER_PRESS needle and tooltip, the START_SWITCHES icons, tooltips and areas.
#include "engine_fixture.h"

namespace engines_test {
namespace {

using StartPanel = Engines;

// The bleed rows divide the whole percent of engine 3's N2 by 2.4: 60 gives 25 psi, and 67.9 is
// cut to 67 first, about 27.9. The cart rows depend instead on engine 3's start: 32 psi without
// one, 15 with the starter engaged at rest, 27 while it turns and 32 again above 36 %.
TEST_F(StartPanel, DuctPressureFromTheCartOrEngine3Bleed) {
    constexpr double KEEP = -1;  // the previous pressure stays
    const struct {
        const char* what;
        int cart;
        int engaged;
        std::uint8_t start_switch;
        double start_n2;
        double engine_3_n2;
        double expected;
    } cases[] = {
        {"bleed, engine 3 stopped", 0, 0, START_SWITCH_OFF, 0, 0, 0},
        {"bleed at 60 %", 0, 0, START_SWITCH_OFF, 0, 60, 25},
        {"bleed at 67.9 %, whole percent", 0, 0, START_SWITCH_OFF, 0, 67.9, 67 / 2.4},
        {"bleed at 68 %, just enough", 0, 0, START_SWITCH_OFF, 0, 68, 68 / 2.4},
        {"bleed at 100 %", 0, 0, START_SWITCH_OFF, 0, 100, 100 / 2.4},
        {"cart, no start on engine 3", 1, 0, START_SWITCH_OFF, 0, 0, 32},
        {"cart, engine 3 starter at rest", 1, 1, START_SWITCH_STARTING, 0, 0, 15},
        {"cart, engine 3 starter at exactly 2.5 %", 1, 1, START_SWITCH_STARTING, 2.5, 0, KEEP},
        {"cart, engine 3 turning", 1, 1, START_SWITCH_STARTING, 3, 0, 27},
        {"cart, engine 3 above 36 %", 1, 1, START_SWITCH_STARTING, 36.5, 0, 32},
        {"cart, engine 3 switch on without start", 1, 0, START_SWITCH_ON, 0, 0, KEEP},
    };
    for (const auto& c : cases) {
        SetUp();
        // Seeds a pressure that no row expects as a computed result, so a KEEP row passes only if
        // the service really leaves the old value alone.
        DUCT_PRESSURE = 7;
        AIR_CART = c.cart;
        STARTER_ENGAGED[2] = c.engaged;
        START_SWITCH[2] = c.start_switch;
        // The start model's own N2 drives the cart rows, while the host token set next drives the
        // bleed rows. Each group leaves the other source at 0, which shows which one the pressure
        // came from.
        START_N2[2] = c.start_n2;
        token(n2(2)) = c.engine_3_n2;
        service(gauge("STARTER_PRESS"), SERVICE_PRE_UPDATE);
        EXPECT_DOUBLE_EQ(DUCT_PRESSURE, c.expected == KEEP ? 7 : c.expected) << c.what;
    }
}

// The 45.8 row tells the two limits apart: the needle is held at 42, but the tooltip prints the
// stored pressure with its fraction cut off, 45 and not 46.
TEST_F(StartPanel, NeedleStopsAt42PsiTheTooltipPrintsThePressure) {
    GaugeHeader& press = gauge("STARTER_PRESS");
    GaugeElement* needle = child_of(press.root, 1);
    const struct {
        double psi;
        double needle;
        const char* tip;
    } cases[] = {{0, 0, "Duct Pressure (0 PSI)"}, {28.3, 28.3, "Duct Pressure (28 PSI)"}, {45.8, 42, "Duct Pressure (45 PSI)"}};
    for (const auto& c : cases) {
        DUCT_PRESSURE = c.psi;
        EXPECT_DOUBLE_EQ(evaluate(needle), c.needle) << c.psi;
        EXPECT_EQ(tooltip_at(press, 150, 150), c.tip);
    }
}

TEST_F(StartPanel, EachSwitchHasItsTooltipAndWorksItsEngine) {
    GaugeHeader& switches = gauge("START_SWITCHES");
    ready_to_start();
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        int x = 42 * k + 15;
        EXPECT_EQ(tooltip_at(switches, x, 20), "Engine " + std::to_string(k + 1) + " Starter Switch");
        press(switches, x, 20);
        EXPECT_EQ(START_SWITCH[k], START_SWITCH_STARTING) << k;
        EXPECT_EQ(evaluate(child_of(switches.root, k)), START_SWITCH_STARTING) << k;
        // The neighbour must still be off, which shows that a click reaches one engine only. At k
        // = 3 the index wraps to engine 1, already switched to starting in the first pass.
        EXPECT_EQ(START_SWITCH[(k + 1) % ENGINE_COUNT], k == 3 ? START_SWITCH_STARTING : START_SWITCH_OFF) << k;
    }
    EXPECT_EQ(tooltip_at(switches, 36, 20), "");  // between two switches
    EXPECT_TRUE(host().started.empty());          // the switches make no sound
}

// Engine 3 started on the cart, then engine 1 on engine 3's bleed once it runs fast enough.
TEST_F(StartPanel, Engine3StartsOnTheCartTheOthersOnItsBleed) {
    // This local name hides the fixture's press() helper inside the test, so the switches are
    // worked through start_switch_click instead.
    GaugeHeader& press = gauge("STARTER_PRESS");
    START_ARM_ON = 1;
    AIR_CART = 1;
    // The pressure is recomputed only by this service, so it has to run after each change of cart
    // or N2 and before the click that is judged by it.
    service(press, SERVICE_PRE_UPDATE);
    start_switch_click(2);
    EXPECT_EQ(START_SWITCH[2], START_SWITCH_STARTING);
    service(press, SERVICE_PRE_UPDATE);
    EXPECT_EQ(DUCT_PRESSURE, 15);

    AIR_CART = 0;
    token(n2(2)) = 60;  // engine 3 at idle: 25 psi is not enough
    service(press, SERVICE_PRE_UPDATE);
    start_switch_click(0);
    EXPECT_EQ(START_SWITCH[0], START_SWITCH_ON);
    // Clicks once between the two attempts, so that the third click is a new attempt, made at 68 /
    // 2.4, about 28.3 psi.
    start_switch_click(0);
    token(n2(2)) = 68;
    service(press, SERVICE_PRE_UPDATE);
    start_switch_click(0);
    EXPECT_EQ(START_SWITCH[0], START_SWITCH_STARTING);
}

}  // namespace
}  // namespace engines_test
