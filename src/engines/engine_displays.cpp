#include "engines/engine_displays.h"

#include "engines/engine_start.h"
#include "frame/convert.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

namespace {

constexpr double N2_NEEDLE_MAX = 120;
constexpr double EGT_NEEDLE_MAX = 1000;
constexpr double RUNNING_N2_LOWEST = 57;  // a lit engine shows at least this until the host passes it
constexpr double LIGHTOFF_PEAK_C = 320;
constexpr double EGT_PER_START_PERCENT = 3.4;
constexpr double EGT_PER_START_PERCENT_ENGINE_4 = 3.2;  // the needle of engine 4 only
constexpr double RANKINE_AT_ZERO_C = 491.67;
constexpr double RANKINE_PER_C = 1.8;
constexpr int ENGINE_3 = 2;

struct N2Limits {
    bool held_by_switch;   // the starter limit applies while the start switch is on, not the starter
    double starter_limit;  // without fuel, or with fuel but no power
    double fuel_limit;     // with fuel, before the host lights
    double peak_ends_above;
};
constexpr N2Limits N2E_LIMITS = {false, 22, 62, 63};
constexpr N2Limits GE_N2E_LIMITS = {true, 30, 60, 61};

MODULE_VAR host_n2[ENGINE_COUNT] = {
    {token_n2(0), 0, 0.0}, {token_n2(1), 0, 0.0}, {token_n2(2), 0, 0.0}, {token_n2(3), 0, 0.0}};
MODULE_VAR host_egt[ENGINE_COUNT] = {{token_egt_rankine(0), 0, 0.0}, {token_egt_rankine(1), 0, 0.0},
                                     {token_egt_rankine(2), 0, 0.0}, {token_egt_rankine(3), 0, 0.0}};

bool is_engine(int engine) { return engine >= 0 && engine < ENGINE_COUNT; }

double celsius(double rankine) { return (rankine - RANKINE_AT_ZERO_C) / RANKINE_PER_C; }

double lightoff_egt(int k, double per_percent) { return (START_N2[k] + LIGHTOFF_PROGRESS[k]) * per_percent; }

}  // namespace

// START_N2 is set afresh by the start panel every frame while the starter turns, so adding
// the progress here gives starter N2 + progress, which climbs 2 % a second to the fuel limit.
double n2_display_update(int k, N2Display display) {
    if (!is_engine(k)) return 0.0;
    const N2Limits& limits = display == N2Display::N2E ? N2E_LIMITS : GE_N2E_LIMITS;
    // A broken N2 reading must not stay in the start state.
    double host = host_clamp(read_token(host_n2[k]), 0.0, 1000.0);
    double c = refresh_combustion(k);
    bool burning = c == 1.0, not_burning = c == 0.0;
    bool fuel = FUEL_LEVER_OPEN[k] == 1;
    bool held = limits.held_by_switch ? START_SWITCH[k] == START_SWITCH_ON : STARTER_ENGAGED[k] == 1;
    double& shown = START_N2[k];

    if (burning) {
        shown = host;
        if (display == N2Display::GE_N2E && k == ENGINE_3) STARTER_ENGAGED[ENGINE_3] = 0;
    }
    if (not_burning && STARTER_ENGAGED[k] == 1 && fuel && shown > 0) shown += LIGHTOFF_PROGRESS[k];
    if (not_burning && held && fuel && ELEC_POWER == 0 && shown > limits.starter_limit) shown = limits.starter_limit;
    if (not_burning && held && !fuel && shown > limits.starter_limit) shown = limits.starter_limit;
    if (not_burning && fuel && shown > limits.fuel_limit) shown = limits.fuel_limit;
    if (not_burning && START_SWITCH[k] == START_SWITCH_OFF && !fuel) shown = host;
    if (burning && host < RUNNING_N2_LOWEST) shown = RUNNING_N2_LOWEST;
    if (burning && host > limits.peak_ends_above) LIGHTOFF_PEAK[k] = 0;
    N2_SHOWN[k] = host_clamp(shown, 0.0, N2_NEEDLE_MAX);
    return N2_SHOWN[k];
}

// Cases that no rule covers keep the previous value on the needle.
double egt_display(int k) {
    if (!is_engine(k)) return 0.0;
    double c = refresh_combustion(k);
    double host = celsius(read_token(host_egt[k]));
    double per_percent = k == 3 ? EGT_PER_START_PERCENT_ENGINE_4 : EGT_PER_START_PERCENT;
    if (c == 0.0 && LIGHTOFF_PROGRESS[k] > 0 && STARTER_ENGAGED[k] == 1) EGT_SHOWN[k] = lightoff_egt(k, per_percent);
    if (c == 0.0 && STARTER_ENGAGED[k] == 0) EGT_SHOWN[k] = host;
    if (c == 1.0 && LIGHTOFF_PEAK[k] == 1 && STARTER_ENGAGED[k] == 1) EGT_SHOWN[k] = LIGHTOFF_PEAK_C;
    if (c == 1.0 && LIGHTOFF_PEAK[k] == 0) EGT_SHOWN[k] = host;
    EGT_SHOWN[k] = host_clamp(EGT_SHOWN[k], 0.0, EGT_NEEDLE_MAX);
    return EGT_SHOWN[k];
}

double egt_tip_value(int k, double egt_rankine) {
    if (!is_engine(k)) return 0.0;
    double c = refresh_combustion(k);
    if (c == 0.0 && LIGHTOFF_PROGRESS[k] > 0 && STARTER_ENGAGED[k] == 1) return lightoff_egt(k, EGT_PER_START_PERCENT);
    if (c == 1.0 && LIGHTOFF_PEAK[k] == 1 && STARTER_ENGAGED[k] == 1) return LIGHTOFF_PEAK_C;
    return celsius(egt_rankine);
}

double shown_fuel_flow(int k, double host_flow_pph) {
    if (!is_engine(k)) return 0.0;
    return refresh_combustion(k) == 0.0 && LIGHTOFF_PROGRESS[k] > 0 ? START_FUEL_FLOW_PPH : host_flow_pph;
}
