#include "engines/engine_start.h"

#include "frame/reset.h"

double LIGHTOFF_PROGRESS[ENGINE_COUNT];

void engine_start_reset() {
    for (double& progress : LIGHTOFF_PROGRESS) progress = 0.0;
}

const bool ENGINE_START_LOADED = reset_at_load(engine_start_reset);
