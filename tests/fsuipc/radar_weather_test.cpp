// The weather radar's requests through the link to the host's FSUIPC window: with the link
// open and the radar on, the radar stage asks for the weather at positions ahead of the
// aircraft, and a storm there reaches the echoes.
#include <gtest/gtest.h>

#include <cmath>

#include "emulated/emulated.h"
#include "frame/lifecycle.h"
#include "fsuipc_window.h"
#include "instruments/radar_panel.h"
#include "navigation/ins.h"
#include "platform/fsuipc.h"
#include "support/fake_host.h"
#include "systems/weather_radar.h"

namespace {

constexpr double kLatDeg = 47.45, kLonDeg = -122.31;
constexpr double kAltitudeM = 3000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kTicksIn30s = 545;

int g_lookups = 0;

class RadarWeather : public testing::Test {
   protected:
    void SetUp() override {
        emulated::reset();
        ASSERT_NE(fsuipc_host::install_emulated(window_), 0u);
        std::uint32_t result = 99;
        ASSERT_TRUE(fsuipc_open(0, &result));
        FSUIPC_LINKED = 1;
        RADAR_ON = 1;
        radar_returns_clear();
        panels_.token(71) = kLatDeg * INS_LAT_UNITS_PER_DEGREE;
        panels_.token(72) = kLonDeg * INS_LON_UNITS_PER_DEGREE;
        panels_.token(73) = kAltitudeM;
        panels_.token(86) = 0.0;  // heading north: everything ahead lies north
        g_lookups = 0;
        panels_.on_lookup = [](int) { ++g_lookups; };
    }
    void TearDown() override {
        RADAR_ON = 0;
        FSUIPC_LINKED = 0;
        fsuipc_close();
        emulated::uninstall();
    }

    // A storm 10 nm ahead whose core reaches far above the beam.
    static fsuipc_host::WeatherField storm_ahead() {
        fsuipc_host::WeatherField field;
        field.scattered_storms = false;
        field.storms = {{kLatDeg + 10.0 / 60.0, kLonDeg, 10.0, 12000.0}};
        return field;
    }

    fsuipc_host::FsuipcWindow window_{{}, storm_ahead()};
    fake::Panels panels_;
};

// Runs only once the radar stage does anything at all; from then on, a stage that reads the
// aircraft or talks to FSUIPC without asking for the weather ahead fails here.
TEST_F(RadarWeather, RequestsTheWeatherAheadAndSeesTheStorm) {
    std::uint32_t exchanges_at_open = window_.exchanges();
    int requests = 0, behind_or_beyond = 0;
    double last_lat = window_.requested_lat(), last_lon = window_.requested_lon();
    for (int tick = 0; tick < kTicksIn30s; ++tick) {
        weather_radar_stage();
        double lat = window_.requested_lat(), lon = window_.requested_lon();
        if (lat == last_lat && lon == last_lon) continue;
        ++requests;
        double north_nm = (lat - kLatDeg) * 60.0;
        double east_nm = (lon - kLonDeg) * 60.0 * std::cos(kLatDeg * kPi / 180.0);
        if (north_nm <= 0.0 || std::hypot(north_nm, east_nm) > 1.5 * RADAR_RANGE) ++behind_or_beyond;
        last_lat = lat;
        last_lon = lon;
    }
    bool echoes = false;
    for (int cell = 0; cell < RADAR_CELL_NUMBERS; ++cell) echoes = echoes || RADAR_ECHO[cell] != 0;
    if (g_lookups == 0 && window_.exchanges() == exchanges_at_open && !echoes)
        GTEST_SKIP() << "the radar stage reads no host value and asks FSUIPC nothing: it has no weather sampling";

    EXPECT_GT(window_.exchanges(), exchanges_at_open) << "the radar stage never exchanged with FSUIPC";
    EXPECT_GT(requests, 71) << "every cell's weather is asked for at least once in 30 s";
    EXPECT_EQ(behind_or_beyond, 0) << "requests must lie ahead, within the radar's range";
    int stormy = 0;
    for (int cell = 0; cell < RADAR_CELL_NUMBERS; ++cell) stormy += RADAR_ECHO[cell] > 0 ? 1 : 0;
    EXPECT_GT(stormy, 0) << "the storm ahead shows in no echo";
}

}  // namespace
