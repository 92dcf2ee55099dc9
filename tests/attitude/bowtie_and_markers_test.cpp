// BOWTIE's A/P light flashing after an autopilot disconnect until reset, its SPEED light,
// and the marker beacon lights with and without power.
#include <string>
#include <vector>

#include "attitude_fixture.h"
#include "instruments/attitude.h"

namespace attitude_test {
namespace {

constexpr int SPEED_LIGHT = 0, AUTOPILOT_LIGHT = 1;
constexpr double LIT = 0, DARK = -1;

class Bowtie : public Attitude {
   protected:
    // The A/P light at one host tick with the autopilot engaged or not.
    double autopilot_light(double ticks, double engaged) {
        token(TOKEN_TICKS) = ticks;
        token(TOKEN_AP_MASTER) = engaged;
        return value("BOWTIE", AUTOPILOT_LIGHT);
    }
};

TEST_F(Bowtie, AutopilotLightFlashesAfterADisconnectUntilReset) {
    // Never engaged: it never lights.
    for (double ticks = 0; ticks < 12; ++ticks) EXPECT_EQ(autopilot_light(ticks, 0), DARK) << ticks;
    EXPECT_EQ(autopilot_light(12, 1), DARK);  // engaged: dark, and armed
    EXPECT_EQ(BOWTIE_ARMED, 1);
    // Disengaged: lit 3 ticks of every 6.
    const double expected[] = {LIT, LIT, LIT, DARK, DARK, DARK, LIT, LIT};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(autopilot_light(18 + k, 0), expected[k]) << k;
    EXPECT_EQ(autopilot_light(18.7, 0), LIT);  // the tick count taken whole
    // Without power it stays dark, and flashes again with power back.
    ELEC_POWER = 0;
    EXPECT_EQ(autopilot_light(30, 0), DARK);
    ELEC_POWER = 1;
    EXPECT_EQ(autopilot_light(30, 0), LIT);
    // The reset button puts it out for good.
    const MouseRect* reset = mouse_area(gauge("BOWTIE"), 0);
    EXPECT_EQ(reset->cursor, CURSOR_HAND);
    click("BOWTIE", 0);
    EXPECT_EQ(BOWTIE_ARMED, 0);
    for (double ticks = 30; ticks < 42; ++ticks) EXPECT_EQ(autopilot_light(ticks, 0), DARK) << ticks;
    // Engaging again re-arms it.
    EXPECT_EQ(autopilot_light(42, 1), DARK);
    EXPECT_EQ(autopilot_light(48, 0), LIT);
}

TEST_F(Attitude, SpeedLightWarnsOfLowSpeedWithTheThrustLeversForward) {
    const struct {
        double airspeed, lever;
        int power;
        double light;
    } cases[] = {
        {90, 12000, 1, LIT},    {80, 12000, 1, DARK},  {80.1, 12000, 1, LIT}, {100, 12000, 1, DARK},
        {99.9, 12000, 1, LIT},  {90, 10000, 1, DARK},  {90, 10001, 1, LIT},   {90, 12000, 0, DARK},
    };
    for (const auto& c : cases) {
        token(TOKEN_AIRSPEED) = c.airspeed;
        token(token_thrust_lever(0)) = c.lever;
        ELEC_POWER = c.power;
        EXPECT_EQ(value("BOWTIE", SPEED_LIGHT), c.light) << c.airspeed << " " << c.lever << " " << c.power;
    }
}

TEST_F(Attitude, BowtieRegionsAndTooltips) {
    std::vector<std::string> tips;
    for (const MouseRect* record = gauge("BOWTIE")->mouse; record->kind != MOUSE_END; ++record)
        if (record->kind == MOUSE_TOOLTIP) tips.push_back(record->tooltip->text);
    EXPECT_EQ(tips, (std::vector<std::string>{"Bowtie Annunciator", "Bowtie Reset Button"}));
    EXPECT_EQ(gauge("BOWTIE")->default_size, 297);
}

TEST_F(Attitude, MarkerLightsShowTheBeaconPassedOmiOnlyWithPower) {
    const struct {
        double beacon;
        int power;
        double omi, omi2;
    } cases[] = {
        {0, 1, -1, -1}, {1, 1, 0, 0}, {2, 1, 1, 1}, {3, 1, 2, 2}, {2.6, 1, 1, 1},
        {0, 0, -1, -1}, {1, 0, -1, 0}, {3, 0, -1, 2},
    };
    for (const auto& c : cases) {
        token(TOKEN_MARKER_BEACON) = c.beacon;
        ELEC_POWER = c.power;
        EXPECT_EQ(value("OMI", 0), c.omi) << c.beacon << " " << c.power;
        EXPECT_EQ(value("OMI2", 0), c.omi2) << c.beacon << " " << c.power;
    }
    for (const char* name : {"OMI", "OMI2"}) {
        EXPECT_STREQ(tooltip_of(gauge(name))->text, "Marker Beacon Lights");
        EXPECT_EQ(layer(name, 0)->icon_count, 3);
    }
}

}  // namespace
}  // namespace attitude_test
