// ALT_SEL and ALT_SEL60: one selected altitude set on either, its drums, each gauge's lamp
// and each gauge's own tone.
#include <cstdint>

#include "navigation/altitude_alerter.h"
#include "support/gauge_driver.h"
#include "systems/systems.h"

// Tests two gauges that share ALT_SELECTED: a click on either changes it, and the drums and lamps
// of both are read by evaluating their layers. The tones come from the pre-update callbacks
// instead, so fly() writes altitude and vertical speed first and then runs both gauges on the same
// values. Each gauge has its own sound buffer, which a test finishes before it looks for a new
// start.
extern GaugeHeader gauge_ALT_SEL;
extern GaugeHeader gauge_ALT_SEL60;

namespace {

// Layers above the background: the fixed zeros, the lamp, the three drums.
constexpr int kLamp = 1, kTenThousands = 2, kThousands = 3, kHundreds = 4;

constexpr int kAltitude = 74;
constexpr int kVerticalSpeed = 65;

class Alerter : public GaugeDriver {
   protected:
    Alerter() : GaugeDriver(gauge_ALT_SEL) {}
    void SetUp() override {
        // The base set-up runs first, so nothing it does can undo the power set here.
        GaugeDriver::SetUp();
        ELEC_POWER = 1;
    }

    // A frame of both gauges, flying at `feet` with the vertical speed's sign.
    void fly(double feet, double vertical_speed) {
        token(kAltitude) = feet;
        token(kVerticalSpeed) = vertical_speed;
        gauge_ALT_SEL.callback(&gauge_ALT_SEL, SERVICE_PRE_UPDATE, 0);
        gauge_ALT_SEL60.callback(&gauge_ALT_SEL60, SERVICE_PRE_UPDATE, 0);
    }
    // Calls the area's function directly, with the point made relative to the hit's origin and
    // with the area's own event bits. A missed area ends only this helper; the calling test goes
    // on to its next check.
    void click_on(GaugeHeader& gauge, int x, int y) {
        host::MouseHit hit = host::hit_test(gauge.mouse, x, y);
        ASSERT_NE(hit.area, nullptr) << gauge.name << " " << x << "," << y;
        hit.area->function(x - hit.origin_x, y - hit.origin_y, hit.area->event_bits);
    }
    // 0 is lit and -1 is dark.
    double lamp_of(GaugeHeader& gauge) { return evaluate(child_of(gauge.root, kLamp)); }
    fake::Buffer& tone() { return host_.sound(SOUND_ALT_ALERT); }
    fake::Buffer& tone60() { return host_.sound(SOUND_ALT_ALERT_60); }
};

TEST_F(Alerter, EitherGaugeSetsTheOneSelectedAltitudeInStepsOf50And1000NeverBelowZero) {
    const struct {
        GaugeHeader* gauge;
        int x, y;
        // The altitude is unsigned, so a step down has to stop at zero: 950 - 1000 would otherwise
        // wrap to 4294967246.
        std::uint32_t before;
        std::uint32_t after;
    } cases[] = {
        {&gauge_ALT_SEL, 70, 50, 0, 50},          {&gauge_ALT_SEL, 30, 50, 100, 50},
        {&gauge_ALT_SEL, 30, 50, 0, 0},           {&gauge_ALT_SEL, 150, 55, 35000, 36000},
        {&gauge_ALT_SEL, 150, 90, 35000, 34000},  {&gauge_ALT_SEL, 150, 90, 950, 0},
        {&gauge_ALT_SEL60, 190, 100, 35000, 34950}, {&gauge_ALT_SEL60, 235, 100, 35000, 35050},
        {&gauge_ALT_SEL60, 118, 75, 35000, 36000}, {&gauge_ALT_SEL60, 118, 112, 35000, 34000},
        {&gauge_ALT_SEL60, 118, 112, 600, 0},      {&gauge_ALT_SEL60, 190, 100, 0, 0},
        {&gauge_ALT_SEL60, 235, 100, 90000, 90050}, // no upper stop
    };
    for (const auto& c : cases) {
        ALT_SELECTED = c.before;
        click_on(*c.gauge, c.x, c.y);
        EXPECT_EQ(ALT_SELECTED, c.after) << c.gauge->name << " " << c.x << "," << c.y << " from " << c.before;
    }
    EXPECT_TRUE(host_.started.empty()) << "no click sound";
}

TEST_F(Alerter, DrumsShowTheSelectedAltitudeOnBothGauges) {
    const struct {
        std::uint32_t selected;
        // Only the hundreds drum shows fractions: 35050 gives 3, 5 and 0.5. The others stay on
        // whole digits, so 9950 has 9 thousands and 9.5 hundreds. For 123450 the ten-thousands
        // drum reads 5, not 12 or 2.
        double ten_thousands, thousands, hundreds;
    } cases[] = {
        {0, 0, 0, 0},           {35050, 3, 5, 0.5},    {35000, 3, 5, 0},  {9950, 0, 9, 9.5}, {10000, 1, 0, 0},
        {49950, 4, 9, 9.5},     {50000, 5, 0, 0},      {123450, 5, 3, 4.5}, {450, 0, 0, 4.5},
    };
    for (const auto& c : cases) {
        ALT_SELECTED = c.selected;
        for (GaugeHeader* gauge : {&gauge_ALT_SEL, &gauge_ALT_SEL60}) {
            EXPECT_EQ(evaluate(child_of(gauge->root, kTenThousands), CHANNEL_Y), c.ten_thousands) << c.selected;
            EXPECT_EQ(evaluate(child_of(gauge->root, kThousands), CHANNEL_Y), c.thousands) << c.selected;
            EXPECT_EQ(evaluate(child_of(gauge->root, kHundreds), CHANNEL_Y), c.hundreds) << c.selected;
        }
    }
}

// The lamp: lit between 300 and 1000 ft either side, by whole feet; ALT_SEL60's needs power.
TEST_F(Alerter, LampsLightInTheBandAndOnlyAltSelWithoutPower) {
    const struct {
        // Fractions are dropped, not rounded: 35999.9 counts as 35999, 999 ft away and lit, while
        // 34000.5 counts as 34000, 1000 ft away and dark. -1e30 is far outside a 32-bit integer
        // and must stay dark.
        double altitude;
        bool lit;
    } cases[] = {
        {34000, false}, {34000.5, false}, {34001, true}, {34699, true}, {34700, false}, {35000, false},
        {35300, false}, {35301, true},   {35999.9, true}, {36000, false}, {-1e30, false},
    };
    ALT_SELECTED = 35000;
    for (const auto& c : cases) {
        token(kAltitude) = c.altitude;
        for (std::int32_t power : {1, 0}) {
            ELEC_POWER = power;
            EXPECT_EQ(lamp_of(gauge_ALT_SEL), c.lit ? 0 : -1) << c.altitude << " power " << power;
            EXPECT_EQ(lamp_of(gauge_ALT_SEL60), c.lit && power == 1 ? 0 : -1) << c.altitude << " power " << power;
        }
    }
}

TEST_F(Alerter, ToneOnceClimbingThroughTheThousandToGoBandButNotDescendingThroughIt) {
    ALT_SELECTED = 35000;
    // No buffer is finished during the climb, so the half-foot frames inside the band must add up
    // to a single start.
    for (double feet = 33990; feet <= 34010; feet += 0.5) fly(feet, 1);
    EXPECT_EQ(tone().plays_started, 1) << "one tone for the crossing";
    EXPECT_EQ(tone60().plays_started, 1);
    // Ended here so that a tone requested on the way down would show as a second start.
    host_.finish(SOUND_ALT_ALERT);
    host_.finish(SOUND_ALT_ALERT_60);
    for (double feet = 34010; feet >= 33990; feet -= 0.5) fly(feet, -1);
    EXPECT_EQ(tone().plays_started, 1) << "descending through it sounds nothing";
    EXPECT_EQ(tone60().plays_started, 1);
}

// One frame at each altitude: which gauge sounds. ALT_SEL60 takes the altitude in whole feet
// for the departure band.
TEST_F(Alerter, ToneBandsOnTheWayToTheSelectedAltitudeAndAwayFromIt) {
    const struct {
        double altitude;
        double vertical_speed;
        // The two can differ near the edges of the departure band. At 34700.2 ALT_SEL works with
        // 299.8 ft and sounds, while ALT_SEL60 takes 34700, gets 300 ft and stays silent. At
        // 34703.9 they get 296.1 and 297 ft, and both sound.
        bool alt_sel, alt_sel60;
    } cases[] = {
        {34002, 1, true, true},        {34002, -1, false, false},     {34000, 1, false, false},
        {34004, 1, false, false},      {35998, -1, true, true},       {35998, 1, false, false},
        {34703, -1, true, true},       {34703, 1, false, false},      // 297 ft below, sinking away
        {34702.5, -1, true, true},     {34700.2, -1, true, false},    // 299.8 ft; 300 in whole feet
        {34703.9, -1, true, true},     {34704.2, -1, false, false},   // 295.8 ft, 296 in whole feet
        {35296.5, 1, true, false},     // 296.5 ft above; 296 in whole feet
        {35298, 1, true, true},        {35298, -1, false, false},     {35298, 0, false, false},
        {34703, 0, false, false},
    };
    ALT_SELECTED = 35000;
    for (const auto& c : cases) {
        fly(c.altitude, c.vertical_speed);
        EXPECT_EQ(tone().playing, c.alt_sel) << c.altitude << " " << c.vertical_speed;
        EXPECT_EQ(tone60().playing, c.alt_sel60) << c.altitude << " " << c.vertical_speed;
        // A tone left playing would make a silent row after it fail.
        host_.finish(SOUND_ALT_ALERT);
        host_.finish(SOUND_ALT_ALERT_60);
    }
}

}  // namespace
