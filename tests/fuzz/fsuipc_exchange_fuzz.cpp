// The FSUIPC link against a hostile peer: after an honest handshake the peer overwrites the
// shared memory with arbitrary bytes and replies with an arbitrary value. Whatever it
// writes, the link may only fill the destinations the module queued, with the counts it
// queued, and must stay inside the mapping.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "os/os.h"
#include "platform/fsuipc.h"

namespace {

constexpr os::Window kFsuipcWindow = 7;
constexpr std::uint32_t kMessage = 0xC123;

const std::uint8_t* g_input = nullptr;
std::size_t g_input_size = 0;
bool g_handshake_done = false;

std::uint32_t take32() {
    std::uint32_t value = 0;
    std::size_t n = g_input_size < 4 ? g_input_size : 4;
    std::memcpy(&value, g_input, n);
    g_input += n;
    g_input_size -= n;
    return value;
}

std::uint8_t* shared_view(std::uintptr_t atom, std::size_t* size, os::SharedMemory* handle) {
    char name[256];
    if (!os::global_atom_name(static_cast<os::Atom>(atom), name, sizeof name)) return nullptr;
    *handle = os::open_shared_memory(name);
    if (*handle == 0) return nullptr;
    *size = os::shared_memory_size(*handle);
    return static_cast<std::uint8_t*>(os::map_shared_memory(*handle));
}

// An honest answer to the version handshake.
void answer_handshake(std::uint8_t* memory, std::size_t size) {
    std::size_t at = 0;
    while (at + 4 <= size) {
        std::uint32_t id;
        std::memcpy(&id, memory + at, 4);
        if (id == 1 && at + 16 <= size) {
            std::uint32_t offset, count;
            std::memcpy(&offset, memory + at + 4, 4);
            std::memcpy(&count, memory + at + 8, 4);
            if (at + 16 + count > size) return;
            std::uint32_t value = offset == 0x3304 ? 0x19980005u : offset == 0x3308 ? 0xFADE0008u : 0;
            std::memcpy(memory + at + 16, &value, count < 4 ? count : 4);
            at += 16 + count;
        } else if (id == 2 && at + 12 <= size) {
            std::uint32_t count;
            std::memcpy(&count, memory + at + 8, 4);
            at += 12 + count;
        } else {
            return;
        }
    }
}

bool send(os::Window window, std::uint32_t message, std::uintptr_t atom, std::intptr_t, std::uint32_t,
          std::uintptr_t* reply) {
    if (window != kFsuipcWindow || message != kMessage) return false;
    std::size_t size = 0;
    os::SharedMemory handle = 0;
    std::uint8_t* memory = shared_view(atom, &size, &handle);
    if (memory == nullptr) return false;
    if (!g_handshake_done) {
        answer_handshake(memory, size);
        *reply = 1;
    } else {
        // Scribble: (position, length, bytes) runs, then the reply value.
        while (g_input_size > 8) {
            std::uint32_t position = take32() % static_cast<std::uint32_t>(size);
            std::uint32_t length = take32() % 64;
            if (length > g_input_size) length = static_cast<std::uint32_t>(g_input_size);
            if (position + length > size) length = static_cast<std::uint32_t>(size - position);
            std::memcpy(memory + position, g_input, length);
            g_input += length;
            g_input_size -= length;
            if (length == 0) break;
        }
        *reply = (take32() & 1) != 0 ? 1 : 0;
    }
    os::unmap_shared_memory(memory);
    os::close_shared_memory(handle);
    return true;
}

const os::Backend kBackend = [] {
    os::Backend backend{};
    backend.find_window = [](const char* name) -> os::Window {
        return std::strcmp(name, "UIPCMAIN") == 0 ? kFsuipcWindow : 0;
    };
    backend.register_window_message = [](const char*) -> std::uint32_t { return kMessage; };
    backend.send_message_timeout = send;
    backend.last_error = []() -> std::uint32_t { return 0; };
    backend.sleep_ms = [](std::uint32_t) {};
    return backend;
}();

// Destinations with guards on both sides; the link may write only inside `bytes`.
struct Guarded {
    std::uint8_t before[32];
    std::uint8_t bytes[1024];
    std::uint8_t after[32];
};
Guarded g_destinations[4];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    os::install_backend(&kBackend);
    g_input = data;
    g_input_size = size;
    g_handshake_done = false;
    std::uint32_t result = 0;
    if (!fsuipc_open(0, &result)) {
        fsuipc_close();
        return 0;
    }
    g_handshake_done = true;
    std::memset(g_destinations, 0xA5, sizeof g_destinations);
    int queued = static_cast<int>(take32() % 5);
    std::uint32_t counts[4] = {};
    for (int i = 0; i < queued && i < 4; ++i) {
        counts[i] = take32() % (sizeof g_destinations[i].bytes + 1);
        fsuipc_read(0xCC00 + static_cast<std::uint32_t>(i) * 4, counts[i], g_destinations[i].bytes, &result);
    }
    std::uint8_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    fsuipc_write(0xCC04, 4, source, &result);
    fsuipc_process(&result);
    for (const Guarded& destination : g_destinations) {
        for (std::uint8_t b : destination.before)
            if (b != 0xA5) std::abort();
        for (std::uint8_t b : destination.after)
            if (b != 0xA5) std::abort();
    }
    for (int i = 0; i < 4; ++i)
        for (std::size_t b = counts[i]; b < sizeof g_destinations[i].bytes; ++b)
            if (g_destinations[i].bytes[b] != 0xA5) std::abort();
    fsuipc_close();
    os::install_backend(nullptr);
    return 0;
}
