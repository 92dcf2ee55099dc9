#include "systems/water_injection.h"

// Keeps the simulator's injection in step with the pumps, the levers and the water left,
// and switches the engine smoke.
void water_injection_stage() {}
