// The INS mode selector: the hold-to-turn knob, READY NAV and the rapid-alignment button.
#include <gtest/gtest.h>

#include "ins_cdu_fixture.h"

namespace {

// The centre of each position's area, gauge pixels.
constexpr Point KNOB_AREA[] = {{41, 40}, {41, 14}, {80, 14}, {120, 14}, {120, 40}};  // OFF STBY ALIGN NAV ATT
constexpr Point RAPID_ALIGNMENT{300, 18};

class MsuTest : public InsCduTest {
   protected:
    // A press on a position's area, `repeats` events of the button held, then the release.
    void hold_knob(InsMode position, int repeats) {
        // The mode itself is the index, so KNOB_AREA must keep the order of InsMode. A failed
        // ASSERT_TRUE below leaves only this helper; the calling test runs on.
        Point p = KNOB_AREA[position];
        ASSERT_TRUE(mouse_event(&gauge_msu, p.x, p.y, MOUSE_LEFT_PRESS));
        for (int i = 0; i < repeats; ++i) mouse_event(&gauge_msu, p.x, p.y, MOUSE_REPEAT);
        mouse_event(&gauge_msu, p.x, p.y, MOUSE_LEFT_RELEASE);
    }
    bool ready_nav() {
        // The lamp's visibility is refreshed by the pre-update callback, so it has to run before
        // the hidden flag is read.
        gauge_msu.callback(&gauge_msu, SERVICE_PRE_UPDATE, 0);
        return !element_hidden(child_of(gauge_msu.root, 1));
    }
};

TEST_F(MsuTest, KnobTurnsNextDoorAtOnceAndEverywhereElseOnlyWhenHeld) {
    // A press with two repeats turns the knob, one repeat does not. Only OFF-STBY and ALIGN-NAV
    // turn on a plain click, in both directions; STBY to ALIGN and NAV to ATT are neighbours too
    // but must be held, and a click from ATT to NAV does nothing.
    const struct {
        const char* name;
        InsMode from, to;
        int repeats;
        InsMode expected;
    } cases[] = {
        {"click from NAV to OFF", INS_MODE_NAV, INS_MODE_OFF, 0, INS_MODE_NAV},
        {"one repeat is not enough", INS_MODE_NAV, INS_MODE_OFF, 1, INS_MODE_NAV},
        {"held from NAV to OFF", INS_MODE_NAV, INS_MODE_OFF, 2, INS_MODE_OFF},
        {"held long", INS_MODE_NAV, INS_MODE_OFF, 9, INS_MODE_OFF},
        {"click from ALIGN to NAV", INS_MODE_ALIGN, INS_MODE_NAV, 0, INS_MODE_NAV},
        {"click from NAV to ALIGN", INS_MODE_NAV, INS_MODE_ALIGN, 0, INS_MODE_ALIGN},
        {"click from OFF to STBY", INS_MODE_OFF, INS_MODE_STBY, 0, INS_MODE_STBY},
        {"click from STBY to OFF", INS_MODE_STBY, INS_MODE_OFF, 0, INS_MODE_OFF},
        {"click from STBY to ALIGN", INS_MODE_STBY, INS_MODE_ALIGN, 0, INS_MODE_STBY},
        {"held from STBY to ALIGN", INS_MODE_STBY, INS_MODE_ALIGN, 2, INS_MODE_ALIGN},
        {"click from NAV to ATT", INS_MODE_NAV, INS_MODE_ATT, 0, INS_MODE_NAV},
        {"held from NAV to ATT", INS_MODE_NAV, INS_MODE_ATT, 2, INS_MODE_ATT},
        {"click from ATT to NAV", INS_MODE_ATT, INS_MODE_NAV, 0, INS_MODE_ATT},
    };
    for (const auto& c : cases) {
        msu_reset();
        INS_MSU_MODE = c.from;
        host.finish(SOUND_BIG_SWITCH_CLICK);
        // The host serves all cases, so the clicks are counted from here. "held long" still
        // expects one click: the repeats after the turn must not sound again.
        int clicks = host.sound(SOUND_BIG_SWITCH_CLICK).plays_started;
        hold_knob(c.to, c.repeats);
        EXPECT_EQ(INS_MSU_MODE, c.expected) << c.name;
        EXPECT_EQ(host.sound(SOUND_BIG_SWITCH_CLICK).plays_started - clicks, c.expected != c.from ? 1 : 0) << c.name;
        EXPECT_EQ(MSU_HOLD_COUNT, 0) << c.name;  // the release clears it
        EXPECT_EQ(evaluate(child_of(gauge_msu.root, 0)), c.expected) << c.name;
    }
}

TEST_F(MsuTest, HoldCountStopsAtFive) {
    INS_MSU_MODE = INS_MODE_NAV;
    Point p = KNOB_AREA[INS_MODE_NAV];
    mouse_event(&gauge_msu, p.x, p.y, MOUSE_LEFT_PRESS);
    // Pressing the position already selected lets the count run without a turn. There is no
    // release, since that would set the count back to 0 before it is checked.
    for (int i = 0; i < 8; ++i) mouse_event(&gauge_msu, p.x, p.y, MOUSE_REPEAT);
    EXPECT_EQ(MSU_HOLD_COUNT, 5);
    EXPECT_EQ(INS_MSU_MODE, INS_MODE_NAV);
}

// Rapid alignment: only in ALIGN, where it brings READY NAV in about 170 ticks, and only
// until the knob leaves ALIGN.
TEST_F(MsuTest, RapidAlignmentOnlyInAlign) {
    place_aircraft(47.0, 8.0);
    set_waypoint(0, 47.0, 8.0);
    INS_MSU_MODE = INS_MODE_STBY;
    tick();
    INS_MSU_MODE = INS_MODE_NAV;
    // The knob stands in NAV at the press, so the button leaves the normal rate alone.
    mouse_event(&gauge_msu, RAPID_ALIGNMENT.x, RAPID_ALIGNMENT.y, MOUSE_LEFT_PRESS);
    EXPECT_EQ(INS_ALIGN_RATE, 1.5e-05);

    INS_MSU_MODE = INS_MODE_ALIGN;
    tick();
    EXPECT_EQ(INS_ALIGN_STATUS, 10.0 - 1.5e-05 * 10.0);
    EXPECT_FALSE(ready_nav());
    mouse_event(&gauge_msu, RAPID_ALIGNMENT.x, RAPID_ALIGNMENT.y, MOUSE_LEFT_PRESS);
    EXPECT_EQ(INS_ALIGN_RATE, 0.003);
    EXPECT_EQ(INS_BAT_TEST_LENGTH, 27);
    int ticks = 0;
    // Each tick takes the rate times the current status off the status: 10 * 0.997^170 is about
    // 6.0, hence the 170 ticks expected below. The limit of 1000 ends the loop if the lamp stays
    // dark.
    while (!ready_nav() && ticks < 1000) {
        tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 170, 5);
    // This must come before hold_knob, whose turn does click; until here the mode was set
    // directly.
    EXPECT_EQ(host.sound(SOUND_BIG_SWITCH_CLICK).plays, 0);  // the button makes no sound

    hold_knob(INS_MODE_NAV, 0);
    // The lamp goes out with the knob, before any tick. The rate falls back and navigation starts
    // only in the tick that follows.
    EXPECT_FALSE(ready_nav());
    tick();
    EXPECT_EQ(INS_ALIGN_RATE, 1.5e-05);
    EXPECT_EQ(INS_NAV_STATE, 2);
}


}  // namespace
