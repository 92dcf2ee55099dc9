// The INS mode selector unit (`msu`): the hold-to-turn knob writes INS_MSU_MODE.
#pragma once

#include <cstdint>

// Press and repeat events of the knob held on one position, 0 to 5; a release clears it.
extern std::int32_t MSU_HOLD_COUNT;

void msu_reset();
