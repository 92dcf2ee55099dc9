// The aircraft model's closed loops through the key-event table, and the token and
// key-event tables themselves.
#include <cmath>
#include <set>

#include "host/aircraft.h"
#include "host/calculator.h"
#include "host/key_events.h"
#include "host/tokens.h"
#include "host_support.h"

namespace {

// Flies a model aircraft from a preset, sends it numeric key events and compares its fields or
// token readings with what should follow. cruise() gives a fixed start at 10000 ft heading east,
// key() applies an event, and fly() moves time on in frames of 1/18 s, so a test gives its
// commands first and then flies to see their effect. update_derived() comes after fields set by
// hand, to bring the values computed from them up to date. The table tests check the token and
// event lists without time passing.
host::Aircraft cruise() {
    host::Aircraft a;
    host::apply_preset(a, "cruise");
    a.heading_deg = 90.0;
    a.altitude_ft = 10000.0;
    host::update_derived(a);
    return a;
}

// Counts whole frames by truncation, so fly(a, 6) is 108 steps and a fraction of a frame is
// dropped.
void fly(host::Aircraft& a, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 18); ++i) host::step(a, 1.0 / 18.0);
}

// The cast wraps a negative value into the event's unsigned parameter: -2000 is sent as
// 4294965296, and the model has to take it as signed again for a descent.
void key(host::Aircraft& a, std::uint32_t event, std::int32_t value = 0) {
    host::apply_key_event(a, event, static_cast<std::uint32_t>(value));
}

TEST(ClosedLoops, HeadingBugTurnsTheAircraftOntoTheNewHeading) {
    // From 90 the shorter turns are 90 degrees right, 80 left and 150 left. The targets stay clear
    // of north, where a plain difference would reject 359.9 against 0.1.
    for (double bug : {180.0, 10.0, 300.0}) {
        host::Aircraft a = cruise();
        key(a, 0x10100);
        key(a, 0x10106);
        key(a, 0x101FA, static_cast<std::int32_t>(bug));
        fly(a, 240);
        EXPECT_NEAR(a.heading_deg, bug, 0.5) << bug;
        EXPECT_NEAR(a.bank_deg, 0.0, 0.5);
    }
    host::Aircraft off = cruise();  // without the master the bug moves nothing
    key(off, 0x101FA, 180);
    fly(off, 60);
    EXPECT_NEAR(off.heading_deg, 90.0, 1e-9);
}

TEST(ClosedLoops, VerticalSpeedCommandLevelsAtTheTargetAltitude) {
    struct Case {
        std::int32_t vs, target;
    } cases[] = {{1500, 12000}, {-2000, 7000}};
    for (const Case& c : cases) {
        host::Aircraft a = cruise();
        key(a, 0x10100);
        key(a, 0x1024C, c.target);
        key(a, 0x101F4, c.vs);
        key(a, 0x10243, 1);
        // One minute at 1500 ft/min reaches about 11500 ft, and at -2000 ft/min about 8000 ft.
        // Both are short of the target, so the commanded speed must still be held.
        fly(a, 60);
        EXPECT_NEAR(a.vs_fpm, c.vs, 1.0);
        fly(a, 300);
        EXPECT_NEAR(a.altitude_ft, c.target, 1.0) << c.target;
        EXPECT_NEAR(a.vs_fpm, 0.0, 1.0);
        MODULE_VAR held{120, 0, 0.0};
        EXPECT_EQ(host::find_token(120)->read(a, 0), 0.0);  // the held vertical speed went back to 0
        (void)held;
    }
}

TEST(ClosedLoops, RollCommandsBankAndTurn) {
    host::Aircraft a = cruise();
    key(a, 0x10100);
    key(a, 0x10095);  // toward larger bank: left wing down
    fly(a, 2);
    EXPECT_GT(a.bank_deg, 5.0);
    // This event stops the roll. The bank is read before another step, so the check ten seconds
    // later shows that it neither drifts nor levels.
    key(a, 0x10096);
    double bank = a.bank_deg;
    fly(a, 10);
    EXPECT_NEAR(a.bank_deg, bank, 1e-9);
    EXPECT_LT(a.heading_deg, 90.0);  // a left bank turns left
    key(a, 0x10097);
    fly(a, 4);
    EXPECT_LT(a.bank_deg, bank);
}

TEST(ClosedLoops, PositionFollowsHeadingSpeedAndWind) {
    host::Aircraft a = cruise();
    a.wind_speed_kt = 0.0;
    a.heading_deg = 0.0;
    host::update_derived(a);
    double lat = a.lat_deg, lon = a.lon_deg;
    fly(a, 360);  // a tenth of an hour
    // A minute of latitude is one nautical mile, so degrees times 60 give the distance flown: 300
    // kt would make 30 miles, or half a degree.
    EXPECT_NEAR((a.lat_deg - lat) * 60.0, a.tas_kt * 0.1, 0.5);
    EXPECT_NEAR(a.lon_deg, lon, 1e-9);
    host::Aircraft w = cruise();
    w.heading_deg = 0.0;
    w.wind_dir_deg = 270.0;  // from the west: drifts east
    w.wind_speed_kt = 60.0;
    double before = w.lon_deg;
    fly(w, 60);
    EXPECT_GT(w.lon_deg, before);
    // what the INS reads: 344 is where the wind blows from, and the ground velocity 832 (m/s)
    // is the rate the position tokens 71 and 72 move at
    auto token = [&](std::int32_t n) { return host::find_token(n)->read(w, 0); };
    EXPECT_EQ(token(344), 270.0);
    double north = token(71), east = token(72), speed = token(832);
    fly(w, 1);
    double moved_north = token(71) - north;  // latitude units are metres
    // Divides out the token's 781875100000 units per degree, then turns degrees into metres. The
    // cosine is needed because a degree of longitude shrinks with latitude, to half at 60 degrees.
    // Over one second the distance in metres equals the speed in m/s.
    double moved_east = (token(72) - east) / 781875100000.0 * 111130.555555 * std::cos(w.lat_deg * M_PI / 180.0);
    EXPECT_NEAR(std::hypot(moved_north, moved_east), speed, 0.01 * speed);
    // radio altitude is the height above the terrain under the aircraft
    EXPECT_NEAR(host::find_token(614)->read(w, 0), w.altitude_ft * 0.3048 - host::terrain_elevation_m(w, w.lat_deg, w.lon_deg), 1e-6);
}

TEST(ClosedLoops, EnginesStartLightAndSpoolFromStarterAndMixture) {
    host::Aircraft a;
    host::apply_preset(a, "cold");
    // Engine 3 has index 2. The events repeat per engine at different strides: 1 for the starter
    // (0x102FE), 5 for the mixture (0x101C9 and 0x101CD) and 6 from 0x10187 (0x10193).
    key(a, 0x102FC + 2);  // engine 3 starter
    fly(a, 6);
    EXPECT_GT(a.engines[2].n2_pct, 10.0);
    EXPECT_FALSE(a.engines[2].combustion);
    key(a, 0x101BF + 5 * 2);  // engine 3 mixture rich
    fly(a, 1);
    EXPECT_TRUE(a.engines[2].combustion);
    EXPECT_EQ(host::find_token(131 + 2 * 35)->read(a, 2), 1.0);
    key(a, 0x10187 + 6 * 2);
    key(a, 0x1011E, 16383);
    fly(a, 30);
    EXPECT_GT(a.engines[2].n2_pct, 95.0);
    EXPECT_GT(host::find_token(638 + 2 * 19)->read(a, 2), 5000.0);
    key(a, 0x101C3 + 5 * 2);  // cut-off
    fly(a, 1);
    EXPECT_FALSE(a.engines[2].combustion);
    EXPECT_FALSE(a.engines[0].combustion);
}

TEST(ClosedLoops, SwitchesFollowTheirKeyEvents) {
    host::Aircraft a = cruise();
    struct Case {
        std::uint32_t event;
        std::int32_t token;
        double after;
    } cases[] = {
        {0x10208, 10, 1}, {0x10209, 10, 0}, {0x102C1, 364, 0}, {0x102C1, 364, 1}, {0x1034B, 619, 0},
        {0x1020B, 14, 1}, {0x10357, 869, 1}, {0x10218, 13, 1}, {0x100D8, 323, 1}, {0x100A2, 328, 3275},
        {0x10022, 331, 1}, {0x103B2, 903, 1}, {0x10069, 24, 0x1150}, {0x1006B, 24, 0x1155}, {0x10073, 38, 0x2200},
        {0x100B4, 45, 123},
    };
    // One aircraft goes through the rows in order, so a toggle's result depends on the rows before
    // it: 0x102C1 takes token 364 from 1 to 0 and then back to 1.
    for (const Case& c : cases) {
        key(a, c.event, c.event == 0x100A2 ? 3275 : (c.event == 0x100B4 ? 123 : 0));
        EXPECT_EQ(host::find_token(c.token)->read(a, 0), c.after) << std::hex << c.event;
    }
    key(a, 0x10337 + 3, 1);
    EXPECT_EQ(host::find_token(632 + 3 * 19)->read(a, 3), 1.0);
}

TEST(ClosedLoops, SimulationRateKeysDoubleAndHalveTheRateAndTheWorldRunsAtIt) {
    struct Case {
        double from;
        std::uint32_t event;
        double to;
    } cases[] = {
        {1, 0x10400, 2}, {64, 0x10400, 128}, {128, 0x10400, 128}, {1, 0x10401, 0.5}, {0.25, 0x10401, 0.25},
        {1000, 0x10401, 64}, {std::nan(""), 0x10400, 2}, {-3, 0x10401, 0.5},
    };
    // Rates stay within 0.25 to 128. A start outside that is replaced before the step: 1000 counts
    // as 128 and halves to 64, while NaN and -3 count as 1 and give 2 doubled or 0.5 halved.
    for (const Case& c : cases) {
        host::Aircraft a = cruise();
        a.simulation_rate = c.from;
        key(a, c.event);
        EXPECT_EQ(a.simulation_rate, c.to) << c.from;
    }
    // Four times the rate: a minute of frames is four simulated minutes, 18 frames a second still.
    // Both start from the airspeed the thrust holds, so that each covers its time at one speed.
    host::Aircraft normal = cruise();
    fly(normal, 300);
    // Clears the counters so that the 240 s below covers the compared minute alone, without the
    // settling time.
    normal.sim_seconds = 0.0;
    normal.frames = 0;
    host::Aircraft fast = normal;
    fast.simulation_rate = 4;
    double start = normal.lon_deg;
    fly(normal, 60);
    fly(fast, 60);
    EXPECT_NEAR(fast.sim_seconds, 240.0, 1e-6);
    EXPECT_EQ(fast.frames, normal.frames);
    EXPECT_NEAR((fast.lon_deg - start) / (normal.lon_deg - start), 4.0, 0.01);
}

TEST(Tables, OneEntryPerTokenAndEventWithTheEngineBlocks) {
    std::set<std::int32_t> tokens;
    // insert() reports false for a number already seen, which exposes a duplicate. Comparing
    // addresses proves that the lookup returns the table's own entry.
    for (const host::TokenInfo& t : host::token_table()) {
        EXPECT_TRUE(tokens.insert(t.number).second) << t.number;
        EXPECT_EQ(host::find_token(t.number), &t) << t.number;
    }
    // Blocks for successive engines lie 35, 10 and 19 tokens apart; k = 3 gives 233, 597 and 683.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(host::find_token(128 + 35 * k)->engine, k);
        EXPECT_EQ(host::find_token(567 + 10 * k)->engine, k);
        EXPECT_EQ(host::find_token(626 + 19 * k)->engine, k);
    }
    EXPECT_EQ(host::find_token(0), nullptr);
    EXPECT_EQ(host::find_token(99999), nullptr);
    EXPECT_EQ(host::find_token(-5), nullptr);
    std::set<std::uint32_t> events;
    for (const host::KeyEventInfo& e : host::key_event_table()) EXPECT_TRUE(events.insert(e.event).second) << e.event;
    EXPECT_EQ(host::find_key_event(0x1018D)->engine, 1);
    EXPECT_EQ(host::find_key_event(0x12345), nullptr);
    // Binary-coded decimal keeps one decimal digit in four bits, so 0x1795 is 6037 as a plain
    // number.
    EXPECT_EQ(host::to_bcd(1795), 0x1795u);
    EXPECT_EQ(host::from_bcd(0x1795), 1795u);
}

TEST(Tables, TokensInTheUnitsTheModuleReads) {
    host::Aircraft a = cruise();
    a.vs_fpm = 1000.0;
    a.lat_deg = 10.0;
    a.lon_deg = -20.0;
    a.adf1_khz = 1345.5;
    a.time_of_day_start = 13 * 3600 + 30 * 60 + 15;
    host::update_derived(a);
    auto token = [&](std::int32_t n) { return host::find_token(n)->read(a, host::find_token(n)->engine); };
    // The token is in 1/256 m/s: 1000 ft/min is 5.08 m/s, and 5.08 x 256 is 1300.48.
    EXPECT_NEAR(token(65) / 1.30048, 1000.0, 1e-9);
    EXPECT_NEAR(token(71), 10.0 * 111130.555555, 1e-6);
    EXPECT_NEAR(token(72), -20.0 * 781875100000.0, 1.0);
    EXPECT_NEAR(token(73), a.altitude_ft * 0.3048, 1e-9);
    EXPECT_NEAR(token(64) / 20480.0, a.mach, 1e-12);
    // The total air temperature: the outside air warmed by its stop at the probe.
    EXPECT_NEAR(token(350) * 256.0, (a.oat_c + 273.15) * (1 + 0.2 * a.mach * a.mach) - 273.15, 1e-9);
    EXPECT_GT(token(350) * 256.0, a.oat_c + 5.0);
    // The frequency is split over two BCD tokens: of 1345.5 kHz, token 16 has the digits 345 and
    // token 18 the leading 1 and the tenths digit 5.
    EXPECT_EQ(token(16), 0x345);
    EXPECT_EQ(token(18), 0x105);
    EXPECT_EQ(token(3), 13);
    EXPECT_EQ(token(4), 30);
    EXPECT_EQ(token(5), 15);
    EXPECT_EQ(token(557), 13 * 3600 + 30 * 60 + 15);
    double rate = 0.0;
    EXPECT_TRUE(host::evaluate_calculator(a, "(P:SIMULATION RATE, number)", &rate));
    EXPECT_EQ(rate, 1.0);
    EXPECT_TRUE(host::evaluate_calculator(a, "(A:ADF ACTIVE FREQUENCY:2, KHz)", &rate));
    EXPECT_EQ(rate, a.adf2_khz);
    // A refused expression must also set the result to 0, whatever the call before left in it.
    EXPECT_FALSE(host::evaluate_calculator(a, "(A:PLANE ALTITUDE, feet)", &rate));
    EXPECT_EQ(rate, 0.0);
}

}  // namespace

TEST(ClosedLoops, ClockKnobsAndButtonSetTheSimulatorClock) {
    // Hours, minutes and seconds of the clock tokens after one event from 23:59:40 an hour
    // and a few seconds into the flight: the hour wraps within the day, the minute within
    // its hour, and the button restarts the seconds.
    struct Case {
        std::uint32_t event;
        double hours, minutes, seconds;
    } cases[] = {
        {0x1007A, 0, 59, 40}, {0x10079, 22, 59, 40}, {0x1007C, 23, 0, 40},
        {0x1007B, 23, 58, 40}, {0x1007D, 23, 59, 0},
    };
    for (const Case& c : cases) {
        host::Aircraft a = cruise();
        // The clock shows the start time plus the seconds flown; together these make 86380 s,
        // which is 23:59:40.
        a.sim_seconds = 3605.5;
        a.time_of_day_start = 86380.0 - 3605.5;
        key(a, c.event);
        double shown[] = {host::find_token(3)->read(a, 0), host::find_token(4)->read(a, 0),
                          host::find_token(5)->read(a, 0)};
        EXPECT_EQ(shown[0], c.hours) << std::hex << c.event;
        EXPECT_EQ(shown[1], c.minutes) << std::hex << c.event;
        EXPECT_EQ(shown[2], c.seconds) << std::hex << c.event;
        fly(a, 2);
        EXPECT_NEAR(host::find_token(557)->read(a, 0), c.hours * 3600 + c.minutes * 60 + c.seconds + 2, 1.0)
            << "the clock runs on from the new time";
    }
}
