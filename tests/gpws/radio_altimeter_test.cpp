// RADALT1 and DH_WARN: pointer rule, decision-height knobs and lamps, warning flag, self-test.
#include "gpws_fixture.h"
#include "support/case_names.h"

#include <cmath>

namespace gpws_test {
namespace {

// Checks the radio altimeter and the decision-height light by evaluating their drawing elements
// and clicking their mouse areas. Evaluating the pointer also stores its reading in RADALT_FEET,
// which the lamps compare with DH_SETTING. Elements are evaluated in drawing order and the
// altimeter's own lamp comes before the pointer, so it lags by a frame, while the separate light
// is run after the altimeter and sees the fresh reading.
class RadioAltimeter : public Host {
protected:
    static GaugeElement* dh_lamp() { return element(gauge_RADALT1, 2); }
    static GaugeElement* pointer() { return element(gauge_RADALT1, 3); }
    static GaugeElement* dh_index() { return element(gauge_RADALT1, 4); }
    static GaugeElement* flag() { return element(gauge_RADALT1, 5); }
    static GaugeElement* dh_warn_light() { return element(gauge_DH_WARN, 1); }
    // One host frame of both gauges: the altimeter first, then the light that reads it.
    static void frames() {
        frame(gauge_RADALT1);
        frame(gauge_DH_WARN);
    }
};

TEST_F(RadioAltimeter, PointerShowsWholeMetresTimesThreeTwentyEightWithinTheDial) {
    // Metres are cut to a whole number before the conversion, so 30.9 reads 30 x 3.28 = 98.4 ft.
    // The result is held within 0 and 3000: 914 m gives 2997.92, 915 m would give 3001.2 and stops
    // at 3000. NaN reads 0.
    const struct {
        double metres;
        double feet;
    } cases[] = {
        {0, 0},         {30.9, 30 * 3.28}, {-0.5, 0},       {-5, 0}, {914, 914 * 3.28}, {915, 3000},
        {1e300, 3000},  {-1e300, 0},       {INFINITY, 3000}, {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        token(614) = c.metres;
        EXPECT_DOUBLE_EQ(evaluate(pointer()), c.feet) << c.metres << " m";
        EXPECT_DOUBLE_EQ(RADALT_FEET, c.feet);
    }
}

TEST_F(RadioAltimeter, PointerReadsZeroWithoutPowerAnd2500DuringTheSelfTest) {
    token(614) = 100;
    RADALT_TEST = 1;
    EXPECT_EQ(evaluate(pointer()), 2500);
    // The self-test is still on here, so the zero shows that missing power takes precedence over
    // it.
    ELEC_POWER = 0;
    EXPECT_EQ(evaluate(pointer()), 0);
    EXPECT_EQ(RADALT_FEET, 0);
}

TEST_F(RadioAltimeter, DecisionHeightKnobsStepByTenWithinMinus50To3000) {
    // More steps than the range allows: the setting stops at -50, and one step up gives -40, so
    // clicks against the stop are not saved up.
    for (int i = 0; i < 7; ++i) click(gauge_RADALT1, 0);
    EXPECT_EQ(DH_SETTING, -50);
    EXPECT_EQ(evaluate(dh_index()), -50);
    click(gauge_RADALT1, 1);
    EXPECT_EQ(DH_SETTING, -40);
    DH_SETTING = 2990;
    click(gauge_RADALT1, 1);
    click(gauge_RADALT1, 1);
    EXPECT_EQ(DH_SETTING, 3000);
    EXPECT_EQ(evaluate(dh_index()), 3000);
    // Both knobs repeat while held.
    EXPECT_EQ(mouse_area(&gauge_RADALT1, 0)->event_bits, MOUSE_LEFT_PRESS | MOUSE_REPEAT);
    EXPECT_EQ(mouse_area(&gauge_RADALT1, 1)->event_bits, MOUSE_LEFT_PRESS | MOUSE_REPEAT);
}

// The RADALT1 lamp has no lower limit on the setting; DH_WARN needs more than 10 ft.
struct LampCase {
    const char* name;
    int power;
    std::int32_t decision_height;
    double metres;  // token 614
    int self_test;
    double lamp;  // RADALT1 DH lamp icon: 1 lit, 0 dark
    double light;  // DH_WARN: 0 shown, -1 hidden
    double flag;   // RADALT1 warning flag: 0 shown, -1 hidden
};
void PrintTo(const LampCase& c, std::ostream* out) { *out << c.name; }

// The comparison is strict: on the ground the reading is 0 ft, so a setting of 0 stays dark while
// 10 lights the altimeter's lamp. Without power the flag shows and both lamps are dark, self-test
// or not.
const LampCase LAMP_CASES[] = {
    {"dh_200_above", 1, 200, 61, 0, 0, -1, -1},          // 200.08 ft
    {"dh_200_below", 1, 200, 60, 0, 1, 0, -1},           // 196.8 ft
    {"dh_10_on_the_ground", 1, 10, 0, 0, 1, -1, -1},
    {"dh_20_on_the_ground", 1, 20, 0, 0, 1, 0, -1},
    {"dh_0_on_the_ground", 1, 0, 0, 0, 0, -1, -1},
    {"dh_minus_50_on_the_ground", 1, -50, 0, 0, 0, -1, -1},
    {"self_test_lights_both", 1, 0, 500, 1, 1, 0, 0},
    {"no_power_dark_and_flagged", 0, 200, 0, 0, 0, -1, 0},
    {"no_power_self_test_dark", 0, 200, 0, 1, 0, -1, 0},
};

class DecisionHeightLamps : public RadioAltimeter, public ::testing::WithParamInterface<LampCase> {};

TEST_P(DecisionHeightLamps, FollowTheSettingPowerAndSelfTest) {
    const LampCase& c = GetParam();
    ELEC_POWER = c.power;
    DH_SETTING = c.decision_height;
    token(614) = c.metres;
    RADALT_TEST = c.self_test;
    // Later than the fixture's tick of 1000, so the pre-updates in frames() do not end the
    // self-test.
    RADALT_TEST_END = 2000;
    frames();  // the lamp is drawn under the pointer: it sees the pointer of the frame before
    frames();
    EXPECT_EQ(evaluate(dh_lamp()), c.lamp);
    EXPECT_EQ(evaluate(dh_warn_light()), c.light);
    EXPECT_EQ(evaluate(flag()), c.flag);
}

INSTANTIATE_TEST_SUITE_P(RadioAltimeter, DecisionHeightLamps, ::testing::ValuesIn(LAMP_CASES),
                         CaseName{});

TEST_F(RadioAltimeter, SelfTestRunsSeventyTwoTicksAndASecondClickEndsIt) {
    token(1) = 1000;
    click(gauge_RADALT1, 2);
    EXPECT_EQ(RADALT_TEST, 1);
    EXPECT_EQ(RADALT_TEST_END, 1072u);
    // The end tick itself still belongs to the test: 1072.9 counts as 1072 and keeps it running,
    // 1073 is past the end and stops it.
    token(1) = 1072.9;
    service(gauge_RADALT1, SERVICE_PRE_UPDATE);
    EXPECT_EQ(RADALT_TEST, 1);
    token(1) = 1073;
    service(gauge_RADALT1, SERVICE_PRE_UPDATE);
    EXPECT_EQ(RADALT_TEST, 0);

    token(1) = 2000;
    click(gauge_RADALT1, 2);
    token(1) = 2010;
    service(gauge_RADALT1, SERVICE_PRE_UPDATE);
    EXPECT_EQ(RADALT_TEST, 1);
    click(gauge_RADALT1, 2);
    EXPECT_EQ(RADALT_TEST, 0);
}

}  // namespace
}  // namespace gpws_test
