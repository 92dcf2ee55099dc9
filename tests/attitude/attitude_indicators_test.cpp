// ADI and SPERRY_ADI: the steering pointer, the flight director's command bars in every
// mode with the glideslope capture, the sphere, the rising runway, the speed deviation and
// the flags with and without power.
#include <cmath>
#include <limits>
#include <vector>

#include "attitude_fixture.h"
#include "instruments/air_data.h"
#include "instruments/radio_altimeter.h"
#include "navigation/flight_director.h"
#include "navigation/ins.h"

namespace attitude_test {
namespace {

constexpr int ADI_BALL = 0, ADI_STEERING = 2, ADI_FIRST_FLAG = 4;
constexpr int SPHERE = 1, RUNWAY = 2, PITCH_BAR = 3, ROLL_BAR = 4, SPEED = 9, ATT_FLAG = 13, FD_FLAG = 14;
constexpr double SHOWN = 0, HIDDEN = -1;

TEST_F(Attitude, AdiSteeringPointerTurnsWithTheBankAgainstTheHeadingBugError) {
    const struct {
        double bank, heading, bug;
        double angle;
    } cases[] = {
        {0, 90, 90, 0},        // on heading, wings level: upright
        {0, 100, 90, -10},     // bug to the left: leans left
        {0, 90, 100, 10},
        {0, 90, 130, 24},      // the error is held at 24
        {0, 130, 90, -24},
        {20, 110, 90, 0},      // banked as far as the error asks: upright again
        {0, 350, 10, 20},      // across north: the short way round
        {0, 10, 350, -20},
        {185, 90, 90, -175},   // a bank past 179 counts from the other side
        {179.9, 90, 90, 179},
    };
    for (const auto& c : cases) {
        token(TOKEN_BANK) = c.bank;
        token(TOKEN_HEADING) = c.heading;
        token(TOKEN_AP_HEADING_BUG) = c.bug;
        EXPECT_EQ(value("ADI", ADI_STEERING), c.angle) << c.bank << " " << c.heading << " " << c.bug;
    }
}

TEST_F(Attitude, AdiBallPitchIsHeldWithinItsStops) {
    const struct {
        double pitch, shown;
    } cases[] = {{10, 10}, {-89, -89}, {95, 89}, {-120, -89}, {std::numeric_limits<double>::infinity(), 89}};
    for (const auto& c : cases) {
        token(TOKEN_PITCH) = c.pitch;
        EXPECT_EQ(value("ADI", ADI_BALL, CHANNEL_Y), c.shown) << c.pitch;
    }
}

TEST_F(Attitude, AdiFlagsShowForTheirFailuresAndAllWithoutPower) {
    // Flags in layer order: STEERING, GYRO, LOC, GS.
    const struct {
        int power;
        double gyro_failure, nav_flag;
        double steering, gyro, localizer, glideslope;
    } cases[] = {
        {1, 0, 0, HIDDEN, HIDDEN, HIDDEN, HIDDEN}, {1, 1, 0, HIDDEN, SHOWN, HIDDEN, HIDDEN},
        {1, 0.5, 2, HIDDEN, HIDDEN, HIDDEN, HIDDEN}, {1, 0, 1, HIDDEN, HIDDEN, SHOWN, HIDDEN},
        {0, 0, 0, SHOWN, SHOWN, SHOWN, SHOWN},
    };
    for (const auto& c : cases) {
        ELEC_POWER = c.power;
        token(TOKEN_GYRO_FAILURE) = c.gyro_failure;
        token(TOKEN_NAV_FLAG) = c.nav_flag;
        double shown[] = {value("ADI", ADI_FIRST_FLAG), value("ADI", ADI_FIRST_FLAG + 1), value("ADI", ADI_FIRST_FLAG + 2),
                          value("ADI", ADI_FIRST_FLAG + 3)};
        EXPECT_EQ((std::vector<double>(shown, shown + 4)),
                  (std::vector<double>{c.steering, c.gyro, c.localizer, c.glideslope}))
            << c.power << " " << c.gyro_failure << " " << c.nav_flag;
    }
}

TEST_F(Attitude, AttitudeTooltipsReadNoseUpPositive) {
    token(TOKEN_BANK_ANGLE) = -12;
    token(TOKEN_PITCH_TIP) = -5;  // 5 degrees nose up
    for (const char* name : {"ADI", "SPERRY_ADI"}) {
        EXPECT_STREQ(tooltip_of(gauge(name))->text, "Attitude Indicator (Bank %1!d!°, Pitch %2!d!°)");
        EXPECT_EQ(tip_value(name, 0), -12);
        EXPECT_EQ(tip_value(name, 1), 5);
    }
}

// ---- SPERRY_ADI -------------------------------------------------------------------------------------

struct Steering {
    double bank, heading, course, localizer;
};

class SperryAdi : public Attitude {
   protected:
    double roll(std::int32_t mode, Steering s) {
        FD_MODE = mode;
        token(TOKEN_BANK) = s.bank;
        token(TOKEN_HEADING) = s.heading;
        token(TOKEN_COURSE1) = s.course;
        token(TOKEN_LOCALIZER_DEVIATION) = s.localizer;
        return value("SPERRY_ADI", ROLL_BAR, CHANNEL_X);
    }
    double pitch_bar(double pitch, double glideslope) {
        token(TOKEN_PITCH) = pitch;
        token(TOKEN_GLIDESLOPE_DEVIATION) = glideslope;
        return value("SPERRY_ADI", PITCH_BAR, CHANNEL_Y);
    }
};

TEST_F(SperryAdi, RollCommandInEveryMode) {
    HDG_BUG_SAVED = 100;
    const struct {
        std::int32_t mode;
        Steering steering;
        double command;
    } cases[] = {
        {0, {10, 90, 0, 0}, -89},       // OFF: out of view
        {1, {0, 90, 0, 0}, 10},         // F/I: the heading selection, 10 to the right
        {1, {0, 40, 0, 0}, 24},         // held at 24
        {1, {15, 80, 0, 0}, 35},
        {2, {0, 90, 200, -111}, 10},    // RADIO AUTO beyond the beam: the heading selection
        {2, {0, 90, 200, 111}, 10},
        {2, {0, 90, 100, -25}, -2},     // intercept from the right: course - 12 ...
        {2, {0, 60, 100, -25}, 22},     // ... at 22 at most
        {2, {0, 60, 100, -24}, 24},     // within 25: course + deviation / 2, at 24 at most
        {2, {0, 90, 100, 25}, 22},      // from the left: course + 12
        {2, {0, 90, 100, 9}, 14},       // 9 / 2 is 4: heading 104 wanted
        {2, {0, 90, 100, -110}, -2},    // 110 counts as inside the beam: intercept
        {2, {0, 90, 100, 110}, 22},
        {3, {0, 90, 200, -111}, 22},    // RADIO MAN: the course at once, intercepting 12 off it
        {3, {0, 90, 100, 4}, 12},
        {4, {7, 300, 0, 50}, 7},        // G/A: wings level
        {5, {0, 90, 0, 0}, 10},         // F/D TRIM: the heading selection as F/I
    };
    for (const auto& c : cases)
        EXPECT_EQ(roll(c.mode, c.steering), c.command) << "mode " << c.mode << " heading " << c.steering.heading
                                                     << " course " << c.steering.course << " localizer "
                                                     << c.steering.localizer;
}

TEST_F(SperryAdi, GlideslopeCaptureLatchesOnceAndThePitchBarFollowsIt) {
    FD_MODE = 2;
    FD_PITCH_TRIM = 3;
    // Above the glideslope's reach: the pitch trim.
    EXPECT_EQ(pitch_bar(0, 40), -3);
    EXPECT_EQ(FD_GS_CAPTURED, 0);
    // 12 captures it; in that evaluation the bar follows a fifth of it, -2 at level pitch.
    EXPECT_EQ(pitch_bar(0, 12), -2);
    EXPECT_EQ(FD_GS_CAPTURED, 1);
    EXPECT_EQ(pitch_bar(4, 12), 2);
    EXPECT_EQ(pitch_bar(4, -30), 10);   // below the glideslope: nose up to meet it
    EXPECT_EQ(pitch_bar(4, -90), 14);   // the deviation is held at 50
    EXPECT_EQ(pitch_bar(4, -7), 5);     // close to it, still a fifth of it: -7 / 5 is -1
    EXPECT_EQ(pitch_bar(4, 40), -4);    // the latch holds beyond the capture range
    // The mode knob lets go of it; a capture within 10 leaves -2 in its own evaluation.
    FD_GS_CAPTURED = 0;
    EXPECT_EQ(pitch_bar(4, 6), -2);
    EXPECT_EQ(pitch_bar(4, 6), 3);
}

TEST_F(SperryAdi, PitchCommandInEveryMode) {
    FD_PITCH_TRIM = -4;
    const struct {
        std::int32_t mode;
        double pitch, glideslope;
        double command;
    } cases[] = {
        {0, 5, 99, 43},  // OFF: out of view
        {1, 5, 99, 9},   // F/I: pitch against the trim
        {2, 5, 99, 9},   // RADIO AUTO before the capture
        {3, 5, 99, -5},  // RADIO MAN
        {4, 5, 99, 21},  // G/A
        {5, 5, 99, 9},   // F/D TRIM
    };
    for (const auto& c : cases) {
        FD_MODE = c.mode;
        EXPECT_EQ(pitch_bar(c.pitch, c.glideslope), c.command) << "mode " << c.mode;
    }
    // The capture happens whatever the mode.
    FD_MODE = 0;
    EXPECT_EQ(pitch_bar(0, -14.9), 43);
    EXPECT_EQ(FD_GS_CAPTURED, 1);
}

TEST_F(SperryAdi, SphereRunwaySpeedAndFlags) {
    token(TOKEN_PITCH) = 70000.6;  // taken whole as a 16-bit number
    EXPECT_EQ(value("SPERRY_ADI", SPHERE, CHANNEL_Y), 4464);
    token(TOKEN_PITCH) = -12.7;
    EXPECT_EQ(value("SPERRY_ADI", SPHERE, CHANNEL_Y), -12);
    token(TOKEN_BANK) = 15;
    EXPECT_EQ(value("SPERRY_ADI", SPHERE, CHANNEL_ROTATION), 15);
    EXPECT_EQ(layer("SPERRY_ADI", SPHERE)->channels[CHANNEL_ROTATION].scale, -1.0);

    for (auto [feet, shown] : {std::pair{500.0, 300.0}, {300.0, 300.0}, {120.0, 120.0}, {0.0, 0.0}}) {
        RADALT_FEET = feet;
        EXPECT_EQ(value("SPERRY_ADI", RUNWAY, CHANNEL_Y), shown) << feet;
    }

    SPEED_INDEX_MAIN = 140;
    for (auto [airspeed, shown] : {std::pair{150.9, 10.0}, {200.0, 30.0}, {100.0, -30.0}, {140.0, 0.0}}) {
        token(TOKEN_AIRSPEED) = airspeed;
        EXPECT_EQ(value("SPERRY_ADI", SPEED, CHANNEL_Y), shown) << airspeed;
    }

    for (auto [failure, shown] : {std::pair{0.0, HIDDEN}, {0.5, SHOWN}, {1.0, SHOWN}}) {
        token(TOKEN_GYRO_FAILURE) = failure;
        EXPECT_EQ(value("SPERRY_ADI", ATT_FLAG), shown) << failure;
    }
    EXPECT_EQ(value("SPERRY_ADI", FD_FLAG), HIDDEN);
}

TEST_F(SperryAdi, WithoutPowerTheSphereRollsOverAndBothFlagsShow) {
    ELEC_POWER = 0;
    token(TOKEN_BANK) = 3;
    EXPECT_EQ(value("SPERRY_ADI", SPHERE, CHANNEL_ROTATION), 86);
    EXPECT_EQ(value("SPERRY_ADI", ATT_FLAG), SHOWN);
    EXPECT_EQ(value("SPERRY_ADI", FD_FLAG), SHOWN);
}

TEST_F(SperryAdi, BrokenHostValuesStayFinite) {
    const double broken[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    for (std::int32_t mode = 0; mode <= 5; ++mode) {
        FD_MODE = mode;
        for (double v : broken) {
            for (int number : {TOKEN_PITCH, TOKEN_BANK, TOKEN_HEADING, TOKEN_COURSE1, TOKEN_LOCALIZER_DEVIATION,
                               TOKEN_GLIDESLOPE_DEVIATION, TOKEN_AIRSPEED, TOKEN_AP_HEADING_BUG})
                token(number) = v;
            for (const char* name : {"ADI", "SPERRY_ADI"})
                evaluate_tree(gauge(name)->root, [&](GaugeElement* element, int channel, double shown) {
                    if (element->channels[channel].callback != nullptr) {
                        EXPECT_TRUE(std::isfinite(shown)) << name << " " << element->bitmap << " " << v;
                    }
                });
        }
    }
}

}  // namespace
}  // namespace attitude_test
