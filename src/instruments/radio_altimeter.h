// The radio altimeter (RADALT1): the state other instruments read.
#pragma once

#include <cstdint>

// Radio altitude shown by the RADALT1 pointer, feet, 0..3000.
extern double RADALT_FEET;
// Decision height in whole feet, -50..3000 in steps of 10, not saved.
extern std::int32_t DH_SETTING;
// 1 while the radio altimeter self-test runs, until the host tick count passes RADALT_TEST_END.
extern std::int32_t RADALT_TEST;
extern std::uint32_t RADALT_TEST_END;
void radio_altimeter_reset();
