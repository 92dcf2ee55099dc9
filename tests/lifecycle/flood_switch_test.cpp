/*
 * Drives the FLOOD_SW gauge through its own header, with the fake host on the other side.
 * service() sends a service number to the gauge callback, which may read the parameter string or
 * token 10. A press on the rectangle from switch_area() toggles FLOOD_SWITCH_ON, plays a click and
 * sends a key event. drawn_position() then asks the icon for its value, so the stored position and
 * the drawn one are compared. The switch and module state are global, so they are reset around
 * each test.
 */
#include <gtest/gtest.h>

#include "frame/lifecycle.h"
#include "support/fake_host.h"

extern GaugeHeader gauge_FLOOD_SW;

namespace {

class FloodSwitch : public ::testing::Test {
   protected:
    void SetUp() override {
        flood_switch_reset();
        lifecycle_state_reset();
    }
    void TearDown() override {
        // The header outlives the fixture, so a parameter left here would reach the next test.
        gauge_FLOOD_SW.parameters = nullptr;
        lifecycle_state_reset();
    }
    static void service(std::int32_t number) { gauge_FLOOD_SW.callback(&gauge_FLOOD_SW, number, 0); }
    static const MouseRect& switch_area() {
        // The scan has no other end, so the gauge's mouse list must hold a MOUSE_CHILD record.
        const MouseRect* record = gauge_FLOOD_SW.mouse;
        while (record->kind != MOUSE_CHILD) ++record;
        return *record;
    }
    static double drawn_position() {
        GaugeElement* icon = gauge_FLOOD_SW.root->children[0];
        return icon->channels[CHANNEL_ICON].callback(icon);
    }

    fake::Host host;
};

TEST_F(FloodSwitch, ParameterOneDeclaresWaterInjectionFittedOnlyWhenNotSetYet) {
    struct Case {
        const char* parameter;
        std::int32_t before;
        std::int32_t after;
    } cases[] = {
        {"1", 0, 16},    {" 1", 0, 16}, {"1,x", 0, 16}, {"1", 16, 16}, {"1", 19, 19}, {"2", 0, 0},
        {nullptr, 0, 0}, {"", 0, 0},    {"0", 0, 0},    {"-1", 0, 0},  {"11", 0, 0},
    };
    for (std::int32_t number : {SERVICE_PRE_INITIALIZE, SERVICE_PRE_UPDATE}) {
        // A value is written only over 0: 19 stays 19. "1,x" counts as one, "11" does not.
        for (const Case& c : cases) {
            gauge_FLOOD_SW.parameters = c.parameter;
            WATER_INJECTION = c.before;
            service(number);
            EXPECT_EQ(WATER_INJECTION, c.after) << (c.parameter ? c.parameter : "(none)") << " at " << number;
        }
    }
}

TEST_F(FloodSwitch, PreInitializeTakesThePositionFromThePanelLights) {
    for (double lights : {1.0, 0.5, -1.0, 0.0}) {
        host.token(10) = lights;
        service(SERVICE_PRE_INITIALIZE);
        EXPECT_EQ(FLOOD_SWITCH_ON, lights != 0.0 ? 1 : 0) << lights;
        EXPECT_EQ(drawn_position(), FLOOD_SWITCH_ON);
    }
}

TEST_F(FloodSwitch, ClickTogglesTheLightsWithAClickEachTime) {
    host.token(10) = 0;
    service(SERVICE_PRE_INITIALIZE);
    const MouseRect& area = switch_area();

    EXPECT_EQ(area.function(20, 30, MOUSE_LEFT_PRESS), 0);
    EXPECT_EQ(FLOOD_SWITCH_ON, 1);
    EXPECT_EQ(drawn_position(), 1);
    EXPECT_EQ(host.sound(SOUND_CLICK).plays_started, 1);
    EXPECT_FALSE(host.sound(SOUND_CLICK).looping);

    // Ends the first play by hand, so the second click meets a silent buffer and the count goes
    // from 1 to 2.
    host.sound(SOUND_CLICK).playing = false;
    EXPECT_EQ(area.function(20, 30, MOUSE_LEFT_PRESS), 0);
    EXPECT_EQ(FLOOD_SWITCH_ON, 0);
    EXPECT_EQ(host.sound(SOUND_CLICK).plays_started, 2);
    // Comparing the whole list also shows that pre-initialize sent no event of its own.
    EXPECT_EQ(host.key_events, (std::vector<fake::KeyEvent>{{0x10208, 0}, {0x10209, 0}}));
}

TEST_F(FloodSwitch, OtherServicesDoNothing) {
    FLOOD_SWITCH_ON = 1;
    for (std::int32_t number : {0, 2, 10, 13, 16, 99}) service(number);
    EXPECT_EQ(FLOOD_SWITCH_ON, 1);
    EXPECT_TRUE(host.key_events.empty());
}

}  // namespace
