// Every switch of the overhead panel, click by click from its load position: where it
// goes, which click it makes and which key events it sends; moves beyond the ends do nothing.
#include "overhead_fixture.h"

namespace overhead_test {
namespace {

struct Click {
    int area;
    double position;  // shown after the click
    SoundId sound;    // the one sound the click starts, or SILENT
    std::vector<fake::KeyEvent> keys;
};

struct SwitchCase {
    const char* gauge;
    double load_position;
    std::vector<Click> clicks;
};

const fake::KeyEvent BEACON{KEY_BEACON_LIGHT, 0};
const fake::KeyEvent NAV{KEY_NAV_LIGHTS, 0};
const fake::KeyEvent WING{KEY_WING_LIGHTS, 0};
const fake::KeyEvent TAXI{KEY_TAXI_LIGHTS, 0};
const fake::KeyEvent LANDING_ON{KEY_LANDING_LIGHTS_ON, 0};
const fake::KeyEvent LANDING_OFF{KEY_LANDING_LIGHTS_OFF, 0};
const fake::KeyEvent LANDING_EXTEND{KEY_LANDING_LIGHTS_EXTEND, 0};
const fake::KeyEvent PITOT_ON{KEY_PITOT_HEAT_ON, 0};
const fake::KeyEvent PITOT_OFF{KEY_PITOT_HEAT_OFF, 0};

constexpr SoundId CLICK = SOUND_CLICK;
constexpr SoundId BIG = SOUND_BIG_SWITCH_CLICK;

// clang-format off
const SwitchCase SWITCHES[] = {
    {"ANTICOLLISION", 1, {{TOP, 2, CLICK, {BEACON}}, {TOP, 1, CLICK, {BEACON}}}},
    {"NAV_LIGHTS", 1, {{TOP, 2, CLICK, {NAV}}, {TOP, 1, CLICK, {NAV}}}},
    {"SCOOPS_ICE", 1, {{TOP, 2, CLICK, {}}, {TOP, 1, CLICK, {}}}},
    {"STARTMAN_SEL", 0, {{TOP, 2, CLICK, {}}, {TOP, 0, CLICK, {}}}},
    {"START_ARM", 0, {{TOP, 1, CLICK, {}}, {TOP, 0, CLICK, {}}}},
    // Both ends of the wing and taxi switches are on: every move toggles the host's lights.
    {"WING_FLOOD_LIGHTS", 1, {{BOTTOM, 2, CLICK, {WING}}, {BOTTOM, 2, SILENT, {}}, {TOP, 1, BIG, {WING}},
                              {TOP, 0, BIG, {WING}}, {TOP, 0, SILENT, {}}, {BOTTOM, 1, CLICK, {WING}}}},
    {"TAXI_LIGHTS", 1, {{TOP, 0, CLICK, {TAXI}}, {TOP, 0, SILENT, {}}, {BOTTOM, 1, CLICK, {TAXI}},
                        {BOTTOM, 2, CLICK, {TAXI}}, {BOTTOM, 2, SILENT, {}}}},
    // Down from the centre: on and extended; back to the centre: off; up: retracted.
    {"LANDING_LIGHT1", 1, {{BOTTOM, 2, CLICK, {LANDING_ON, LANDING_EXTEND}}, {BOTTOM, 2, SILENT, {}},
                           {TOP, 1, CLICK, {LANDING_OFF}}, {TOP, 0, CLICK, {LANDING_EXTEND}},
                           {TOP, 0, SILENT, {}}, {BOTTOM, 1, CLICK, {LANDING_OFF}}}},
    {"WINDSHIELD_HEAT", 1, {{TOP, 0, BIG, {}}, {TOP, 0, SILENT, {}}, {BOTTOM, 1, BIG, {}}, {BOTTOM, 2, BIG, {}},
                            {BOTTOM, 2, SILENT, {}}}},
    // The up area of these levers stops at the centre.
    {"IGNITION_OVERRIDE", 1, {{TOP, 1, SILENT, {}}, {BOTTOM, 2, BIG, {}}, {BOTTOM, 2, SILENT, {}}, {TOP, 1, BIG, {}}}},
    {"IGNITION_CONT", 1, {{TOP, 1, SILENT, {}}, {BOTTOM, 2, BIG, {}}, {TOP, 1, BIG, {}}}},
    {"EMERLIGHTS", 1, {{TOP, 1, SILENT, {}}, {BOTTOM, 2, BIG, {}}, {BOTTOM, 2, SILENT, {}}, {TOP, 1, BIG, {}}}},
    // The pitot selector: its first area steps down, the second up; heat on above 0.
    {"PITOT", 0, {{TOP, 0, SILENT, {}}, {BOTTOM, 1, CLICK, {PITOT_ON}}, {BOTTOM, 2, CLICK, {}},
                  {BOTTOM, 3, CLICK, {}}, {BOTTOM, 4, CLICK, {}}, {BOTTOM, 5, CLICK, {}}, {BOTTOM, 5, SILENT, {}},
                  {TOP, 4, CLICK, {}}, {TOP, 3, CLICK, {}}, {TOP, 2, CLICK, {}}, {TOP, 1, CLICK, {}},
                  {TOP, 0, CLICK, {PITOT_OFF}}}},
};
// clang-format on

class SwitchClicks : public Overhead {};

TEST_F(SwitchClicks, EachClickMovesClicksAndSendsAsItsSwitchDoes) {
    for (const SwitchCase& c : SWITCHES) {
        EXPECT_EQ(shown(c.gauge), c.load_position) << c.gauge << " at load";
        int step = 0;
        for (const Click& expected : c.clicks) {
            ++step;
            std::vector<fake::KeyEvent> keys;
            std::vector<SoundId> sounds = sounds_of([&] { keys = keys_of([&] { click(c.gauge, expected.area); }); });
            EXPECT_EQ(shown(c.gauge), expected.position) << c.gauge << " click " << step;
            EXPECT_EQ(keys, expected.keys) << c.gauge << " click " << step;
            std::vector<SoundId> expected_sounds;
            if (expected.sound != SILENT) expected_sounds.push_back(expected.sound);
            EXPECT_EQ(sounds, expected_sounds) << c.gauge << " click " << step;
        }
    }
}

// The signs chime in the cabin and the flight attendant's call rings only with power; the
// switch itself always moves and clicks.
TEST_F(SwitchClicks, SignsAndCallsChimeOnlyWithPower) {
    struct Case {
        const char* gauge;
        double position_after;  // -1: a button
        SoundId chime;
    } cases[] = {
        {"SMOKING_SIGN", 2, SOUND_CHIME},
        {"SEATBELT_SIGN", 2, SOUND_CHIME},
        {"FA_CALL", -1, SOUND_DING_DONG},
    };
    for (int power : {1, 0}) {
        for (const Case& c : cases) {
            reset_module_state();
            ELEC_POWER = power;
            std::vector<SoundId> sounds = sounds_of([&] { click(c.gauge); });
            std::vector<SoundId> expected;
            if (c.position_after >= 0) {
                EXPECT_EQ(shown(c.gauge), c.position_after) << c.gauge;
                expected.push_back(SOUND_CLICK);
            }
            if (power == 1) expected.push_back(c.chime);
            EXPECT_EQ(sounds, expected) << c.gauge << " power " << power;
        }
    }
}

TEST_F(SwitchClicks, SwitchesFollowTheHostAtPreInitialize) {
    struct Step {
        double token_value;
        double position;
    };
    struct Case {
        const char* gauge;
        int token;
        std::vector<Step> steps;  // one pre-initialize each, in order
    } cases[] = {
        {"ANTICOLLISION", TOKEN_BEACON_LIGHT, {{1, 2}, {0, 1}, {0.5, 2}}},
        {"NAV_LIGHTS", TOKEN_NAV_LIGHTS, {{1, 2}, {0, 1}, {-1, 2}}},
        // Only exactly 1 is on for the wing lights; another value leaves the switch alone.
        {"WING_FLOOD_LIGHTS", TOKEN_WING_LIGHTS, {{1, 2}, {0.5, 2}, {0, 1}, {2, 1}}},
        {"TAXI_LIGHTS", TOKEN_TAXI_LIGHTS, {{1, 0}, {0, 1}, {0.5, 0}, {-1, 0}}},
        {"LANDING_LIGHT1", TOKEN_LANDING_LIGHTS, {{1, 2}, {0, 1}, {-1, 1}}},
    };
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            token(c.token) = step.token_value;
            service(c.gauge, SERVICE_PRE_INITIALIZE);
            EXPECT_EQ(shown(c.gauge), step.position)
                << c.gauge << " with token " << c.token << " = " << step.token_value;
        }
    }

    // The pitot selector goes to off when the heat is off, and stays put when it is on.
    PITOT_SELECTOR = 3;
    token(TOKEN_PITOT_HEAT) = 1;
    service("PITOT", SERVICE_PRE_INITIALIZE);
    EXPECT_EQ(PITOT_SELECTOR, 3);
    token(TOKEN_PITOT_HEAT) = 0;
    service("PITOT", SERVICE_PRE_INITIALIZE);
    EXPECT_EQ(PITOT_SELECTOR, 0);
}

// Landing lights found on are shown down, and extended when the host has them retracted.
TEST_F(SwitchClicks, LandingLightsFoundOnAreExtended) {
    struct Case {
        double extended;
        std::vector<fake::KeyEvent> keys;
    } cases[] = {{0, {LANDING_EXTEND}}, {1, {}}};
    for (const Case& c : cases) {
        token(TOKEN_LANDING_LIGHTS) = 1;
        token(TOKEN_LANDING_LIGHTS_EXTENDED) = c.extended;
        EXPECT_EQ(keys_of([&] { service("LANDING_LIGHT1", SERVICE_PRE_INITIALIZE); }), c.keys) << c.extended;
        EXPECT_EQ(shown("LANDING_LIGHT1"), 2);
    }
}

}  // namespace
}  // namespace overhead_test
