// SPERRY_HSI: the course pointer and heading index turned by the card, the to/from arrow,
// the deviation bar, the distance drums rolling like an odometer, and its heading knob,
// which waits in the saved selection while the INS or a radio steers the bug.
#include <cmath>
#include <limits>
#include <vector>

#include "attitude_fixture.h"
#include "instruments/attitude.h"
#include "navigation/ins.h"

namespace attitude_test {
namespace {

constexpr int CARD = 0, HEADING_INDEX = 2, COURSE_POINTER = 3, TO_FROM = 4, DEVIATION_BAR = 5;
constexpr int DISTANCE2_FIRST_DRUM = 6, DISTANCE1_FIRST_DRUM = 9;

double angle_of(double value) { return std::fmod(value, 360.0); }

TEST_F(Attitude, CoursePointerAndHeadingIndexTurnWithTheCard) {
    token(TOKEN_HEADING) = 90.7;
    token(TOKEN_COURSE1) = 100.4;
    HDG_BUG_SAVED = 120;
    EXPECT_EQ(value("SPERRY_HSI", CARD, CHANNEL_ROTATION), 90.7);
    frame("SPERRY_HSI");
    // 359 - 90 = 269 kept by the course pointer: course 100 stands at 100 + 269 + 360.
    EXPECT_EQ(HSI_HEADING_COMPLEMENT, 269);
    EXPECT_EQ(HSI_COURSE_ANGLE, 729);
    EXPECT_EQ(angle_of(value("SPERRY_HSI", COURSE_POINTER)), 9);
    EXPECT_EQ(angle_of(value("SPERRY_HSI", HEADING_INDEX)), 29);
    // The index is drawn before the pointer: a new heading reaches it one frame later.
    token(TOKEN_HEADING) = 200;
    frame("SPERRY_HSI");
    EXPECT_EQ(HSI_HEADING_COMPLEMENT, 159);
    EXPECT_EQ(angle_of(value("SPERRY_HSI", HEADING_INDEX)), 279);
}

TEST_F(Attitude, ToFromArrowFollowsTheCoursePointerOrPointsAwayFromIt) {
    token(TOKEN_HEADING) = 0;
    token(TOKEN_COURSE1) = 45;
    GaugeElement* arrow = layer("SPERRY_HSI", TO_FROM);
    const struct {
        double to_from;
        bool shown;
        double angle;  // beyond the course pointer's
    } cases[] = {{1, true, 0}, {-1, true, 180}, {0, false, 0}, {0.2, true, 0}, {-0.01, true, 180}};
    for (const auto& c : cases) {
        token(TOKEN_TO_FROM) = c.to_from;
        frame("SPERRY_HSI");
        double course = value("SPERRY_HSI", COURSE_POINTER);
        EXPECT_EQ(value("SPERRY_HSI", TO_FROM) - course, c.angle) << c.to_from;
        EXPECT_EQ(!element_hidden(arrow), c.shown) << c.to_from;
    }
}

TEST_F(Attitude, DeviationBarLiesAlongTheCourseAndMovesAcrossIt) {
    token(TOKEN_HEADING) = 30;
    token(TOKEN_COURSE1) = 75;
    token(TOKEN_LOCALIZER_DEVIATION) = 100;
    GaugeElement* bar = layer("SPERRY_HSI", DEVIATION_BAR);
    EXPECT_DOUBLE_EQ(value("SPERRY_HSI", DEVIATION_BAR, CHANNEL_ROTATION), 30 + 90.5 - 75);
    EXPECT_EQ(value("SPERRY_HSI", DEVIATION_BAR, CHANNEL_Y) * bar->channels[CHANNEL_Y].scale, 100 * -0.632813);
}

TEST_F(Attitude, DistanceDrumsRollLikeAnOdometer) {
    // (hundreds, tens, units) drum values of both counters; a higher drum turns with the
    // tenths while every drum below it shows 9.
    const struct {
        double nm;
        double hundreds, tens, units;
    } cases[] = {
        {129.5, 10, 25, 9.5},   // the tens drum halfway between 2 and 3
        {99.95, 9, 99, 9.95},   // the hundreds drum moving too
        {47.25, 0, 40, 7.25},
        {0, 0, 0, 0},
        {-3, 0, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        token(TOKEN_DME1_DISTANCE) = c.nm;
        token(TOKEN_DME2_DISTANCE) = c.nm;
        for (int first : {DISTANCE1_FIRST_DRUM, DISTANCE2_FIRST_DRUM}) {
            EXPECT_EQ(value("SPERRY_HSI", first, CHANNEL_X), 1);
            EXPECT_NEAR(value("SPERRY_HSI", first, CHANNEL_Y), c.hundreds, 1e-9) << c.nm;
            EXPECT_NEAR(value("SPERRY_HSI", first + 1, CHANNEL_Y), c.tens, 1e-9) << c.nm;
            EXPECT_NEAR(value("SPERRY_HSI", first + 2, CHANNEL_Y), c.units, 1e-9) << c.nm;
        }
    }
    // Each counter reads its own receiver.
    token(TOKEN_DME1_DISTANCE) = 12.3;
    token(TOKEN_DME2_DISTANCE) = 45.6;
    EXPECT_NEAR(value("SPERRY_HSI", DISTANCE1_FIRST_DRUM + 2, CHANNEL_Y), 2.3, 1e-9);
    EXPECT_NEAR(value("SPERRY_HSI", DISTANCE2_FIRST_DRUM + 2, CHANNEL_Y), 5.6, 1e-9);
}

TEST_F(Attitude, HeadingKnobMovesTheIndexAtOnceButTheHostsBugOnlyWhenNothingSteersIt) {
    token(TOKEN_HEADING) = 0;
    HDG_BUG_SAVED = 359;
    frame("SPERRY_HSI");
    click("SPERRY_HSI", 1);  // up: 359 + 1 is 360
    EXPECT_EQ(HDG_BUG_SAVED, 360);
    EXPECT_EQ(host.values_of(KEY_AP_HEADING_BUG_SET), (std::vector<std::uint32_t>{360}));
    HDG_BUG_COUPLED = 1;  // the INS steers
    click("SPERRY_HSI", 0);
    click("SPERRY_HSI", 0);
    EXPECT_EQ(HDG_BUG_SAVED, 358);
    EXPECT_EQ(angle_of(value("SPERRY_HSI", HEADING_INDEX)), std::fmod(358 + 359 + 360, 360.0));
    EXPECT_EQ(host.values_of(KEY_AP_HEADING_BUG_SET).size(), 1u);
    const MouseRect* down = mouse_area(gauge("SPERRY_HSI"), 0);
    EXPECT_EQ(down->event_bits, 0x20200000u);
    EXPECT_EQ(down->cursor, CURSOR_DOWN);
}

TEST_F(Attitude, HsiTooltipShowsCourseAndHeading) {
    token(TOKEN_COURSE1) = 123;
    token(TOKEN_MAGNETIC_HEADING) = 250;
    EXPECT_STREQ(tooltip_of(gauge("SPERRY_HSI"))->text, "Horizontal Situation Indicator (Course %1!d!°, Heading %2!d!°)");
    EXPECT_EQ(tip_value("SPERRY_HSI", 0), 123);
    EXPECT_EQ(tip_value("SPERRY_HSI", 1), 250);
}

}  // namespace
}  // namespace attitude_test
