#include "support/allocation_counter.h"

#include <errno.h>

#include <atomic>
#include <cstddef>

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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COUNTER_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define COUNTER_UNDER_ADDRESS_SANITIZER 1
#endif

#if defined(COUNTER_UNDER_ADDRESS_SANITIZER)

// AddressSanitizer owns malloc and operator new in this process and interposes the C
// library's own allocating functions (strdup and the like) itself; its allocator calls
// these hooks for every block it hands out, whoever asked for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, std::size_t),
                                                         void (*on_free)(const volatile void*));

namespace {

void on_malloc(const volatile void*, std::size_t) { note_allocation(); }
void on_free(const volatile void*) {}

[[maybe_unused]] const bool hooks_installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;

}  // namespace

#else

// The program's own malloc and its kin, forwarding to the C library's allocator. The
// dynamic linker binds every caller in the process to them: the module, the OS stand-ins'
// shared library, the C++ runtime's operator new and the C library's own strdup, fopen and
// the rest.
extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* pointer, std::size_t bytes);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
void* __libc_valloc(std::size_t bytes);
void* __libc_pvalloc(std::size_t bytes);
void __libc_free(void* pointer);

void* malloc(std::size_t bytes) {
    note_allocation();
    return __libc_malloc(bytes);
}
void* calloc(std::size_t count, std::size_t bytes) {
    note_allocation();
    return __libc_calloc(count, bytes);
}
// A realloc that only frees (null result for size 0) is counted too: it is still a call
// into the allocator that the module has no business making.
void* realloc(void* pointer, std::size_t bytes) {
    note_allocation();
    return __libc_realloc(pointer, bytes);
}
void free(void* pointer) { __libc_free(pointer); }
void* memalign(std::size_t alignment, std::size_t bytes) {
    note_allocation();
    return __libc_memalign(alignment, bytes);
}
void* aligned_alloc(std::size_t alignment, std::size_t bytes) {
    note_allocation();
    return __libc_memalign(alignment, bytes);
}
int posix_memalign(void** pointer, std::size_t alignment, std::size_t bytes) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    note_allocation();
    void* memory = __libc_memalign(alignment, bytes);
    if (memory == nullptr) return ENOMEM;
    *pointer = memory;
    return 0;
}
void* valloc(std::size_t bytes) {
    note_allocation();
    return __libc_valloc(bytes);
}
void* pvalloc(std::size_t bytes) {
    note_allocation();
    return __libc_pvalloc(bytes);
}
}

#endif
