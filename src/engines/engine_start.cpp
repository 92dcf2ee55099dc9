#include "engines/engine_start.h"

double LIGHTOFF_PROGRESS[ENGINE_COUNT] = {0.0, 0.0, 0.0, 0.0};
