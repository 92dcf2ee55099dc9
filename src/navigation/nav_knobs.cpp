/*
 * Turns clicks on the heading and course knobs into steps of one degree. The click callbacks pass
 * plus or minus 1 to two shared helpers, which both run the value through knob_step_degrees.
 * Heading keeps its result in HDG_BUG_SAVED, while a course is read from the host and returned to
 * it by a key event.
 */
#include "navigation/nav_knobs.h"

#include "frame/convert.h"
#include "navigation/ins.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

namespace {

MODULE_VAR knob_ap_master = {TOKEN_AP_MASTER, 0, 0.0};
MODULE_VAR knob_course1 = {TOKEN_COURSE1, 0, 0.0};
MODULE_VAR knob_course2 = {TOKEN_COURSE2, 0, 0.0};

void step_heading_selection(double delta) {
    lookup_var(knob_ap_master);
    HDG_BUG_SAVED = host_int(knob_step_degrees(HDG_BUG_SAVED, delta));
    // HDG_BUG_SAVED already holds the stepped value here, so the event carries the new heading.
    if (HDG_BUG_COUPLED == 0) trigger_key_event(KEY_AP_HEADING_BUG_SET, static_cast<std::uint32_t>(HDG_BUG_SAVED));
}

void step_course(MODULE_VAR& course, std::uint32_t set_event, double delta) {
    lookup_var(knob_ap_master);
    double selection = knob_step_degrees(read_token(course), delta);
    trigger_key_event(set_event, static_cast<std::uint32_t>(host_int(selection)));
}

}  // namespace

double knob_step_degrees(double selection, double delta) {
    // Holding the selection in range first means that, for one-degree steps, a single correction
    // of 360 is enough: 360 + 1 is 361, which becomes 1.
    double stepped = host_clamp(selection, 0.0, 360.0) + delta;
    if (stepped < 0.0) stepped += 360.0;
    if (stepped > 360.0) stepped -= 360.0;
    return stepped;
}

std::int32_t heading_select_down(std::int32_t, std::int32_t, std::uint32_t) {
    step_heading_selection(-1.0);
    return 0;
}

std::int32_t heading_select_up(std::int32_t, std::int32_t, std::uint32_t) {
    step_heading_selection(1.0);
    return 0;
}

std::int32_t course1_down(std::int32_t, std::int32_t, std::uint32_t) {
    step_course(knob_course1, KEY_COURSE1_SET, -1.0);
    return 0;
}

std::int32_t course1_up(std::int32_t, std::int32_t, std::uint32_t) {
    step_course(knob_course1, KEY_COURSE1_SET, 1.0);
    return 0;
}

std::int32_t course2_down(std::int32_t, std::int32_t, std::uint32_t) {
    step_course(knob_course2, KEY_COURSE2_SET, -1.0);
    return 0;
}

std::int32_t course2_up(std::int32_t, std::int32_t, std::uint32_t) {
    step_course(knob_course2, KEY_COURSE2_SET, 1.0);
    return 0;
}
