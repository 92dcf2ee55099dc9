// Rendering one full 1024 x 768 panel window of the module's gauges, as the host does every
// frame: the values evaluated beforehand, the bitmaps already loaded and resampled for their
// placement. Reported in ms per frame and as a share of the 55 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "panel_preview.h"
#include "render/render.h"
#include "resources/bitmaps.h"

namespace {

void BM_RenderPanelWindow(benchmark::State& state) {
    // The bitmaps lie beside the module library.
    render::BitmapStore bitmaps((std::filesystem::path(MODULE_LIBRARY).parent_path() / BITMAP_FOLDER).string());
    render::PanelView view = preview::panel_view();
    preview::evaluate_panel(view);
    preview::Values values = preview::evaluate_panel(view);
    render::ValueOf value_of = preview::value_of(values);
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, view.width, view.height);
    render::draw_panel(window, view, bitmaps, value_of);  // loads and resamples once
    if (!bitmaps.missing().empty()) {
        state.SkipWithError("bitmaps missing: build the artwork target first");
        cairo_surface_destroy(window);
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        render::draw_panel(window, view, bitmaps, value_of);
        cairo_surface_flush(window);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double frame_ms = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = frame_ms;
    state.counters["share_of_55ms_frame_%"] = frame_ms / 55.0 * 100.0;
    state.counters["gauges"] = static_cast<double>(view.gauges.size());
    cairo_surface_destroy(window);
}
BENCHMARK(BM_RenderPanelWindow)->Unit(benchmark::kMillisecond);

}  // namespace
