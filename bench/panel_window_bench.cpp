// Drawing whole panel windows as the live cockpit will, once every host frame: the shipped
// turbofan main window (1600 x 900) and a dense stand-in window of the same size with 134
// placements of the module's gauges. The emulated simulator flies a descending, accelerating
// turn and runs one host frame between two drawings (not timed), so the needles move as in
// flight; "steady" draws again without a frame between. "plain" draws every gauge each time,
// "cached" goes through the windows' panel caches. Reported in ms per drawing, with the
// gauges the cache drew again (of those, over their settled picture or with their static
// layers afresh).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "host/panel_config.h"
#include "host/simulator.h"
#include "resources/bitmaps.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDensePlacements = 134;

// The module's gauges, cycled over a 14 x 10 grid of the window; the flood-light switch,
// which starts the module, once.
std::string dense_panel() {
    struct Gauge {
        const char* name;
        const char* parameters;
    };
    static const Gauge gauges[] = {{"ASI", ""},     {"MACH", ""},     {"VSI", ""},     {"ALT", ""},
                                   {"ALT10", ""},   {"TAS", ""},      {"RADALT1", ""}, {"ZIRK_ASI", ""},
                                   {"DH_WARN", ""}, {"BELOW_GS", ""}, {"GPWS", ", 2"}};
    std::string text = "[Window00]\nsize_mm=1600,900\nvisible=1\ngauge000=flightdeck!FLOOD_SW, 2, 2, 110, 86\n";
    for (int i = 1; i < kDensePlacements; ++i) {
        const Gauge& gauge = gauges[static_cast<std::size_t>(i - 1) % std::size(gauges)];
        char line[128];
        std::snprintf(line, sizeof line, "gauge%03d=flightdeck!%s, %d, %d, 110, 86%s\n", i, gauge.name,
                      (i % 14) * 114 + 2, (i / 14) * 90 + 2, gauge.parameters);
        text += line;
    }
    return text;
}

struct Flight {
    fs::path folder = fs::temp_directory_path() / ("panel_window_bench-" + std::to_string(getpid()));
    host::Simulator simulator;
    render::BitmapStore bitmaps{(fs::path(MODULE_LIBRARY).parent_path() / BITMAP_FOLDER).string()};
    std::string error;

    explicit Flight(const std::string& panel_path) {
        host::PanelConfig panel;
        if (!host::read_panel_config(panel_path, panel, error)) return;
        host::SimulatorOptions options;
        options.module_path = MODULE_LIBRARY;
        options.run_dir = (folder / "run").string();
        host::apply_preset(options.aircraft, "cruise");
        options.aircraft.vs_fpm = -1500.0;
        options.aircraft.bank_deg = 15.0;
        if (!simulator.start(options, panel, error)) return;
        simulator.run_frames(36);
    }
    ~Flight() {
        simulator.shutdown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void next_frame() {
        simulator.aircraft().ias_kt += 0.25;
        simulator.run_frames(1);
    }
};

enum class Panel { shipped_main_window, dense_window };
enum class Between { one_frame, nothing };
enum class Drawing { plain, cached };

std::string panel_file(Panel panel) {
    if (panel == Panel::shipped_main_window)
        return (fs::path(SOURCE_ROOT) / "aircraft/turbofan/panel/panel.cfg").string();
    fs::path path = fs::temp_directory_path() / ("panel_window_bench-dense-" + std::to_string(getpid()) + ".cfg");
    std::ofstream(path) << dense_panel();
    return path.string();
}

void BM_DrawPanelWindow(benchmark::State& state, Panel panel, Between between, Drawing drawing) {
    std::string path = panel_file(panel);
    Flight flight(path);
    if (panel == Panel::dense_window) fs::remove(path);
    if (!flight.error.empty()) {
        state.SkipWithError(flight.error.c_str());
        return;
    }
    demo::WindowCaches caches;
    demo::WindowCaches* through = drawing == Drawing::cached ? &caches : nullptr;
    std::vector<std::string> problems;
    auto draw = [&] {
        problems.clear();
        std::vector<demo::WindowPicture> windows =
            demo::draw_open_windows(flight.simulator, flight.bitmaps, through, problems);
        for (demo::WindowPicture& window : windows) cairo_surface_destroy(window.surface);
        return windows.size();
    };
    draw();  // loads and resamples the bitmaps
    if (!flight.bitmaps.missing().empty()) {
        state.SkipWithError("bitmaps missing: build the artwork target first");
        return;
    }
    std::size_t placed = 0;
    for (const host::GaugeInstance& gauge : flight.simulator.instances()) placed += gauge.window == 0;
    render::PanelCache::Counts counts;
    for (auto _ : state) {
        if (between == Between::one_frame) flight.next_frame();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(draw());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (drawing == Drawing::cached) {
            const render::PanelCache::Counts& last = caches[0].last_frame();
            counts.redrawn += last.redrawn;
            counts.static_drawn += last.static_drawn;
            counts.over_settled += last.over_settled;
        }
    }
    double drawings = static_cast<double>(state.iterations());
    state.counters["gauges"] = static_cast<double>(placed);
    if (drawing == Drawing::cached) {
        state.counters["redrawn"] = counts.redrawn / drawings;
        state.counters["static_drawn"] = counts.static_drawn / drawings;
        state.counters["over_settled"] = counts.over_settled / drawings;
    }
}

// The machine is shared: the fastest of the repetitions is the one least disturbed.
void drawing_options(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK_CAPTURE(BM_DrawPanelWindow, shipped_in_flight_plain, Panel::shipped_main_window, Between::one_frame,
                  Drawing::plain)
    ->Apply(drawing_options);
BENCHMARK_CAPTURE(BM_DrawPanelWindow, shipped_in_flight_cached, Panel::shipped_main_window, Between::one_frame,
                  Drawing::cached)
    ->Apply(drawing_options);
BENCHMARK_CAPTURE(BM_DrawPanelWindow, shipped_steady_cached, Panel::shipped_main_window, Between::nothing,
                  Drawing::cached)
    ->Apply(drawing_options);
BENCHMARK_CAPTURE(BM_DrawPanelWindow, dense_in_flight_plain, Panel::dense_window, Between::one_frame, Drawing::plain)
    ->Apply(drawing_options);
BENCHMARK_CAPTURE(BM_DrawPanelWindow, dense_in_flight_cached, Panel::dense_window, Between::one_frame, Drawing::cached)
    ->Apply(drawing_options);
BENCHMARK_CAPTURE(BM_DrawPanelWindow, dense_steady_cached, Panel::dense_window, Between::nothing, Drawing::cached)
    ->Apply(drawing_options);

}  // namespace
