#include "systems/systems.h"

std::int32_t ELEC_POWER = 0;
double FUEL_USED[4] = {0.0, 0.0, 0.0, 0.0};

std::int32_t START_ARM_ON = 0;
std::int32_t AIR_CART = 0;
