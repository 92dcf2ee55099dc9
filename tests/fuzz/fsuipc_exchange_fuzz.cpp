// The FSUIPC link against a hostile peer, from the version handshake on. The input decides
// which window classes exist, whether the message registers, which simulator version is
// asked for, and for every send whether it fails (with or without a system error), what
// the peer answers (honest versions, versions of the input's choosing, bytes scribbled
// anywhere in the shared memory) and what it replies.
//
// Whatever happens: an open succeeds only with versions the link accepts; a failed open
// leaves the link closed with no atom or shared memory behind; no exchange retries without
// end; after an open the link fills only the destinations the module queued, with the
// counts it queued, and stays inside the mapping.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "os/os.h"
#include "platform/fsuipc.h"

namespace {

constexpr os::Window kUipcWindow = 7;
constexpr os::Window kFs98Window = 8;
constexpr std::uint32_t kMessage = 0xC123;
constexpr std::uint32_t kLowestFsuipcVersion = 0x19980005;
constexpr std::uint32_t kSimulatorSignature = 0xFADE;
constexpr int kHandshakePasses = 5;
constexpr int kSendAttempts = 9;

const std::uint8_t* g_input = nullptr;
std::size_t g_input_size = 0;

std::uint8_t take8() {
    if (g_input_size == 0) return 0;
    --g_input_size;
    return *g_input++;
}

std::uint32_t take32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value | std::uint32_t{take8()} << (8 * i);
    return value;
}

// The world the link meets, and what the peer saw.
struct World {
    bool uipc_window, fs98_window, registers;
    std::uint16_t simulator_version;
    std::uint32_t last_error;
    int sends, sleeps;
    os::Atom atom;  // the link's atom and its name, as the last send named them
    char atom_name[256];
    // The versions in the shared memory when the peer last replied (a send that succeeded).
    bool replied;
    std::uint32_t replied_fsuipc_version, replied_simulator_version;
};
World g_world;

std::uint32_t get32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Walks the queue as queued; calls `room(offset, bytes, data)` for each read record.
template <typename Room>
void walk_reads(std::uint8_t* memory, std::size_t size, Room&& room) {
    std::size_t at = 0;
    while (at + 12 <= size) {
        std::uint32_t id = get32(memory + at), offset = get32(memory + at + 4), count = get32(memory + at + 8);
        std::size_t header = id == 1 ? 16 : id == 2 ? 12 : 0;
        if (header == 0 || at + header > size || count > size - at - header) return;
        if (id == 1) room(offset, count, memory + at + header);
        at += header + count;
    }
}

void put_versions(std::uint8_t* memory, std::size_t size, std::uint32_t fsuipc_version,
                  std::uint32_t simulator_version) {
    walk_reads(memory, size, [&](std::uint32_t offset, std::uint32_t count, std::uint8_t* room) {
        if (count < 4) return;
        if (offset == 0x3304) std::memcpy(room, &fsuipc_version, 4);
        if (offset == 0x3308) std::memcpy(room, &simulator_version, 4);
    });
}

// (position, length, bytes) runs over the whole memory.
void scribble(std::uint8_t* memory, std::size_t size) {
    for (int run = take8() % 8; run > 0 && g_input_size > 0; --run) {
        std::uint32_t position = take32() % static_cast<std::uint32_t>(size);
        std::uint32_t length = take8() % 64;
        if (position + length > size) length = static_cast<std::uint32_t>(size - position);
        for (std::uint32_t i = 0; i < length; ++i) memory[position + i] = take8();
    }
}

bool send(os::Window window, std::uint32_t message, std::uintptr_t atom, std::intptr_t, std::uint32_t,
          std::uintptr_t* reply) {
    ++g_world.sends;
    std::uint8_t action = take8();
    if ((action & 3) == 1) {
        g_world.last_error = (action & 4) != 0 ? 1460 : 0;  // a time-out the system reports, or none
        return false;
    }
    if ((window != kUipcWindow && window != kFs98Window) || message != kMessage) std::abort();
    g_world.atom = static_cast<os::Atom>(atom);
    if (atom > 0xFFFF || !os::global_atom_name(g_world.atom, g_world.atom_name, sizeof g_world.atom_name)) std::abort();
    os::SharedMemory handle = os::open_shared_memory(g_world.atom_name);
    auto* memory = static_cast<std::uint8_t*>(os::map_shared_memory(handle));
    if (memory == nullptr) std::abort();
    std::size_t size = os::shared_memory_size(handle);

    std::uint32_t fsuipc_version = 0x39990000,
                  simulator_version = kSimulatorSignature << 16 | g_world.simulator_version;
    if ((action & 3) == 2) {
        fsuipc_version = take32();
        simulator_version = take32();
    }
    put_versions(memory, size, fsuipc_version, simulator_version);
    if ((action & 3) == 3) scribble(memory, size);

    std::uint32_t replied[2] = {};
    walk_reads(memory, size, [&](std::uint32_t offset, std::uint32_t count, std::uint8_t* room) {
        if (count == 4 && (offset == 0x3304 || offset == 0x3308)) std::memcpy(&replied[offset == 0x3308], room, 4);
    });
    g_world.replied = true;
    g_world.replied_fsuipc_version = replied[0];
    g_world.replied_simulator_version = replied[1];

    switch (action >> 4 & 3) {
        case 1:
            *reply = 0;
            break;
        case 2:
            *reply = take32();
            break;
        default:
            *reply = 1;
            break;
    }
    os::unmap_shared_memory(memory);
    os::close_shared_memory(handle);
    return true;
}

const os::Backend kBackend = [] {
    os::Backend backend{};
    backend.find_window = [](const char* name) -> os::Window {
        if (std::strcmp(name, "UIPCMAIN") == 0) return g_world.uipc_window ? kUipcWindow : 0;
        if (std::strcmp(name, "FS98MAIN") == 0) return g_world.fs98_window ? kFs98Window : 0;
        return 0;
    };
    backend.register_window_message = [](const char*) -> std::uint32_t { return g_world.registers ? kMessage : 0; };
    backend.send_message_timeout = send;
    backend.last_error = []() -> std::uint32_t { return g_world.last_error; };
    backend.sleep_ms = [](std::uint32_t) { ++g_world.sleeps; };
    return backend;
}();

// Nothing of a closed link is left: its atom and its shared memory are gone.
void check_nothing_left() {
    if (g_world.atom_name[0] == '\0') return;
    if (os::open_shared_memory(g_world.atom_name) != 0) std::abort();
    char name[256];
    if (os::global_atom_name(g_world.atom, name, sizeof name) && std::strcmp(name, g_world.atom_name) == 0)
        std::abort();
}

bool acceptable(std::uint32_t fsuipc_version, std::uint32_t simulator_version, std::uint32_t requested) {
    return fsuipc_version >= kLowestFsuipcVersion && (simulator_version >> 16) == kSimulatorSignature &&
           (requested == 0 || requested == (simulator_version & 0xFFFF));
}

std::uint32_t open_under_the_world() {
    std::uint8_t setting = take8();
    g_world = World{};
    g_world.uipc_window = (setting & 1) == 0;
    g_world.fs98_window = (setting & 2) != 0;
    g_world.registers = (setting & 4) == 0;
    const std::uint16_t kVersions[] = {8, 7, 9, static_cast<std::uint16_t>(take32())};
    g_world.simulator_version = kVersions[setting >> 3 & 3];
    const std::uint32_t kRequested[] = {0, 7, 8, take32() & 0xFFFF};
    std::uint32_t requested = kRequested[setting >> 5 & 3];

    std::uint32_t result = 99;
    bool opened = fsuipc_open(requested, &result);
    if (opened != (result == FSUIPC_OK)) std::abort();
    // The versions the link holds are those of the last reply, every reply before having
    // been delivered too, or the open would have failed on it.
    bool versions_valid = g_world.replied && g_world.replied_fsuipc_version >= kLowestFsuipcVersion &&
                          (g_world.replied_simulator_version >> 16) == kSimulatorSignature;
    switch (result) {
        case FSUIPC_OK:
        case FSUIPC_NO_WINDOW:
        case FSUIPC_REGISTER_FAILED:
        case FSUIPC_REPLY_REFUSED:
            break;
        case FSUIPC_VERSION_REJECTED:
        case FSUIPC_FS98_VERSION_REJECTED:
            if (versions_valid || g_world.uipc_window != (result == FSUIPC_VERSION_REJECTED)) std::abort();
            break;
        case FSUIPC_WRONG_SIMULATOR:
            if (!versions_valid ||
                acceptable(g_world.replied_fsuipc_version, g_world.replied_simulator_version, requested))
                std::abort();
            break;
        case FSUIPC_TIMED_OUT:
            if (g_world.last_error != 0) std::abort();
            break;
        case FSUIPC_SEND_FAILED:
            if (g_world.last_error == 0) std::abort();
            break;
        default:
            std::abort();
    }
    if (g_world.sends > kHandshakePasses * kSendAttempts) std::abort();
    if (!g_world.uipc_window && !g_world.fs98_window && result != FSUIPC_NO_WINDOW) std::abort();
    if ((g_world.uipc_window || g_world.fs98_window) && !g_world.registers && result != FSUIPC_REGISTER_FAILED)
        std::abort();
    if (opened &&
        !(g_world.replied && acceptable(g_world.replied_fsuipc_version, g_world.replied_simulator_version, requested)))
        std::abort();
    if (!opened) {
        std::uint32_t code = 99;
        if (fsuipc_read(0xCC00, 4, &code, &code) || code != FSUIPC_NOT_OPEN) std::abort();
        check_nothing_left();
    }
    return result;
}

// Destinations with guards on both sides; the link may write only inside `bytes`.
struct Guarded {
    std::uint8_t before[32];
    std::uint8_t bytes[1024];
    std::uint8_t after[32];
};
Guarded g_destinations[4];

void exchange_after_the_open() {
    std::memset(g_destinations, 0xA5, sizeof g_destinations);
    std::uint32_t result = 0;
    int queued = take8() % 5;
    std::uint32_t counts[4] = {};
    for (int i = 0; i < queued; ++i) {
        counts[i] = take32() % (sizeof g_destinations[i].bytes + 1);
        fsuipc_read(0xCC00 + static_cast<std::uint32_t>(i) * 4, counts[i], g_destinations[i].bytes, &result);
    }
    std::uint8_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    fsuipc_write(0xCC04, 4, source, &result);
    int sends_before = g_world.sends;
    fsuipc_process(&result);
    if (g_world.sends - sends_before > kSendAttempts) std::abort();
    for (const Guarded& destination : g_destinations) {
        for (std::uint8_t b : destination.before)
            if (b != 0xA5) std::abort();
        for (std::uint8_t b : destination.after)
            if (b != 0xA5) std::abort();
    }
    for (int i = 0; i < 4; ++i)
        for (std::size_t b = counts[i]; b < sizeof g_destinations[i].bytes; ++b)
            if (g_destinations[i].bytes[b] != 0xA5) std::abort();
    if (fsuipc_process(&result) || result != FSUIPC_NOTHING_QUEUED) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    os::install_backend(&kBackend);
    g_input = data;
    g_input_size = size;
    if (open_under_the_world() == FSUIPC_OK) exchange_after_the_open();
    fsuipc_close();
    check_nothing_left();
    os::install_backend(nullptr);
    return 0;
}
