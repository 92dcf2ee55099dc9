// The systems tick allocates no memory: every operator new and every malloc of the module
// (linked in with --wrap) is counted while the tick runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engines/engine_start.h"
#include "frame/lifecycle.h"
#include "instruments/radar_panel.h"
#include "systems/fake_host.h"
#include "systems/tick.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void note_allocation() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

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
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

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

namespace {

void* volatile probe_memory = nullptr;
int* volatile probe_number = nullptr;

TEST(TickAllocation, CountsAnAllocationWhenThereIsOne) {
    counting = true;
    probe_memory = std::malloc(16);
    probe_number = new int(3);
    counting = false;
    EXPECT_EQ(allocations.exchange(0), 2);
    delete probe_number;
    std::free(probe_memory);
}

TEST(TickAllocation, ManyTicksAllocateNothing) {
    fake::Host host;
    FSUIPC_LINKED = 1;  // every stage's gate open
    RADAR_ON = 1;
    prime_fuel_totalizer();
    systems_tick(0, os::kTimerMessage, 60, 0);

    counting = true;
    for (int i = 0; i < 20000; ++i) {
        // Take-off roll, lift-off and climb, engines lighting, power coming and going.
        host.token(1) = i;
        host.token(604) = i * 0.055;
        host.token(364) = (i / 500) % 2;
        host.token(131) = i > 3000 ? 1 : 0;
        LIGHTOFF_PROGRESS[0] = i < 3000 ? i / 9.0 : 0.0;
        host.token(60) = i < 8000 ? 1 : 0;
        host.token(61) = i < 8000 ? i * 0.02 : 170;
        host.token(128) = 12000;
        host.token(329) = (i * 37) % 16384;
        host.token(332) = i < 9000 ? 16384 : 0;
        host.token(638) = 2500 + i % 100;
        host.token(304) = 40000 - i * 0.1;
        systems_tick(0, os::kTimerMessage, 60, 0);
    }
    counting = false;
    EXPECT_EQ(allocations.exchange(0), 0);
    FSUIPC_LINKED = 0;
    RADAR_ON = 0;
}

}  // namespace
