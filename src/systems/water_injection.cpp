/*
 * Each tick takes one snapshot of the engines, then switches the smoke, moves the pump switches to
 * match the simulator, and switches injection per engine to match the pumps. WATER_INJ_HOLDOFF
 * ties the last two steps together: after an injection event, new events wait until it is below 4
 * and the pump switches until it is 0. WATER_LEFT runs down while some engine injects, and at 0
 * injection is switched off.
 */
#include "systems/water_injection.h"

#include "engines/engine_start.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"

std::int32_t WATER_INJ_HOLDOFF;
std::int32_t WATER_LEFT;

void water_injection_reset() {
    WATER_INJ_HOLDOFF = 0;
    WATER_LEFT = WATER_SUPPLY_TICKS;
}

const bool WATER_INJECTION_LOADED = reset_at_load(water_injection_reset);

std::int32_t water_pump_of(int engine) {
    if (engine == 0 || engine == 3) return WATER_PUMP_OUTBOARD;
    if (engine == 1 || engine == 2) return WATER_PUMP_INBOARD;
    return 0;
}

namespace {

constexpr double SMOKE_CEILING_M = 3000;
constexpr double SMOKING_N2_16384 = 13500;  // about 82 %
constexpr double SMOKING_LEVER = 15000;     // also where the pumps follow injection the simulator ended
constexpr double INJECTING_LEVER = 14500;

MODULE_VAR smoke = {TOKEN_SMOKE, 0, 0.0};
MODULE_VAR altitude = {TOKEN_ALTITUDE_METRES, 0, 0.0};
MODULE_VAR n2[ENGINE_COUNT] = {
    {token_n2_16384(0), 0, 0.0}, {token_n2_16384(1), 0, 0.0}, {token_n2_16384(2), 0, 0.0}, {token_n2_16384(3), 0, 0.0}};
MODULE_VAR thrust_lever[ENGINE_COUNT] = {{token_thrust_lever(0), 0, 0.0},
                                         {token_thrust_lever(1), 0, 0.0},
                                         {token_thrust_lever(2), 0, 0.0},
                                         {token_thrust_lever(3), 0, 0.0}};
MODULE_VAR injecting[ENGINE_COUNT] = {{token_augmentation(0), 0, 0.0},
                                      {token_augmentation(1), 0, 0.0},
                                      {token_augmentation(2), 0, 0.0},
                                      {token_augmentation(3), 0, 0.0}};

// What the stage reads at its start; every step decides from these readings.
struct Readings {
    bool smoke_on;
    double altitude_m;
    bool injecting[ENGINE_COUNT];
    double lever[ENGINE_COUNT];
    bool all_injecting;
    bool none_injecting;
    bool some_lever_above_smoking;  // some lever > 15000
    bool all_levers_below_injecting;
    bool some_engine_smoking_n2;
};

Readings read_engines() {
    Readings in{};
    in.smoke_on = read_token(smoke) != 0.0;
    in.altitude_m = read_token(altitude);
    // The "all" and "none" flags start true and one engine can clear them; the "some" flags start
    // false from the value-initialisation.
    in.all_injecting = true;
    in.none_injecting = true;
    in.all_levers_below_injecting = true;
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        in.injecting[k] = read_token(injecting[k]) != 0.0;
        in.lever[k] = read_token(thrust_lever[k]);
        in.all_injecting = in.all_injecting && in.injecting[k];
        in.none_injecting = in.none_injecting && !in.injecting[k];
        in.some_lever_above_smoking = in.some_lever_above_smoking || in.lever[k] > SMOKING_LEVER;
        in.all_levers_below_injecting = in.all_levers_below_injecting && in.lever[k] < INJECTING_LEVER;
        in.some_engine_smoking_n2 = in.some_engine_smoking_n2 || read_token(n2[k]) > SMOKING_N2_16384;
    }
    return in;
}

// Dry engines of an aircraft without the water system smoke at high power; with the system,
// the smoke comes with the water.
void engine_smoke(const Readings& in) {
    bool watering = WATER_INJECTION == 0 || (in.some_lever_above_smoking && WATER_LEFT > 0);
    bool should_smoke = in.altitude_m < SMOKE_CEILING_M && WATER_INJECTION != WATER_INJECTION_FITTED && watering &&
                        in.some_engine_smoking_n2;
    // Comparing with the simulator's own smoke state sends an event only on a change, not every
    // tick.
    if (should_smoke && !in.smoke_on) trigger_key_event(KEY_SMOKE_ON, 0);
    if (!should_smoke && in.smoke_on) trigger_key_event(KEY_SMOKE_OFF, 0);
}

// Injection the simulator switched on or off by itself shows on the pump switches.
void mirror_onto_pumps(const Readings& in) {
    bool quiet = WATER_INJ_HOLDOFF == 0;
    std::int32_t pumps = WATER_INJECTION;
    // All four engines inject although a pump is off, so both pumps go on.
    if (in.all_injecting && pumps != WATER_BOTH_PUMPS && pumps != 0 && quiet) {
        WATER_INJECTION = WATER_BOTH_PUMPS;
    } else if (in.none_injecting && in.some_lever_above_smoking && pumps != WATER_INJECTION_FITTED && pumps != 0 &&
               quiet && WATER_LEFT > 0) {
        // No engine injects with a lever above 15000 and water left, so injection ended without
        // the levers asking for it; both pumps go off.
        WATER_INJECTION = WATER_INJECTION_FITTED;
    } else if (in.all_injecting && pumps == WATER_BOTH_PUMPS && quiet &&
               (in.all_levers_below_injecting || WATER_LEFT == 0)) {
        // Both pumps go off here with injection still running; while water is left,
        // control_engines sees the cleared bits and stops it in the same tick.
        WATER_INJECTION = WATER_INJECTION_FITTED;
    } else {
        // Leaving here keeps the click for ticks that moved a switch.
        return;
    }
    play_once(SOUND_CLICK);
}

void set_injection(int engine, bool on) {
    trigger_key_event(key_water_injection(engine), on ? 1 : 0);
    // The count drops to 5 at the end of this same tick, so the next event can go out on the third
    // tick after, and the pumps can follow on the sixth.
    WATER_INJ_HOLDOFF = WATER_INJ_QUIET_TICKS;
}

bool pump_on(int engine) { return (WATER_INJECTION & water_pump_of(engine)) != 0; }

void control_engines(const Readings& in) {
    if (WATER_LEFT == 0) {
        if (WATER_INJ_HOLDOFF < WATER_INJ_BUSY_TICKS)
            for (int k = 0; k < ENGINE_COUNT; ++k)
                if (in.injecting[k]) set_injection(k, false);
    } else {
        // The tick that uses the last water starts the quiet period, so the shut-off above comes
        // three ticks later.
        if (!in.none_injecting && --WATER_LEFT == 0) WATER_INJ_HOLDOFF = WATER_INJ_QUIET_TICKS;
        // Tested once before the loops: set_injection raises the hold-off, and a test per engine
        // would let only the first one switch.
        if (WATER_INJ_HOLDOFF < WATER_INJ_BUSY_TICKS) {
            for (int k = 0; k < ENGINE_COUNT; ++k)
                if (in.injecting[k] && (!pump_on(k) || in.lever[k] < INJECTING_LEVER)) set_injection(k, false);
            for (int k = 0; k < ENGINE_COUNT; ++k)
                if (!in.injecting[k] && pump_on(k) && in.lever[k] >= INJECTING_LEVER) set_injection(k, true);
        }
    }
    if (WATER_INJ_HOLDOFF > 0) --WATER_INJ_HOLDOFF;
}

}  // namespace

// Smoke first, from the water left at the start of the tick; the pumps follow the simulator
// before the engines are set, so that a switch the simulator moved is not fought.
void water_injection_stage() {
    Readings in = read_engines();
    engine_smoke(in);
    mirror_onto_pumps(in);
    // Without the system, neither the water nor the hold-off counts down.
    if (WATER_INJECTION > 0) control_engines(in);
}
