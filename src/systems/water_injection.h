// Water injection and engine smoke, a stage of the systems tick.
#pragma once

#include <cstdint>

// 0: no water system fitted; otherwise 16 plus bit 0 (pump of engines 1 and 4 on) plus
// bit 1 (pump of engines 2 and 3 on).
extern std::int32_t WATER_INJECTION;
constexpr std::int32_t WATER_INJECTION_FITTED = 16;

void water_injection_stage();
