#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<bool (*)()> not_counted{nullptr};
std::atomic<long> allocations{0};

void note_allocation() {
    if (!counting.load(std::memory_order_relaxed)) return;
    bool (*elsewhere)() = not_counted.load(std::memory_order_relaxed);
    if (elsewhere == nullptr || !elsewhere()) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace allocation_counter {

void start(bool (*elsewhere)()) {
    not_counted = elsewhere;
    allocations = 0;
    counting = true;
}

long stop() {
    counting = false;
    not_counted = nullptr;
    return allocations.exchange(0);
}

}  // namespace allocation_counter

extern "C" {
void* __real_malloc(std::size_t bytes);
void* __real_calloc(std::size_t count, std::size_t bytes);
void* __real_realloc(void* pointer, std::size_t bytes);
void* __real_aligned_alloc(std::size_t alignment, std::size_t bytes);
int __real_posix_memalign(void** pointer, std::size_t alignment, std::size_t bytes);

void* __wrap_malloc(std::size_t bytes) {
    note_allocation();
    return __real_malloc(bytes);
}
void* __wrap_calloc(std::size_t count, std::size_t bytes) {
    note_allocation();
    return __real_calloc(count, bytes);
}
void* __wrap_realloc(void* pointer, std::size_t bytes) {
    note_allocation();
    return __real_realloc(pointer, bytes);
}
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t bytes) {
    note_allocation();
    return __real_aligned_alloc(alignment, bytes);
}
int __wrap_posix_memalign(void** pointer, std::size_t alignment, std::size_t bytes) {
    note_allocation();
    return __real_posix_memalign(pointer, alignment, bytes);
}
}

// The replacements below pair malloc with free on purpose.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wmismatched-new-delete"
#else
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t bytes) {
    note_allocation();
    if (void* memory = __real_malloc(bytes == 0 ? 1 : bytes)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    note_allocation();
    return __real_malloc(bytes == 0 ? 1 : bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
