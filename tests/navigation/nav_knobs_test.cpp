// The heading-selection and course knobs the navigation indicators share.
#include "navigation/nav_knobs.h"

#include <gtest/gtest.h>

#include <limits>

#include "navigation/ins.h"
#include "support/fake_host.h"

namespace {

constexpr std::uint32_t KEY_COURSE1_SET = 0x100b4;
constexpr std::uint32_t KEY_COURSE2_SET = 0x100b5;
constexpr std::uint32_t KEY_HEADING_BUG_SET = 0x101fa;

// Each row puts a course on the host, presses the knob once and names the value to be sent. A step
// below north wraps even from a fraction: 0.5 down comes out as 359, not 0. NaN and 1e300 give the
// same results as a course of 0, which is 1 upwards and 359 downwards.
TEST(CourseKnobs, StepOneDegreeAndWrapAtNorth) {
    const struct {
        int token;
        MouseFunction knob;
        std::uint32_t event;
        double course;
        std::uint32_t sent;
    } cases[] = {
        {45, course1_up, KEY_COURSE1_SET, 359.0, 360},  // 360 itself is sent
        {45, course1_down, KEY_COURSE1_SET, 0.0, 359},
        {45, course1_up, KEY_COURSE1_SET, 360.0, 1},
        {45, course1_down, KEY_COURSE1_SET, 90.7, 89},  // the fraction is dropped after the step
        {54, course2_up, KEY_COURSE2_SET, 121.0, 122},
        {54, course2_down, KEY_COURSE2_SET, 0.5, 359},
        {54, course2_up, KEY_COURSE2_SET, std::numeric_limits<double>::quiet_NaN(), 1},
        {54, course2_down, KEY_COURSE2_SET, 1e300, 359},
    };
    for (const auto& c : cases) {
        // A fresh host for each row starts with no key events, so comparing the whole list also
        // proves that one press sends exactly one event.
        fake::Panels host;
        host.token(c.token) = c.course;
        c.knob(0, 0, MOUSE_LEFT_PRESS);
        EXPECT_EQ(host.key_events, (std::vector<fake::KeyEvent>{{c.event, c.sent}})) << c.token << " at " << c.course;
    }
}

class HeadingSelection : public ::testing::Test {
   protected:
    fake::Panels host;
    // The uncoupled test never sets HDG_BUG_COUPLED, so it relies on this reset; the coupled test
    // leaves it at 1.
    void SetUp() override { ins_state_reset(); }
};

TEST_F(HeadingSelection, UncoupledTheHostBugFollowsEveryStep) {
    const struct {
        std::int32_t saved;
        MouseFunction knob;
        std::int32_t expected;
    } cases[] = {{0, heading_select_down, 359},
                 {359, heading_select_up, 360},
                 {360, heading_select_up, 1},
                 {180, heading_select_down, 179}};
    for (const auto& c : cases) {
        HDG_BUG_SAVED = c.saved;
        // The host lives through all the rows, so the event of the row before has to go first.
        host.key_events.clear();
        c.knob(0, 0, MOUSE_LEFT_PRESS);
        EXPECT_EQ(HDG_BUG_SAVED, c.expected) << c.saved;
        EXPECT_EQ(host.values_of(KEY_HEADING_BUG_SET),
                  std::vector<std::uint32_t>{static_cast<std::uint32_t>(c.expected)});
    }
}

TEST_F(HeadingSelection, WhileCoupledTheSelectionWaitsForTheRelease) {
    HDG_BUG_SAVED = 90;
    HDG_BUG_COUPLED = 1;
    heading_select_up(0, 0, MOUSE_LEFT_PRESS);
    heading_select_up(0, 0, MOUSE_LEFT_PRESS);
    // Both steps count, 90 to 91 to 92, though the host hears of neither.
    EXPECT_EQ(HDG_BUG_SAVED, 92);
    EXPECT_TRUE(host.key_events.empty());
}

}  // namespace
