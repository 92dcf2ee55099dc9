// Water injection and engine smoke, a stage of the systems tick. WATER_INJECTION, the
// pumps' state, is in frame/lifecycle.h: FLOOD_SW declares the system fitted.
#pragma once

#include "frame/lifecycle.h"

void water_injection_stage();
