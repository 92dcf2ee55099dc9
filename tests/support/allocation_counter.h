// Counts the allocations of the whole process, whoever makes them: the module, the OS
// stand-ins' shared library, the C++ runtime and the C library's own allocating calls
// (strdup, fopen). Linking allocation_counter.cpp into a test program puts its malloc,
// calloc, realloc, free and the aligned variants in front of the C library's; under
// AddressSanitizer, which owns those itself, the sanitizer's allocator hooks count instead.
#pragma once

namespace allocation_counter {

// Counting from here on. An allocation made while `elsewhere()` is true (someone else's
// memory, such as the simulator's side) is not counted.
void start(bool (*elsewhere)() = nullptr);
// Counting stops; returns the allocations counted since start().
long stop();

}  // namespace allocation_counter
