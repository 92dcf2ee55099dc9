// Module state is reset by its owner. Each state block keeps its load values in one reset
// function, declared beside the state; the block's file runs it once when the library is
// loaded, and tests call it to start from the load values:
//
//   void speed_indices_reset() { SPEED_INDEX_MAIN = 114; ... }
//   const bool SPEED_INDICES_LOADED = reset_at_load(speed_indices_reset);
#pragma once

// Runs `reset` while the library's variables are initialised and remembers it for
// reset_module_state; the result only names the run.
bool reset_at_load(void (*reset)());

// Every state block back to its load values, as if the library had just been loaded: a
// test or fuzz input that starts here does not depend on what ran before it.
void reset_module_state();
