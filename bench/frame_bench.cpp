// One host frame of the whole panel (every gauge's services and element callbacks) with the
// systems tick that falls in it, through the panel driver, on the emulated back end with
// every sound loaded. Reported in microseconds per frame and as a share of the 55 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "instruments/radar_panel.h"
#include "support/fake_host.h"
#include "support/panel_driver.h"

namespace {

void BM_FrameAndTick(benchmark::State& state) {
    TemporaryWorkingDirectory folder;
    if (!folder.ok() || !panel::write_sound_files()) {
        state.SkipWithError("no working folder for the sound files");
        return;
    }
    panel::Driver driver;
    driver.set_parameters("FLOOD_SW", "1");
    driver.set_parameters("GPWS", "2");
    driver.set_parameters("TOGGLE7", "1");
    panel::cruise(driver.aircraft);
    driver.start();
    RADAR_SELECTOR = RADAR_SELECTOR_50;
    driver.frames(100);
    long first_frame = driver.frame_count();
    double seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        driver.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(driver.value_sum());
    }
    double frame_us = seconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = frame_us;
    state.counters["share_of_55ms_frame_%"] = frame_us / 55000.0 * 100.0;
    state.counters["gauges"] = driver.gauge_count();
    state.counters["frames"] = static_cast<double>(driver.frame_count() - first_frame);
    RADAR_SELECTOR = RADAR_SELECTOR_OFF;
    driver.stop();
}
BENCHMARK(BM_FrameAndTick)->Unit(benchmark::kMicrosecond);

}  // namespace
