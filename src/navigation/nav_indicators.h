// State of the navigation indicators HSI and RMI.
#pragma once

#include <cstdint>

// 359 minus the whole heading, left by the HSI's course arrow for the needles that turn
// with the card.
extern std::int32_t HSI_HEADING_OFFSET;
// The RMI source knob's angle: 45 both pointers on VOR, 135 pointer 1 on ADF 1, 225 both on
// ADF, 315 pointer 2 on ADF 2.
extern std::int32_t RMI_SOURCE;

// The source knob at 45 degrees; no heading seen yet.
void nav_indicators_reset();

// A host angle used whole. A broken value is held within a million degrees, so that sums of
// whole angles stay in range.
std::int32_t whole_degrees(double degrees);
