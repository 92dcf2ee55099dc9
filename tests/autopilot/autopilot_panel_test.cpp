// AUTOPILOT1 as the crew works it: clicks on its selectors, wheel, knob and lever, what they
// send to the simulator's autopilot and what the panel shows.
#include <cmath>
#include <cstdint>
#include <vector>

#include "navigation/autopilot_panel.h"
#include "navigation/ins.h"
#include "support/gauge_driver.h"
#include "systems/autopilot.h"

// Each test puts the panel into a known state, clicks at pixel positions or runs frames, then
// compares three results: the module's AP_ variables, the key events sent and the values its
// layers show. Simulator readings come in through token(), so SetUp gives every test the same
// flight and single cases override it. sent() hands over the events since its last call, so a bare
// sent() discards earlier ones and the next comparison covers one action. Events are compared as
// whole lists, which makes their order, data and number part of the expectation. Tables that must
// not inherit state between cases call reset_module_state() first.
extern GaugeHeader gauge_AUTOPILOT1;

namespace {

using Events = std::vector<fake::KeyEvent>;

// Points of the panel's controls, in its own pixels.
struct At {
    int x, y;
};
// The two points of a pair differ only in x, which is how the tables below tell the direction of a
// step for their failure messages.
constexpr At kPitchDown{40, 45}, kPitchUp{100, 45};
constexpr At kDescend{208, 40}, kLevelOff{208, 95}, kClimb{208, 140};
constexpr At kTurnLeft{270, 80}, kCentre{303, 80}, kTurnRight{330, 80};
constexpr At kServoUp{420, 30}, kServoDown{420, 100};
constexpr At kTowardIns{490, 60}, kTowardIls{540, 60};

// Layers above the background.
constexpr int kLit = 0, kInsPlate = 1, kInsPlateLit = 2, kKnob = 3, kWheel = 4, kPitch = 5, kServo = 6, kNav = 7;

constexpr std::uint32_t kVsSet = 0x101F4, kVsHold = 0x10243, kAltitudeSet = 0x1024C;
constexpr std::uint32_t kAltitudeHoldOn = 0x10237, kAltitudeHoldOff = 0x10238;
constexpr std::uint32_t kHeadingHoldOn = 0x10106, kHeadingHoldOff = 0x10119, kBankHold = 0x1023B;
constexpr std::uint32_t kWingLevelerOn = 0x10111, kWingLevelerOff = 0x1011B, kNavHold = 0x10113;
constexpr std::uint32_t kNavSource = 0x10347, kApproachHold = 0x1010E, kApproachHoldOff = 0x10116;

// SetUp's climb of 1234.5 ft/min is therefore stored in the token as 1234.5 * 1.30048, about
// 1605.44.
constexpr double kFpm = 1.30048;  // token 65 per ft/min

// Event data is unsigned, and a signed variable inside a braced event list would be a narrowing
// error without this conversion. A negative speed would wrap modulo 2^32: -100 becomes 4294967196.
std::uint32_t value(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Fixture for this one gauge, holding the common starting flight. The fractions matter: events are
// expected to carry 1234 and 20000, so 1234.5 and 20000.8 show that values are cut, not rounded
// up.
class AutopilotPanel : public GaugeDriver {
   protected:
    AutopilotPanel() : GaugeDriver(gauge_AUTOPILOT1) {}
    void SetUp() override {
        GaugeDriver::SetUp();
        token(103) = 1;              // master on
        token(61) = 280;             // knots
        // The panel's Mach target is kept in this same scaled unit, so 0.7 is compared as 14336
        // and not as a Mach number.
        token(64) = 0.7 * 20480;     // Mach 0.7
        token(65) = 1234.5 * kFpm;   // climbing 1234.5 ft/min
        token(74) = 20000.8;         // feet
    }
    // This overload hides the base class's click(x, y), so the call has to be qualified to
    // compile.
    void click(At at) { GaugeDriver::click(at.x, at.y); }
};

// ---- pitch selector -----------------------------------------------------------------------------------

TEST_F(AutopilotPanel, PitchSelectorStepsWithTheirKeyEventsAndTargets) {
    // Altitude target that goes out with a climbing vertical speed; the wheel test below shows the
    // other two choices, 0 for a descent and the present altitude for level.
    const std::uint32_t climb = 60000;
    // Entering VERT SPEED from GP EXT sends the present climb, 1234, while entering a speed hold
    // sends the selected speed, 800. With the master off, the speed is left out on GP EXT to VERT
    // SPEED and MACH HOLD to IAS HOLD, but still sent on IAS HOLD to MACH HOLD. Only the steps
    // down into a speed hold add the altitude target. A click past either end sends nothing.
    const struct {
        std::int32_t from;
        At step;
        double master;
        std::int32_t to;
        Events events;
    } cases[] = {
        {AP_PITCH_HOLD, kPitchDown, 1, AP_PITCH_GP_EXT, {{0x10114, 1}}},
        {AP_PITCH_GP_EXT, kPitchDown, 1, AP_PITCH_VERT_SPEED, {{kVsSet, 1234}, {kVsHold, 1}}},
        {AP_PITCH_GP_EXT, kPitchDown, 0, AP_PITCH_VERT_SPEED, {{kVsHold, 1}}},
        {AP_PITCH_VERT_SPEED, kPitchDown, 1, AP_PITCH_IAS_HOLD, {{kVsSet, 800}, {kVsHold, 1}, {kAltitudeSet, climb}}},
        {AP_PITCH_IAS_HOLD, kPitchDown, 0, AP_PITCH_MACH_HOLD, {{kVsSet, 800}, {kVsHold, 1}, {kAltitudeSet, climb}}},
        {AP_PITCH_MACH_HOLD, kPitchDown, 1, AP_PITCH_MACH_HOLD, {}},
        {AP_PITCH_MACH_HOLD, kPitchUp, 1, AP_PITCH_IAS_HOLD, {{kVsSet, 800}, {kVsHold, 1}}},
        {AP_PITCH_MACH_HOLD, kPitchUp, 0, AP_PITCH_IAS_HOLD, {{kVsHold, 1}}},
        {AP_PITCH_IAS_HOLD, kPitchUp, 1, AP_PITCH_VERT_SPEED, {{kVsSet, 1234}, {kVsHold, 1}, {kAltitudeSet, climb}}},
        {AP_PITCH_VERT_SPEED, kPitchUp, 1, AP_PITCH_GP_EXT, {}},
        {AP_PITCH_GP_EXT, kPitchUp, 1, AP_PITCH_HOLD, {{0x1010C, 1}}},
        {AP_PITCH_HOLD, kPitchUp, 1, AP_PITCH_HOLD, {}},
    };
    for (const auto& c : cases) {
        // The token values from SetUp must survive this reset, since the expected 1234.5 and 280
        // are read from them.
        reset_module_state();
        token(103) = c.master;
        AP_PITCH_MODE = c.from;
        // These four starting values differ from anything a click should write, so a variable that
        // was left alone can be told from one that was set.
        AP_VS_AT_ENGAGE_INT = 800;
        AP_VS_COMMAND_PREV = 55;
        AP_IAS_TARGET = 111;
        AP_MACH_TARGET = 222;
        click(c.step);
        const char* way = c.step.x == kPitchDown.x ? " down" : " up";
        EXPECT_EQ(AP_PITCH_MODE, c.to) << c.from << way;
        EXPECT_EQ(sent(), c.events) << c.from << way;
        // The present climb is stored by every click, even one against an end stop. The tolerance
        // absorbs rounding from scaling by 1.30048 and back.
        EXPECT_NEAR(AP_VS_AT_ENGAGE, 1234.5, 1e-9) << c.from << way;
        // Staying on a position is not entering it: a step down on MACH HOLD ends on MACH HOLD,
        // but must not take a new target.
        bool into_ias = c.to == AP_PITCH_IAS_HOLD && c.from != c.to;
        bool into_mach = c.to == AP_PITCH_MACH_HOLD && c.from != c.to;
        EXPECT_EQ(AP_IAS_TARGET, into_ias ? 280 : 111) << c.from << way;
        EXPECT_EQ(AP_MACH_TARGET, into_mach ? 0.7 * 20480 : 222) << c.from << way << ": a step down on MACH HOLD keeps it";
        EXPECT_EQ(AP_VS_COMMAND_PREV, into_ias || into_mach ? 0 : 55) << c.from << way;
    }
}

// ---- vertical-speed wheel -------------------------------------------------------------------------

TEST_F(AutopilotPanel, WheelStepsTheSelectedVerticalSpeedBy100PerRepeatOnVertSpeed) {
    // Starting two positions away shows that the first wheel click takes the selector straight to
    // VERT SPEED, without passing IAS HOLD.
    AP_PITCH_MODE = AP_PITCH_MACH_HOLD;
    for (std::int32_t expected : {100, 200, 300}) {
        click(kClimb);  // each held-button repeat is a call
        EXPECT_EQ(AP_VS_AT_ENGAGE_INT, expected);
        EXPECT_EQ(sent(), (Events{{kVsSet, value(expected)}, {kVsHold, 1}, {kAltitudeSet, 60000}}));
    }
    EXPECT_EQ(AP_PITCH_MODE, AP_PITCH_VERT_SPEED);
    // From 300 the four clicks give 200, 100, 0 and -100, so the selection passes through level
    // without stopping there.
    for (int i = 0; i < 4; ++i) click(kDescend);
    EXPECT_EQ(AP_VS_AT_ENGAGE_INT, -100);
    EXPECT_EQ(host_.values_of(kAltitudeSet).back(), 0u) << "descending: target 0";
    click(kClimb);
    // One step up from -100 gives 0, and the target becomes token 74 without its fraction, 20000.
    EXPECT_EQ(host_.values_of(kAltitudeSet).back(), 20000u) << "level: the present altitude";
}

TEST_F(AutopilotPanel, LevelOffCapturesThePresentAltitudeAndLeavesThePitchSelector) {
    AP_PITCH_MODE = AP_PITCH_IAS_HOLD;
    AP_VS_AT_ENGAGE_INT = 1500;
    click(kLevelOff);
    // The order counts: the old altitude hold is released, speed and target are replaced, and only
    // then is the hold switched on again, so it takes the new altitude.
    EXPECT_EQ(sent(), (Events{{kAltitudeHoldOff, 0}, {kVsSet, 0}, {kVsHold, 0}, {kAltitudeSet, 20000}, {kAltitudeHoldOn, 0}}));
    EXPECT_EQ(AP_LEVEL_OFF_ALTITUDE, 20000);
    EXPECT_EQ(AP_VS_AT_ENGAGE_INT, 0);
    EXPECT_EQ(AP_PITCH_MODE, AP_PITCH_IAS_HOLD);
}

TEST_F(AutopilotPanel, WheelShowsTheSelectionOnlyOnVertSpeedWithTheMasterOnAndEndsAt6000) {
    // The ends are not symmetrical: 5100 shows as 6000, but -5100 shows as -5000. A master value
    // of 0.5 does not count as on.
    const struct {
        std::int32_t pitch;
        double master;
        std::int32_t selected;
        double shown;
    } cases[] = {
        {AP_PITCH_VERT_SPEED, 1, 2500, 2500},  {AP_PITCH_VERT_SPEED, 1, 5000, 5000},
        {AP_PITCH_VERT_SPEED, 1, 5100, 6000},  {AP_PITCH_VERT_SPEED, 1, -5000, -5000},
        {AP_PITCH_VERT_SPEED, 1, -5100, -5000}, {AP_PITCH_VERT_SPEED, 0.5, 2500, 777},  // keeps what it showed
        {AP_PITCH_GP_EXT, 1, 2500, 777},        {AP_PITCH_IAS_HOLD, 1, 2500, 0},  // zeroed on a speed hold
        {AP_PITCH_MACH_HOLD, 1, 2500, 0},
    };
    for (const auto& c : cases) {
        // 777 stands for whatever the wheel showed before, so reading it back means the frame left
        // the wheel alone.
        AP_WHEEL_SHOWN = 777;
        AP_PITCH_MODE = c.pitch;
        AP_VS_AT_ENGAGE_INT = c.selected;
        token(103) = c.master;
        frame();
        EXPECT_EQ(layer(kWheel, CHANNEL_Y), c.shown) << c.pitch << " " << c.master << " " << c.selected;
        EXPECT_EQ(layer(kWheel, CHANNEL_X), 1.0);
    }
}

// ---- turn knob ----------------------------------------------------------------------------------

TEST_F(AutopilotPanel, TurnKnobStepsAByDegreeToItsStopsAndCentres) {
    click(kTurnLeft);
    EXPECT_EQ(sent(), (Events{{kHeadingHoldOff, 1}, {kBankHold, 1}}));
    EXPECT_EQ(AP_TURN_MODE, AP_TURN_LEFT);
    // Left counts upward: 41 clicks in all would give 41, but the knob stops at 32.
    for (int i = 0; i < 40; ++i) click(kTurnLeft);
    EXPECT_EQ(AP_TURN_KNOB, 32);
    EXPECT_EQ(layer(kKnob), 30.0) << "the pointer's scale ends at 30";
    sent();
    for (int i = 0; i < 31; ++i) click(kTurnRight);
    EXPECT_EQ(AP_TURN_KNOB, 1);
    // The mode follows the direction of the last click, not the side the knob is on: at 1 it is
    // still left of centre, yet the mode is right.
    EXPECT_EQ(AP_TURN_MODE, AP_TURN_RIGHT);
    sent();
    click(kTurnRight);  // back at 0: the wings are levelled
    EXPECT_EQ(AP_TURN_KNOB, 0);
    EXPECT_EQ(AP_TURN_MODE, AP_TURN_NONE);
    // The step that reaches 0 sends its usual two events first and the wing leveler after them.
    EXPECT_EQ(sent(), (Events{{kHeadingHoldOff, 1}, {kBankHold, 1}, {kWingLevelerOn, 1}}));
    for (int i = 0; i < 40; ++i) click(kTurnRight);
    EXPECT_EQ(AP_TURN_KNOB, -32);
    EXPECT_EQ(layer(kKnob), -30.0);
    sent();
    click(kCentre);
    EXPECT_EQ(AP_TURN_KNOB, 0);
    EXPECT_EQ(AP_TURN_MODE, AP_TURN_NONE);
    EXPECT_EQ(AP_KNOB_SHOWN, 0.0);
    // Centring jumps from -32 to 0 in one click and sends the wing leveler alone, without the two
    // events of a step.
    EXPECT_EQ(sent(), (Events{{kWingLevelerOn, 1}}));
}

TEST_F(AutopilotPanel, TurningTheKnobTakesTheNavSelectorToTurnKnobAtTheNextFrame) {
    // The loop and the comparison below rely on the mode values being consecutive from INS to ILS,
    // with TURN KNOB between HDG SEL and LOC VOR.
    for (std::int32_t nav = AP_HORIZONTAL_INS; nav <= AP_HORIZONTAL_ILS; ++nav) {
        reset_module_state();
        AP_HORIZONTAL_MODE = nav;
        frame();
        click(kTurnLeft);
        frame();  // the knob's pointer moves
        // Discarding the events here leaves only those of the last frame, which shows that the
        // selector's own event goes out one frame after the pointer has moved.
        sent();
        frame();
        bool moved = nav < AP_HORIZONTAL_TURN_KNOB;
        EXPECT_EQ(AP_HORIZONTAL_MODE, moved ? AP_HORIZONTAL_TURN_KNOB : nav) << nav;
        EXPECT_EQ(sent(), (moved ? Events{{kBankHold, 0}} : Events{})) << nav;
        // The layer counts its pictures from INS at 0 and EXT NAV at 1, hence the mode plus 1.
        EXPECT_EQ(layer(kNav), AP_HORIZONTAL_MODE + 1);
    }
}

// ---- servo lever --------------------------------------------------------------------------------

TEST_F(AutopilotPanel, ServoLeverEngagesKeepingTheVerticalSpeedAndDisengagesToTurnKnobAndVertSpeed) {
    click(kServoUp);
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_YAW_DAMPER);
    EXPECT_EQ(sent(), (Events{{0x10215, 0}}));
    click(kServoUp);
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_AUTO_PILOT);
    // Engaging sends the autopilot event first, then holds the climb of that moment: 1234.5 is cut
    // to 1234, and being positive it takes the 60000 target.
    EXPECT_EQ(sent(), (Events{{0x10100, 0}, {kVsSet, 1234}, {kVsHold, 0}, {kAltitudeSet, 60000}, {kAltitudeHoldOn, 0}}));
    EXPECT_EQ(AP_VS_AT_ENGAGE_INT, 1234);
    click(kServoUp);
    EXPECT_EQ(sent(), Events{}) << "at the top stop nothing is sent";

    // Both selectors are moved away from where disengaging leaves them, so the checks after the
    // next click can't pass on old values.
    AP_PITCH_MODE = AP_PITCH_MACH_HOLD;
    AP_HORIZONTAL_MODE = AP_HORIZONTAL_INS;
    HDG_BUG_COUPLED = 0;
    click(kServoDown);
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_YAW_DAMPER);
    EXPECT_EQ(AP_PITCH_MODE, AP_PITCH_VERT_SPEED);
    EXPECT_EQ(AP_HORIZONTAL_MODE, AP_HORIZONTAL_TURN_KNOB);
    EXPECT_EQ(HDG_BUG_COUPLED, 1) << "the heading bug goes back to the crew";
    EXPECT_EQ(sent(), (Events{{kHeadingHoldOff, 1}, {0x100FF, 0}, {kVsSet, 0}, {kAltitudeSet, 0}, {kAltitudeHoldOff, 0}}));
    click(kServoDown);
    EXPECT_EQ(AP_ENGAGE_STATE, AP_SERVO_OFF);
    // Leaving the yaw damper sends its one event only; the selectors and targets were already
    // dealt with one step higher.
    EXPECT_EQ(sent(), (Events{{0x10216, 0}}));
    click(kServoDown);
    EXPECT_EQ(sent(), Events{});
    frame();
    EXPECT_EQ(layer(kServo), AP_SERVO_OFF);
}

// ---- nav selector -------------------------------------------------------------------------------

TEST_F(AutopilotPanel, NavSelectorStepsSendTheKeyEventsOfThePositionReached) {
    // The events depend on the side a position is reached from: HDG SEL needs only heading hold
    // when coming from TURN KNOB, but also the nav source and wing leveler off from EXT NAV.
    // Leaving ILS or LOC VOR toward INS also sends approach hold off. The two ends differ as well:
    // a click past INS sends its events again, one past ILS sends nothing.
    const struct {
        std::int32_t from;
        At step;
        std::int32_t to;
        Events events;
    } cases[] = {
        {AP_HORIZONTAL_EXT_NAV, kTowardIns, AP_HORIZONTAL_INS, {{kNavSource, 0}, {kHeadingHoldOn, 0}}},
        {AP_HORIZONTAL_INS, kTowardIns, AP_HORIZONTAL_INS, {{kNavSource, 0}, {kHeadingHoldOn, 0}}},
        {AP_HORIZONTAL_HDG_SEL, kTowardIns, AP_HORIZONTAL_EXT_NAV, {{kNavSource, 0}, {kNavHold, 0}}},
        {AP_HORIZONTAL_TURN_KNOB, kTowardIns, AP_HORIZONTAL_HDG_SEL, {{kHeadingHoldOn, 0}}},
        {AP_HORIZONTAL_LOC_VOR, kTowardIns, AP_HORIZONTAL_TURN_KNOB,
         {{kBankHold, 0}, {kWingLevelerOff, 0}, {kApproachHoldOff, 0}}},
        {AP_HORIZONTAL_ILS, kTowardIns, AP_HORIZONTAL_LOC_VOR, {{kApproachHoldOff, 0}, {kNavHold, 0}}},
        {AP_HORIZONTAL_INS, kTowardIls, AP_HORIZONTAL_EXT_NAV, {{kNavSource, 0}, {kNavHold, 0}}},
        {AP_HORIZONTAL_EXT_NAV, kTowardIls, AP_HORIZONTAL_HDG_SEL,
         {{kNavSource, 0}, {kWingLevelerOff, 0}, {kHeadingHoldOn, 0}}},
        {AP_HORIZONTAL_HDG_SEL, kTowardIls, AP_HORIZONTAL_TURN_KNOB, {{kBankHold, 0}}},
        {AP_HORIZONTAL_TURN_KNOB, kTowardIls, AP_HORIZONTAL_LOC_VOR, {{kNavHold, 0}}},
        {AP_HORIZONTAL_LOC_VOR, kTowardIls, AP_HORIZONTAL_ILS, {{kApproachHold, 0}}},
        {AP_HORIZONTAL_ILS, kTowardIls, AP_HORIZONTAL_ILS, {}},
    };
    for (const auto& c : cases) {
        reset_module_state();
        // Without a parameter above zero the INS position is locked out and the first two cases
        // could not reach it; it is given again for each case, after the reset.
        pre_initialize("1");
        AP_HORIZONTAL_MODE = c.from;
        click(c.step);
        const char* way = c.step.x == kTowardIns.x ? " toward INS" : " toward ILS";
        EXPECT_EQ(AP_HORIZONTAL_MODE, c.to) << c.from << way;
        EXPECT_EQ(sent(), c.events) << c.from << way;
    }
}

TEST_F(AutopilotPanel, InsPositionAndPlateOnlyWithAParameterAboveZero) {
    // The number at the start of the text decides: " 3 INS" counts as 3 despite the space and the
    // letters after it, while "INS" has no number and does not fit the position.
    const struct {
        const char* parameter;
        bool fitted;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"-1", false}, {"INS", false},
                 {"1", true},      {"2", true}, {" 3 INS", true}};
    for (const auto& c : cases) {
        reset_module_state();
        pre_initialize(c.parameter);
        // EXT NAV is the neighbour of INS, so a single click either reaches INS or is refused, and
        // a refused click must send no events.
        AP_HORIZONTAL_MODE = AP_HORIZONTAL_EXT_NAV;
        click(kTowardIns);
        const char* shown = c.parameter != nullptr ? c.parameter : "(none)";
        EXPECT_EQ(AP_HORIZONTAL_MODE, c.fitted ? AP_HORIZONTAL_INS : AP_HORIZONTAL_EXT_NAV) << shown;
        EXPECT_EQ(sent().empty(), !c.fitted) << shown;
        for (double lights : {0.0, 1.0}) {
            token(10) = lights;
            frame();
            // A layer reads -1 while hidden. The plain plate depends on the parameter alone, its
            // lit copy on the parameter and token 10, and the panel's lit layer on token 10 alone.
            EXPECT_EQ(layer(kInsPlate), c.fitted ? 0 : -1) << shown;
            EXPECT_EQ(layer(kInsPlateLit), c.fitted && lights == 1.0 ? 0 : -1) << shown;
            EXPECT_EQ(layer(kLit), lights == 1.0 ? 0 : -1);
        }
        EXPECT_EQ(layer(kNav), c.fitted ? 0 : 1);
    }
}

// On ILS, a glideslope being captured ends a speed hold.
TEST_F(AutopilotPanel, GlideslopeCaptureOnIlsEndsTheSpeedHold) {
    // The deviation has to lie strictly between -30 and 0: -29.9 and -1 end the hold, while -30
    // and 0 themselves do not. On LOC VOR even -10 leaves it alone.
    const struct {
        std::int32_t nav;
        double deviation;
        bool ends;
    } cases[] = {
        {AP_HORIZONTAL_ILS, -29.9, true}, {AP_HORIZONTAL_ILS, -1, true},     {AP_HORIZONTAL_ILS, -30, false},
        {AP_HORIZONTAL_ILS, 0, false},    {AP_HORIZONTAL_ILS, 12, false},    {AP_HORIZONTAL_ILS, -60, false},
        {AP_HORIZONTAL_LOC_VOR, -10, false},
    };
    for (std::int32_t pitch : {AP_PITCH_IAS_HOLD, AP_PITCH_MACH_HOLD}) {
        for (const auto& c : cases) {
            // Nothing is reset between these cases, so the pitch mode must be set each time: a
            // case that ends the hold leaves VERT SPEED behind.
            AP_PITCH_MODE = pitch;
            AP_HORIZONTAL_MODE = c.nav;
            token(41) = c.deviation;
            frame();
            EXPECT_EQ(AP_PITCH_MODE, c.ends ? AP_PITCH_VERT_SPEED : pitch) << c.nav << " " << c.deviation;
            EXPECT_EQ(layer(kPitch), AP_PITCH_MODE);
        }
    }
}

}  // namespace
