/*
 * Holds the start-up flags that subsystems share and registers the function that zeroes them.
 */
#include "frame/lifecycle.h"

#include "frame/reset.h"

std::int32_t FSX_HOST;
std::int32_t FSUIPC_LINKED;
std::int32_t WATER_INJECTION;

void lifecycle_state_reset() {
    FSX_HOST = 0;
    FSUIPC_LINKED = 0;
    WATER_INJECTION = 0;
}

const bool LIFECYCLE_STATE_LOADED = reset_at_load(lifecycle_state_reset);
