// The module's engine start model, per engine (index 0 is engine 1).
#pragma once

constexpr int ENGINE_COUNT = 4;

// (host tick count - tick the fuel lever opened) / 9 while a start runs; 0 with the lever closed.
extern double LIGHTOFF_PROGRESS[ENGINE_COUNT];
void engine_start_reset();
