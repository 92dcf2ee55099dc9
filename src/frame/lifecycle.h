// The module's start and stop, run by the connect and disconnect services of FLOOD_SW.
#pragma once

#include <cstdint>

extern std::int32_t FLOOD_SWITCH_ON;  // flood-light switch position, 0 or 1
extern std::int32_t FSX_HOST;         // 1 once the newer simulator's folder layout was found
extern std::int32_t FSUIPC_LINKED;    // 1 while the FSUIPC link is open

// The systems tick is window timer 60 (55 ms) on the host's main window.
constexpr const char* MAIN_WINDOW_CLASS = "FS2KMAIN";
constexpr std::uintptr_t SYSTEMS_TICK_TIMER_ID = 60;
constexpr std::uint32_t SYSTEMS_TICK_PERIOD_MS = 55;

void module_start();
void module_stop();
