/*
 * Holds the INS_FITTED flag and registers its reset to 0.
 */
#include "frame/reset.h"
#include "systems/autopilot.h"

std::int32_t INS_FITTED;

void ins_fitted_reset() { INS_FITTED = 0; }

const bool INS_FITTED_LOADED = reset_at_load(ins_fitted_reset);
