// The radar stage of the systems tick, one tick per iteration: the weather read and, with
// the answer there, the next request through FSUIPC, then every cell's echo and level. The
// weather ahead is a line of storms over rising ground; the link is the host's FSUIPC window
// on the emulated back end, so the exchange's own cost is part of the figure.
#include <benchmark/benchmark.h>

#include "emulated/emulated.h"
#include "frame/lifecycle.h"
#include "frame/reset.h"
#include "fsuipc_window.h"
#include "navigation/ins.h"
#include "platform/fsuipc.h"
#include "support/fake_host.h"
#include "systems/weather_radar.h"

namespace {

fsuipc_host::WeatherField storm_line() {
    fsuipc_host::WeatherField field;
    field.scattered_storms = false;
    for (int k = -3; k <= 3; ++k) field.storms.push_back({47.0 + k * 0.15, 8.6, 7.0, 11000.0});
    return field;
}

double rising_ground(double, double lon) { return lon > 8.4 ? 400.0 + (lon - 8.4) * 3000.0 : 400.0; }

void BM_RadarStage(benchmark::State& state) {
    reset_module_state();
    emulated::reset();
    fsuipc_host::FsuipcWindow window{rising_ground, storm_line()};
    fsuipc_host::install_emulated(window);
    std::uint32_t result = 0;
    if (!fsuipc_open(0, &result)) {
        state.SkipWithError("the FSUIPC link does not open");
        return;
    }
    fake::Panels host;
    host.token(71) = 47.0 * INS_LAT_UNITS_PER_DEGREE;
    host.token(72) = 8.0 * INS_LON_UNITS_PER_DEGREE;
    host.token(73) = 3000.0;
    host.token(77) = -2.0;
    host.token(86) = 90.0;
    FSUIPC_LINKED = 1;
    RADAR_ON = 1;
    RADAR_RANGE = 50.0;
    for (int i = 0; i < 2 * RADAR_SAMPLED_CELLS; ++i) weather_radar_stage();
    for (auto _ : state) {
        weather_radar_stage();
        benchmark::DoNotOptimize(RADAR_LEVEL);
    }
    state.counters["cursor"] = RADAR_CURSOR;
    fsuipc_close();
    emulated::uninstall();
    reset_module_state();
}
BENCHMARK(BM_RadarStage)->Unit(benchmark::kMicrosecond);

// The echoes and levels alone, without the exchange: what the stage computes every tick.
void BM_RadarEchoesAndLevels(benchmark::State& state) {
    reset_module_state();
    fake::Panels host;
    host.token(73) = 3000.0;
    for (auto _ : state) {
        RadarGeometry geometry = radar_geometry();
        for (int j = 0; j < RADAR_SAMPLED_CELLS; ++j)
            RADAR_ECHO[RADAR_CELLS[j]] = radar_echo_code(RADAR_WX[j], radar_beam_height_m(geometry, RADAR_CELLS[j]));
        radar_smooth_levels();
        benchmark::DoNotOptimize(RADAR_LEVEL);
    }
    reset_module_state();
}
BENCHMARK(BM_RadarEchoesAndLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
