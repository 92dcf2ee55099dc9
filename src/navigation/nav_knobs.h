// The knobs the navigation indicators share: the crew's heading selection (HSI,
// NAV_CONTROLLER and SPERRY_HSI) and the two course selectors (HSI, NAV_CONTROLLER).
#pragma once

#include <cstdint>

// One degree of heading selection. The selection always moves HDG_BUG_SAVED; the host's
// heading bug follows only while nothing is coupled to it (HDG_BUG_COUPLED 0), otherwise
// the selection waits there until the coupling hands the bug back.
std::int32_t heading_select_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t heading_select_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// One degree of course 1 or course 2, sent to the host as a whole number of degrees.
std::int32_t course1_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t course1_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t course2_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t course2_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// A selection stepped by `delta` degrees: below 0 it gains 360, above 360 it loses 360, so
// 359 + 1 is 360 and 0 - 1 is 359. A selection outside 0..360 (a broken host value) is
// first held at the nearer end.
double knob_step_degrees(double selection, double delta);
