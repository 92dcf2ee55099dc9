// Electrics, switches and lights: they hold what their key events and tokens set.
#pragma once

namespace host {

struct Aircraft;

struct ElectricsState {
    bool battery_master = false;    // token 364
    bool avionics_master = false;   // token 363
    bool generator_switch = false;  // token 740
    bool panel_lights = false;
    bool pitot_heat = false;
    bool landing_lights = false;
    bool landing_lights_extended = false;
    bool smoke = false;
    bool beacon = false;
    bool taxi_lights = false;
    bool nav_lights = false;
    bool wing_lights = false;
    bool ejectors = false;
};

// 1 with the battery master on or an engine running.
double electrical_power(const Aircraft& aircraft);

}  // namespace host
