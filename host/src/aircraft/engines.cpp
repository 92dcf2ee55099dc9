#include "host/aircraft.h"
#include "model_math.h"

namespace host {

namespace {

using model::approach;
using model::clamp;

// A stopped engine lights once its mixture is rich and the starter (or the airflow) turns it
// fast enough; it goes out when the mixture is cut off or the tanks run dry.
constexpr double kLightsAboveMixture = 12000.0;
constexpr double kGoesOutBelowMixture = 1000.0;
constexpr double kLightsFromN2 = 10.0;

// The starter turns the engine up to 25 % N2; run down, an engine spins out over half a minute.
constexpr double kStarterN2 = 25.0;
constexpr double kStarterRate = 2.0;    // % per second
constexpr double kRunDownSeconds = 8.0;
constexpr double kRunDownLeastRate = 0.5;

// A lit engine accelerates slowly below idle, then settles on its lever within seconds.
constexpr double kIdleN2 = 65.0;
constexpr double kBelowIdleRate = 3.5;  // % per second, light-off to idle in about 15 s
constexpr double kSpoolSeconds = 3.0;
constexpr double kSpoolRate = 6.0;      // % per second at most above idle
constexpr double kSettleRate = 0.2;

constexpr double kEgtSeconds = 4.0;
constexpr double kCoolingSeconds = 30.0;
constexpr double kIdleEgtC = 380.0;
constexpr double kFullEgtC = 650.0;
constexpr double kLightOffEgtC = 430.0;  // the hot start below idle
constexpr double kIdleFlowPph = 900.0;
constexpr double kFullFlowPph = 9000.0;
constexpr double kLightOffFlowPph = 500.0;

// The oil pump turns with the rotor: its pressure rises with the square of N2 up to the
// relief valve's 50 psi at 70 %, and builds or falls over a couple of seconds. An engine
// starting passes the low-pressure warning's 3500 psf (24 psi) near 49 % N2.
constexpr double kOilRegulatedPsi = 50.0;
constexpr double kOilRegulatedFromN2 = 70.0;
constexpr double kOilSeconds = 2.0;
constexpr double kPsfPerPsi = 144.0;

// Power asked of the engine by its thrust lever, 0 to 1; reverse thrust asks for power too.
double lever_power(const Engine& engine) {
    double lever = std::max(engine.throttle, 0.0) / 16383.0;
    double reverse = engine.throttle < 0.0 ? -engine.throttle / 4096.0 : 0.0;
    return clamp(std::max(lever, 0.6 * reverse), 0.0, 1.0);
}

// Where a burning engine settles for a lever power.
double running_n2_pct(double power) { return kIdleN2 + (100.0 - kIdleN2) * power; }

// How far above idle the rotor turns, 0 at idle and below, 1 at full power.
double spool(double n2_pct) { return clamp((n2_pct - kIdleN2) / (100.0 - kIdleN2), 0.0, 1.0); }

// The fan follows the core: about 46 % at idle, 100 % at full power.
double n1_from_n2(double n2_pct) { return std::max(0.0, (n2_pct - 35.0) * 100.0 / 65.0); }

// Fuel flow and exhaust temperature follow the rotor, not the lever.
double burning_fuel_flow_pph(double n2_pct) {
    if (n2_pct < kIdleN2) return kLightOffFlowPph + (kIdleFlowPph - kLightOffFlowPph) * clamp(n2_pct / kIdleN2, 0.0, 1.0);
    return kIdleFlowPph + (kFullFlowPph - kIdleFlowPph) * std::pow(spool(n2_pct), 1.5);
}
double burning_egt_c(double n2_pct) {
    if (n2_pct < kIdleN2) return kLightOffEgtC;
    return kIdleEgtC + (kFullEgtC - kIdleEgtC) * spool(n2_pct);
}

double oil_pressure_psf(double n2_pct) {
    double pumped = clamp(n2_pct / kOilRegulatedFromN2, 0.0, 1.0);
    return kOilRegulatedPsi * pumped * pumped * kPsfPerPsi;
}

// One step of a first-order lag with time constant `seconds`, moving at most `max_rate` a
// second and at least a little, so that the rotor settles on its target.
double lag(double value, double target, double seconds, double max_rate, double dt) {
    double step = std::fabs(target - value) * std::min(1.0, dt / seconds);
    return approach(value, target, std::clamp(step, kSettleRate * dt, max_rate * dt));
}

void step_engine(Engine& engine, double dt, double oat_c, bool tanks_dry) {
    if (engine.combustion && (engine.mixture < kGoesOutBelowMixture || tanks_dry)) engine.combustion = false;
    if (!engine.combustion && engine.mixture > kLightsAboveMixture && engine.n2_pct >= kLightsFromN2 && !tanks_dry)
        engine.combustion = true;

    if (engine.combustion) {
        double target = running_n2_pct(lever_power(engine));
        double rate = engine.n2_pct < kIdleN2 ? kBelowIdleRate : kSpoolRate;
        engine.n2_pct = lag(engine.n2_pct, target, kSpoolSeconds, rate, dt);
        engine.egt_c += (burning_egt_c(engine.n2_pct) - engine.egt_c) * std::min(1.0, dt / kEgtSeconds);
        engine.fuel_flow_pph = burning_fuel_flow_pph(engine.n2_pct);
    } else {
        double target = engine.starter ? kStarterN2 : 0.0;
        double rate = engine.n2_pct < target ? kStarterRate
                                             : std::max(engine.n2_pct / kRunDownSeconds, kRunDownLeastRate);
        engine.n2_pct = approach(engine.n2_pct, target, rate * dt);
        engine.egt_c += (oat_c - engine.egt_c) * std::min(1.0, dt / kCoolingSeconds);
        engine.fuel_flow_pph = 0.0;
    }
    engine.n1_pct = n1_from_n2(engine.n2_pct);
    engine.oil_pressure_psf += (oil_pressure_psf(engine.n2_pct) - engine.oil_pressure_psf) * std::min(1.0, dt / kOilSeconds);
}

}  // namespace

void settle_running(Engine& engine) {
    engine.combustion = true;
    engine.n2_pct = running_n2_pct(lever_power(engine));
    engine.n1_pct = n1_from_n2(engine.n2_pct);
    engine.egt_c = burning_egt_c(engine.n2_pct);
    engine.fuel_flow_pph = burning_fuel_flow_pph(engine.n2_pct);
    engine.oil_pressure_psf = oil_pressure_psf(engine.n2_pct);
}

void step_engines(Aircraft& aircraft, double dt) {
    double fuel = aircraft.fuel_gallons[0] + aircraft.fuel_gallons[1] + aircraft.fuel_gallons[2];
    bool tanks_dry = !(fuel > 0.0);
    for (Engine& engine : aircraft.engines) step_engine(engine, dt, aircraft.oat_c, tanks_dry);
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
