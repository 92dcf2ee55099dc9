// The radio tuning panels: the digits their drums show and how their areas tune them.
#include <limits>

#include "navigation/indicator_probe.h"
#include "navigation/radios.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct DrumCase {
    const char* gauge;
    double token;        // the frequency token (24, 27, 23, 16) or the ADF2 calculator value
    double adf_high;     // token 18, ADF only
    double expected[5];  // the drums' y values, left to right
};

TEST(RadioDrums, ShowTheFrequencyDigitByDigit) {
    const DrumCase cases[] = {
        {"NAV1", 0x1795, 0, {1, 1, 7, 9, 5}},
        {"NAV2", 0x1130, 0, {1, 1, 1, 3, 0}},
        {"COM1", 0x1850, 0, {1, 1, 8, 5, 0}},
        {"ADF", 0x0345, 0x0105, {1, 3, 4, 5, 5}},
        {"ADF", 0x0345, 0x0000, {0, 3, 4, 5, 0}},  // thousands 0: the hatched blank
        {"ADF2", 1234.5, 0, {1, 2, 3, 4, 5}},
        {"ADF2", 415.0, 0, {0, 4, 1, 5, 0}},
        {"NAV1", -5, 0, {1, 0, 0, 0, 0}},  // broken host values show zeros
        {"NAV1", NaN, 0, {1, 0, 0, 0, 0}},
        {"ADF2", NaN, 0, {0, 0, 0, 0, 0}},
        {"ADF2", -300.0, 0, {0, 0, 0, 0, 0}},
    };
    for (const DrumCase& c : cases) {
        fake::Panels host;
        host.token(24) = host.token(27) = host.token(23) = host.token(16) = c.token;
        host.token(18) = c.adf_high;
        host.simulation_rate = c.token;  // the fake calculator's answer to every expression
        EXPECT_EQ(frame_values(c.gauge, CHANNEL_Y), std::vector<double>(c.expected, c.expected + 5))
            << c.gauge << " " << c.token;
        EXPECT_EQ(frame_values(c.gauge, CHANNEL_X), std::vector<double>(5, 1.0)) << c.gauge;
    }
}

// COM2's own frequency: its whole-MHz areas wrap within 118.0 to 135.9, its quarter steps
// carry into the tenths.
class Com2 : public ::testing::Test {
   protected:
    fake::Panels host;
    void SetUp() override { com2_reset(); }
    std::vector<double> shown() { return frame_values("COM2", CHANNEL_Y); }
};

TEST_F(Com2, AtLoadShows134Point50) {
    // the tens and units drums turn over 0 to 90
    EXPECT_EQ(shown(), (std::vector<double>{1, 30, 40, 5, 0}));
}

TEST_F(Com2, AreasStepAndWrap) {
    constexpr Point MHZ_UP{30, 5}, MHZ_DOWN{30, 38}, STEP_UP{120, 5}, STEP_DOWN{120, 38};
    const struct {
        double freq, step;
        Point at;
        int clicks;
        double expected_freq, expected_step;
        std::vector<double> drums;
    } cases[] = {
        {1345, 0, MHZ_UP, 1, 1355, 0, {1, 30, 50, 5, 0}},
        {1355, 0, MHZ_UP, 1, 1180, 0, {1, 10, 80, 0, 0}},  // above 135.9: 118.0
        {1359, 2, MHZ_UP, 1, 1180, 2, {1, 10, 80, 0, 5}},
        {1185, 0, MHZ_DOWN, 1, 1359, 0, {1, 30, 50, 9, 0}},  // below 118.0: 135.9
        {1345, 0, STEP_UP, 3, 1345, 3, {1, 30, 40, 5, 7}},
        {1345, 0, STEP_UP, 4, 1346, 0, {1, 30, 40, 6, 0}},
        {1359, 3, STEP_UP, 1, 1360, 0, {1, 30, 60, 0, 0}},  // 135.975 up: 136.000
        {1180, 0, STEP_DOWN, 1, 1179, 3, {1, 10, 70, 9, 7}},  // 118.000 down: 117.975
    };
    for (const auto& c : cases) {
        COM2_FREQ = c.freq;
        COM2_STEP = c.step;
        for (int i = 0; i < c.clicks; ++i) click(host, "COM2", c.at.x, c.at.y);
        EXPECT_EQ(COM2_FREQ, c.expected_freq) << c.freq << " at " << c.at.x << "," << c.at.y;
        EXPECT_EQ(COM2_STEP, c.expected_step) << c.freq;
        EXPECT_EQ(shown(), c.drums) << c.freq;
    }
    EXPECT_TRUE(host.key_events.empty()) << "COM2 never tunes the simulator";
}

// The other five tune the simulator by the key events of their areas; where two boxes
// overlap the first listed wins.
TEST(RadioAreas, SendTheTuningEventsOfTheirKnobs) {
    const struct {
        const char* gauge;
        Point at;
        std::uint32_t event;
    } cases[] = {
        {"NAV1", {60, 5}, 0x10069},  {"NAV1", {60, 25}, 0x10068}, {"NAV1", {110, 5}, 0x1006b},
        {"NAV1", {110, 35}, 0x1006a}, {"NAV2", {90, 35}, 0x1006c}, {"NAV2", {110, 35}, 0x1006e},
        {"NAV2", {90, 10}, 0x1006d},  {"COM1", {90, 5}, 0x10065}, {"COM1", {120, 35}, 0x10066},
        {"ADF", {10, 20}, 0x10082},   {"ADF", {10, 38}, 0x10070}, {"ADF", {60, 38}, 0x10071},
        {"ADF", {90, 10}, 0x10084},   {"ADF2", {10, 38}, 0x103f0}, {"ADF2", {60, 10}, 0x103f5},
    };
    for (const auto& c : cases) {
        fake::Panels host;
        click(host, c.gauge, c.at.x, c.at.y);
        EXPECT_EQ(host.key_events, (std::vector<fake::KeyEvent>{{c.event, 0}})) << c.gauge << " " << c.at.x << ","
                                                                                << c.at.y;
    }
}

}  // namespace
