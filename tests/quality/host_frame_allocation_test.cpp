// After the start the host's own frame loop allocates nothing while its trace is off: the
// module, loaded by path as the simulator loads it, flies the shipped turbofan panel with
// every window open, turning under the host's autopilot, while every operator new and every
// malloc of the program is counted. The frames refresh every channel's token, call every
// gauge's services and callbacks, answer the module's lookups and its sound calls (the
// ground proximity gauge rewinds its stopped voices every frame) and run the window timer
// of the systems tick between them.
#include <gtest/gtest.h>

#include <string>

#include "host/panel_config.h"
#include "host/simulator.h"
#include "support/allocation_counter.h"
#include "support/temporary_folder.h"

namespace {

constexpr std::uint64_t kMinute = 60 * 1000;

TEST(HostFrameLoop, AllocatesNothingAfterTheStartWhileTheTraceIsOff) {
    TemporaryFolder dir{"host_frame_allocation"};
    ASSERT_TRUE(dir.ok());
    host::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(host::read_panel_config(SOURCE_ROOT "/aircraft/turbofan/panel/panel.cfg", panel, error)) << error;
    host::SimulatorOptions options;
    options.module_path = MODULE_LIBRARY;
    options.run_dir = dir.file("run");
    options.sound_dir = FLIGHTDECK_BIN_DIR "/Sound";
    host::apply_preset(options.aircraft, "cruise");
    options.aircraft.autopilot.master = true;
    options.aircraft.autopilot.heading_hold = true;
    options.aircraft.autopilot.heading_bug = options.aircraft.heading_deg + 120.0;
    host::Simulator sim;
    ASSERT_TRUE(sim.start(options, panel, error)) << error;
    for (const host::PanelWindow& window : panel.windows)
        ASSERT_TRUE(sim.set_window_open(window.number, true, error)) << error;
    // The first frames see what they see once: tokens the host does not serve, the first
    // position set on each stopped voice.
    sim.advance_ms(kMinute);
    std::uint64_t frames_before = sim.frames();
    double heading_before = sim.aircraft().heading_deg;

    allocation_counter::start();
    sim.advance_ms(10 * kMinute);
    long allocations = allocation_counter::stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sim.frames() - frames_before, 10u * 60u * host::kFramesPerSecond);
    EXPECT_NE(sim.aircraft().heading_deg, heading_before);  // the flight did move on
    EXPECT_FALSE(sim.instances().empty());
    sim.shutdown();
}

}  // namespace
