// The panel-window toggles TOGGLE2 to TOGGLE7: each knob turns when clicked, comes back a
// few ticks later and then has the host show or hide its panel window.
#pragma once

#include <cstdint>

constexpr int PANEL_TOGGLES = 6;  // TOGGLE2 is index 0, TOGGLE7 index 5

// TOGGLE_STATE values; they are also the knob's picture (image 12560 turned, 12561 at rest).
constexpr std::int32_t TOGGLE_PENDING = 0;
constexpr std::int32_t TOGGLE_AT_REST = 1;

// Per knob: its state, and the tick count after which a pending window event is sent.
extern std::int32_t TOGGLE_STATE[PANEL_TOGGLES];
extern std::int32_t TOGGLE_DUE[PANEL_TOGGLES];
void panel_toggles_reset();  // every knob at rest, due at 0
