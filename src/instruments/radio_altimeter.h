// The radio altimeter and the ground proximity warning: the state other instruments read.
#pragma once

#include <cstdint>

// Radio altitude shown by the RADALT1 pointer, feet, 0..3000 (0 at load).
extern double RADALT_FEET;
// Decision height in whole feet, -50..3000 in steps of 10 (0 at load, not saved).
extern std::int32_t DH_SETTING;
// 1 while the radio altimeter self-test runs, until the host tick count passes RADALT_TEST_END.
extern std::int32_t RADALT_TEST;
extern std::uint32_t RADALT_TEST_END;

// The warning chosen by the last GPWS update (0 at load).
enum GpwsWarning {
    GPWS_NONE = 0,
    GPWS_PULL_UP = 1,
    GPWS_SINK_RATE = 2,
    GPWS_TERRAIN = 3,
    GPWS_DONT_SINK = 4,
    GPWS_TOO_LOW_TERRAIN = 5,
    GPWS_TOO_LOW_GEAR = 6,
    GPWS_TOO_LOW_FLAPS = 7
};
extern std::int32_t GPWS_STATE;
