// Module state is reset by its owner. Each state block keeps its load values in one reset
// function, declared beside the state; the block's file runs it once when the library is
// loaded, and tests call it to start from the load values:
//
//   void speed_indices_reset() { SPEED_INDEX_MAIN = 114; ... }
//   const bool SPEED_INDICES_LOADED = reset_at_load(speed_indices_reset);
#pragma once

// Runs `reset` while the library's variables are initialised; the result only names the run.
inline bool reset_at_load(void (*reset)()) {
    reset();
    return true;
}
