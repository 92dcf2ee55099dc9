// The radar's echoes: what a weather record gives a beam at a height, the gain's
// thresholds, the smoothing into display levels with the ground edge, and the beam's
// geometry from the aircraft's altitude and attitude, the tilt and the range.
#include <cmath>
#include <vector>

#include "radar_fixture.h"

namespace {

using namespace radar_test;

using RadarEchoes = RadarTest<fake::Panels>;

// A layer counts only where its top is above the beam, and only if its cloud type gives
// echoes; the ground above the beam hides everything.
TEST_F(RadarEchoes, TheBeamMeetsOnlyTheLayersAboveIt) {
    const struct {
        const char* what;
        double ground_m;
        std::vector<Layer> layers;
        std::int32_t code;
    } cases[] = {
        {"a storm reaching above the beam", 0, {{4000, 6, CUMULONIMBUS, 5}}, 66},
        {"a storm whose top is below the beam, however heavy", 0, {{2999, 8, CUMULONIMBUS, 5}}, 0},
        {"a top level with the beam", 0, {{3000, 8, CUMULONIMBUS, 5}}, 0},
        {"a top a metre above", 0, {{3001, 8, CUMULONIMBUS, 5}}, 88},
        {"cloud of type 3 gives no echo", 0, {{9000, 8, 3, 5}}, 0},
        {"cloud of type 4 does", 0, {{9000, 8, 4, 5}}, 88},
        {"cirrus never", 0, {{9000, 8, CIRRUS, 5}}, 0},
        {"the strongest layer of each threshold, each on its own",
         0,
         {{9000, 3, CUMULONIMBUS, 5}, {2000, 8, CUMULONIMBUS, 5}, {8000, 5, CUMULONIMBUS, 2}},
         35},
        {"ground a fraction of a metre above the beam is truncated to it", 3000.9, {{9000, 8, CUMULONIMBUS, 5}}, 88},
        {"ground above the beam", 3001, {{9000, 8, CUMULONIMBUS, 5}}, RADAR_BELOW_GROUND},
    };
    for (const auto& c : cases) {
        Record record = weather_record(c.ground_m, c.layers);
        EXPECT_EQ(radar_echo_code(record.data(), 3000.0), c.code) << c.what;
    }
}

// Light echoes need a precipitation rate of 5 - gain, heavy ones 5 - gain / 2.
TEST_F(RadarEchoes, GainSetsThePrecipitationThresholds) {
    const struct {
        std::int32_t gain;
        std::uint8_t precipitation;
        std::int32_t code;
    } cases[] = {
        {0, 4, 0},  {0, 5, 77},                              // gain 0: both thresholds 5
        {5, 0, 7},  {5, 2, 7},   {5, 3, 77},                 // gain 5: light 0, heavy 3
        {3, 1, 0},  {3, 2, 7},   {3, 3, 7},  {3, 4, 77},     // gain 3, the load value: light 2, heavy 4
        {1, 3, 0},  {1, 4, 7},   {1, 5, 77},                 // gain 1: light 4, heavy 5
    };
    for (const auto& c : cases) {
        RADAR_GAIN = c.gain;
        Record record = weather_record(0, {{9000, 7, CUMULONIMBUS, c.precipitation}});
        EXPECT_EQ(radar_echo_code(record.data(), 1000.0), c.code) << "gain " << c.gain << " rate " << int(c.precipitation);
    }
}

// Cell 116 has six neighbours: 85, 87, 114, 118, 145, 147. The more of them lie below the
// ground, the stronger the ground edge, most of all where half the neighbourhood is below.
TEST_F(RadarEchoes, CellsBesideTheGroundRise) {
    const std::int32_t neighbours[] = {85, 87, 114, 118, 145, 147};
    const std::int32_t level_with_below[] = {0, 11, 12, 23, 23, 12, 11};
    for (int below = 0; below <= 6; ++below) {
        radar_returns_clear();
        for (int k = 0; k < below; ++k) RADAR_ECHO[neighbours[k]] = RADAR_BELOW_GROUND;
        radar_smooth_levels();
        EXPECT_EQ(RADAR_LEVEL[116], level_with_below[below]) << below << " neighbours below the ground";
    }
    // A cell below the ground counts itself: with none of its neighbours below, it shows
    // its own edge.
    radar_returns_clear();
    RADAR_ECHO[116] = RADAR_BELOW_GROUND;
    radar_smooth_levels();
    EXPECT_EQ(RADAR_LEVEL[116], 11);
    EXPECT_EQ(RADAR_LEVEL[118], 11);
    EXPECT_EQ(RADAR_LEVEL[120], 0);  // not a neighbour
}

TEST_F(RadarEchoes, SmoothingWeighsTheCellTwiceAndLimitsBeforeScaling) {
    radar_returns_clear();
    RADAR_ECHO[116] = 88;
    radar_smooth_levels();
    // 16 / 8 = 2 in the cell, 8 / 8 = 1 in each neighbour
    EXPECT_EQ(RADAR_LEVEL[116], 10 * 1 + 2);
    EXPECT_EQ(RADAR_LEVEL[87], 10 * 1 + 1);

    // Storm and ground together pass 8 before the scaling: 5 + 24/7 is held at 8.
    for (std::int32_t cell : {85, 87, 114}) RADAR_ECHO[cell] = 88;
    for (std::int32_t cell : {118, 145, 147}) RADAR_ECHO[cell] = RADAR_BELOW_GROUND;
    radar_smooth_levels();
    EXPECT_EQ(RADAR_LEVEL[116], 56);
}

// Heights above sea level of the beam at a cell straight ahead (cell 120, ten forward steps),
// at 20 nm: 6.67 nm out.
TEST_F(RadarEchoes, BeamHeightFollowsAltitudeTiltAndPitchWithTheEarthFallingAway) {
    constexpr double ahead_nm = 20.0 / 30.0 * 10.0, metres_per_nm = 1852.5;
    constexpr double curvature_m = ahead_nm * ahead_nm / (2 * 3439.3) * metres_per_nm;
    const struct {
        double pitch_deg;
        std::int32_t tilt_deg;
        double expected_m;
    } cases[] = {
        {0, 0, 3000 + curvature_m},
        {0, 3, 3000 + curvature_m + ahead_nm * metres_per_nm * std::sin(3 * M_PI / 180)},
        {0, -15, 3000 + curvature_m - ahead_nm * metres_per_nm * std::sin(15 * M_PI / 180)},
        {2, 2, 3000 + curvature_m},  // nose 2 degrees down, antenna 2 up: level
        {-5, 0, 3000 + curvature_m + ahead_nm * metres_per_nm * std::sin(5 * M_PI / 180)},
    };
    for (const auto& c : cases) {
        Aircraft aircraft;
        aircraft.pitch_deg = c.pitch_deg;
        place(host, aircraft);
        RADAR_TILT = c.tilt_deg;
        EXPECT_NEAR(radar_beam_height_m(radar_geometry(), 120), c.expected_m, 2.0)
            << "pitch " << c.pitch_deg << " tilt " << c.tilt_deg;
    }
}

TEST_F(RadarEchoes, BankingLowersTheBeamOnTheLowWingsSide) {
    Aircraft aircraft;
    aircraft.bank_deg = 10;  // left wing down
    place(host, aircraft);
    RadarGeometry geometry = radar_geometry();
    // 112 lies 8 steps left, 10 ahead; 128 8 steps right, 10 ahead
    double left = radar_beam_height_m(geometry, 112), right = radar_beam_height_m(geometry, 128);
    double lateral_m = 20.0 / 16.0 * 8.0 * 1852.5;
    EXPECT_NEAR(left, 3000 - lateral_m * std::sin(10 * M_PI / 180), 45.0);  // the earth falls away 38 m
    EXPECT_NEAR(right, 3000 + lateral_m * std::sin(10 * M_PI / 180), 45.0);
}

// Where the cells lie on the earth: ahead along the heading, the odd cells to the left.
TEST_F(RadarEchoes, CellsLieAheadAlongTheHeading) {
    const struct {
        double heading_deg;
        std::int32_t cell;
        double north_nm, east_nm;
    } cases[] = {
        {0, 120, 6.67, 0},    {90, 120, 0, 6.67},   {180, 120, -6.67, 0},  {270, 120, 0, -6.67},
        {0, 112, 6.67, -10},  {0, 128, 6.67, 10},   {90, 112, 10, 6.67},   {0, 31, 0.67, 1.25},
    };
    for (const auto& c : cases) {
        Aircraft aircraft;
        aircraft.heading_deg = c.heading_deg;
        place(host, aircraft);
        RadarPosition position = radar_cell_position(radar_geometry(), c.cell);
        double north_nm = (position.lat_deg - aircraft.lat_deg) * 60.0;
        double east_nm = (position.lon_deg - aircraft.lon_deg) * 60.0 * std::cos(aircraft.lat_deg * M_PI / 180);
        EXPECT_NEAR(north_nm, c.north_nm, 0.05) << "heading " << c.heading_deg << " cell " << c.cell;
        EXPECT_NEAR(east_nm, c.east_nm, 0.05) << "heading " << c.heading_deg << " cell " << c.cell;
    }
}

// Flying across the date line the cells beyond it wrap into -180..180.
TEST_F(RadarEchoes, SamplePositionsWrapAtTheDateLine) {
    const struct {
        double lon_deg, heading_deg;
        double farthest_lon_deg;  // of cell 120, 10 forward steps at 150 nm: 50 nm out
    } cases[] = {
        {179.5, 90, -179.654},
        {-179.5, 270, 179.654},
        {179.9, 0, 179.9},
    };
    RADAR_RANGE = 150;
    for (const auto& c : cases) {
        Aircraft aircraft;
        aircraft.lat_deg = 10;
        aircraft.lon_deg = c.lon_deg;
        aircraft.heading_deg = c.heading_deg;
        place(host, aircraft);
        RadarGeometry geometry = radar_geometry();
        for (std::int32_t cell : RADAR_CELLS) {
            double lon = radar_cell_position(geometry, cell).lon_deg;
            EXPECT_GE(lon, -180.0) << cell;
            EXPECT_LE(lon, 180.0) << cell;
        }
        EXPECT_NEAR(radar_cell_position(geometry, 120).lon_deg, c.farthest_lon_deg, 0.01) << c.lon_deg;
    }
}

// Host values that are not numbers take no part: no NaN reaches a position.
TEST_F(RadarEchoes, BrokenHostValuesGiveFinitePositions) {
    const double nan = std::nan(""), inf = INFINITY;
    for (int token : {71, 72, 73, 77, 79, 86}) {
        for (double value : {nan, inf, -inf, 1e300}) {
            place(host, Aircraft{});
            host.token(token) = value;
            RadarGeometry geometry = radar_geometry();
            for (std::int32_t cell : RADAR_CELLS) {
                RadarPosition position = radar_cell_position(geometry, cell);
                ASSERT_TRUE(std::isfinite(position.lat_deg) && std::isfinite(position.lon_deg))
                    << "token " << token << " = " << value << " cell " << cell;
            }
        }
    }
}

}  // namespace
