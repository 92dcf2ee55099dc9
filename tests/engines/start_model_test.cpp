// The engine start model: the start switch and fuel lever state machine, the quadrant's and
// the start panel's parts of it, and a whole start through them.
#include "engine_fixture.h"
#include "engines/engine_displays.h"

namespace engines_test {
namespace {

using StartModel = Engines;

// Each failing case spoils one condition and leaves the rest in order. The switch still moves, but
// to ON instead of STARTING, with no starter and no start tick. Pressure has to be above 28 psi,
// not equal to it, and any combustion reading other than 0 counts as running.
TEST_F(StartModel, StartSwitchEngagesTheStarterOnlyWithArmingStoppedEngineStartAirAndPower) {
    const struct {
        const char* what;
        int arm;
        double combustion;
        double duct_psi;
        int power;
        int position;
    } cases[] = {
        {"everything there", 1, 0, 32, 1, START_SWITCH_STARTING},
        {"arming switch off", 0, 0, 32, 1, START_SWITCH_ON},
        {"engine running", 1, 1, 32, 1, START_SWITCH_ON},
        {"combustion reads other than 0", 1, 0.5, 32, 1, START_SWITCH_ON},
        {"duct at exactly 28 psi", 1, 0, 28, 1, START_SWITCH_ON},
        {"duct just above 28 psi", 1, 0, 28.01, 1, START_SWITCH_STARTING},
        {"no power", 1, 0, 32, 0, START_SWITCH_ON},
    };
    for (const auto& c : cases) {
        SetUp();
        START_ARM_ON = c.arm;
        DUCT_PRESSURE = c.duct_psi;
        ELEC_POWER = c.power;
        token(combustion(1)) = c.combustion;
        // The click looks at the remembered combustion, not at the token. Without this call the
        // cases with a running engine would start it.
        refresh_combustion(1);  // as an instrument left it
        // The start tick is stored as a whole number, so 4321.7 is kept as 4321.
        token(1) = 4321.7;
        start_switch_click(1);
        EXPECT_EQ(START_SWITCH[1], c.position) << c.what;
        bool engaged = c.position == START_SWITCH_STARTING;
        EXPECT_EQ(STARTER_ENGAGED[1], engaged ? 1 : 0) << c.what;
        EXPECT_EQ(START_TICK[1], engaged ? 4321 : 0) << c.what;
        // OFF is 0, so a zero sum means that no other engine's switch has moved.
        EXPECT_EQ(START_SWITCH[0] + START_SWITCH[2] + START_SWITCH[3], 0) << c.what;
    }
}

// The token says burning, but the remembered reading is still the one from the reset, so the click
// starts the engine. Code that needs a current answer has to refresh first.
TEST_F(StartModel, StartSwitchReadsCombustionAsTheLastRefreshLeftIt) {
    ready_to_start();
    token(combustion(2)) = 1;  // the host has lit, but nothing has looked since
    start_switch_click(2);
    EXPECT_EQ(START_SWITCH[2], START_SWITCH_STARTING);
}

// What decides is whether light-off has begun when the switch goes off. At progress 0 the host's
// starter is released, even if the first click never engaged it. At 3.5 the switch goes off but
// the starter stays engaged and no event is sent.
TEST_F(StartModel, SwitchingOffBeforeLightOffReleasesTheStarterAfterwardsItKeepsRunning) {
    const struct {
        const char* what;
        bool engaged;
        double progress;
        bool released;
    } cases[] = {
        {"starting, no light-off yet", true, 0, true},
        {"on without a start", false, 0, true},
        {"light-off under way", true, 3.5, false},
    };
    for (const auto& c : cases) {
        SetUp();
        // Without the start conditions the first click only turns the switch on, which gives the
        // case without a start.
        if (c.engaged) ready_to_start();
        start_switch_click(3);
        LIGHTOFF_PROGRESS[3] = c.progress;
        // Events of the first click are dropped so that the counts below belong to the second
        // alone.
        forget_key_events();
        start_switch_click(3);
        EXPECT_EQ(START_SWITCH[3], START_SWITCH_OFF) << c.what;
        EXPECT_EQ(STARTER_ENGAGED[3], c.engaged && !c.released ? 1 : 0) << c.what;
        EXPECT_EQ(count_of(starter_release(3)), c.released ? 1u : 0u) << c.what;
    }
}

// The second lever click has to undo everything the start built up: speed, progress, fuel tick,
// starter and switch all return to rest. Otherwise the next start would begin with an old count.
TEST_F(StartModel, ClosingTheFuelLeverStopsTheStartAndCutsTheFuel) {
    ready_to_start();
    start_switch_click(0);
    fuel_lever_click(0);
    START_N2[0] = 40;
    LIGHTOFF_PROGRESS[0] = 20;
    forget_key_events();
    fuel_lever_click(0);
    EXPECT_EQ(FUEL_LEVER_OPEN[0], 0);
    EXPECT_EQ(STARTER_ENGAGED[0], 0);
    EXPECT_EQ(START_SWITCH[0], START_SWITCH_OFF);
    EXPECT_EQ(FUEL_ON_TICK[0], 0);
    EXPECT_EQ(LIGHTOFF_PROGRESS[0], 0);
    EXPECT_EQ(START_N2[0], 0);
    EXPECT_EQ(values_of(mixture_lean(0)), std::vector<std::uint32_t>{0});
    // The lean mixture event is the only one sent; stopping the start this way sends the host no
    // starter release.
    EXPECT_EQ(host().key_events.size(), 1u);
}

// The lever opens in every case, but the fuel tick, from which light-off is counted, is stored
// only with power; 2000.9 becomes 2000. The sound needs power, an engaged starter and more than 15
// %. The host hears nothing of the fuel yet: no key event goes out at this point.
TEST_F(StartModel, OpeningTheFuelLeverStartsTheLightOffCountOnlyWithPower) {
    const struct {
        int power;
        double start_n2;
        int engaged;
        int fuel_on_tick;
        bool spool_sound;
    } cases[] = {
        {1, 0, 0, 2000, false},
        {1, 15, 1, 2000, false},  // the spool-up sound wants more than 15 %
        {1, 15.5, 1, 2000, true},
        {1, 15.5, 0, 2000, false},
        {0, 15.5, 1, 0, false},
    };
    for (const auto& c : cases) {
        SetUp();
        ELEC_POWER = c.power;
        START_N2[2] = c.start_n2;
        STARTER_ENGAGED[2] = c.engaged;
        token(1) = 2000.9;
        fuel_lever_click(2);
        EXPECT_EQ(FUEL_LEVER_OPEN[2], 1);
        EXPECT_EQ(FUEL_ON_TICK[2], c.fuel_on_tick) << c.power << " " << c.start_n2;
        EXPECT_EQ(host().sound(SOUND_FUEL_LEVER).plays_started, c.spool_sound ? 1 : 0) << c.start_n2 << " " << c.engaged;
        EXPECT_TRUE(host().key_events.empty());
    }
}

// Two separate checks run for each engine. No combustion sends the lean mixture; combustion with a
// mixture above 12000 opens the lever. Engine 3 burns at exactly 12000 and gets neither. Engine 4
// is cut off like engine 1, although its lever stays open.
TEST_F(StartModel, QuadrantStartsWithRunningEnginesOpenAndStoppedOnesCutOff) {
    GaugeHeader& quadrant = gauge("THROTTLE_QUAD");
    FUEL_LEVER_OPEN[0] = 1;
    FUEL_LEVER_OPEN[3] = 1;  // a lever the quadrant leaves as it found it
    token(combustion(1)) = 1;
    token(mixture(1)) = 16384;
    token(combustion(2)) = 1;
    token(mixture(2)) = 12000;  // not above 12000
    service(quadrant, SERVICE_PRE_INITIALIZE);
    EXPECT_EQ(count_of(mixture_lean(0)), 1u);
    EXPECT_EQ(count_of(mixture_lean(1)), 0u);
    EXPECT_EQ(count_of(mixture_lean(2)), 0u);
    EXPECT_EQ(count_of(mixture_lean(3)), 1u);
    EXPECT_EQ(FUEL_LEVER_OPEN[0], 0);
    EXPECT_EQ(FUEL_LEVER_OPEN[1], 1);
    EXPECT_EQ(FUEL_LEVER_OPEN[2], 0);
    EXPECT_EQ(FUEL_LEVER_OPEN[3], 1);
}

// Progress is the ticks since the lever opened divided by 9, so 90 ticks give 10. The 14 % only
// decides whether the count is taken, not where it starts.
TEST_F(StartModel, LeverOpenedBeforeTheStarterReaches14PercentCountsFromTheMomentOfOpening) {
    GaugeHeader& quadrant = gauge("THROTTLE_QUAD");
    token(1) = 900;
    fuel_lever_click(0);
    START_N2[0] = 14;  // not yet above 14: nothing counted
    advance_ticks(90);
    service(quadrant, SERVICE_PRE_UPDATE);
    EXPECT_EQ(LIGHTOFF_PROGRESS[0], 0);
    START_N2[0] = 14.5;
    // The clock has not moved since the last call, yet progress goes from 0 to 10 at once, because
    // the wait below 14 % is counted as well.
    service(quadrant, SERVICE_PRE_UPDATE);
    EXPECT_DOUBLE_EQ(LIGHTOFF_PROGRESS[0], 10);
    ELEC_POWER = 0;  // without power the count stands
    advance_ticks(90);
    service(quadrant, SERVICE_PRE_UPDATE);
    // With power the 180 ticks would have given 20.
    EXPECT_DOUBLE_EQ(LIGHTOFF_PROGRESS[0], 10);
}

// Progress must exceed 38. After 9 x 38 = 342 ticks it is exactly 38 and nothing is sent; one tick
// more sends the rich mixture, and again on each frame until the host reports combustion.
TEST_F(StartModel, FuelGoesToTheHostEveryFramePast38UntilItBurns) {
    GaugeHeader& quadrant = gauge("THROTTLE_QUAD");
    fuel_lever_click(1);
    START_N2[1] = 20;
    advance_ticks(9 * 38);  // exactly 38: not yet
    service(quadrant, SERVICE_PRE_UPDATE);
    EXPECT_EQ(count_of(mixture_rich(1)), 0u);
    advance_ticks(1);
    service(quadrant, SERVICE_PRE_UPDATE);
    service(quadrant, SERVICE_PRE_UPDATE);
    EXPECT_EQ(count_of(mixture_rich(1)), 2u);
    EXPECT_EQ(LIGHTOFF_PEAK[1], 1);
    token(combustion(1)) = 1;
    service(quadrant, SERVICE_PRE_UPDATE);
    EXPECT_EQ(count_of(mixture_rich(1)), 2u);
}

// Both tokens must read exactly 1. An on-ground reading of 2 does not count, so the test is not
// simply for a value other than 0.
TEST_F(StartModel, SpoilersArmedOnTheGroundAreToggledWhenTheQuadrantStarts) {
    const struct {
        double armed, on_ground;
        bool toggled;
    } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {1, 2, false}};
    for (const auto& c : cases) {
        SetUp();
        token(324) = c.armed;
        token(60) = c.on_ground;
        service(gauge("THROTTLE_QUAD"), SERVICE_PRE_INITIALIZE);
        EXPECT_EQ(count_of(0x10210), c.toggled ? 1u : 0u) << c.armed << " " << c.on_ground;
    }
}

// The release goes out unconditionally: no starter has been engaged here, and each engine still
// gets one event.
TEST_F(StartModel, StartPanelReleasesEveryHostStarterWhenItStarts) {
    service(gauge("START_SWITCHES"), SERVICE_PRE_INITIALIZE);
    for (int k = 0; k < ENGINE_COUNT; ++k) EXPECT_EQ(values_of(starter_release(k)), std::vector<std::uint32_t>{0}) << k;
}

// The host's clock runs at 18 ticks a second, so 13.5 s is 243 ticks and gives 13.5 %. The speed
// is worked out from the ticks since the click, not added up frame by frame, and is held at 22.
TEST_F(StartModel, StarterTurnsTheEngineOnePercentASecondTo22) {
    GaugeHeader& panel = gauge("START_SWITCHES");
    ready_to_start();
    start_switch_click(0);
    const struct {
        double seconds;
        double start_n2;
    } cases[] = {{0, 0}, {5, 5}, {13.5, 13.5}, {22, 22}, {40, 22}};
    for (const auto& c : cases) {
        token(1) = 1000 + c.seconds * 18;
        service(panel, SERVICE_PRE_UPDATE);
        EXPECT_DOUBLE_EQ(START_N2[0], c.start_n2) << c.seconds;
    }
    ELEC_POWER = 0;  // without power the starter model stands
    // Putting the clock back to the start tick would make a working model give 0; the 22 that
    // remains shows that nothing was computed.
    token(1) = 1000;
    service(panel, SERVICE_PRE_UPDATE);
    EXPECT_DOUBLE_EQ(START_N2[0], 22);
}

// The modelled speed must be above 13 %, not equal to it: 13 s sends nothing. On the newer host
// the event stops once the host's own starter reads on; on the older one that reading is ignored.
TEST_F(StartModel, HostStarterIsEngagedAbove13PercentEveryFrameOnTheOlderHostOnlyWhileOffOnTheNewer) {
    GaugeHeader& panel = gauge("START_SWITCHES");
    const struct {
        int newer_host;
        double host_starter;
        double seconds;
        std::size_t engaged;
    } cases[] = {
        {0, 0, 13, 0},  // 13 % exactly: not yet
        {0, 0, 14, 2},
        {0, 1, 14, 2},
        {1, 0, 14, 2},
        {1, 1, 14, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        FSX_HOST = c.newer_host;
        ready_to_start();
        start_switch_click(3);
        token(host_starter(3)) = c.host_starter;
        token(1) += c.seconds * 18;
        // Two frames tell an event sent every frame from one sent once.
        service(panel, SERVICE_PRE_UPDATE);
        service(panel, SERVICE_PRE_UPDATE);
        EXPECT_EQ(count_of(starter_engage(3)), c.engaged) << c.newer_host << " " << c.host_starter << " " << c.seconds;
    }
}

// The panel releases the host's starter when the engine burns and that starter still reads on,
// even though no start was made here. Once it reads off, further frames add no event.
TEST_F(StartModel, HostStarterIsReleasedOnceTheEngineBurns) {
    GaugeHeader& panel = gauge("START_SWITCHES");
    token(host_starter(2)) = 1;
    token(combustion(2)) = 1;
    service(panel, SERVICE_PRE_UPDATE);
    EXPECT_EQ(count_of(starter_release(2)), 1u);
    token(host_starter(2)) = 0;
    service(panel, SERVICE_PRE_UPDATE);
    EXPECT_EQ(count_of(starter_release(2)), 1u);
}

// A whole start of engine 1 through the callbacks of a panel with the quadrant, the start
// switches and an N2E needle, the host lighting the engine when its fuel comes on.
TEST_F(StartModel, AWholeStartHandsTheEngineToTheHostAtLightOff) {
    GaugeHeader& quadrant = gauge("THROTTLE_QUAD");
    GaugeHeader& panel = gauge("START_SWITCHES");
    service(quadrant, SERVICE_PRE_INITIALIZE);
    service(panel, SERVICE_PRE_INITIALIZE);
    ready_to_start();
    // One frame in the order the start needs: the panel moves the starter speed, the quadrant then
    // uses it for the light-off count, and the display follows both. The last line plays the host,
    // which lights the engine as soon as it gets the rich mixture, so the gauges first see
    // combustion on the next frame.
    auto frame = [&] {
        advance_ticks(1);
        service(panel, SERVICE_PRE_UPDATE);
        service(quadrant, SERVICE_PRE_UPDATE);
        n2_display_update(0, N2Display::N2E);
        if (!values_of(mixture_rich(0)).empty()) token(combustion(0)) = 1;
    };
    start_switch_click(0);
    for (int i = 0; i < 18 * 15; ++i) frame();  // 15 s on the starter
    EXPECT_NEAR(START_N2[0], 15, 0.1);
    // At 15 % the starter has passed the 13 % at which the panel begins to engage the host's own.
    EXPECT_GT(count_of(starter_engage(0)), 0u);
    fuel_lever_click(0);
    int frames_to_lightoff = 0;
    // The limit of 60 s makes a start that never lights fail the checks below instead of looping
    // for ever. The lever opens above 14 %, so counting begins at once, and progress passes 38
    // after 343 ticks, or 19.06 s.
    while (token(combustion(0)) != 1 && frames_to_lightoff < 18 * 60) {
        frame();
        ++frames_to_lightoff;
    }
    // Light-off about 19 s after the lever opened, the needle near 60 %.
    EXPECT_NEAR(frames_to_lightoff / 18.0, 19, 0.2);
    // The needle near 60 matches the starter's 22 plus the 38 of progress at light-off.
    EXPECT_NEAR(N2_SHOWN[0], 60, 1.5);
    EXPECT_EQ(LIGHTOFF_PEAK[0], 1);
    // The host has just lit the engine and reports less than the needle already showed; without
    // the floor of 57 the needle would drop to 30.
    token(n2(0)) = 30;
    frame();
    EXPECT_EQ(N2_SHOWN[0], 57);  // at least 57 % until the host passes it
    token(host_starter(0)) = 1;
    frame();
    EXPECT_GT(count_of(starter_release(0)), 0u);
}

}  // namespace
}  // namespace engines_test
