// A one-hour simulated flight of the shipped turbofan panel, headless, through the host:
// reports simulated time over wall time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/panel_config.h"
#include "host/simulator.h"

namespace {

void HostOneHourFlight(benchmark::State& state) {
    host::PanelConfig panel;
    std::string error;
    if (!host::read_panel_config(SOURCE_ROOT "/aircraft/turbofan/panel/panel.cfg", panel, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "host_bench_XXXXXX").string();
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
        host::apply_preset(options.aircraft, "cruise");
        options.aircraft.autopilot.master = true;
        options.aircraft.autopilot.heading_hold = true;
        options.aircraft.autopilot.heading_bug = 200.0;
        host::Simulator simulator;
        if (!simulator.start(options, panel, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        simulator.advance_ms(static_cast<std::uint64_t>(kSimulatedSeconds * 1000.0));
        frames = simulator.frames();
        gauges = simulator.instances().size();
        simulator.shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    state.counters["simulated_over_wall"] =
        benchmark::Counter(kSimulatedSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["gauges"] = static_cast<double>(gauges);
}

BENCHMARK(HostOneHourFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
