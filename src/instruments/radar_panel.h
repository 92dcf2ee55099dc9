// The weather radar panel and display (radar, radartc). The settings the panel writes live
// with the radar returns in systems/weather_radar.h, where the systems tick reads them.
#pragma once

#include "systems/weather_radar.h"
