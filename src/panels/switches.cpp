/*
 * Carries the moves and timers the overhead gauges share: positions step between limits, the lever
 * moves add a click only when a step was made, and tokens are read afresh at every call.
 */
#include "engines/engine_start.h"
#include "frame/convert.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"

namespace {

MODULE_VAR tick_count = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR engine_running[ENGINE_COUNT] = {
    {token_combustion(0), 0, 0.0},
    {token_combustion(1), 0, 0.0},
    {token_combustion(2), 0, 0.0},
    {token_combustion(3), 0, 0.0},
};

}  // namespace

bool step_lower(std::int32_t& position, std::int32_t lowest) {
    if (position <= lowest) return false;
    --position;
    return true;
}

bool step_higher(std::int32_t& position, std::int32_t highest) {
    if (position >= highest) return false;
    ++position;
    return true;
}

bool lever_up(std::int32_t& position, std::int32_t top) {
    if (!step_lower(position, top)) return false;
    play_once(SOUND_BIG_SWITCH_CLICK);
    return true;
}

bool lever_down(std::int32_t& position) {
    if (!step_higher(position, SWITCH_DOWN)) return false;
    play_once(SOUND_BIG_SWITCH_CLICK);
    return true;
}

void flip(std::int32_t& position, std::int32_t first, std::int32_t second) {
    position = position == first ? second : first;
}

double read_tick_count() { return read_token(tick_count); }

// The start is made whole before the addition, so the end is a whole tick too.
double ticks_after(double now, std::int32_t ticks) { return static_cast<double>(host_int(now)) + ticks; }

bool no_engine_running() {
    bool stopped = true;
    // The read stands before `&& stopped`, so a running engine does not cut off the refresh of
    // those after it.
    for (MODULE_VAR& engine : engine_running) stopped = read_token(engine) == 0.0 && stopped;
    return stopped;
}
