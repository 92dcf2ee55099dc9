// The frame loop: services in order, elements refreshed before their callbacks, 18 frames
// and the 55 ms timer interleaved by simulated time, windows opening and closing, and the
// same run giving the same trace.
#include <algorithm>

#include "host/scenario.h"
#include "host_support.h"

namespace {

using host_test::count_events;

constexpr std::uint32_t kService = 0x1F000;
constexpr std::uint32_t kTimer = 0x1F100;

const char* const kTwoWindows =
    "[Window00]\nvisible=1\ngauge00=probe_gauges!PROBE, 0, 0\n"
    "[Window01]\nvisible=0\ngauge00=probe_gauges!PROBE, 0, 0\ngauge01=probe_gauges!MISSING, 0, 0\n"
    "gauge02=probe_gauges!MISSING, 5, 5\ngauge03=other!PROBE, 0, 0\n";

class ProbeFrames : public ::testing::Test {
protected:
    void start(const std::string& panel) {
        std::string error;
        ASSERT_TRUE(sim.start(host_test::options_in(dir, PROBE_LIBRARY), host_test::panel_from(panel), error)) << error;
    }
    std::vector<std::uint32_t> services() const {
        std::vector<std::uint32_t> list;
        for (const auto& e : sim.key_events())
            if (e.event >= kService && e.event < kService + 0x20) list.push_back(e.event - kService);
        return list;
    }
    TemporaryFolder dir{"host_test"};
    host::Simulator sim;
};

TEST_F(ProbeFrames, CreatesEveryPlacedGaugeAndConnectsOnlyOpenWindows) {
    start(kTwoWindows);
    // module initialise (0); two placements: install and pre-initialize each, connect only
    // the visible one
    EXPECT_EQ(services(), (std::vector<std::uint32_t>{0, 2, 4, 2, 4, 14}));
    ASSERT_EQ(sim.warnings().size(), 2u);  // the missing gauge once, the other module once
    EXPECT_NE(sim.warnings()[0].find("test panel.cfg:7: the module has no gauge MISSING"), std::string::npos);
    sim.run_frames(2);
    EXPECT_EQ(services(), (std::vector<std::uint32_t>{0, 2, 4, 2, 4, 14, 6, 10, 6, 10}));
    std::string error;
    ASSERT_TRUE(sim.set_window_open(1, true, error));
    sim.run_frames(1);
    sim.shutdown();
    // both windows disconnected, then module deinitialise (1)
    EXPECT_EQ(services(), (std::vector<std::uint32_t>{0, 2, 4, 2, 4, 14, 6, 10, 6, 10, 14, 6, 10, 6, 10, 15, 15, 1}));
}

TEST_F(ProbeFrames, ElementTokensAreRefreshedBeforeTheirCallbacks) {
    start(kTwoWindows);
    sim.aircraft().ias_kt = 123.0;
    sim.aircraft().altitude_ft = 5000.0;
    sim.run_frames(1);
    double needle = 0.0, icon = 0.0;
    std::string error;
    ASSERT_TRUE(sim.element_value("PROBE", "0", 0, needle, error)) << error;
    ASSERT_TRUE(sim.element_value("PROBE", "1", 0, icon, error)) << error;
    EXPECT_NEAR(needle, sim.aircraft().ias_kt, 1e-9);                             // the token value itself
    EXPECT_NEAR(icon, 2.0 * host::indicated_altitude_ft(sim.aircraft()), 1e-6);  // the callback on the fresh token
    EXPECT_FALSE(sim.element_value("PROBE", "0", 1, needle, error));             // a needle has one channel
    EXPECT_FALSE(sim.element_value("PROBE", "3", 0, needle, error));
}

TEST_F(ProbeFrames, EighteenFramesAndTheTimerEvery55MsBySimulatedTime) {
    start(kTwoWindows);
    std::uint64_t begin = sim.now_ms();
    sim.advance_ms(10000);
    EXPECT_EQ(sim.now_ms() - begin, 10000u);
    EXPECT_EQ(sim.frames(), 181u);  // frames at 0, 55.5 ... 10000 ms
    EXPECT_DOUBLE_EQ(sim.token_value(1), 181.0);
    EXPECT_EQ(count_events(sim, kTimer), 10000 / 55);
    // the timer fires between frames and sees the tick count of the frame before it
    std::vector<std::uint32_t> ticks;
    for (const auto& e : sim.key_events())
        if (e.event == kTimer) ticks.push_back(e.value);
    ASSERT_GE(ticks.size(), 18u);
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], ((i + 1) * 55 * 18 + 999) / 1000) << i;
}

// A connect that keeps the thread 5 s: the frames it missed are not made up afterwards, and
// the simulation stood still meanwhile.
TEST_F(ProbeFrames, AThreadHeldUpInACallbackMissesFramesAndReplaysNone) {
    start(host_test::one_window("gauge00=probe_gauges!PROBE, 0, 0, , , hold\n"));
    ASSERT_EQ(sim.now_ms(), 5000u);
    sim.advance_ms(10000);
    EXPECT_EQ(sim.frames(), 181u);
    EXPECT_DOUBLE_EQ(sim.token_value(1), 181.0);
    EXPECT_NEAR(sim.token_value(604), 10.0, 0.06);
    // the timer set at 0 fires once for the time held (at 5000), then at 5005, 5060 ... 14960
    EXPECT_EQ(count_events(sim, kTimer), 183);
}

TEST_F(ProbeFrames, KeyEventsOfTheWindowTogglesOpenAndCloseWindows) {
    start(kTwoWindows);
    sim.send_key_event(0x10173, 0);  // window 1
    EXPECT_TRUE(sim.windows()[1].open);
    sim.send_key_event(0x10173, 0);
    EXPECT_FALSE(sim.windows()[1].open);
    std::string error;
    EXPECT_FALSE(sim.set_window_open(9, true, error));
}

// Two runs of the real module, each a fresh copy, give the same trace byte for byte.
TEST(Determinism, SameScenarioSameTrace) {
    TemporaryFolder dir{"host_test"};
    std::string scenario_text =
        "panel " SOURCE_ROOT "/aircraft/turbofan/panel/panel.cfg\n"
        "preset cruise\nframes 40\nclick FLOOD_SW 20 20\nkey 0x10100\nkey 0x10106\nkey 0x101FA 200\nseconds 20\n"
        "read tooltip ASI 10 10\nread element FLOOD_SW 0 0\nread token 74\n";
    host::Scenario scenario;
    std::string error;
    ASSERT_TRUE(host::parse_scenario(scenario_text, dir.file("x.scenario"), scenario, error)) << error;
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        host::Trace trace;
        trace.keep_in_memory(true);
        host::SimulatorOptions options = host_test::options_in(dir, host_test::fresh_module(dir, "m" + std::to_string(run)));
        options.trace = &trace;
        host::ScenarioResult result = host::run_scenario(scenario, options);
        ASSERT_EQ(result.exit_code, 0) << result.message << " " << run;
        traces[run] = trace.text();
    }
    EXPECT_GT(traces[0].size(), 1000u);
    EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
