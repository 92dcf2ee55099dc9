#include "frame/reset.h"

#include <cstddef>

namespace {

// Filled during the library's initialisation; zero-initialised before any of it runs, so the
// order in which the state files initialise does not matter.
constexpr std::size_t RESET_CAPACITY = 256;
void (*RESET_FUNCTIONS[RESET_CAPACITY])() = {};
std::size_t RESET_COUNT = 0;

}  // namespace

bool reset_at_load(void (*reset)()) {
    reset();
    if (RESET_COUNT < RESET_CAPACITY) RESET_FUNCTIONS[RESET_COUNT++] = reset;
    return true;
}

void reset_module_state() {
    for (std::size_t i = 0; i < RESET_COUNT; ++i) RESET_FUNCTIONS[i]();
}
