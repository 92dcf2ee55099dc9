/*
 * Holds the electrical-power flag and per-engine fuel used, and registers their zeroing.
 */
#include "frame/reset.h"
#include "systems/systems.h"

std::int32_t ELEC_POWER;
double FUEL_USED[ENGINE_COUNT];

void systems_state_reset() {
    ELEC_POWER = 0;
    for (double& used : FUEL_USED) used = 0.0;
}

const bool SYSTEMS_STATE_LOADED = reset_at_load(systems_state_reset);
