// The radar stage against the host's FSUIPC window: one cell's weather asked for per tick,
// each record kept for its cell, the echoes recomputed every tick, the waiting for an
// answer that does not come, and the stage idle with the radar off or the link down.
#include <cmath>

#include "emulated/emulated.h"
#include "frame/lifecycle.h"
#include "fsuipc_window.h"
#include "platform/fsuipc.h"
#include "radar_fixture.h"

namespace {

using namespace radar_test;

constexpr double kStormLat = 47.0 + 12.0 / 60.0, kStormLon = 8.0 - 4.0 / 60.0 / std::cos(47.1 * M_PI / 180);
constexpr double kStormRadiusNm = 6.0;

fsuipc_host::WeatherField storm_left_ahead() {
    fsuipc_host::WeatherField field;
    field.scattered_storms = false;
    field.fair_weather.clear();
    field.storms = {{kStormLat, kStormLon, kStormRadiusNm, 12000.0}};
    return field;
}

class RadarSampling : public RadarTest<fake::Panels> {
   protected:
    void SetUp() override {
        RadarTest::SetUp();
        emulated::reset();
        ASSERT_NE(fsuipc_host::install_emulated(window), 0u);
        std::uint32_t result = 99;
        ASSERT_TRUE(fsuipc_open(0, &result));
        FSUIPC_LINKED = 1;
        RADAR_ON = 1;
        place(host, Aircraft{});
    }
    void TearDown() override {
        fsuipc_close();
        emulated::uninstall();
        RadarTest::TearDown();
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) weather_radar_stage();
    }

    fsuipc_host::FsuipcWindow window{{}, storm_left_ahead()};
};

double distance_nm(const RadarPosition& p, double lat, double lon) {
    double north = (p.lat_deg - lat) * 60.0;
    double east = (p.lon_deg - lon) * 60.0 * std::cos(lat * M_PI / 180);
    return std::hypot(north, east);
}

TEST_F(RadarSampling, TheFirstTickKeepsWhatItReadAndAsksForTheSecondCell) {
    ticks(1);
    EXPECT_EQ(RADAR_CURSOR, 1);
    RadarPosition second = radar_cell_position(radar_geometry(), RADAR_CELLS[1]);
    EXPECT_EQ(RADAR_LAST_REQ_LAT, second.lat_deg);
    EXPECT_EQ(RADAR_LAST_REQ_LON, second.lon_deg);
    EXPECT_EQ(window.requested_lat(), second.lat_deg);
    EXPECT_EQ(window.requested_lon(), second.lon_deg);
}

// After a full round every cell shows the weather at its own place: the storm's core (88),
// its middle ring (light 6 only: its rate 3 is below the heavy threshold at gain 3), nothing
// beyond. Cells near a ring's edge are left out.
TEST_F(RadarSampling, EachCellShowsTheWeatherAtItsPlace) {
    ticks(RADAR_SAMPLED_CELLS + 1);
    RadarGeometry geometry = radar_geometry();
    int in_core = 0, in_ring = 0;
    for (std::int32_t cell : RADAR_CELLS) {
        double out = distance_nm(radar_cell_position(geometry, cell), kStormLat, kStormLon) / kStormRadiusNm;
        if (std::fabs(out - 0.4) < 0.04 || std::fabs(out - 0.7) < 0.04 || std::fabs(out - 1.0) < 0.04) continue;
        std::int32_t expected = out < 0.4 ? 88 : (out < 0.7 ? 6 : 0);
        in_core += expected == 88;
        in_ring += expected == 6;
        EXPECT_EQ(RADAR_ECHO[cell], expected) << "cell " << cell << " at " << out << " storm radii";
    }
    EXPECT_GT(in_core, 0);
    EXPECT_GT(in_ring, 0);
    // 207 and 205 lie 3 and 5 steps left, 19 ahead, where the storm is; 213 and 215 as far right
    for (std::int32_t cell : {207, 205}) EXPECT_GT(RADAR_LEVEL[cell], 20) << cell;
    for (std::int32_t cell : {213, 215}) EXPECT_EQ(RADAR_LEVEL[cell], 0) << cell;
}

int cells_below_ground() {
    int below = 0;
    for (std::int32_t cell : RADAR_CELLS) below += RADAR_ECHO[cell] == RADAR_BELOW_GROUND;
    return below;
}

// The 52 cells 10 and more forward steps out (6.7 nm at 20 nm): tilted 15 degrees down from
// 3000 m the beam meets the sea before them.
constexpr int kCellsBeyondTheBeamsReach = 52;

// The echoes follow the beam every tick, from the records already kept.
TEST_F(RadarSampling, TheEchoesFollowTheTiltEveryTick) {
    ticks(RADAR_SAMPLED_CELLS + 1);
    EXPECT_EQ(cells_below_ground(), 0);
    std::uint32_t exchanges = window.exchanges();
    RADAR_TILT = -15;
    ticks(1);
    EXPECT_EQ(window.exchanges(), exchanges + 2);  // one read, one request
    EXPECT_EQ(cells_below_ground(), kCellsBeyondTheBeamsReach);
}

// An answer that never comes keeps the sampling waiting at its cell, the echoes of the
// other cells still following the beam; the awaited cell keeps its echo.
TEST_F(RadarSampling, ARequestNeverAnsweredKeepsTheSamplingWaiting) {
    for (fsuipc_host::Fault fault : {fsuipc_host::Fault::never_answers, fsuipc_host::Fault::corrupt_data,
                                     fsuipc_host::Fault::reply_not_one}) {
        SCOPED_TRACE(static_cast<int>(fault));
        window.set_fault(fsuipc_host::Fault::none);
        RADAR_TILT = 0;
        ticks(RADAR_SAMPLED_CELLS + 1);
        std::int32_t cursor = RADAR_CURSOR;
        double lat = RADAR_LAST_REQ_LAT;
        std::int32_t awaited = RADAR_CELLS[cursor];
        RADAR_ECHO[awaited] = 77;
        window.set_fault(fault);
        RADAR_TILT = -15;
        ticks(3);
        EXPECT_EQ(RADAR_CURSOR, cursor);
        EXPECT_EQ(RADAR_LAST_REQ_LAT, lat);
        EXPECT_EQ(RADAR_ECHO[awaited], 77);
        EXPECT_GE(cells_below_ground(), kCellsBeyondTheBeamsReach - 1);

        window.set_fault(fsuipc_host::Fault::none);  // the link recovers: the answer arrives
        ticks(1);
        EXPECT_EQ(RADAR_CURSOR, (cursor + 1) % RADAR_SAMPLED_CELLS);
    }
}

// Radar off or no link: the stage does nothing, the levels stay as they were.
TEST_F(RadarSampling, RadarOffOrLinkDownKeepsTheLastLevels) {
    ticks(RADAR_SAMPLED_CELLS + 1);
    std::int32_t levels[RADAR_CELL_NUMBERS];
    std::memcpy(levels, RADAR_LEVEL, sizeof levels);
    ASSERT_GT(RADAR_LEVEL[207], 0);
    const struct {
        std::int32_t on, linked;
    } cases[] = {{0, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        RADAR_ON = c.on;
        FSUIPC_LINKED = c.linked;
        std::uint32_t exchanges = window.exchanges();
        RADAR_TILT = -15;  // would change every echo
        ticks(5);
        EXPECT_EQ(window.exchanges(), exchanges) << c.on << c.linked;
        EXPECT_EQ(std::memcmp(levels, RADAR_LEVEL, sizeof levels), 0) << c.on << c.linked;
        RADAR_TILT = 0;
    }
}

}  // namespace
