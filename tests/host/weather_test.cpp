// The world a scenario shapes: the ground (hills or a plain, ridges) under the aircraft and
// in every weather record, the clouds the FSUIPC window reports, and the FSUIPC faults
// switched while the panel runs.
#include <cmath>
#include <cstring>

#include "host/aircraft.h"
#include "host/scenario.h"
#include "host_support.h"

namespace {

TEST(Terrain, RidgesRiseAboveHillsOrPlainAndFallAwayToTheirHalfWidth) {
    host::TerrainState terrain;
    terrain.hills = false;
    terrain.plain_m = 300;
    terrain.ridges.push_back({47.0, 8.0, 47.0, 9.0, 5.0, 3000.0});  // east-west along 47 N
    const struct {
        double lat, lon, metres;
    } cases[] = {
        {47.0, 8.5, 3000},              // on the crest
        {47.0 + 2.5 / 60, 8.5, 1500},   // half way down
        {47.0 - 2.5 / 60, 8.0, 1500},   // either side, at the ends too
        {47.0 + 5.0 / 60, 8.5, 300},    // at its foot: the plain
        {47.0, 9.0 + 2.5 / 60 / std::cos(47 * M_PI / 180), 1500},  // beyond the end
        {48.0, 8.5, 300},
    };
    for (const auto& c : cases) EXPECT_NEAR(host::terrain_elevation_m(terrain, c.lat, c.lon), c.metres, 1.0) << c.lat;

    terrain.hills = true;
    host::TerrainState hills_only;
    EXPECT_EQ(host::terrain_elevation_m(terrain, 48.0, 8.5), host::terrain_elevation_m(hills_only, 48.0, 8.5));
    terrain.ridges.push_back({0, 179.9, 0, -179.9, 2.0, 1000.0});  // across the date line
    EXPECT_NEAR(host::terrain_elevation_m(terrain, 0.0, 180.0), 1000.0, 1.0);
    EXPECT_EQ(host::terrain_elevation_m(terrain, NAN, 8.0), host::terrain_elevation_m(hills_only, NAN, 8.0));
}

TEST(Terrain, PresetsKeepTheShapedGroundAndStandOnIt) {
    host::Aircraft aircraft;
    aircraft.hills = false;
    aircraft.plain_m = 600;
    ASSERT_TRUE(host::apply_preset(aircraft, "ground"));
    EXPECT_FALSE(aircraft.hills);
    EXPECT_NEAR(aircraft.altitude_ft * 0.3048, 600, 0.01);
    EXPECT_NEAR(aircraft.terrain_m, 600, 0.01);
}

TEST(WeatherLines, BadArgumentsAreRefusedWithFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"weather rain\n", "t.scenario:1: weather takes clear, layer, cell or line"},
        {"weather\n", "t.scenario:1: weather takes clear, layer, cell or line"},
        {"weather layer 1000 500 5 3\n", "the top must not be below the base: 500"},
        {"weather layer 1000 2000 9 3\n", "coverage (oktas) must be a number from 0 to 8: 9"},
        {"weather layer 1000 2000 5 6\n", "precipitation rate must be a number from 0 to 5: 6"},
        {"weather layer 1000 300000 5 3\n", "top must be a number from 0 to"},
        {"weather cell 91 8 5 30000\n", "latitude must be a number from -90 to 90: 91"},
        {"weather cell 47 8 0 30000\n", "radius (nm) must be a number from 0.1 to 500: 0"},
        {"weather line 46 8 48 8 0 5 30000\n", "spacing (nm) must be a number from 0.5 to 1000: 0"},
        {"weather line -80 8 80 8 0.5 5 30000\n", "a line of more than 1000 cells"},
        {"weather cell 47 8 5\n", "weather takes 5 arguments"},
        {"terrain ridge 47 8 47 9 0 5000\n", "half width (nm) must be a number from 0.1 to 500: 0"},
        {"terrain flat high\n", "elevation must be a number from 0 to 30000: high"},
        {"terrain mountains\n", "terrain takes flat, hills or ridge"},
        {"fsuipc flaky\n", "unknown FSUIPC mode flaky"},
    };
    for (const auto& c : cases) {
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(host::parse_scenario(c.text, "t.scenario", scenario, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

double record_double(const std::vector<std::uint8_t>& record, std::size_t at) {
    double value = 0.0;
    std::memcpy(&value, record.data() + at, sizeof value);
    return value;
}

// The module's radar asks for the weather ahead; the record it gets carries the ground the
// aircraft would meet there, as a scenario shaped it.
TEST(WeatherRecords, TheGroundInTheRecordIsTheAircraftsGround) {
    TemporaryFolder dir{"host_weather"};
    host::SimulatorOptions options = host_test::options_in(dir, host_test::fresh_module(dir, "m"));
    options.aircraft.heading_deg = 90;
    options.aircraft.hills = false;
    options.aircraft.plain_m = 1234.5;
    host::Simulator sim;
    std::string error;
    ASSERT_TRUE(sim.start(options,
                          host_test::panel_from(host_test::one_window(
                              "gauge00=flightdeck!FLOOD_SW, 0, 0\ngauge01=flightdeck!radartc, 0, 60\n"
                              "gauge02=flightdeck!radar, 200, 60\n")),
                          error))
        << error;
    ASSERT_TRUE(sim.press("radartc", 37, 80, error)) << error;  // 50 nm
    sim.release();
    sim.advance_ms(8000);
    host::Simulator::FsuipcStatus status = sim.fsuipc_status();
    ASSERT_GT(record_double(status.weather_record, 0x18), sim.aircraft().lon_deg);  // asked for ahead, east
    std::int32_t elevation = 0;
    std::memcpy(&elevation, status.weather_record.data() + 0x20, 4);
    EXPECT_EQ(elevation, static_cast<std::int32_t>(1234.5 * 65536));

    // A weather change while the panel runs reaches the next records.
    sim.weather().scattered_storms = false;
    sim.weather().fair_weather = {{500, 12000, 8, fsuipc_host::kCloudCumulonimbus, 5}};
    sim.advance_ms(1000);
    status = sim.fsuipc_status();
    EXPECT_EQ(status.weather_record[0x280 + 7], fsuipc_host::kCloudCumulonimbus);
    EXPECT_EQ(status.weather_record[0x280 + 16 + 7], 0);
}

// A fault switched in flight: the window stops answering, or answers garbage, or goes away;
// switched back, it answers the module's link again, unless it went away.
TEST(FsuipcFaults, SwitchedWhileThePanelRuns) {
    TemporaryFolder dir{"host_weather"};
    host::SimulatorOptions options = host_test::options_in(dir, host_test::fresh_module(dir, "m"));
    host::Simulator sim;
    std::string error;
    ASSERT_TRUE(sim.start(options,
                          host_test::panel_from(host_test::one_window(
                              "gauge00=flightdeck!FLOOD_SW, 0, 0\ngauge01=flightdeck!radartc, 0, 60\n")),
                          error))
        << error;
    ASSERT_TRUE(sim.press("radartc", 15, 83, error)) << error;  // 20 nm
    sim.release();
    sim.advance_ms(2000);
    // The link the module opened was to the window that went away: a new window is not it.
    const struct {
        const char* fault;
        bool answered;
        bool present;
    } steps[] = {
        {"never-answers", false, true}, {"none", true, true},   {"corrupt-data", true, true},
        {"none", true, true},           {"absent", false, false}, {"none", false, true},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(sim.set_fsuipc_fault(step.fault));
        std::uint32_t before = sim.fsuipc_status().exchanges;
        sim.advance_ms(3000);
        host::Simulator::FsuipcStatus status = sim.fsuipc_status();
        EXPECT_EQ(status.present, step.present) << step.fault;
        EXPECT_EQ(status.exchanges > before, step.answered) << step.fault;
    }
    EXPECT_FALSE(sim.set_fsuipc_fault("flaky"));
    EXPECT_TRUE(sim.running());
}

}  // namespace
