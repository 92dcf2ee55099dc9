// What the engine instruments share: the event bits of their knob areas, the x channel of
// their counter drums, and the engine a per-engine token belongs to.
#pragma once

#include <cstdint>

#include "engines/engine_start.h"
#include "frame/drums.h"
#include "frame/elements.h"

// A knob steps once per press and on while the button is held.
constexpr std::uint32_t KNOB_HELD = MOUSE_LEFT_PRESS | MOUSE_REPEAT;

// The counter drums move only vertically: their x channel returns 1 over an empty range.
constexpr ValueChannel DRUM_STILL_X = ranged(by(drum_x), {0, 0});

// The engine (0 for engine 1) whose token this is in a per-engine block that begins at
// `engine_1_token` and repeats every `step`; any other number is engine 1.
constexpr int engine_of_token(std::int32_t token, std::int32_t engine_1_token, std::int32_t step) {
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (token == engine_1_token + step * k) return k;
    return 0;
}
