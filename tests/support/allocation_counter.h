// Counts the allocations of the whole test program: every operator new, and every malloc,
// calloc, realloc, aligned_alloc and posix_memalign (the program is linked with the linker's
// --wrap for them: count_allocations(<target>) in tests/CMakeLists.txt).
#pragma once

namespace allocation_counter {

// Counting from here on. An allocation made while `elsewhere()` is true (someone else's
// memory, such as the simulator's side) is not counted.
void start(bool (*elsewhere)() = nullptr);
// Counting stops; returns the allocations counted since start().
long stop();

}  // namespace allocation_counter
