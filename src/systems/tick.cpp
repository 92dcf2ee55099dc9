#include "systems/tick.h"

#include <cmath>
#include <iterator>

#include "engines/engine_start.h"
#include "frame/convert.h"
#include "frame/reset.h"
#include "navigation/ins.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/autopilot_stage.h"
#include "systems/systems.h"
#include "systems/water_injection.h"
#include "systems/weather_radar.h"

double SIM_TIME_NOW;
double SIM_TIME_PREV;
double TICK_DT;
double FUEL_TOTALIZER_PREV_QTY[2];

void fuel_totalizer_reset() {
    SIM_TIME_NOW = 0.0;
    SIM_TIME_PREV = 0.0;
    TICK_DT = NO_PREVIOUS_TICK;
    for (double& quantity : FUEL_TOTALIZER_PREV_QTY) quantity = 0.0;
}

const bool FUEL_TOTALIZER_LOADED = reset_at_load(fuel_totalizer_reset);

namespace {

MODULE_VAR engine_running[ENGINE_COUNT] = {{token_combustion(0), 0, 0.0},
                                           {token_combustion(1), 0, 0.0},
                                           {token_combustion(2), 0, 0.0},
                                           {token_combustion(3), 0, 0.0}};
MODULE_VAR fuel_flow[ENGINE_COUNT] = {{token_fuel_flow(0), 0, 0.0},
                                      {token_fuel_flow(1), 0, 0.0},
                                      {token_fuel_flow(2), 0, 0.0},
                                      {token_fuel_flow(3), 0, 0.0}};
MODULE_VAR tank_quantity[] = {{TOKEN_FUEL_QUANTITY_2, 0, 0.0}, {TOKEN_FUEL_QUANTITY_1, 0, 0.0}};
static_assert(std::size(tank_quantity) == std::size(FUEL_TOTALIZER_PREV_QTY), "one previous quantity per tank");
MODULE_VAR simulation_clock = {TOKEN_SIMULATION_CLOCK, 0, 0.0};
MODULE_VAR thrust_lever_1 = {token_thrust_lever(0), 0, 0.0};
MODULE_VAR on_ground = {TOKEN_ON_GROUND, 0, 0.0};
MODULE_VAR flaps = {TOKEN_FLAP_POSITION, 0, 0.0};
MODULE_VAR speed_brake = {TOKEN_SPEED_BRAKE_HANDLE, 0, 0.0};
MODULE_VAR indicated_airspeed = {TOKEN_AIRSPEED, 0, 0.0};
MODULE_VAR gear_position = {TOKEN_GEAR_POSITION, 0, 0.0};
MODULE_VAR battery_master = {TOKEN_BATTERY_MASTER, 0, 0.0};

constexpr double TANK_JUMP = 200000.0;            // lb: a refuel or a new flight, not consumption
constexpr double LIGHTOFF_FLOW_LB_S = 1.0 / 6.0;  // 10 lb per minute while an engine lights up

void refresh_engine_running() {
    for (MODULE_VAR& engine : engine_running) lookup_var(engine);
}

void fuel_used_totalizer() {
    for (MODULE_VAR& flow : fuel_flow) lookup_var(flow);
    for (MODULE_VAR& tank : tank_quantity) lookup_var(tank);
    refresh_engine_running();

    SIM_TIME_PREV = SIM_TIME_NOW;
    SIM_TIME_NOW = read_token(simulation_clock);
    if (TICK_DT < -99990.0)  // still the sentinel: no previous tick to measure from
        TICK_DT = 0.0;
    else
        TICK_DT = SIM_TIME_PREV <= SIM_TIME_NOW ? SIM_TIME_NOW - SIM_TIME_PREV : 0.0;

    if (TICK_DT > 0.0 && ELEC_POWER == 1 &&
        std::fabs(tank_quantity[0].value - FUEL_TOTALIZER_PREV_QTY[0]) < TANK_JUMP &&
        std::fabs(tank_quantity[1].value - FUEL_TOTALIZER_PREV_QTY[1]) < TANK_JUMP) {
        for (int k = 0; k < ENGINE_COUNT; ++k) {
            double used = engine_running[k].value == 0.0 && LIGHTOFF_PROGRESS[k] > 0.0
                              ? TICK_DT * LIGHTOFF_FLOW_LB_S
                              : fuel_flow[k].value * TICK_DT / 3600.0;
            // A broken clock or flow reading must not poison the count for the rest of the flight.
            if (std::isfinite(used)) FUEL_USED[k] += used;
        }
    }
    FUEL_TOTALIZER_PREV_QTY[0] = tank_quantity[0].value;
    FUEL_TOTALIZER_PREV_QTY[1] = tank_quantity[1].value;
}

void takeoff_configuration_warning() {
    lookup_var(thrust_lever_1);
    lookup_var(on_ground);
    lookup_var(flaps);
    lookup_var(speed_brake);
    bool configured_wrong = flaps.value < 2048.0 || flaps.value > 12288.0 || speed_brake.value > 0.0;
    if (thrust_lever_1.value > 8000.0 && on_ground.value == 1.0 && configured_wrong) play_once(SOUND_TAKEOFF_WARNING);
}

void gear_sounds() {
    lookup_var(on_ground);
    lookup_var(indicated_airspeed);
    lookup_var(gear_position);
    double knots = indicated_airspeed.value;

    if (on_ground.value != 0.0 && knots > 20.0) {
        set_volume(SOUND_GEAR_RUMBLE, knots > 80.0 ? 0 : host_int(knots) * 40 - 3200);
        play_looping(SOUND_GEAR_RUMBLE);
    } else {
        stop_sound(SOUND_GEAR_RUMBLE);
    }

    if (gear_position.value > 0.0 && knots > 100.0) {
        double airflow = knots * gear_position.value / 16384.0;
        set_volume(SOUND_GEAR_AIRFLOW, airflow > 200.0 ? 0 : (host_int(airflow) - 200) * 15);
        play_looping(SOUND_GEAR_AIRFLOW);
    } else {
        stop_sound(SOUND_GEAR_AIRFLOW);
    }
}

void electrical_power() {
    refresh_engine_running();
    lookup_var(battery_master);
    bool powered = battery_master.value == 1.0;
    for (const MODULE_VAR& engine : engine_running) powered = powered || engine.value == 1.0;
    ELEC_POWER = powered ? 1 : 0;
    if (ELEC_POWER == 0) stop_sound(SOUND_INVERTERS);
}

}  // namespace

void prime_fuel_totalizer() {
    FUEL_TOTALIZER_PREV_QTY[0] = read_token(tank_quantity[0]);
    FUEL_TOTALIZER_PREV_QTY[1] = read_token(tank_quantity[1]);
}

// The stages in their fixed order; each checks its own conditions, so the tick is the list.
// The totalizer runs before the power stage: it counts with the power the previous tick found.
// The power stage runs before the INS stage: the heading-bug coupling takes the INS's power
// from this tick's ELEC_POWER.
// The autopilot stage runs before the INS stage: the disengagement it sees sets
// HDG_BUG_COUPLED and AP_HORIZONTAL_MODE, so the coupling hands the crew's heading bug back
// in the same tick.
// The other stages read host tokens and their own state only; they keep their places so
// that key events and sounds go out in the same order every tick.
void systems_tick(os::Window, std::uint32_t, std::uintptr_t, std::uint32_t) {
    water_injection_stage();
    fuel_used_totalizer();
    takeoff_configuration_warning();
    gear_sounds();
    electrical_power();
    autopilot_stage();
    weather_radar_stage();
    ins_stage();
}
