// The navigation indicators: HSI, RMI, DME1 and DME2, and the navigation controller.
#include <limits>

#include "navigation/flight_director.h"
#include "navigation/indicator_probe.h"
#include "navigation/ins.h"
#include "navigation/ins_fixture.h"
#include "navigation/nav_indicators.h"
#include "systems/systems.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Layer indices, used both for the vector from frame_values and for layer(). An element inserted
// earlier in the gauge shifts them.
constexpr int HSI_HEADING_BUG = 1;
constexpr int HSI_TO_FROM = 2;
constexpr int HSI_COURSE_ARROW = 3;
constexpr int HSI_DEVIATION_BAR = 4;

class Hsi : public ::testing::Test {
   protected:
    fake::Panels host;
    void SetUp() override {
        // The state lives in globals that outlast the fake host, so each test starts by resetting
        // it.
        ins_state_reset();
        nav_indicators_reset();
    }
    double value(int layer_index, int channel = CHANNEL_NEEDLE) {
        // The result of this frame is dropped. An element that uses what another one computes, as
        // the bug does with HSI_HEADING_OFFSET, could otherwise still show the value from before
        // the test set its tokens.
        frame_values("HSI", channel);  // one frame, so values left by one element reach the next
        return frame_values("HSI", channel)[static_cast<std::size_t>(layer_index)];
    }
};

TEST_F(Hsi, NeedlesTurnWithTheCard) {
    host.token(81) = 10.7;  // used whole
    host.token(45) = 30.9;
    HDG_BUG_SAVED = 50;
    // Heading 10.7 counts as 10 and course 30.9 as 30: the card offset is 359 - 10 = 349 and the
    // arrow stands at 30 + 349 + 360 = 739.
    EXPECT_EQ(value(HSI_COURSE_ARROW), 30 + (359 - 10) + 360);
    EXPECT_EQ(HSI_HEADING_OFFSET, 349);
    EXPECT_EQ(value(HSI_HEADING_BUG), 50 + 349 + 360);
    // The bar's rotation keeps the fractions, unlike the needles: 10.7 + 90.5 - 30.9 = 70.3.
    EXPECT_DOUBLE_EQ(value(HSI_DEVIATION_BAR, CHANNEL_ROTATION), 10.7 + 90.5 - 30.9);
}

TEST_F(Hsi, ToFromPointerFollowsTheCourseArrowOrItsReciprocal) {
    host.token(81) = 0;
    host.token(45) = 90;
    constexpr double COURSE_ARROW = 90 + 359 + 360;
    // Only the sign of the token counts: 0.3 points along the arrow at 809 just as 1 does, and
    // -0.2 gives the reciprocal at 989.
    const struct {
        double to_from;
        double angle;
    } cases[] = {{1, COURSE_ARROW}, {0.3, COURSE_ARROW}, {-1, COURSE_ARROW + 180}, {-0.2, COURSE_ARROW + 180}};
    for (const auto& c : cases) {
        host.token(853) = c.to_from;
        EXPECT_EQ(value(HSI_TO_FROM), c.angle) << c.to_from;
        EXPECT_FALSE(element_hidden(layer("HSI", HSI_TO_FROM))) << c.to_from;
    }
    host.token(853) = 0;
    // Called for its side effect: evaluating the frame is what hides the pointer.
    value(HSI_TO_FROM);
    EXPECT_TRUE(element_hidden(layer("HSI", HSI_TO_FROM)));
}

TEST_F(Hsi, DeviationBarMovesAcrossTheCourse) {
    host.token(40) = 64;
    const GaugeElement* bar = layer("HSI", HSI_DEVIATION_BAR);
    // The probe reads the channel before its scale, so the layer's own scale is applied here: 64
    // moves the bar by about -43.7.
    EXPECT_EQ(value(HSI_DEVIATION_BAR, CHANNEL_Y) * bar->channels[CHANNEL_Y].scale, 64 * -0.682813);
    EXPECT_EQ(value(HSI_DEVIATION_BAR, CHANNEL_X), 0);
}

// What the module computes stays finite; channels that carry a bare token are the host's own.
TEST_F(Hsi, BrokenHostValuesStayInRange) {
    // None of these values fits an int, and converting one unchecked is undefined in C++, so
    // whole-degree needles need a guard before the conversion.
    for (double broken : {NaN, 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        host.token(81) = host.token(45) = host.token(40) = broken;
        // The second pass lets elements see what the first pass left in shared state such as the
        // heading offset.
        for (int pass = 0; pass < 2; ++pass)
            evaluate_tree(gauge_named("HSI")->root, [&](GaugeElement* element, int channel, double v) {
                if (element->channels[channel].callback != nullptr) {
                    EXPECT_TRUE(std::isfinite(v)) << broken;
                }
            });
    }
}

// While the INS steers, a heading-knob click moves the HSI's bug at once; the host's bug
// follows only when the INS lets go.
class HeadingKnobWhileInsSteers : public InsTest {};

TEST_F(HeadingKnobWhileInsSteers, MovesTheBugNeedleButNotTheHostsBug) {
    nav_indicators_reset();
    navigate_at(47.0, 8.0);
    // The leg runs due north along a meridian, which keeps the INS's command well away from the
    // selection of 122 checked below.
    set_leg(47.0, 8.0, 47.5, 8.0);
    fly(300, 300);
    host.token(107) = 120;
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;
    tick();
    HDG_BUG_SAVED = 120;
    ASSERT_EQ(HDG_BUG_COUPLED, 1);
    // Dropping the events of the set-up leaves only what the two clicks send, which should be no
    // bug command at all.
    host.key_events.clear();

    click(host, "HSI", 50, 260);  // heading up
    click(host, "HSI", 50, 260);
    EXPECT_EQ(HDG_BUG_SAVED, 122);
    host.token(81) = 0;
    // Heading 0 has to reach the shared offset first, 359 - 0; the second frame then gives 122 +
    // 359 + 360 = 841.
    frame_values("HSI", CHANNEL_NEEDLE);
    EXPECT_EQ(frame_values("HSI", CHANNEL_NEEDLE)[HSI_HEADING_BUG], 122 + 359 + 360);
    EXPECT_TRUE(host.values_of(KEY_HEADING_BUG_SET).empty());

    tick();  // still steering: the INS's own command, never the selection
    // The loop also passes when the tick sends nothing; what it rules out is the pilot's 122
    // reaching the host while the INS steers.
    for (std::uint32_t sent : host.values_of(KEY_HEADING_BUG_SET)) EXPECT_NE(sent, 122u);
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_HDG_SEL;
    host.key_events.clear();
    tick();
    // Exactly one command is expected on release, carrying the selection made meanwhile.
    EXPECT_EQ(host.values_of(KEY_HEADING_BUG_SET), std::vector<std::uint32_t>{122});
}

// ---- RMI ------------------------------------------------------------------------------------------

constexpr int RMI_POINTER2 = 1;
// The indices run against the names: pointer 2 comes before pointer 1 in the gauge.
constexpr int RMI_POINTER1 = 2;
constexpr int RMI_FLAG = 3;
constexpr int RMI_KNOB = 4;

TEST(Rmi, SourceKnobCyclesBothWays) {
    fake::Panels host;
    nav_indicators_reset();
    std::vector<int> up, down;
    for (int i = 0; i < 4; ++i) {
        click(host, "RMI", 10, 20);
        up.push_back(RMI_SOURCE);
    }
    for (int i = 0; i < 4; ++i) {
        click(host, "RMI", 30, 20);
        down.push_back(RMI_SOURCE);
    }
    // The knob moves in steps of 90 and wraps: up from 315 gives 45, down from 45 gives 315. Four
    // clicks up end where they began, so the downward run starts at 45 again.
    EXPECT_EQ(up, (std::vector<int>{135, 225, 315, 45}));
    EXPECT_EQ(down, (std::vector<int>{315, 225, 135, 45}));
    EXPECT_EQ(frame_values("RMI", CHANNEL_NEEDLE)[RMI_KNOB], 45);
}

TEST(Rmi, EachPointerFollowsTheSourceTheKnobSelects) {
    fake::Panels host;
    host.token(39) = 10;         // VOR 1
    host.token(59) = 20;         // VOR 2
    host.token(550) = 30;        // ADF 1
    host.simulation_rate = 40;   // the fake calculator: the ADF 2 radial
    // The knob picks each pointer's source separately: 45 is VOR and VOR, 135 ADF and VOR, 225 ADF
    // and ADF, 315 VOR and ADF, pointer 1 first. Four different bearings make a swapped source
    // visible.
    const struct {
        int source;
        double pointer1, pointer2;
    } cases[] = {{45, 10, 20}, {135, 30, 20}, {225, 30, 40}, {315, 10, 40}};
    for (const auto& c : cases) {
        RMI_SOURCE = c.source;
        std::vector<double> needles = frame_values("RMI", CHANNEL_NEEDLE);
        // The needle value lies 90 below the bearing: VOR 1 at 10 gives -80.
        EXPECT_EQ(needles[RMI_POINTER1], c.pointer1 - 90) << c.source;
        EXPECT_EQ(needles[RMI_POINTER2], c.pointer2 - 90) << c.source;
    }
}

TEST(Rmi, FlagShowsOnAGyroFailureOrWithoutPower) {
    fake::Panels host;
    // Icon 0 shows the flag and -1 hides it. A failure value of 0.5 does not count as a failure,
    // while missing power shows the flag by itself.
    const struct {
        double gyro_failure;
        int power;
        double flag;
    } cases[] = {{0, 1, -1}, {1, 1, 0}, {0.5, 1, -1}, {0, 0, 0}};
    for (const auto& c : cases) {
        host.token(276) = c.gyro_failure;
        ELEC_POWER = c.power;
        EXPECT_EQ(frame_values("RMI", CHANNEL_ICON)[RMI_FLAG], c.flag) << c.gyro_failure << " " << c.power;
    }
    // ELEC_POWER is a global and the last case left it at 0, which later tests would inherit.
    ELEC_POWER = 1;
}

// ---- DME ------------------------------------------------------------------------------------------

TEST(Dme, DrumsRollLikeAnOdometer) {
    // Hundreds and tens are in tenths of a digit, units in digits. A drum starts to move when the
    // one to its right passes 9: for 129.5 the units are 0.5 past 9, so the tens read 20 + 5 = 25.
    // For 99.95 the tens read 90 + 9 = 99, and the hundreds follow with 9. Negative, NaN and huge
    // distances give zeros, not a full drum.
    const struct {
        const char* gauge;
        double nm;
        double hundreds, tens, units;
    } cases[] = {
        {"DME1", 129.5, 10, 25, 9.5},    // the tens half way between 2 and 3
        {"DME1", 99.95, 9, 99, 9.95},    // the hundreds turning too
        {"DME2", 99.95, 9, 99, 9.95},
        {"DME2", 305.2, 30, 0, 5.2},
        {"DME1", 0, 0, 0, 0},
        {"DME1", -3, 0, 0, 0},
        {"DME1", NaN, 0, 0, 0},
        {"DME1", 1e300, 0, 0, 0},
    };
    for (const auto& c : cases) {
        fake::Panels host;
        // Both receivers' tokens get the same distance, so one table serves both gauges.
        host.token(31) = host.token(35) = c.nm;
        std::vector<double> drums = frame_values(c.gauge, CHANNEL_Y);
        EXPECT_DOUBLE_EQ(drums[2], c.hundreds) << c.gauge << " " << c.nm;
        EXPECT_DOUBLE_EQ(drums[3], c.tens) << c.gauge << " " << c.nm;
        // The units are a remainder, and 305.2 less 300 is not exactly 5.2 in binary, hence the
        // tolerance.
        EXPECT_NEAR(drums[4], c.units, 1e-9) << c.gauge << " " << c.nm;
        EXPECT_EQ(frame_values(c.gauge, CHANNEL_ICON)[1], -1) << "the flag never shows";
    }
}

TEST(Dme, TooltipInNauticalMilesOrKilometres) {
    fake::Panels host;
    host.token(35) = 10.0;
    const GaugeHeader* dme2 = gauge_named("DME2");
    TooltipArgument* arguments = tooltip_of(dme2)->arguments;
    for (double units : {0.0, 2.0}) {
        host.token(335) = units;
        // The lookup fills token.value, which the number callback is handed below; without it the
        // callback would work on an old value.
        lookup_var(arguments[0].token);
        lookup_var(arguments[1].token);
        double distance = arguments[0].number(arguments[0].token.value, &arguments[0], nullptr);
        // 10 nm times 1.852 is 18.52 km.
        EXPECT_DOUBLE_EQ(distance, units == 2.0 ? 18.52 : 10.0);
        EXPECT_STREQ(arguments[1].text(0, &arguments[1], nullptr), units == 2.0 ? "kilometres)" : "nautical miles)");
    }
    // The text opens a bracket that it does not close: the closing one comes with the unit string,
    // as in "kilometres)".
    EXPECT_STREQ(tooltip_of(dme2)->text, "DME 2 (%1!.2f! %2!s!");
}

// ---- NAV_CONTROLLER ---------------------------------------------------------------------------------

class NavController : public ::testing::Test {
   protected:
    fake::Panels host;
    void SetUp() override {
        ins_state_reset();
        flight_director_reset();
    }
};

TEST_F(NavController, CourseKnobsStepTheirOwnCourse) {
    const struct {
        Point at;
        int token;
        double course;
        std::uint32_t event, sent;
    } cases[] = {
        {{610, 60}, 54, 120, 0x100b5, 121},  // course 2 up
        {{580, 60}, 54, 0, 0x100b5, 359},
        {{100, 60}, 45, 359, 0x100b4, 360},
        {{70, 60}, 45, 10, 0x100b4, 9},
    };
    for (const auto& c : cases) {
        host.key_events.clear();
        // Both courses start at 200 and only the knob's own is changed, so a knob that read the
        // wrong course would send 199 or 201. Course 1 going up from 359 sends 360, not 0, while
        // course 2 going down from 0 sends 359.
        host.token(45) = host.token(54) = 200;
        host.token(c.token) = c.course;
        click(host, "NAV_CONTROLLER", c.at.x, c.at.y);
        EXPECT_EQ(host.key_events, (std::vector<fake::KeyEvent>{{c.event, c.sent}})) << c.at.x;
    }
}

TEST_F(NavController, WindowsShowTheCoursesAndBothNavFrequencies) {
    host.token(45) = 275.5;
    host.token(54) = 8;
    host.token(24) = 0x1795;
    host.token(27) = 0x1130;
    std::vector<double> drums = frame_values("NAV_CONTROLLER", CHANNEL_Y);
    std::vector<double> course1(drums.begin(), drums.begin() + 3);
    std::vector<double> nav1(drums.begin() + 3, drums.begin() + 8);
    // The frequencies are BCD with the leading 1 left out: 0x1795 shows as 1 1 7 9 5, that is
    // 117.95. Elements 8 and 9, between the two windows, are the mode picture and the pitch trim.
    std::vector<double> nav2(drums.begin() + 10, drums.begin() + 15);
    std::vector<double> course2(drums.begin() + 15, drums.begin() + 18);
    EXPECT_EQ(course1, (std::vector<double>{20, 70, 5.5}));
    EXPECT_EQ(nav1, (std::vector<double>{1, 1, 7, 9, 5}));
    EXPECT_EQ(nav2, (std::vector<double>{1, 1, 1, 3, 0}));
    EXPECT_EQ(course2, (std::vector<double>{0, 0, 8}));
}

TEST_F(NavController, ModeKnobStepsAndClearsTheCaptureOnItsWay) {
    constexpr Point DOWN{260, 60}, UP{300, 60};
    // The capture is cleared on leaving mode 2 either way and on steps between 0 and 1, but kept
    // on entering mode 2. At the ends, 0 and 5, a further click changes neither the mode nor the
    // capture.
    const struct {
        int from;
        Point at;
        int to;
        bool clears;
    } cases[] = {
        {0, DOWN, 0, false}, {1, DOWN, 0, true},  {2, DOWN, 1, true},  {3, DOWN, 2, false}, {4, DOWN, 3, false},
        {5, DOWN, 4, false}, {0, UP, 1, true},    {1, UP, 2, false},   {2, UP, 3, true},    {3, UP, 4, false},
        {4, UP, 5, false},   {5, UP, 5, false},
    };
    for (const auto& c : cases) {
        FD_MODE = c.from;
        // Set before each click, since a capture already cleared by an earlier case would hide a
        // missing or an unwanted clear.
        FD_GS_CAPTURED = 1;
        click(host, "NAV_CONTROLLER", c.at.x, c.at.y);
        EXPECT_EQ(FD_MODE, c.to) << c.from << (c.at.x == DOWN.x ? " down" : " up");
        EXPECT_EQ(FD_GS_CAPTURED, c.clears ? 0 : 1) << c.from << (c.at.x == DOWN.x ? " down" : " up");
        double icon = frame_values("NAV_CONTROLLER", CHANNEL_ICON)[8];
        EXPECT_EQ(icon, c.to == 5 ? -1 : c.to) << "mode 5 has no picture";
    }
}

TEST_F(NavController, PitchTrimStopsAtFifteenAndCentres) {
    constexpr Point UP{400, 50}, CENTRE{400, 82}, DOWN{400, 100};
    // DOWN counts the trim up and UP counts it down. From 15 to -15 is a way of 30, so 20 and then
    // 40 clicks both run on against the stop.
    for (int i = 0; i < 20; ++i) click(host, "NAV_CONTROLLER", DOWN.x, DOWN.y);
    EXPECT_EQ(FD_PITCH_TRIM, 15);
    for (int i = 0; i < 40; ++i) click(host, "NAV_CONTROLLER", UP.x, UP.y);
    EXPECT_EQ(FD_PITCH_TRIM, -15);
    EXPECT_EQ(frame_values("NAV_CONTROLLER", CHANNEL_Y)[9], -15);
    click(host, "NAV_CONTROLLER", CENTRE.x, CENTRE.y);
    EXPECT_EQ(FD_PITCH_TRIM, 0);
}

}  // namespace
