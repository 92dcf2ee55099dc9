// The frame loop: services in order, elements refreshed before their callbacks, the order
// within one frame, every channel's token refreshed, 18 frames and the 55 ms timer
// interleaved by simulated time, windows opening and closing, and the same run giving the
// same trace.
#include <algorithm>
#include <iterator>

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

// The ORDER gauge of the frame-order module (fixture/order_module.cpp) alone on a panel. Its
// log is the key events it sends: a step number and the heading bug that step saw.
class OrderFrames : public ::testing::Test {
protected:
    static constexpr std::uint32_t kLog = 0x1F300;
    static constexpr std::int32_t kHeadingBug = 107;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sim.start(host_test::options_in(dir, ORDER_LIBRARY),
                              host_test::panel_from(host_test::one_window("gauge00=order_gauges!ORDER, 0, 0\n")), error))
            << error;
    }
    struct Logged {
        std::uint32_t step;
        std::uint32_t heading_bug;
    };
    // Runs one frame and returns what the gauge logged in it.
    std::vector<Logged> one_frame() {
        std::size_t before = sim.key_events().size();
        sim.run_frames(1);
        std::vector<Logged> log;
        for (std::size_t i = before; i < sim.key_events().size(); ++i) {
            const host::KeyEventRecord& e = sim.key_events()[i];
            if (e.event >= kLog && e.event < kLog + 0x100) log.push_back({e.event - kLog, e.value});
        }
        return log;
    }
    TemporaryFolder dir{"host_test"};
    host::Simulator sim;
};

// The pre-update moves the heading bug every frame; every callback sees the bug it set, so
// the tokens were refreshed after it and before the callbacks.
TEST_F(OrderFrames, PreUpdateThenTheTokensThenTheCallbacksInDrawingOrderThenPreDraw) {
    const struct {
        std::uint32_t step;
        const char* what;
    } expected[] = {
        {0, "pre-update"},
        {1, "needle \"0\""},
        {2, "sprite \"1\", channel 0"},
        {3, "sprite \"1\", channel 1"},
        {4, "sprite \"1\", channel 2"},
        {5, "icon \"1/0\", the sprite's child, before the sprite's next sibling"},
        {6, "moving image \"3\", channel 1 (the slider \"2\" has no callbacks)"},
        {7, "pre-draw"},
    };
    std::uint32_t previous_bug = 0;
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<Logged> log = one_frame();
        std::uint32_t bug = static_cast<std::uint32_t>(sim.token_value(kHeadingBug));
        EXPECT_NE(bug, previous_bug);
        previous_bug = bug;
        ASSERT_EQ(log.size(), std::size(expected)) << "frame " << frame;
        for (std::size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].step, expected[i].step) << "frame " << frame << ", step " << i << ": " << expected[i].what;
            EXPECT_EQ(log[i].heading_bug, bug) << "frame " << frame << ": " << expected[i].what;
        }
    }
}

// Each callback of an element with several channels returns another channel's token, and a
// channel without a callback shows its token: every channel is refreshed, not only the first.
TEST_F(OrderFrames, EveryChannelsTokenIsRefreshedBeforeTheCallbacksOfItsElement) {
    const struct {
        const char* path;
        int channel;
        std::int32_t token;
        const char* what;
    } cases[] = {
        {"1", 0, 74, "sprite channel 0: channel 1's token"},
        {"1", 1, kHeadingBug, "sprite channel 1: channel 2's token"},
        {"1", 2, 61, "sprite channel 2: channel 0's token"},
        {"2", 0, 73, "slider channel 0: its token"},
        {"2", 1, 65, "slider channel 1: its token"},
        {"3", 0, 79, "moving image channel 0: its token"},
        {"3", 1, 79, "moving image channel 1: channel 0's token"},
    };
    // Two frames with other values: a token refreshed a frame late shows the first one's.
    const struct {
        double ias_kt, altitude_ft, vs_fpm, bank_deg;
    } flights[] = {{250.0, 20000.0, 1500.0, 10.0}, {180.0, 8000.0, -800.0, -20.0}};
    for (const auto& flight : flights) {
        host::Aircraft& a = sim.aircraft();
        a.ias_kt = flight.ias_kt;
        a.altitude_ft = flight.altitude_ft;
        a.vs_fpm = flight.vs_fpm;
        a.bank_deg = flight.bank_deg;
        sim.run_frames(1);
        for (const auto& c : cases) {
            double value = 0.0;
            std::string error;
            ASSERT_TRUE(sim.element_value("ORDER", c.path, c.channel, value, error)) << error;
            double token = sim.token_value(c.token);
            EXPECT_NE(token, 0.0) << c.what;
            EXPECT_DOUBLE_EQ(value, token) << c.what << ", at " << flight.ias_kt << " kt";
        }
    }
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
