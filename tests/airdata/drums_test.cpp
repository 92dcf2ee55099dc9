// The TAS counter and the altimeter windows: every drum at the digits where it rolls.
#include <cmath>
#include <limits>
#include <ostream>

#include "airdata/gauge_probe.h"
#include "support/case_names.h"

namespace {

// Evaluates the drum layers of the TAS and ALT gauges channel by channel and compares the offsets
// with tables and worked values. The TAS tens, hundreds and flag read the shared TAS_KNOTS, which
// the units drum computes from tokens 341 and 64, so a test either writes TAS_KNOTS itself or
// evaluates the units drum first. The altimeter drums show a setting that the X channel takes over
// from token 75 (millibars) or 76 (inches), so X has to be evaluated before Y. The fixture resets
// the stored airspeed before each test.
constexpr int TAS_HUNDREDS = 1;
constexpr int TAS_TENS = 2;
constexpr int TAS_UNITS = 3;
constexpr int TAS_FLAG = 4;

// One reading of a TAS drum. The expected offset counts ten per digit, so 20 stands on the digit 2
// and 25 is half way from 2 to 3.
struct TasDrumCase {
    const char* what;
    int layer;
    double knots;
    double expected;
};
std::ostream& operator<<(std::ostream& out, const TasDrumCase& c) { return out << c.what; }

// A drum rolls only while every digit below it is 9, during the last knot before its own digit
// changes, and in whole tenths of a digit. At 299.5 the hundreds drum is at 20 + 5 = 25, and at
// 299.95 it is at 29 because 9.5 tenths are cut to 9. At 299.05 half a tenth still counts as none.
// At 289.5 the tens digit is 8, so the hundreds stay at 20. The thousands of 1234 are dropped.
const TasDrumCase TAS_DRUM_CASES[] = {
    {"hundreds at 200.0", TAS_HUNDREDS, 200.0, 20},
    {"hundreds holds through 299.0", TAS_HUNDREDS, 299.0, 20},
    {"hundreds holds at 299.05", TAS_HUNDREDS, 299.05, 20},
    {"hundreds starts rolling at 299.1", TAS_HUNDREDS, 299.1, 21},
    {"hundreds half way at 299.5", TAS_HUNDREDS, 299.5, 25},
    {"hundreds at 299.95", TAS_HUNDREDS, 299.95, 29},
    {"hundreds at 300.0", TAS_HUNDREDS, 300.0, 30},
    {"hundreds does not roll at 289.5", TAS_HUNDREDS, 289.5, 20},
    {"hundreds wraps above 999", TAS_HUNDREDS, 1234.0, 20},
    {"tens at 120.0", TAS_TENS, 120.0, 20},
    {"tens holds at 129.05", TAS_TENS, 129.05, 20},
    {"tens starts rolling at 129.15", TAS_TENS, 129.15, 21},
    {"tens at 129.95", TAS_TENS, 129.95, 29},
    {"tens at 130.0", TAS_TENS, 130.0, 30},
    {"tens rolls from 9 to 0 at 199.55", TAS_TENS, 199.55, 95},
    {"tens does not roll at 128.5", TAS_TENS, 128.5, 20},
};

class TasDrum : public AirData, public ::testing::WithParamInterface<TasDrumCase> {};

TEST_P(TasDrum, ReadsTheLastComputedTrueAirspeed) {
    // Written directly, without the tokens: these two drums read the stored airspeed and do not
    // compute it.
    TAS_KNOTS = GetParam().knots;
    EXPECT_DOUBLE_EQ(evaluate(layer("TAS", GetParam().layer), CHANNEL_Y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TasDrum, ::testing::ValuesIn(TAS_DRUM_CASES), CaseName{});

// sqrt((15 + 273.16) x 1517) = 661.165.. kt at Mach 1
TEST_F(AirData, TasUnitsDrumComputesTrueAirspeed) {
    host.token(341) = 15.0;
    // The Mach token counts 20480 per Mach 1 here, so this is Mach 0.5.
    host.token(64) = 0.5 * 20480;
    double expected = std::sqrt(288.16 * 1517.0) * 0.5;
    // Half of 661.165 is about 330.58 kt, so the units drum stands at about 0.58. It turns
    // continuously, with one unit of offset per knot, where the tens and hundreds drums use ten
    // per digit.
    EXPECT_NEAR(evaluate(layer("TAS", TAS_UNITS), CHANNEL_Y), expected - 330.0, 1e-9);
    EXPECT_NEAR(TAS_KNOTS, expected, 1e-9);
    // From here on the layers read the airspeed that the evaluation of the units drum has just
    // stored. Evaluated earlier, they would still show the reset value.
    EXPECT_EQ(evaluate(layer("TAS", TAS_TENS), CHANNEL_Y), 30);
    EXPECT_EQ(evaluate(layer("TAS", TAS_HUNDREDS), CHANNEL_Y), 30);
    EXPECT_EQ(evaluate(layer("TAS", TAS_FLAG), CHANNEL_ICON), -1);
    EXPECT_EQ(evaluate(layer("TAS", TAS_HUNDREDS), CHANNEL_X), 1);
}

// The limit belongs to the upper side: 88.99 kt still gives icon 0, while exactly 89 kt gives -1.
TEST_F(AirData, TasFlagShowsBelow89Knots) {
    const struct {
        double knots;
        double flag;
    } cases[] = {{0, 0}, {88.99, 0}, {89.0, -1}, {250, -1}};
    for (const auto& c : cases) {
        TAS_KNOTS = c.knots;
        EXPECT_EQ(evaluate(layer("TAS", TAS_FLAG), CHANNEL_ICON), c.flag) << c.knots;
    }
}

// A temperature below absolute zero or a broken Mach token reads as no airspeed.
TEST_F(AirData, TasReadsZeroOnImpossibleInput) {
    const struct {
        double temperature;
        double mach;
    } cases[] = {
        {-300, 10240}, {15, std::numeric_limits<double>::quiet_NaN()}, {15, std::numeric_limits<double>::infinity()}};
    for (const auto& c : cases) {
        // A plausible old airspeed, so that the zero expected below has to be written by the units
        // drum and cannot be left over. At -300 degrees the root would be taken of (-300 + 273.16)
        // x 1517, a negative number.
        TAS_KNOTS = 250;
        host.token(341) = c.temperature;
        host.token(64) = c.mach;
        EXPECT_EQ(evaluate(layer("TAS", TAS_UNITS), CHANNEL_Y), 0) << c.temperature << " " << c.mach;
        EXPECT_EQ(TAS_KNOTS, 0);
        // The stored 0 is below 89 kt, so the flag takes icon 0 as well.
        EXPECT_EQ(evaluate(layer("TAS", TAS_FLAG), CHANNEL_ICON), 0);
    }
}

// ---- altimeter windows --------------------------------------------------------------------------------

constexpr int INCH_TENS = 1;
constexpr int INCH_UNITS = 2;
constexpr int INCH_TENTHS = 3;
constexpr int INCH_HUNDREDTHS = 4;
// The millibar drums follow the four inch drums in the layer order of ALT. A layer inserted before
// them shifts these numbers.
constexpr int MB_THOUSANDS = 5;
constexpr int MB_HUNDREDS = 6;
constexpr int MB_TENS = 7;
constexpr int MB_UNITS = 8;

struct WindowCase {
    const char* what;
    int layer;
    double setting;  // millibars for the millibar drums, inches for the inch drums
    double expected;
};
std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.what; }

// The drums roll as in the TAS table, with the last place of the window as the trigger: 1 mb or
// 0.01 inch. At 29.8915 the hundredths digit is 9 and 0.15 of its step has passed, so the tenths
// drum reads 80 + 1 = 81. The millibar units turn continuously (1013.25 gives 3.25), while the
// inch hundredths move in whole digits. The inch settings lie at least 0.0005 off a digit change,
// so binary rounding cannot tip them into the neighbouring digit.
const WindowCase WINDOW_CASES[] = {
    {"mb units continuous", MB_UNITS, 1013.25, 3.25},
    {"mb units at 1019.5 beyond the stored range end", MB_UNITS, 1019.5, 9.5},
    {"mb units back to 0 at 1020", MB_UNITS, 1020.0, 0},
    {"mb tens at 1013.25", MB_TENS, 1013.25, 10},
    {"mb tens holds at 1019.05", MB_TENS, 1019.05, 10},
    {"mb tens rolls from 1019.15", MB_TENS, 1019.15, 11},
    {"mb tens at 1019.95", MB_TENS, 1019.95, 19},
    {"mb tens at 1020", MB_TENS, 1020.0, 20},
    {"mb hundreds at 1013.25", MB_HUNDREDS, 1013.25, 0},
    {"mb hundreds holds at 999.05", MB_HUNDREDS, 999.05, 90},
    {"mb hundreds rolls from 999.15", MB_HUNDREDS, 999.15, 91},
    {"mb hundreds rolls on at 1099.55", MB_HUNDREDS, 1099.55, 5},
    {"mb hundreds does not roll at 1089.55", MB_HUNDREDS, 1089.55, 0},
    {"mb thousands at 999.05", MB_THOUSANDS, 999.05, 0},
    {"mb thousands rolls from 999.15", MB_THOUSANDS, 999.15, 1},
    {"mb thousands at 999.95", MB_THOUSANDS, 999.95, 9},
    {"mb thousands at 1013.25", MB_THOUSANDS, 1013.25, 10},
    {"mb thousands does not roll at 989.95", MB_THOUSANDS, 989.95, 0},
    {"in hundredths at 29.9205", INCH_HUNDREDTHS, 29.9205, 20},
    {"in hundredths never rolls at 29.9295", INCH_HUNDREDTHS, 29.9295, 20},
    {"in hundredths at 29.9305", INCH_HUNDREDTHS, 29.9305, 30},
    {"in tenths at 29.9205", INCH_TENTHS, 29.9205, 90},
    {"in tenths holds at 29.8905", INCH_TENTHS, 29.8905, 80},
    {"in tenths rolls from 29.8915", INCH_TENTHS, 29.8915, 81},
    {"in tenths at 29.8995", INCH_TENTHS, 29.8995, 89},
    {"in tenths at 29.9005", INCH_TENTHS, 29.9005, 90},
    {"in units at 29.9205", INCH_UNITS, 29.9205, 90},
    {"in units holds at 29.9905", INCH_UNITS, 29.9905, 90},
    {"in units rolls from 29.9915", INCH_UNITS, 29.9915, 91},
    {"in units at 29.9955", INCH_UNITS, 29.9955, 95},
    {"in units at 30.0005", INCH_UNITS, 30.0005, 0},
    {"in tens at 29.9205", INCH_TENS, 29.9205, 20},
    {"in tens holds at 29.9905", INCH_TENS, 29.9905, 20},
    {"in tens rolls from 29.9915", INCH_TENS, 29.9915, 21},
    {"in tens at 29.9985", INCH_TENS, 29.9985, 28},
    {"in tens at 30.0005", INCH_TENS, 30.0005, 30},
};

class AltimeterWindow : public AirData, public ::testing::WithParamInterface<WindowCase> {};

// The host evaluates x before y: the x callback refreshes the setting the digit drum reads.
TEST_P(AltimeterWindow, DrumShowsItsDigit) {
    const WindowCase& c = GetParam();
    // Both tokens get the same number, so one column serves both windows; each drum takes the one
    // in its own unit.
    host.token(75) = c.setting;
    host.token(76) = c.setting;
    GaugeElement* drum = layer("ALT", c.layer);
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(evaluate(drum, CHANNEL_X), 1);
    EXPECT_NEAR(evaluate(drum, CHANNEL_Y), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, AltimeterWindow, ::testing::ValuesIn(WINDOW_CASES), CaseName{});

TEST_F(AirData, EachWindowRefreshesItsOwnToken) {
    host.token(75) = 1013.25;
    host.token(76) = 29.92;
    // One X evaluation on any inch drum is enough for the others, since they share the stored
    // setting: the units drum below reads 29.92 although only the tens drum was refreshed.
    evaluate(layer("ALT", INCH_TENS), CHANNEL_X);
    host.token(76) = 30.5;
    // Token 76 has already changed to 30.5, but a millibar drum takes over the millibar setting
    // only.
    evaluate(layer("ALT", MB_UNITS), CHANNEL_X);
    EXPECT_EQ(evaluate(layer("ALT", INCH_UNITS), CHANNEL_Y), 90);  // 29.92 until an inch drum refreshes
    evaluate(layer("ALT", INCH_UNITS), CHANNEL_X);
    // Now 30.5 has been taken over, and its units digit is 0.
    EXPECT_EQ(evaluate(layer("ALT", INCH_UNITS), CHANNEL_Y), 0);
    EXPECT_NEAR(evaluate(layer("ALT", MB_UNITS), CHANNEL_Y), 3.25, 1e-9);
}

}  // namespace
