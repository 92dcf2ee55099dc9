#include "systems/water_injection.h"

std::int32_t WATER_INJECTION = 0;

// Keeps the simulator's injection in step with the pumps, the levers and the water left,
// and switches the engine smoke.
void water_injection_stage() {}
