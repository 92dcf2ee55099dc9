// The module's start and stop, run by the connect and disconnect services of FLOOD_SW, and
// the state the start leaves for every subsystem.
#pragma once

#include <cstdint>

extern std::int32_t FLOOD_SWITCH_ON;  // flood-light switch position, 0 or 1
void flood_switch_reset();

extern std::int32_t FSX_HOST;       // 1 once the newer simulator's folder layout was found
extern std::int32_t FSUIPC_LINKED;  // 1 while the FSUIPC link is open
// 0: no water system fitted; otherwise 16 plus bit 0 (pump of engines 1 and 4 on) plus
// bit 1 (pump of engines 2 and 3 on). FLOOD_SW's parameter string declares it fitted.
extern std::int32_t WATER_INJECTION;
constexpr std::int32_t WATER_INJECTION_FITTED = 16;
void lifecycle_state_reset();

// The systems tick is window timer 60 (55 ms) on the host's main window.
constexpr const char* MAIN_WINDOW_CLASS = "FS2KMAIN";
constexpr std::uintptr_t SYSTEMS_TICK_TIMER_ID = 60;
constexpr std::uint32_t SYSTEMS_TICK_PERIOD_MS = 55;

// Defined in systems/start_stop.cpp: the start and stop reach into every subsystem, which
// frame/ may not include, so frame names them here for FLOOD_SW and the systems own them.
void module_start();
void module_stop();
