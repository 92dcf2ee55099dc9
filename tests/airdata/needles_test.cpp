// Needle, tape and scale values of the air data instruments as the host reads them.
#include <cmath>
#include <limits>
#include <ostream>

#include "airdata/gauge_probe.h"
#include "support/case_names.h"

namespace {

// Feeds token values to the air data gauges and checks what their needle, tape and rotation
// channels return, including limits, wrap-around and input that is not finite. Most values follow
// from one token that the host looks up when the channel is evaluated, so a table row names gauge,
// layer, channel and token. The maximum-speed disc of ZIRK_ASI differs: it uses tokens stored by
// the gauge's pre-draw callback, so that callback has to run before the disc is evaluated.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct ChannelCase {
    const char* what;
    const char* gauge;
    int layer;
    int channel;
    std::int32_t token;
    double token_value;
    double expected;
};
// The gauge comes first because ASI and ZIRK_ASI both have a row called "airspeed".
std::ostream& operator<<(std::ostream& out, const ChannelCase& c) { return out << c.gauge << ": " << c.what; }

// Limits apply after scaling: 20480 / 20469.6875 is just over 1 and stays at 0.999. The altimeter
// pointers first round down to whole feet, then take the remainder of one turn, which is never
// negative. So -250 ft becomes 750 and gives 750 x 0.36 - 90 = 180, and -0.5 ft becomes -1 and
// then 999. The remainder has to be taken before any narrowing to 32 bits, or 1e12 + 250 ft would
// not give the 0 of 250 ft.
const ChannelCase CHANNEL_CASES[] = {
    // ASI: airspeed pointer and maximum-speed pointer, at most 400
    {"airspeed", "ASI", 3, CHANNEL_NEEDLE, 61, 250.5, 250.5},
    {"airspeed above 400 stays at 400", "ASI", 3, CHANNEL_NEEDLE, 61, 455, 400},
    {"airspeed NaN reads 0", "ASI", 3, CHANNEL_NEEDLE, 61, NaN, 0},
    {"maximum speed is token 63 / 128", "ASI", 2, CHANNEL_NEEDLE, 63, 350 * 128.0, 350},
    {"maximum speed above 400 stays at 400", "ASI", 2, CHANNEL_NEEDLE, 63, 420 * 128.0, 400},
    // ZIRK_ASI airspeed pointer, 40..400
    {"airspeed", "ZIRK_ASI", 1, CHANNEL_NEEDLE, 61, 180, 180},
    {"airspeed below 40 stays at 40", "ZIRK_ASI", 1, CHANNEL_NEEDLE, 61, 12, 40},
    {"airspeed above 400 stays at 400", "ZIRK_ASI", 1, CHANNEL_NEEDLE, 61, 401, 400},
    {"infinite airspeed stays at 400", "ZIRK_ASI", 1, CHANNEL_NEEDLE, 61, INF, 400},
    // MACH: token 64 / 20469.6875, 0.3..0.999
    {"Mach 0.5", "MACH", 1, CHANNEL_NEEDLE, 64, 0.5 * 20469.6875, 0.5},
    {"below 0.3 stays at 0.3", "MACH", 1, CHANNEL_NEEDLE, 64, 0.1 * 20480, 0.3},
    {"above 0.999 stays at 0.999", "MACH", 1, CHANNEL_NEEDLE, 64, 20480, 0.999},
    {"NaN stays at 0.3", "MACH", 1, CHANNEL_NEEDLE, 64, NaN, 0.3},
    // VSI: token 65 / 1.30048 ft/min, -6000..6000
    {"climb 1000 ft/min", "VSI", 1, CHANNEL_NEEDLE, 65, 1300.48, 1000},
    {"descent 2500 ft/min", "VSI", 1, CHANNEL_NEEDLE, 65, -2500 * 1.30048, -2500},
    {"climb beyond 6000 stays at 6000", "VSI", 1, CHANNEL_NEEDLE, 65, 7000 * 1.30048, 6000},
    {"descent beyond 6000 stays at -6000", "VSI", 1, CHANNEL_NEEDLE, 65, -9000 * 1.30048, -6000},
    // ALT tape, 0..46500
    {"tape follows altitude", "ALT", 9, CHANNEL_Y, 74, 12345, 12345},
    {"tape below 0 stays at 0", "ALT", 9, CHANNEL_Y, 74, -300, 0},
    {"tape above 46500 stays at 46500", "ALT", 9, CHANNEL_Y, 74, 50000, 46500},
    // ALT hundreds pointer: one turn per 1000 ft, -90 at zero
    {"hundreds pointer at 0 ft", "ALT", 10, CHANNEL_NEEDLE, 74, 0, -90},
    {"hundreds pointer at 250 ft", "ALT", 10, CHANNEL_NEEDLE, 74, 250, 0},
    {"hundreds pointer at 12500 ft", "ALT", 10, CHANNEL_NEEDLE, 74, 12500, 90},
    {"hundreds pointer whole feet only", "ALT", 10, CHANNEL_NEEDLE, 74, 999.9, 999 * 0.36 - 90},
    {"hundreds pointer below 0 ft", "ALT", 10, CHANNEL_NEEDLE, 74, -250, 750 * 0.36 - 90},
    {"hundreds pointer at -0.5 ft", "ALT", 10, CHANNEL_NEEDLE, 74, -0.5, 999 * 0.36 - 90},
    // ALT10 pointers
    {"ten-thousands at 25000 ft", "ALT10", 1, CHANNEL_NEEDLE, 74, 25000, 25000 * 0.0036 - 90},
    {"ten-thousands wraps at 100000 ft", "ALT10", 1, CHANNEL_NEEDLE, 74, 125000, 25000 * 0.0036 - 90},
    {"thousands at 25000 ft", "ALT10", 2, CHANNEL_NEEDLE, 74, 25000, 5000 * 0.036 - 90},
    {"thousands at -1500 ft", "ALT10", 2, CHANNEL_NEEDLE, 74, -1500, 8500 * 0.036 - 90},
    {"hundreds at 25250 ft", "ALT10", 3, CHANNEL_NEEDLE, 74, 25250, 0},
    {"hundreds beyond 32-bit feet", "ALT10", 3, CHANNEL_NEEDLE, 74, 1e12 + 250, 0},
    {"hundreds far below 0 ft", "ALT10", 3, CHANNEL_NEEDLE, 74, -1e15 + 250, 0},
    {"hundreds NaN at the zero mark", "ALT10", 3, CHANNEL_NEEDLE, 74, NaN, -90},
    {"hundreds infinite at the zero mark", "ALT10", 3, CHANNEL_NEEDLE, 74, -INF, -90},
    // ALT10 pressure scale: 180 - (inches - 29.9) x 100
    {"pressure scale at 29.90", "ALT10", 0, CHANNEL_ROTATION, 76, 29.9, 180},
    {"pressure scale at 30.40", "ALT10", 0, CHANNEL_ROTATION, 76, 30.4, 130},
    {"pressure scale at 29.00", "ALT10", 0, CHANNEL_ROTATION, 76, 29.0, 270},
};

class NeedleValue : public AirData, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(NeedleValue, AsTabled) {
    const ChannelCase& c = GetParam();
    GaugeElement* element = layer(c.gauge, c.layer);
    ASSERT_NE(element, nullptr);
    // Makes sure the channel is bound to the token the row names; otherwise the value set next
    // would not reach it.
    ASSERT_EQ(element->channels[c.channel].token.token, c.token);
    host.token(c.token) = c.token_value;
    EXPECT_NEAR(evaluate(element, c.channel), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, NeedleValue, ::testing::ValuesIn(CHANNEL_CASES), CaseName{});

// One state of the ZIRK_ASI disc: airspeed in knots, Mach as a plain number and the rotation
// expected from both.
struct DiscCase {
    const char* what;
    double airspeed;
    double mach;
    double rotation;
};
std::ostream& operator<<(std::ostream& out, const DiscCase& c) { return out << c.what; }

// From 250 kt the rotation is (Mach - 0.36) x 360 less (airspeed - 250) / 150 x 106, and not below
// 0. At 300 kt and Mach 0.6 that is 86.4 - 35.33 = 51.07. At 400 kt and Mach 0.4 it is 14.4 - 106,
// which gives 0. Below 250 kt the disc stays at 0 whatever the Mach number.
const DiscCase DISC_CASES[] = {
    {"below 250 kt", 249.9, 0.8, 0},
    {"at Mach 0.36", 300, 0.36, 0},
    {"at 250 kt, Mach 0.5", 250, 0.5, 0.14 * 360},
    {"at 300 kt, Mach 0.6", 300, 0.6, 0.24 * 360 - 50.0 / 150 * 106},
    {"negative result is 0", 400, 0.4, 0},
    {"NaN airspeed is 0", NaN, 0.8, 0},
};

class MaximumSpeedDisc : public AirData, public ::testing::WithParamInterface<DiscCase> {};

// The disc reads the tokens ZIRK_ASI refreshed before drawing.
TEST_P(MaximumSpeedDisc, TurnsWithMachAndAirspeed) {
    host.token(61) = GetParam().airspeed;
    // The disc scales Mach by 20480, unlike the MACH pointer with its 20469.6875.
    host.token(64) = GetParam().mach * 20480;
    GaugeHeader* zirk = gauge_named("ZIRK_ASI");
    zirk->callback(zirk, SERVICE_PRE_DRAW, 0);
    EXPECT_NEAR(evaluate(layer("ZIRK_ASI", 0), CHANNEL_ROTATION), GetParam().rotation, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, MaximumSpeedDisc, ::testing::ValuesIn(DISC_CASES), CaseName{});

TEST_F(AirData, MaximumSpeedDiscKeepsItsTokensUntilTheNextPreDraw) {
    GaugeHeader* zirk = gauge_named("ZIRK_ASI");
    host.token(61) = 300;
    host.token(64) = 0.6 * 20480;
    zirk->callback(zirk, SERVICE_PRE_DRAW, 0);
    double turned = evaluate(layer("ZIRK_ASI", 0), CHANNEL_ROTATION);
    host.token(61) = 100;
    // The airspeed is now 100 kt in the host, but a pre-update does not fetch it, so the disc
    // keeps its angle. The next pre-draw does, and below 250 kt the disc returns to 0.
    zirk->callback(zirk, SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(evaluate(layer("ZIRK_ASI", 0), CHANNEL_ROTATION), turned);
    zirk->callback(zirk, SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(evaluate(layer("ZIRK_ASI", 0), CHANNEL_ROTATION), 0);
}

}  // namespace
