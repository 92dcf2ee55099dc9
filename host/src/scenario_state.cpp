// The aircraft state a scenario sets, reads and waits for by name.
#include <algorithm>

#include "scenario_internals.h"

namespace host {

namespace {

// Each row is built from two captureless lambdas, which convert to the plain function pointers
// StateField holds. `member` is pasted after `a.`, so a path such as autopilot.heading_bug works
// too. The setter assigns a double, so a member of whole-number type would drop the fraction.
#define FIELD(name, member) \
    {name, [](const Aircraft& a) { return static_cast<double>(a.member); }, [](Aircraft& a, double v) { a.member = v; }}
// Reads as exactly 1 or 0, whatever was written: setting 2 stores true and reads back as 1.
#define FLAG(name, member) \
    {name, [](const Aircraft& a) { return a.member ? 1.0 : 0.0; }, [](Aircraft& a, double v) { a.member = v != 0.0; }}

// Rows with a null setter can be read but not set or held; the checks of those verbs test for it.
// radio_altitude turns terrain metres into feet and stops at 0: 1000 ft above terrain of 152.4 m
// gives 500.
const StateField kFields[] = {
    FIELD("latitude", lat_deg),
    FIELD("longitude", lon_deg),
    FIELD("altitude", altitude_ft),
    FIELD("vertical_speed", vs_fpm),
    FIELD("heading", heading_deg),
    FIELD("bank", bank_deg),
    FIELD("airspeed", ias_kt),
    FIELD("magnetic_variation", magnetic_variation_deg),
    FIELD("wind_direction", wind_dir_deg),
    FIELD("wind_speed", wind_speed_kt),
    FIELD("temperature_deviation", isa_deviation_c),
    FIELD("time_of_day", time_of_day_start),
    FIELD("simulation_rate", simulation_rate),
    FIELD("units", units),
    FIELD("heading_bug", autopilot.heading_bug),
    FIELD("target_altitude", autopilot.altitude_target_ft),
    FIELD("held_vertical_speed", autopilot.vs_target_fpm),
    FIELD("adf2_radial", adf2_radial),
    FLAG("on_ground", on_ground),
    FLAG("paused", paused),
    FLAG("autopilot", autopilot.master),
    FLAG("heading_hold", autopilot.heading_hold),
    FLAG("vertical_speed_hold", autopilot.vs_hold),
    FLAG("altitude_hold", autopilot.altitude_hold),
    FLAG("battery", battery_master),
    FLAG("panel_lights", panel_lights),
    {"tick", [](const Aircraft& a) { return static_cast<double>(a.frames); }, nullptr},
    {"air_cart", [](const Aircraft& a) { return a.air_cart_running ? 1.0 : 0.0; }, nullptr},
    {"terrain", [](const Aircraft& a) { return a.terrain_m; }, nullptr},
    {"true_airspeed", [](const Aircraft& a) { return a.tas_kt; }, nullptr},
    FIELD("water", water_lb),
    {"hydraulic_pressure", [](const Aircraft& a) { return a.hydraulic_psi; }, nullptr},
    {"radio_altitude", [](const Aircraft& a) { return std::max(a.altitude_ft - a.terrain_m / 0.3048, 0.0); }, nullptr},
};

#undef FIELD
#undef FLAG

}  // namespace

// Names match exactly, case included. The pointer leads into a static table, so it stays valid for
// the whole run.
const StateField* find_field(const std::string& name) {
    for (const StateField& field : kFields)
        if (name == field.name) return &field;
    return nullptr;
}

}  // namespace host
