// The attitude and steering instruments: the state they keep from one evaluation to the next.
#pragma once

#include <cstdint>

// 1 once the autopilot has been engaged, until the bowtie's reset button is pressed: the
// A/P light flashes while it is set and the autopilot is off.
extern std::int32_t BOWTIE_ARMED;
void bowtie_reset();

// SPERRY_HSI's course pointer angle (degrees, clockwise from up) and 359 minus the whole
// heading, kept by its course pointer for the to/from arrow and the heading index.
extern std::int32_t HSI_COURSE_ANGLE;
extern std::int32_t HSI_HEADING_COMPLEMENT;
void sperry_hsi_reset();
