// A one-hour simulated flight, headless, through the host, with the build's sounds: reports
// simulated time over wall time. Flown on the shipped turbofan panel and on the 134-placement
// stand-in of the whole flight deck that bench/stand_in_panel.sh makes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/panel_config.h"
#include "host/simulator.h"

namespace {

// Each iteration flies a fresh simulator, so starting it and shutting it down count in the timed
// span along with the 3,600,000 ms of flight. The folder set-up and clean-up lie outside the loop.
void HostOneHourFlight(benchmark::State& state, const char* panel_path) {
    host::PanelConfig panel;
    std::string error;
    if (!host::read_panel_config(panel_path, panel, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "host_bench_XXXXXX").string();
    // mkdtemp swaps the six X's for a unique ending in place, so from here on pattern holds the
    // real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    constexpr double kSimulatedSeconds = 3600.0;
    std::uint64_t frames = 0;
    std::size_t gauges = 0;
    for (auto _ : state) {
        host::SimulatorOptions options;
        options.module_path = MODULE_LIBRARY;
        options.run_dir = pattern + "/run";
        options.sound_dir = FLIGHTDECK_BIN_DIR "/Sound";
        host::apply_preset(options.aircraft, "cruise");
        options.aircraft.autopilot.master = true;
        options.aircraft.autopilot.heading_hold = true;
        options.aircraft.autopilot.heading_bug = 200.0;
        host::Simulator simulator;
        if (!simulator.start(options, panel, error)) {
            // Breaking out rather than returning still lets the temporary folder be removed below.
            state.SkipWithError(error.c_str());
            break;
        }
        simulator.advance_ms(static_cast<std::uint64_t>(kSimulatedSeconds * 1000.0));
        frames = simulator.frames();
        gauges = simulator.instances().size();
        simulator.shutdown();
    }
    // With an error code remove_all does not throw, so a folder that cannot be deleted leaves the
    // figures standing.
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    // kIsRate divides by the measured time, which UseRealTime makes wall time: 3 iterations are
    // 10800 simulated seconds, and over 5.4 s they report 2000.
    state.counters["simulated_over_wall"] =
        benchmark::Counter(kSimulatedSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["gauges"] = static_cast<double>(gauges);
}

BENCHMARK_CAPTURE(HostOneHourFlight, turbofan_panel, SOURCE_ROOT "/aircraft/turbofan/panel/panel.cfg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(HostOneHourFlight, stand_in_134, STAND_IN_PANEL)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
