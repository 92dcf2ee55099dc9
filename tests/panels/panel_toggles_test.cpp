// The panel-window toggles: a click turns the knob, the first update after four whole ticks
// sends the window's key event and brings the knob back; a second click in the wait cancels
// it. TOGGLE7's parameter string says whether the INS is fitted.
#include <limits>

#include "navigation/autopilot_panel.h"
#include "overhead_fixture.h"
#include "navigation/autopilot_panel.h"
#include "panels/panel_toggles.h"

namespace overhead_test {
namespace {

class PanelToggles : public Overhead {
   protected:
    // One host frame at tick count `ticks`: every toggle's pre-update, as the host runs it.
    std::vector<fake::KeyEvent> frame_at(double ticks) {
        token(TOKEN_TICKS) = ticks;
        return keys_of([] {
            for (const char* name : {"TOGGLE2", "TOGGLE3", "TOGGLE4", "TOGGLE5", "TOGGLE6", "TOGGLE7"})
                service(name, SERVICE_PRE_UPDATE);
        });
    }
    void click_at(const char* name, double ticks) {
        token(TOKEN_TICKS) = ticks;
        click(name);
    }
};

TEST_F(PanelToggles, ClickSendsTheWindowEventAtTheFirstUpdatePastFourWholeTicks) {
    click_at("TOGGLE3", 1000.4);
    EXPECT_EQ(TOGGLE_DUE[1], 1004);
    EXPECT_EQ(shown("TOGGLE3"), TOGGLE_PENDING);  // the turned knob, image 12560
    for (double ticks : {1000.4, 1001.0, 1003.9, 1004.0}) EXPECT_TRUE(frame_at(ticks).empty()) << ticks;
    EXPECT_EQ(frame_at(1004.05), (std::vector<fake::KeyEvent>{{0x10174, 0}}));
    EXPECT_EQ(shown("TOGGLE3"), TOGGLE_AT_REST);
    EXPECT_TRUE(frame_at(1010).empty());
}

TEST_F(PanelToggles, SecondClickInTheWaitCancelsTheFirst) {
    click_at("TOGGLE5", 1000);
    frame_at(1002);
    click_at("TOGGLE5", 1003);
    EXPECT_EQ(shown("TOGGLE5"), TOGGLE_AT_REST);
    EXPECT_EQ(TOGGLE_DUE[3], 0);
    for (double ticks : {1004.5, 1006.0, 1100.0}) EXPECT_TRUE(frame_at(ticks).empty()) << ticks;
}

TEST_F(PanelToggles, KnobsWaitEachForItsOwnClick) {
    click_at("TOGGLE2", 1000);
    frame_at(1001);
    click_at("TOGGLE6", 1002);
    EXPECT_EQ(frame_at(1004.5), (std::vector<fake::KeyEvent>{{0x10173, 0}}));
    EXPECT_EQ(shown("TOGGLE2"), TOGGLE_AT_REST);
    EXPECT_EQ(shown("TOGGLE6"), TOGGLE_PENDING);
    EXPECT_EQ(frame_at(1006.5), (std::vector<fake::KeyEvent>{{0x10177, 0}}));
    EXPECT_EQ(shown("TOGGLE6"), TOGGLE_AT_REST);
}

TEST_F(PanelToggles, EachKnobNamesItsWindowAndSendsItsEvent) {
    const struct {
        const char* gauge;
        const char* tooltip;
        std::uint32_t event;
    } cases[] = {
        {"TOGGLE2", "Toggle Radio Panel", 0x10173},       {"TOGGLE3", "Toggle Overhead Panel", 0x10174},
        {"TOGGLE4", "Toggle Throttle Quadrant", 0x10175}, {"TOGGLE5", "Toggle Autopilot Panel", 0x10176},
        {"TOGGLE6", "Toggle Standby Compass", 0x10177},   {"TOGGLE7", "Toggle Weather Radar%1!s!", 0x10178},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(tooltip_of(gauge(c.gauge))->text, c.tooltip);
        const MouseRect* knob = mouse_area(gauge(c.gauge), 0);
        EXPECT_EQ(knob->cursor, CURSOR_HAND);
        EXPECT_EQ(knob->event_bits, MOUSE_LEFT_PRESS);
        EXPECT_EQ(knob->w * 1000 + knob->h, 30036) << c.gauge;
        click_at(c.gauge, 2000);
        EXPECT_EQ(frame_at(2004.5), (std::vector<fake::KeyEvent>{{c.event, 0}})) << c.gauge;
    }
    EXPECT_TRUE(host->started.empty()) << "the knobs make no sound";
}

TEST_F(PanelToggles, BrokenTickCountsNeitherSendNorStick) {
    // A tick count that is not a number never passes the due time; a click puts the knob back.
    click_at("TOGGLE4", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(frame_at(std::numeric_limits<double>::quiet_NaN()).empty());
    click_at("TOGGLE4", 5);
    EXPECT_EQ(shown("TOGGLE4"), TOGGLE_AT_REST);
    // Near the end of the 32-bit range the due time stays in range and the event still goes.
    click_at("TOGGLE4", 2147483646.0);
    EXPECT_EQ(TOGGLE_DUE[2], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(frame_at(2147483648.5), (std::vector<fake::KeyEvent>{{0x10175, 0}}));
}

TEST_F(PanelToggles, WeatherRadarKnobParameterFitsTheInsAndTheTooltipNamesIt) {
    const struct {
        const char* parameter;
        int fitted;  // INS_FITTED after the pre-initialize service
    } cases[] = {{nullptr, 0}, {"", 0}, {"0", 0}, {"-3", 0}, {"x1", 0}, {"1", 1}, {"0", 1}, {"", 1}};
    GaugeHeader* toggle7 = gauge("TOGGLE7");
    TooltipArgument& insert = tooltip_of(toggle7)->arguments[0];
    for (const auto& c : cases) {
        toggle7->parameters = c.parameter;
        service("TOGGLE7", SERVICE_PRE_INITIALIZE);
        EXPECT_EQ(INS_FITTED, c.fitted) << (c.parameter != nullptr ? c.parameter : "none");
        EXPECT_STREQ(insert.text(0.0, &insert, toggle7), c.fitted ? " and INS" : "");
    }
    toggle7->parameters = nullptr;
}

}  // namespace
}  // namespace overhead_test
