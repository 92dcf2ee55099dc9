// The radar's control panel (radartc) and display (radar) as the host drives them: the
// selector, gain, tilt and transponder controls with their clicks, the panel lighting, the
// range and the display's echoes, range lines, overlays, knobs and placard.
#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/lifecycle.h"
#include "instruments/radar_panel.h"
#include "radar_fixture.h"
#include "support/gauge_probe.h"

namespace {

using namespace radar_test;

GaugeHeader* radartc() { return gauge_named("radartc"); }
GaugeHeader* radar() { return gauge_named("radar"); }

// Elements of radar by their place among the root's children.
enum RadarLayer {
    LOWER_LINES = 0,  // its children: the light echo sprites
    MIDDLE_LINES = 1, // its children: the heavy echo sprites
    PANEL_LIGHT = 3,
    FIRST_OVERLAY = 4,
    UPPER_LINES = 9,
    PLACARD = 10,
    LINES_KNOB = 11,
    INTENSITY_KNOB = 12,
};

GaugeElement* radar_layer(int place) { return child_of(radar()->root, place); }

// The two sprites of a cell: levels 1 to 4, then 5 to 8, light or heavy.
GaugeElement* echo_sprite(std::int32_t cell, bool heavy, bool upper_band) {
    std::vector<std::int32_t> cells(std::begin(RADAR_CELLS), std::end(RADAR_CELLS));
    std::sort(cells.begin(), cells.end());
    auto place = static_cast<int>(std::find(cells.begin(), cells.end(), cell) - cells.begin());
    return child_of(radar_layer(heavy ? MIDDLE_LINES : LOWER_LINES), 2 * place + (upper_band ? 1 : 0));
}

class RadarDisplay : public RadarTest<fake::Host> {
   protected:
    void SetUp() override {
        RadarTest::SetUp();
        ASSERT_NE(radartc(), nullptr);
        ASSERT_NE(radar(), nullptr);
        FSUIPC_LINKED = 1;
        place(host, Aircraft{});
    }
    // One host frame of both gauges: pre-update, then every element evaluated.
    void frame() {
        for (GaugeHeader* gauge : {radartc(), radar()}) {
            gauge->callback(gauge, SERVICE_PRE_UPDATE, 0);
            evaluate_tree(gauge->root, [](GaugeElement*, int, double) {});
        }
    }
    void click(GaugeHeader* gauge, int area) {
        const MouseRect* rect = mouse_area(gauge, area);
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(rect->function, nullptr);
        rect->function(rect->w / 2, rect->h / 2, rect->event_bits);
        host.finish(SOUND_CLICK);  // a click is over before the next
    }
    int clicks() { return host.sound(SOUND_CLICK).plays_started; }
};

bool shown(const GaugeElement* element) { return !element_hidden(element); }

// radartc's areas in list order.
enum ControlArea {
    FUNCTION_DOWN = 0,
    FUNCTION_UP = 1,
    CODE_FIRST_KEY = 2,  // eight key areas: four digits up, four down
    RANGE_OFF = 10,
    GAIN_DOWN = 15,
    GAIN_UP = 16,
    TILT_UP = 17,
    TILT_CENTRE = 18,
    TILT_DOWN = 19,
};

TEST_F(RadarDisplay, TheSelectorSwitchesTheRadarAndSetsTheRange) {
    const struct {
        int position;
        std::int32_t on;
        double range_nm;
    } cases[] = {{4, 1, 150}, {3, 1, 50}, {2, 1, 20}, {1, 1, 20}, {0, 0, 20}};
    for (const auto& c : cases) {
        int before = clicks();
        click(radartc(), RANGE_OFF + c.position);
        EXPECT_EQ(RADAR_SELECTOR, c.position);
        EXPECT_EQ(clicks(), before + 1);
        frame();
        EXPECT_EQ(RADAR_ON, c.on) << c.position;
        EXPECT_EQ(RADAR_RANGE, c.range_nm) << c.position;
        EXPECT_EQ(evaluate(child_of(radartc()->root, 5)), c.position);  // the unlit selector's image
    }
}

TEST_F(RadarDisplay, GainStepsBetweenOneAndFourSilently) {
    const struct {
        int area;
        std::int32_t gain;
    } steps[] = {{GAIN_UP, 4}, {GAIN_UP, 4}, {GAIN_DOWN, 3}, {GAIN_DOWN, 2}, {GAIN_DOWN, 1}, {GAIN_DOWN, 1}};
    for (const auto& step : steps) {
        click(radartc(), step.area);
        EXPECT_EQ(RADAR_GAIN, step.gain);
        EXPECT_DOUBLE_EQ(evaluate(child_of(child_of(radartc()->root, 5), 0)), (step.gain - 2.5) * 30);
    }
    EXPECT_EQ(clicks(), 0);
}

// The tilt knob clicks only when it comes to 0; the centre always clicks; it stops at 15
// either way.
TEST_F(RadarDisplay, TiltClicksIntoItsDetent) {
    const struct {
        std::int32_t from;
        int area;
        std::int32_t to;
        bool click;
    } cases[] = {
        {1, TILT_DOWN, 0, true},     {0, TILT_DOWN, -1, false},  {-1, TILT_UP, 0, true},  {0, TILT_UP, 1, false},
        {15, TILT_UP, 15, false},    {-15, TILT_DOWN, -15, false}, {7, TILT_CENTRE, 0, true}, {0, TILT_CENTRE, 0, true},
        {-14, TILT_DOWN, -15, false},
    };
    for (const auto& c : cases) {
        RADAR_TILT = c.from;
        int before = clicks();
        click(radartc(), c.area);
        EXPECT_EQ(RADAR_TILT, c.to) << c.from;
        EXPECT_EQ(clicks(), before + (c.click ? 1 : 0)) << c.from << " by area " << c.area;
        EXPECT_DOUBLE_EQ(evaluate(child_of(radartc()->root, 6)), c.to * -6.0);
    }
    EXPECT_NE(mouse_area(radartc(), TILT_UP)->event_bits & MOUSE_REPEAT, 0u);
    EXPECT_EQ(mouse_area(radartc(), TILT_CENTRE)->event_bits & MOUSE_REPEAT, 0u);
}

TEST_F(RadarDisplay, TransponderCodeKnobsAndFunctionKnob) {
    host.token(38) = 0x4721;
    frame();
    const int digits[] = {4, 7, 2, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(evaluate(child_of(radartc()->root, 1 + k), CHANNEL_Y), digits[k]) << k;
    // the areas over the code knobs: digit up left to right, then digit down
    const std::uint32_t keys[] = {0x10073, 0x10074, 0x10075, 0x10076, 0x10397, 0x10398, 0x10399, 0x1039a};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(mouse_area(radartc(), CODE_FIRST_KEY + k)->key_event, keys[k]) << k;

    const struct {
        int area;
        std::int32_t position;
    } turns[] = {{FUNCTION_UP, 2}, {FUNCTION_DOWN, 1}, {FUNCTION_DOWN, 0}, {FUNCTION_DOWN, 0}, {FUNCTION_UP, 1}};
    for (const auto& turn : turns) {
        click(radartc(), turn.area);
        EXPECT_EQ(XPDR_FUNCTION, turn.position);
    }
    EXPECT_EQ(clicks(), 5);
}

// With the panel lights on the lit panel and its parts are drawn, the unlit ones hidden;
// the function knob stays drawn either way, its lit twin over it.
TEST_F(RadarDisplay, PanelLightsSwapTheLitAndUnlitParts) {
    GaugeElement* root = radartc()->root;
    GaugeElement* lit = child_of(root, 0);
    for (double lights : {1.0, 0.0}) {
        host.token(10) = lights;
        frame();
        bool on = lights != 0;
        EXPECT_EQ(shown(root), !on);
        EXPECT_EQ(shown(lit), on);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(shown(child_of(lit, k)), on) << k;
        EXPECT_EQ(shown(child_of(child_of(lit, 4), 0)), on);  // lit gain knob
        EXPECT_TRUE(shown(child_of(lit, 6)));                  // the function knob
        EXPECT_EQ(shown(child_of(child_of(lit, 6), 0)), on);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(shown(child_of(root, k)), !on) << k;
        EXPECT_EQ(shown(child_of(child_of(root, 5), 0)), !on);  // unlit gain knob
        EXPECT_EQ(shown(radar_layer(PANEL_LIGHT)), on);
    }
}

struct DisplayState {
    std::int32_t selector, intensity, lines;
};

// Which range-line layer shows with which image, which overlay, and whether echoes show.
TEST_F(RadarDisplay, RangeLinesOverlaysAndEchoesFollowTheKnobs) {
    const struct {
        const char* what;
        DisplayState state;
        int lines_layer;  // -1: none
        double image;
        int overlay;  // 1..5, 0 none
        bool echoes;
    } cases[] = {
        {"STBY: range lines only", {1, 4, 4}, UPPER_LINES, 3, 4, false},
        {"20 nm", {2, 4, 4}, UPPER_LINES, 3, 4, true},
        {"intensity 0: no echoes, lines over them", {2, 0, 1}, UPPER_LINES, 0, 0, false},
        {"intensity 0, lines 6", {3, 0, 6}, UPPER_LINES, 5, 0, false},
        {"intensity 6, lines 2: under the echoes", {3, 6, 2}, LOWER_LINES, 1, 0, true},
        {"intensity 6, lines 4: between", {3, 6, 4}, MIDDLE_LINES, 3, 0, true},
        {"intensity 5, lines 1", {4, 5, 1}, LOWER_LINES, 1, 5, true},
        {"range lines 0: none", {2, 4, 0}, -1, 0, 4, true},
        {"off: no lines, no echoes", {0, 4, 4}, -1, 0, 4, false},
        {"intensity 1", {2, 1, 6}, UPPER_LINES, 5, 1, true},
    };
    for (std::int32_t cell : RADAR_CELLS) RADAR_LEVEL[cell] = 33;
    for (const auto& c : cases) {
        RADAR_SELECTOR = c.state.selector;
        RADAR_INTENSITY = c.state.intensity;
        RANGE_LINES_INTENSITY = c.state.lines;
        frame();
        for (int layer : {LOWER_LINES, MIDDLE_LINES, UPPER_LINES}) {
            EXPECT_EQ(shown(radar_layer(layer)), layer == c.lines_layer) << c.what << ", layer " << layer;
        }
        if (c.lines_layer >= 0) {
            EXPECT_EQ(evaluate(radar_layer(c.lines_layer)), c.image) << c.what;
        }
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(shown(radar_layer(FIRST_OVERLAY + k - 1)), k == c.overlay) << c.what;
        EXPECT_EQ(shown(echo_sprite(54, false, false)), c.echoes) << c.what;
        EXPECT_EQ(shown(echo_sprite(54, true, false)), c.echoes) << c.what;
        EXPECT_DOUBLE_EQ(evaluate(radar_layer(LINES_KNOB)), c.state.lines * 40.0 - 120.0);
        EXPECT_DOUBLE_EQ(evaluate(radar_layer(INTENSITY_KNOB)), c.state.intensity * 40.0 - 120.0);
    }
}

// Level 45 is heavy 4, light 5: the light sprite of levels 5 to 8 and the heavy one of
// 1 to 4. Each level takes its quadrant of the texture.
TEST_F(RadarDisplay, EachLevelShowsItsSpriteAndQuadrant) {
    RADAR_SELECTOR = RADAR_SELECTOR_50;
    RADAR_LEVEL[145] = 45;
    frame();
    EXPECT_FALSE(shown(echo_sprite(145, false, false)));
    EXPECT_TRUE(shown(echo_sprite(145, false, true)));
    EXPECT_TRUE(shown(echo_sprite(145, true, false)));
    EXPECT_FALSE(shown(echo_sprite(145, true, true)));
    EXPECT_FALSE(shown(echo_sprite(147, false, false)));  // level 0 shows nothing
    EXPECT_FALSE(shown(echo_sprite(147, false, true)));

    // Levels 1, 3, 5, 7 on the left half, the others on the right; 0, 1, 2, 5, 6 on the
    // upper half, the others on the lower. Back at latitude and longitude 0 the texture
    // scrolls by 0 both ways. Each change is drawn by the next frame.
    host.token(71) = 0;
    host.token(72) = 0;
    const struct {
        std::int32_t level;
        double x, y;
    } cases[] = {{0, 32, -32}, {1, -96, -32}, {2, 32, -32}, {3, -96, 96}, {4, 32, 96},
                 {5, -96, -32}, {6, 32, -32}, {7, -96, 96}, {8, 32, 96}};
    for (const auto& c : cases) {
        RADAR_LEVEL[145] = c.level * 10 + c.level;
        frame();
        for (bool heavy : {false, true}) {
            GaugeElement* sprite = echo_sprite(145, heavy, c.level > 4);
            EXPECT_EQ(evaluate(sprite, CHANNEL_X), c.x) << "level " << c.level;
            EXPECT_EQ(evaluate(sprite, CHANNEL_Y), c.y) << "level " << c.level;
            EXPECT_EQ(shown(sprite), c.level > 0) << "level " << c.level;
        }
    }
}

// The texture moves with the travel: 64 texture units per range each way (60.278 nm to the
// degree), and crossing the date line does not jump it.
TEST_F(RadarDisplay, TheTextureScrollsWithTheTravelAndCrossesTheDateLine) {
    RADAR_SELECTOR = RADAR_SELECTOR_20;
    RADAR_LEVEL[145] = 22;
    GaugeElement* sprite = echo_sprite(145, false, false);
    auto scroll_x = [&] { return evaluate(sprite, CHANNEL_X) - 32; };

    // Seeded with the longitude itself at the first draw, then east-west travel counted.
    host.token(71) = 0;  // on the equator the travel is the longitude step
    host.token(72) = 179.9 * INS_LON_UNITS_PER_DEGREE;
    frame();
    EXPECT_DOUBLE_EQ(RADAR_EAST_TRAVEL, 179.9);
    double before = scroll_x();
    host.token(72) = -179.9 * INS_LON_UNITS_PER_DEGREE;  // 0.2 degrees east, across the line
    frame();
    EXPECT_NEAR(RADAR_EAST_TRAVEL, 180.1, 1e-9);
    double moved = std::fmod(scroll_x() - before + 64, 64);
    EXPECT_NEAR(moved, std::fmod(0.2 * 64 * 60.278 / 20, 64), 1.0);
    host.token(72) = 179.9 * INS_LON_UNITS_PER_DEGREE;  // and back west
    frame();
    EXPECT_NEAR(RADAR_EAST_TRAVEL, 179.9, 1e-9);
    EXPECT_EQ(scroll_x(), before);

    // North-south: a quarter of a range north moves the y offset by 16 (64 per range).
    host.token(71) = 0;
    frame();
    double south = evaluate(sprite, CHANNEL_Y);
    host.token(71) = 5.0 / 60.278 * INS_LAT_UNITS_PER_DEGREE;
    frame();
    EXPECT_NEAR(south - evaluate(sprite, CHANNEL_Y), 16, 0.3);

    // Broken host values leave the travel as it was.
    for (double broken : {NAN, INFINITY}) {
        host.token(72) = broken;
        frame();
        EXPECT_NEAR(RADAR_EAST_TRAVEL, 179.9, 1e-9);
    }
}

// Without the link the placard shows and every echo, range line and overlay hides.
TEST_F(RadarDisplay, NoLinkShowsThePlacardAndHidesTheEchoes) {
    RADAR_SELECTOR = RADAR_SELECTOR_50;
    for (std::int32_t cell : RADAR_CELLS) RADAR_LEVEL[cell] = 55;
    for (std::int32_t linked : {1, 0, 1}) {
        FSUIPC_LINKED = linked;
        frame();
        EXPECT_EQ(shown(radar_layer(PLACARD)), linked == 0);
        for (std::int32_t cell : RADAR_CELLS) {
            ASSERT_EQ(shown(echo_sprite(cell, false, true)), linked == 1) << cell;
            ASSERT_EQ(shown(echo_sprite(cell, true, true)), linked == 1) << cell;
        }
        EXPECT_EQ(shown(radar_layer(UPPER_LINES)), linked == 1);
        EXPECT_EQ(shown(radar_layer(FIRST_OVERLAY + 3)), linked == 1);
    }
}

TEST_F(RadarDisplay, IntensityKnobsStopAtZeroAndSix) {
    // areas: intensity down, up, range lines down, up
    const struct {
        int area;
        std::int32_t intensity, lines;
    } steps[] = {{1, 5, 4}, {1, 6, 4}, {1, 6, 4}, {0, 5, 4}, {2, 5, 3}, {2, 5, 2},
                 {2, 5, 1}, {2, 5, 0}, {2, 5, 0}, {3, 5, 1}};
    for (const auto& step : steps) {
        click(radar(), step.area);
        EXPECT_EQ(RADAR_INTENSITY, step.intensity);
        EXPECT_EQ(RANGE_LINES_INTENSITY, step.lines);
    }
    EXPECT_EQ(clicks(), 0);
}

}  // namespace
