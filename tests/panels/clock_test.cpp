// The panel clock: its hands point where the simulator's clock says, its knobs and button
// are the host's key events, and installing it puts the battery switch where the host's
// battery master is.
#include <cmath>

#include "frame/elements.h"
#include "overhead_fixture.h"
#include "render/render.h"

namespace overhead_test {
namespace {

// The angle toward a dial point from the clock's centre, degrees clockwise from 3 o'clock.
double toward(double x, double y) { return std::atan2(y - 148.0, x - 154.0) * 180.0 / M_PI; }

double same_turn(double angle) { return std::remainder(angle, 360.0); }

TEST_F(Overhead, ClockHandsPointAtTheirDialPoints) {
    GaugeElement* hour = child_of(child_of(gauge("CLOCK")->root, 0), 0);
    GaugeElement* minute = child_of(hour, 0);
    GaugeElement* second = child_of(minute, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hour->channels[CHANNEL_NEEDLE].token.token, 6);
    EXPECT_EQ(minute->channels[CHANNEL_NEEDLE].token.token, 7);
    EXPECT_EQ(second->channels[CHANNEL_NEEDLE].token.token, 5);
    const struct {
        GaugeElement* hand;
        double value;
        double x, y;  // the dial point it points at
    } cases[] = {
        {hour, 1, 213, 52},    {hour, 13, 213, 52},   {hour, 0, 158, 36},    {hour, 24, 158, 36},
        {hour, 12, 158, 36},   {hour, 6, 157, 259},   {minute, 30, 157, 259}, {minute, 0, 158, 36},
        {minute, 45, 47, 147}, {minute, 60, 158, 36}, {second, 15, 267, 148}, {second, 60, 158, 36},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(same_turn(render::needle_angle(*c.hand, c.value) - toward(c.x, c.y)), 0.0, 1e-6) << c.value;
    // Half past seven: the hour hand halfway between 7 and 8; 52.5 minutes: halfway round
    // from 9 to 12 o'clock.
    EXPECT_NEAR(same_turn(render::needle_angle(*hour, 19.5) - (toward(102, 244) + toward(62, 203)) / 2), 0.0, 1e-6);
    double nine = toward(47, 147), twelve = toward(158, 36);
    EXPECT_NEAR(same_turn(render::needle_angle(*minute, 52.5) - (nine + same_turn(twelve - nine) / 2)), 0.0, 1.0);
}

TEST_F(Overhead, ClockKnobsAndButtonAreTheHostsKeyEvents) {
    const struct {
        Box box;
        std::int32_t cursor;
        std::uint32_t bits;
        std::uint32_t event;
    } cases[] = {
        {{1, 213, 39, 57}, CURSOR_DOWN, 0x20200000, 0x10079},  {{41, 213, 39, 57}, CURSOR_UP, 0x20200000, 0x1007a},
        {{209, 213, 30, 57}, CURSOR_DOWN, 0x20200000, 0x1007b}, {{240, 213, 30, 57}, CURSOR_UP, 0x20200000, 0x1007c},
        {{202, 13, 51, 48}, CURSOR_HAND, 0x20000000, 0x1007d},
    };
    const MouseRect* outer = gauge("CLOCK")->mouse;
    EXPECT_EQ(outer->kind, MOUSE_PARENT);
    EXPECT_EQ((std::vector<std::int32_t>{outer->x, outer->y, outer->w, outer->h}),
              (std::vector<std::int32_t>{1, 13, 270, 257}));
    for (int k = 0; k < 5; ++k) {
        const MouseRect* area = mouse_area(gauge("CLOCK"), k);
        const auto& c = cases[k];
        EXPECT_EQ((std::vector<std::int32_t>{area->x, area->y, area->w, area->h}),
                  (std::vector<std::int32_t>{c.box.x, c.box.y, c.box.w, c.box.h}));
        EXPECT_EQ(area->cursor, c.cursor);
        EXPECT_EQ(area->event_bits, c.bits);
        EXPECT_EQ(area->key_event, c.event);
        EXPECT_EQ(area->function, nullptr);
    }
    EXPECT_EQ(mouse_area(gauge("CLOCK"), 5), nullptr);
}

TEST_F(Overhead, ClockTooltipShowsTheSimulatorTime) {
    token(TOKEN_CLOCK_HOURS) = 7;
    token(TOKEN_CLOCK_MINUTES) = 5;
    token(TOKEN_CLOCK_SECONDS) = 59;
    const Tooltip* tip = tooltip_of(gauge("CLOCK"));
    EXPECT_STREQ(tip->text, "Clock (%1!.2d!:%2!.2d!:%3!.2d!)");
    ASSERT_EQ(tip->argument_count, 3);
    double shown[3];
    for (int k = 0; k < 3; ++k) {
        TooltipArgument& insert = tip->arguments[k];
        lookup_var(insert.token);
        shown[k] = insert.number(insert.token.value, &insert, gauge("CLOCK"));
    }
    EXPECT_EQ((std::vector<double>{shown[0], shown[1], shown[2]}), (std::vector<double>{7, 5, 59}));
}

TEST_F(Overhead, ClockInstallBringsTheBatterySwitchIntoStep) {
    // Battery master off: the switch at off; on: at battery with the inverters humming, or
    // at external while the aircraft is on ground power. Other services leave it alone.
    const struct {
        double master;
        std::int32_t ground_power;
        std::int32_t position;
        bool hum;
    } cases[] = {{0, 0, BATTERY_OFF, false}, {1, 0, BATTERY_ON, true}, {1, 1, BATTERY_EXTERNAL, true},
                 {0, 1, BATTERY_OFF, false}};
    for (const auto& c : cases) {
        SetUp();
        token(TOKEN_BATTERY_MASTER) = c.master;
        EXT_POWER_IN_USE = c.ground_power;
        BATTERY_SWITCH = -1;
        for (std::int32_t other : {SERVICE_PRE_INITIALIZE, SERVICE_PRE_UPDATE, SERVICE_CONNECT}) service("CLOCK", other);
        EXPECT_EQ(BATTERY_SWITCH, -1);
        service("CLOCK", SERVICE_INSTALL);
        EXPECT_EQ(BATTERY_SWITCH, c.position) << c.master << " " << c.ground_power;
        EXPECT_EQ(sound(SOUND_INVERTERS).looping && sound(SOUND_INVERTERS).playing, c.hum);
    }
}

}  // namespace
}  // namespace overhead_test
