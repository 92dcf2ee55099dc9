#include "host/aircraft.h"
#include "model_math.h"

namespace host {

namespace {

using model::approach;
using model::clamp;

// Power asked of the engine by its thrust lever, 0 to 1; reverse thrust asks for power too.
double lever_power(const Engine& engine) {
    double lever = std::max(engine.throttle, 0.0) / 16383.0;
    double reverse = engine.throttle < 0.0 ? -engine.throttle / 4096.0 : 0.0;
    return clamp(std::max(lever, 0.6 * reverse), 0.0, 1.0);
}

// Where a burning engine settles for a lever power.
double running_n2_pct(double power) { return 60.0 + 40.0 * power; }
double running_egt_c(double power) { return 380.0 + 270.0 * power; }
double running_fuel_flow_pph(double power) { return 900.0 + 8100.0 * std::pow(power, 1.5); }
double n1_from_n2(double n2_pct) { return std::max(0.0, (n2_pct - 20.0) * 1.25); }

void step_engine(Engine& engine, double dt, double oat_c) {
    double power = lever_power(engine);
    if (engine.combustion && engine.mixture < 1000.0) engine.combustion = false;
    if (!engine.combustion && engine.mixture > 12000.0 && engine.n2_pct >= 10.0) engine.combustion = true;

    if (engine.combustion) {
        engine.n2_pct += (running_n2_pct(power) - engine.n2_pct) * std::min(1.0, dt / 3.0);
        engine.egt_c += (running_egt_c(power) - engine.egt_c) * std::min(1.0, dt / 4.0);
        engine.fuel_flow_pph = running_fuel_flow_pph(power);
    } else {
        double target = engine.starter ? 25.0 : 0.0;
        double rate = engine.starter ? 2.5 : 3.0;
        engine.n2_pct = approach(engine.n2_pct, target, rate * dt);
        engine.egt_c += (oat_c - engine.egt_c) * std::min(1.0, dt / 20.0);
        engine.fuel_flow_pph = 0.0;
    }
    engine.n1_pct = n1_from_n2(engine.n2_pct);
}

}  // namespace

void settle_running(Engine& engine) {
    double power = lever_power(engine);
    engine.combustion = true;
    engine.n2_pct = running_n2_pct(power);
    engine.n1_pct = n1_from_n2(engine.n2_pct);
    engine.egt_c = running_egt_c(power);
    engine.fuel_flow_pph = running_fuel_flow_pph(power);
}

void step_engines(Aircraft& aircraft, double dt) {
    for (Engine& engine : aircraft.engines) step_engine(engine, dt, aircraft.oat_c);
}

double engine_thrust(const Aircraft& aircraft) {
    double thrust = 0.0;
    for (const Engine& engine : aircraft.engines) {
        thrust += engine.combustion ? engine.n1_pct / 100.0 : 0.0;
        if (engine.throttle < 0.0 && engine.combustion) thrust -= 0.8 * engine.n1_pct / 100.0;
    }
    return thrust / kEngines;
}

}  // namespace host
