// The GPWS warning envelopes: each boundary from both sides, and which warning wins when
// several hold.
#include "gpws_fixture.h"
#include "support/case_names.h"

namespace gpws_test {
namespace {

// Puts the GPWS computer into a chosen flight and state, runs one pre-update and compares the
// warning it selects. The table pairs values just inside and just outside each limit, and its last
// rows let several envelopes hold at once to fix their priority. The arming tests work
// differently: they run several updates on one fixture, because whether a warning is armed depends
// on what the flight did before.
constexpr double GEAR_UP = 0;
constexpr double GEAR_DOWN = 16383;
constexpr double FLAPS_UP = 0;
constexpr double FLAPS_LANDING = 16383;

// The defaults describe a level, powered flight with no warning, so a row names just what it
// changes. Designated initializers must follow the order in which the members are declared, so
// moving a field here breaks rows that name it.
struct Envelope {
    const char* name;
    double ra;              // token 614, metres
    // At 100 m SINK RATE starts beyond -2000 (7.8 m/s down) and PULL UP beyond about -2667 (10.4
    // m/s). Near the ground a least rate applies to PULL UP: at 20 m, -1950 is still SINK RATE and
    // -1950.01 is PULL UP. From 762 m upwards neither sounds.
    double vs = 0;          // token 65, m/s x 256
    // 8192 is Mach 0.4, so 20480 would be Mach 1. The too-low warnings change with speed: TOO LOW
    // GEAR gives way to TOO LOW TERRAIN at 7168, Mach 0.35, and TOO LOW FLAPS does so between 5734
    // and 5735, about Mach 0.28.
    double mach = 4700;     // token 64, Mach 0.23
    double gear = GEAR_UP;  // token 332
    double flaps = FLAPS_UP;
    double airspeed = 150;  // token 61
    int power = 1;
    double closure = 0;  // GPWS_CLOSURE left by the previous update
    // At 32 TERRAIN may become PULL UP, provided the aircraft is more than 60.96 m below the
    // boundary. For closure -10000 that line is 524.2 - 60.96 = 463.24 m, hence the rows at 463.23
    // and 463.25. Landing configuration keeps it at TERRAIN.
    int terrain_count = 0;
    int takeoff_armed = 0;
    // DONT SINK compares the radio altitude with ten times the altitude lost since this maximum:
    // 300 - 290 = 10 m lost puts the limit at 100 m, so 99.9 warns and 100 does not.
    double max_altitude = 0;
    double altitude = 2500;  // token 73
    // Seeded because a single update at a low height cannot arm these warnings itself; that takes
    // more than 213 m of radio altitude.
    int low_alt_armed = 0;
    int expected = GPWS_NONE;
};

void PrintTo(const Envelope& envelope, std::ostream* out) { *out << envelope.name; }

// closure -10000 at Mach 0.23: the boundary is 768 - 243.8 = 524.2 m.
// closure -7000: 768 - 0.024 x (-7000 + 18337) = 495.912 m.
// closure -3000: -435.4 - 0.167 x -3000 = 65.6 m.
// Mach 0.4 (8192, factor 0.5), closure -10000: 768 - 121.9 = 646.1 m.
const Envelope ENVELOPES[] = {
    {.name = "pull_up_by_height_rule", .ra = 100, .vs = -2667.01, .expected = GPWS_PULL_UP},
    {.name = "sink_rate_just_short_of_pull_up", .ra = 100, .vs = -2666.99, .expected = GPWS_SINK_RATE},
    {.name = "pull_up_by_least_rate", .ra = 20, .vs = -1950.01, .expected = GPWS_PULL_UP},
    {.name = "sink_rate_at_least_pull_up_rate", .ra = 20, .vs = -1950, .expected = GPWS_SINK_RATE},
    {.name = "pull_up_below_762", .ra = 761.99, .vs = -20000, .expected = GPWS_PULL_UP},
    {.name = "nothing_at_762", .ra = 762, .vs = -20000, .expected = GPWS_NONE},
    {.name = "sink_rate_inside", .ra = 100, .vs = -2000.01, .expected = GPWS_SINK_RATE},
    {.name = "sink_rate_on_boundary", .ra = 100, .vs = -2000, .expected = GPWS_NONE},
    {.name = "sink_rate_below_762", .ra = 761.99, .vs = -6634, .expected = GPWS_SINK_RATE},
    {.name = "terrain_first_limit_inside", .ra = 524.19, .closure = -10000, .expected = GPWS_TERRAIN},
    {.name = "terrain_first_limit_outside", .ra = 524.21, .closure = -10000, .expected = GPWS_NONE},
    {.name = "terrain_second_limit_inside", .ra = 495.9, .closure = -7000, .expected = GPWS_TERRAIN},
    {.name = "terrain_second_limit_outside", .ra = 495.92, .closure = -7000, .expected = GPWS_NONE},
    {.name = "terrain_third_limit_inside", .ra = 65.59, .closure = -3000, .expected = GPWS_TERRAIN},
    {.name = "terrain_third_limit_outside", .ra = 65.61, .closure = -3000, .expected = GPWS_NONE},
    {.name = "terrain_no_closure", .ra = 10, .closure = 0, .expected = GPWS_NONE},
    {.name = "terrain_half_speed_factor_inside", .ra = 646.09, .mach = 8192, .closure = -10000,
     .expected = GPWS_TERRAIN},
    {.name = "terrain_half_speed_factor_outside", .ra = 646.11, .mach = 8192, .closure = -10000,
     .expected = GPWS_NONE},
    {.name = "terrain_becomes_pull_up_deep_inside", .ra = 463.23, .closure = -10000, .terrain_count = 32,
     .expected = GPWS_PULL_UP},
    {.name = "terrain_within_60_96_of_boundary", .ra = 463.25, .closure = -10000, .terrain_count = 32,
     .expected = GPWS_TERRAIN},
    {.name = "terrain_before_32_updates", .ra = 400, .closure = -10000, .terrain_count = 31,
     .expected = GPWS_TERRAIN},
    {.name = "terrain_in_landing_configuration", .ra = 400, .gear = GEAR_DOWN, .flaps = FLAPS_LANDING,
     .closure = -10000, .terrain_count = 36, .expected = GPWS_TERRAIN},
    {.name = "dont_sink_inside", .ra = 99.9, .takeoff_armed = 1, .max_altitude = 300, .altitude = 290,
     .expected = GPWS_DONT_SINK},
    {.name = "dont_sink_on_boundary", .ra = 100, .takeoff_armed = 1, .max_altitude = 300, .altitude = 290,
     .expected = GPWS_NONE},
    {.name = "dont_sink_not_armed", .ra = 50, .max_altitude = 300, .altitude = 290, .expected = GPWS_NONE},
    {.name = "too_low_gear_inside", .ra = 152.3, .mach = 7167, .low_alt_armed = 1, .expected = GPWS_TOO_LOW_GEAR},
    {.name = "too_low_gear_on_height", .ra = 152.4, .mach = 7167, .low_alt_armed = 1, .expected = GPWS_NONE},
    {.name = "too_low_gear_fast_is_terrain", .ra = 100, .mach = 7168, .low_alt_armed = 1,
     .expected = GPWS_TOO_LOW_TERRAIN},
    {.name = "too_low_gear_not_armed", .ra = 100, .mach = 7167, .expected = GPWS_NONE},
    {.name = "too_low_terrain_304_8_inside", .ra = 304.79, .mach = 10000, .low_alt_armed = 1,
     .expected = GPWS_TOO_LOW_TERRAIN},
    {.name = "too_low_terrain_304_8_outside", .ra = 304.8, .mach = 10000, .low_alt_armed = 1,
     .expected = GPWS_NONE},
    {.name = "too_low_terrain_speed_line_inside", .ra = 214.2, .mach = 8000, .low_alt_armed = 1,
     .expected = GPWS_TOO_LOW_TERRAIN},
    {.name = "too_low_terrain_speed_line_outside", .ra = 214.3, .mach = 8000, .low_alt_armed = 1,
     .expected = GPWS_NONE},
    {.name = "too_low_flaps_inside", .ra = 45.6, .mach = 5734, .gear = GEAR_DOWN, .low_alt_armed = 1,
     .expected = GPWS_TOO_LOW_FLAPS},
    {.name = "too_low_flaps_on_height", .ra = 45.7, .mach = 5734, .gear = GEAR_DOWN, .low_alt_armed = 1,
     .expected = GPWS_NONE},
    {.name = "too_low_flaps_fast_is_terrain", .ra = 40, .mach = 5735, .gear = GEAR_DOWN, .low_alt_armed = 1,
     .expected = GPWS_TOO_LOW_TERRAIN},
    {.name = "landing_configuration_disarms_too_low", .ra = 40, .mach = 5734, .gear = GEAR_DOWN,
     .flaps = FLAPS_LANDING, .low_alt_armed = 1, .expected = GPWS_NONE},
    {.name = "no_warning_at_40_kt", .ra = 100, .vs = -5000, .airspeed = 40, .expected = GPWS_NONE},
    {.name = "warning_above_40_kt", .ra = 100, .vs = -5000, .airspeed = 40.01, .expected = GPWS_PULL_UP},
    {.name = "no_warning_without_power", .ra = 100, .vs = -5000, .power = 0, .expected = GPWS_NONE},
    // Priority when more than one envelope holds.
    {.name = "sink_rate_before_terrain", .ra = 400, .vs = -5000, .closure = -10000, .expected = GPWS_SINK_RATE},
    {.name = "terrain_before_dont_sink", .ra = 60, .closure = -3000, .takeoff_armed = 1, .max_altitude = 300,
     .altitude = 200, .expected = GPWS_TERRAIN},
    {.name = "dont_sink_before_too_low_gear", .ra = 100, .mach = 5000, .takeoff_armed = 1, .max_altitude = 300,
     .altitude = 280, .low_alt_armed = 1, .expected = GPWS_DONT_SINK},
    {.name = "sink_rate_before_too_low_gear", .ra = 100, .vs = -2100, .mach = 5000, .low_alt_armed = 1,
     .expected = GPWS_SINK_RATE},
    {.name = "pull_up_before_too_low_flaps", .ra = 40, .vs = -3000, .mach = 5000, .gear = GEAR_DOWN,
     .low_alt_armed = 1, .expected = GPWS_PULL_UP},
};

class WarningEnvelope : public Host, public ::testing::WithParamInterface<Envelope> {};

TEST_P(WarningEnvelope, SelectsTheFirstWarningThatHolds) {
    const Envelope& flight = GetParam();
    token(614) = flight.ra;
    token(65) = flight.vs;
    token(64) = flight.mach;
    token(332) = flight.gear;
    token(329) = flight.flaps;
    token(61) = flight.airspeed;
    token(73) = flight.altitude;
    ELEC_POWER = flight.power;
    GPWS_CLOSURE = flight.closure;
    GPWS_TERRAIN_COUNT = flight.terrain_count;
    GPWS_TAKEOFF_ARMED = flight.takeoff_armed;
    GPWS_MAX_ALTITUDE = flight.max_altitude;
    GPWS_LOW_ALT_ARMED = flight.low_alt_armed;

    // One update is enough and more would change the case: the seeded closure is judged first, and
    // later updates would go by the sum of the ring, which is empty here.
    service(gauge_GPWS, SERVICE_PRE_UPDATE);

    EXPECT_EQ(GPWS_STATE, flight.expected);
}

INSTANTIATE_TEST_SUITE_P(Gpws, WarningEnvelope, ::testing::ValuesIn(ENVELOPES),
                         CaseName{});

// ---- arming ---------------------------------------------------------------------------------------

class Arming : public Host {};

TEST_F(Arming, TooLowWarningsArmAbove213AndDisarmOnTheGroundOrInLandingConfiguration) {
    struct Step {
        double ra;
        double on_ground;
        double gear;
        double flaps;
        int armed;
    };
    // The order matters, since each step starts from the armed state the one before left. 100 m
    // counts as armed because 213.1 m came earlier. In landing configuration even 300 m does not
    // arm; raising gear and flaps at the same height does, and touching the ground clears it
    // again.
    const Step steps[] = {
        {213, 0, GEAR_UP, FLAPS_UP, 0},          {213.1, 0, GEAR_UP, FLAPS_UP, 1},
        {100, 0, GEAR_UP, FLAPS_UP, 1},          {100, 0, GEAR_DOWN, FLAPS_UP, 1},
        {100, 0, GEAR_DOWN, FLAPS_LANDING, 0},   {300, 0, GEAR_DOWN, FLAPS_LANDING, 0},
        {300, 0, GEAR_UP, FLAPS_UP, 1},          {300, 1, GEAR_UP, FLAPS_UP, 0},
    };
    for (const Step& step : steps) {
        token(614) = step.ra;
        token(60) = step.on_ground;
        token(332) = step.gear;
        token(329) = step.flaps;
        service(gauge_GPWS, SERVICE_PRE_UPDATE);
        EXPECT_EQ(GPWS_LOW_ALT_ARMED, step.armed) << "RA " << step.ra << " ground " << step.on_ground;
    }
}

TEST_F(Arming, TakeOffWarningArmsClimbingBelow61AndTracksTheHighestAltitude) {
    token(65) = 500;  // climbing
    token(614) = 60.9;
    token(73) = 100;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_TAKEOFF_ARMED, 1);
    EXPECT_EQ(GPWS_MAX_ALTITUDE, 100);
    // Armed but silent: the altitude is itself the new maximum, so nothing has been lost yet.
    EXPECT_EQ(GPWS_STATE, GPWS_NONE);

    token(614) = 150;
    token(73) = 190;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_MAX_ALTITUDE, 190);

    // Sinking 15 m at 140 m radio altitude: 150 > 140.
    token(65) = -100;
    token(614) = 140;
    token(73) = 175;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_MAX_ALTITUDE, 190);
    EXPECT_EQ(GPWS_STATE, GPWS_DONT_SINK);

    // Just above 213 m the take-off warning drops out. The too-low warnings arm at the same
    // height, so one protection takes over from the other.
    token(614) = 213.1;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_TAKEOFF_ARMED, 0);
}

TEST_F(Arming, TakeOffWarningDoesNotArmAtExactly61OrInLandingConfiguration) {
    token(65) = 500;
    // The limit is strict: 60.9 m arms in the test above, 61 m does not, though the climb is the
    // same.
    token(614) = 61;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_TAKEOFF_ARMED, 0);

    // Low enough and still climbing, so the landing configuration set below is what prevents the
    // arming.
    token(614) = 30;
    token(332) = GEAR_DOWN;
    token(329) = FLAPS_LANDING;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_TAKEOFF_ARMED, 0);

    // Gear down with flaps at take-off setting arms it.
    token(329) = 8000;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    EXPECT_EQ(GPWS_TAKEOFF_ARMED, 1);
}

}  // namespace
}  // namespace gpws_test
