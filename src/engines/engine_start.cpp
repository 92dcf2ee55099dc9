#include "engines/engine_start.h"

#include <algorithm>

#include "engines/start_air.h"
#include "frame/convert.h"
#include "frame/lifecycle.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

std::int32_t FUEL_LEVER_OPEN[ENGINE_COUNT];
std::uint8_t START_SWITCH[ENGINE_COUNT];
std::int32_t STARTER_ENGAGED[ENGINE_COUNT];
std::int32_t START_TICK[ENGINE_COUNT];
std::int32_t FUEL_ON_TICK[ENGINE_COUNT];
double LIGHTOFF_PROGRESS[ENGINE_COUNT];
double START_N2[ENGINE_COUNT];
double N2_SHOWN[ENGINE_COUNT];
std::int32_t LIGHTOFF_PEAK[ENGINE_COUNT];
double EGT_SHOWN[ENGINE_COUNT];

namespace {

constexpr double FUEL_LEVER_OPEN_MIXTURE = 12000;  // a mixture lever above this is an open fuel lever
constexpr double TICKS_PER_LIGHTOFF_STEP = 9;      // light-off progress counts 2 a second
constexpr double LIGHTOFF_AT = 38;                 // progress at which the host engine gets its fuel
constexpr double TICKS_PER_STARTER_PERCENT = 18;   // the starter turns the engine 1 % a second
constexpr double STARTER_N2_LIMIT = 22;
constexpr double HOST_STARTER_FROM_N2 = 13;        // the host's starter takes over above this
constexpr double LIGHTOFF_FROM_N2 = 14;            // light-off is counted above this
constexpr double SPOOL_SOUND_FROM_N2 = 15;
constexpr double START_AIR_NEEDED_PSI = 28;

MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};

MODULE_VAR combustion[ENGINE_COUNT] = {
    {token_combustion(0), 0, 0.0}, {token_combustion(1), 0, 0.0},
    {token_combustion(2), 0, 0.0}, {token_combustion(3), 0, 0.0}};
MODULE_VAR mixture_lever[ENGINE_COUNT] = {
    {token_mixture_lever(0), 0, 0.0}, {token_mixture_lever(1), 0, 0.0},
    {token_mixture_lever(2), 0, 0.0}, {token_mixture_lever(3), 0, 0.0}};
MODULE_VAR host_starter[ENGINE_COUNT] = {
    {token_host_starter(0), 0, 0.0}, {token_host_starter(1), 0, 0.0},
    {token_host_starter(2), 0, 0.0}, {token_host_starter(3), 0, 0.0}};

bool is_engine(int engine) { return engine >= 0 && engine < ENGINE_COUNT; }

// The host tick count is a whole counter; read whole, a broken reading cannot poison the
// start state.
std::int32_t whole_ticks() { return host_int(read_token(ticks)); }

bool burning(int k) { return combustion[k].value == 1.0; }
bool not_burning(int k) { return combustion[k].value == 0.0; }

}  // namespace

void engine_start_reset() {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        FUEL_LEVER_OPEN[k] = 0;
        START_SWITCH[k] = START_SWITCH_OFF;
        STARTER_ENGAGED[k] = 0;
        START_TICK[k] = 0;
        FUEL_ON_TICK[k] = 0;
        LIGHTOFF_PROGRESS[k] = 0.0;
        START_N2[k] = 0.0;
        N2_SHOWN[k] = 0.0;
        LIGHTOFF_PEAK[k] = 0;
        EGT_SHOWN[k] = 0.0;
    }
    // The start switch reads combustion as the last refresh left it: at load, nothing has.
    for (MODULE_VAR& engine : combustion) engine.value = 0.0;
}

const bool ENGINE_START_LOADED = reset_at_load(engine_start_reset);

double refresh_combustion(int engine) { return is_engine(engine) ? read_token(combustion[engine]) : 0.0; }

// Closing the lever stops any start and cuts the host engine's fuel; opening it starts the
// light-off count (with power on).
void fuel_lever_click(int k) {
    if (!is_engine(k)) return;
    if (FUEL_LEVER_OPEN[k] == 1) {
        STARTER_ENGAGED[k] = 0;
        LIGHTOFF_PROGRESS[k] = 0.0;
        trigger_key_event(key_mixture_lean(k), 0);
        FUEL_ON_TICK[k] = 0;
        FUEL_LEVER_OPEN[k] = 0;
        START_SWITCH[k] = START_SWITCH_OFF;
        START_N2[k] = 0.0;
        return;
    }
    FUEL_LEVER_OPEN[k] = 1;
    if (ELEC_POWER == 1) {
        FUEL_ON_TICK[k] = whole_ticks();
        if (START_N2[k] > SPOOL_SOUND_FROM_N2 && STARTER_ENGAGED[k] == 1) play_once(SOUND_FUEL_LEVER);
    }
}

// A start needs the arming switch, a stopped engine, start air and power; without them the
// switch stays on and nothing turns. Off before light-off ends the start; once light-off
// has begun the starter model keeps running.
void start_switch_click(int k) {
    if (!is_engine(k)) return;
    if (START_SWITCH[k] == START_SWITCH_OFF) {
        if (START_ARM_ON == 1 && not_burning(k) && DUCT_PRESSURE > START_AIR_NEEDED_PSI && ELEC_POWER == 1) {
            START_SWITCH[k] = START_SWITCH_STARTING;
            STARTER_ENGAGED[k] = 1;
            START_TICK[k] = whole_ticks();
        } else {
            START_SWITCH[k] = START_SWITCH_ON;
        }
        return;
    }
    START_SWITCH[k] = START_SWITCH_OFF;
    if (LIGHTOFF_PROGRESS[k] == 0.0) {
        STARTER_ENGAGED[k] = 0;
        trigger_key_event(key_host_starter_release(k), 0);
    }
}

// A running engine starts with its lever open, a stopped one with its fuel cut off.
void quadrant_start_pre_initialize() {
    FUEL_LEVER_OPEN[0] = 0;
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (read_token(combustion[k]) == 0.0) trigger_key_event(key_mixture_lean(k), 0);
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (read_token(mixture_lever[k]) > FUEL_LEVER_OPEN_MIXTURE) FUEL_LEVER_OPEN[k] = 1;
}

// The fuel-on event repeats every frame until the host reports combustion.
void quadrant_start_pre_update() {
    std::int32_t now = whole_ticks();
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (FUEL_LEVER_OPEN[k] == 1 && START_N2[k] > LIGHTOFF_FROM_N2 && ELEC_POWER == 1)
            LIGHTOFF_PROGRESS[k] = (static_cast<double>(now) - FUEL_ON_TICK[k]) / TICKS_PER_LIGHTOFF_STEP;
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        lookup_var(combustion[k]);
        if (not_burning(k) && FUEL_LEVER_OPEN[k] == 1 && LIGHTOFF_PROGRESS[k] > LIGHTOFF_AT) {
            trigger_key_event(key_mixture_rich(k), 0);
            LIGHTOFF_PEAK[k] = 1;
        }
    }
}

void start_panel_pre_initialize() {
    for (int k = 0; k < ENGINE_COUNT; ++k) trigger_key_event(key_host_starter_release(k), 0);
}

// The older host needs the starter event every frame; the newer one only while its own
// starter is off.
void start_panel_pre_update() {
    std::int32_t now = whole_ticks();
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (not_burning(k) && STARTER_ENGAGED[k] == 1 && ELEC_POWER == 1)
            START_N2[k] = std::min((static_cast<double>(now) - START_TICK[k]) / TICKS_PER_STARTER_PERCENT,
                                   STARTER_N2_LIMIT);
    for (MODULE_VAR& starter : host_starter) lookup_var(starter);
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (not_burning(k) && STARTER_ENGAGED[k] == 1 && ELEC_POWER == 1 && START_N2[k] > HOST_STARTER_FROM_N2 &&
            (host_starter[k].value == 0.0 || FSX_HOST == 0))
            trigger_key_event(key_host_starter_engage(k), 0);
    for (MODULE_VAR& engine : combustion) lookup_var(engine);
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (burning(k) && host_starter[k].value != 0.0) trigger_key_event(key_host_starter_release(k), 0);
}
