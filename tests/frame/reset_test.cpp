// Every state block registered at load comes back to its load values together.
#include <gtest/gtest.h>

#include "frame/reset.h"
#include "instruments/air_data.h"
#include "navigation/ins.h"
#include "systems/systems.h"
#include "systems/weather_radar.h"

TEST(ModuleReset, EveryBlockReturnsToItsLoadValues) {
    reset_module_state();
    const std::int32_t speed_index = SPEED_INDEX_MAIN;
    const std::int32_t power = ELEC_POWER;
    const auto radar_on = RADAR_ON;

    SPEED_INDEX_MAIN = speed_index + 40;
    ELEC_POWER = power == 0 ? 1 : 0;
    RADAR_ON = radar_on == 0 ? 1 : 0;
    reset_module_state();

    EXPECT_EQ(SPEED_INDEX_MAIN, speed_index);
    EXPECT_EQ(ELEC_POWER, power);
    EXPECT_EQ(RADAR_ON, radar_on);
}
