// The module's engine start model, per engine (index 0 is engine 1).
//
// The crew engages a starter on the start panel and opens the engine's fuel lever on the
// throttle quadrant; the module then shows a modelled N2, EGT and fuel flow and, at
// light-off, hands the engine to the host with key events. The quadrant, the start panel,
// the engine instruments, the duct pressure and the hydraulic pressures all read this state.
// Written by the clicks and callbacks declared here and by the displays
// (engines/engine_displays.h).
#pragma once

#include <cstdint>

constexpr int ENGINE_COUNT = 4;

// Positions of START_SWITCH.
constexpr std::uint8_t START_SWITCH_OFF = 0;
constexpr std::uint8_t START_SWITCH_ON = 1;        // on, but the start was refused
constexpr std::uint8_t START_SWITCH_STARTING = 2;  // on, starter engaged

// 1 while the engine's fuel lever on the quadrant is open.
extern std::int32_t FUEL_LEVER_OPEN[ENGINE_COUNT];
extern std::uint8_t START_SWITCH[ENGINE_COUNT];
// 1 while the module's starter model drives the engine.
extern std::int32_t STARTER_ENGAGED[ENGINE_COUNT];
// Whole host tick count when the starter was engaged.
extern std::int32_t START_TICK[ENGINE_COUNT];
// Whole host tick count when the fuel lever was opened with power on; 0 while closed.
extern std::int32_t FUEL_ON_TICK[ENGINE_COUNT];
// (host tick count - FUEL_ON_TICK) / 9 while a start runs; 0 with the lever closed.
extern double LIGHTOFF_PROGRESS[ENGINE_COUNT];
// N2 percent the instruments show: modelled during a start, the host's N2 otherwise.
extern double START_N2[ENGINE_COUNT];
// START_N2 held within 0..120, as an N2 needle last drew it.
extern double N2_SHOWN[ENGINE_COUNT];
// 1 while the EGT instruments show the light-off peak.
extern std::int32_t LIGHTOFF_PEAK[ENGINE_COUNT];
// EGT in degrees C as the EGT needle last drew it.
extern double EGT_SHOWN[ENGINE_COUNT];

// Every engine back to its state at load: levers closed, switches off, nothing running.
void engine_start_reset();

// Crew controls: the fuel lever of THROTTLE_QUAD and the start switch of START_SWITCHES.
// An engine index outside 0..3 does nothing.
void fuel_lever_click(int engine);
void start_switch_click(int engine);

// The start model's part of the THROTTLE_QUAD callback: levers brought into step with the
// host at pre-initialize; light-off counted and fuel handed to the host every frame.
void quadrant_start_pre_initialize();
void quadrant_start_pre_update();

// The START_SWITCHES callback: host starters released at pre-initialize; the starter model
// turned and the host's starter engaged and released every frame.
void start_panel_pre_initialize();
void start_panel_pre_update();

// The engine's combustion token (1 while the host engine burns fuel), refreshed. The
// instruments refresh it as they draw; the start switch click reads it as the last refresh
// left it.
double refresh_combustion(int engine);
