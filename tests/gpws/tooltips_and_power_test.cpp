// The four gauges' tooltips as the host formats them, and everything dark without power.
#include "gpws_fixture.h"

namespace gpws_test {
namespace {

// Reads each gauge's tooltip as formatted text, then runs all four gauges through a frame without
// power. The power test first brings warnings and self-test up with power on, so the dark result
// comes from the loss of power and not from a quiet flight.
class Tooltips : public Host {};

TEST_F(Tooltips, RadarAltimeterInFeetUnlessTheUnitsTokenIsMetric) {
    // Of the values tried, 2 alone selects metres. 30.48 m gives 100 feet here, where the
    // pointer's rule of whole metres x 3.28 would give 98.4.
    const struct {
        double units;
        double metres;
        const char* text;
    } cases[] = {
        {0, 30.48, "Radar Altimeter (100 feet)"},
        {1, 30.48, "Radar Altimeter (100 feet)"},
        {2, 30.48, "Radar Altimeter (30 metres)"},
        {3, 152.4, "Radar Altimeter (500 feet)"},
    };
    for (const auto& c : cases) {
        token(335) = c.units;
        token(614) = c.metres;
        EXPECT_EQ(tooltip_text(gauge_RADALT1), c.text) << "units " << c.units;
    }
}

TEST_F(Tooltips, LightsHaveFixedTexts) {
    EXPECT_EQ(tooltip_text(gauge_DH_WARN), "Decision Height Light");
    EXPECT_EQ(tooltip_text(gauge_GPWS), "GPWS Light");
    EXPECT_EQ(tooltip_text(gauge_BELOW_GS), "Glideslope Warning Light");
}

class NoPower : public Host {};

TEST_F(NoPower, PointerZeroFlagShownLampsDarkNoWarningNoAlert) {
    // Powered first: descending into PULL UP below DH, self-test running, below the glideslope.
    DH_SETTING = 500;
    token(614) = 100;
    token(65) = -3000;
    token(41) = -60;
    token(332) = 16383;
    service(gauge_GPWS, SERVICE_PRE_UPDATE);
    service(gauge_BELOW_GS, SERVICE_PRE_UPDATE);
    ASSERT_EQ(GPWS_STATE, GPWS_PULL_UP);
    ASSERT_TRUE(voice(SOUND_PULL_UP).playing);
    ASSERT_EQ(GS_ALERT, 1);
    RADALT_TEST = 1;
    RADALT_TEST_END = 5000;

    ELEC_POWER = 0;
    frame(gauge_RADALT1);
    frame(gauge_DH_WARN);
    frame(gauge_GPWS);
    frame(gauge_BELOW_GS);

    EXPECT_EQ(evaluate(element(gauge_RADALT1, 3)), 0);   // pointer
    EXPECT_EQ(evaluate(element(gauge_RADALT1, 5)), 0);   // warning flag shown
    // Zero means different things here: for this lamp it is the dark icon, for the flag above it
    // means shown.
    EXPECT_EQ(evaluate(element(gauge_RADALT1, 2)), 0);   // DH lamp dark
    EXPECT_EQ(evaluate(element(gauge_DH_WARN, 1)), -1);  // DH light dark
    EXPECT_EQ(GPWS_STATE, GPWS_NONE);
    EXPECT_FALSE(voice(SOUND_PULL_UP).playing);
    // Twelve ticks cover a full flash cycle of the GPWS light, so a dark half of the cycle cannot
    // pass for a light that is off.
    for (int tick = 0; tick < 12; ++tick) {
        token(1) = tick;
        EXPECT_EQ(evaluate(element(gauge_GPWS, 1)), -1);
        EXPECT_EQ(evaluate(element(gauge_BELOW_GS, 1)), -1);
    }
    EXPECT_EQ(GS_ALERT, 0);
}

}  // namespace
}  // namespace gpws_test
