/*
 * Replaces the window system under the FSUIPC link with a scripted one, so that tests decide which
 * windows exist and how sends end. The link's calls reach the back end's functions, which take
 * their answers from the single System and log sends, time-outs and waits there. A send that is
 * not made to fail goes to the peer, which can open the shared memory through the atom it
 * receives. Call install() before setting a peer or a failure, since it resets them all.
 */
#include "fake_system.h"

#include <dlfcn.h>

namespace fake {

bool refuse_atom = false;
bool refuse_mapping = false;
std::vector<AddedAtom> added_atoms;

// Constructed on first use, so it does not depend on the order in which globals are initialised.
System& system() {
    static System instance;
    return instance;
}

namespace {

// The back end holds plain function pointers, so its lambdas capture nothing and reach the test's
// state through system().
const os::Backend kBackend = [] {
    os::Backend backend{};
    backend.find_window = [](const char* name) -> os::Window {
        if (std::strcmp(name, "UIPCMAIN") == 0 && system().uipc_window) return kUipcWindow;
        if (std::strcmp(name, "FS98MAIN") == 0 && system().fs98_window) return kFs98Window;
        return 0;
    };
    backend.register_window_message = [](const char* name) -> std::uint32_t {
        return std::strcmp(name, "FsasmLib:IPC") == 0 ? system().message : 0;
    };
    backend.send_message_timeout = [](os::Window window, std::uint32_t message, std::uintptr_t first, std::intptr_t,
                                      std::uint32_t timeout_ms, std::uintptr_t* reply) {
        System& s = system();
        // The send is logged before its outcome is decided, so failed sends count as well.
        ++s.sends;
        s.timeouts.push_back(timeout_ms);
        char name[256] = "";
        os::global_atom_name(static_cast<os::Atom>(first), name, sizeof name);
        s.names.push_back(name);
        // A positive count fails that many sends: 8 lets the ninth through to the peer. A negative
        // count is not reduced, so sends go on failing.
        if (s.failing_sends != 0) {
            if (s.failing_sends > 0) --s.failing_sends;
            return false;
        }
        if ((window != kUipcWindow && window != kFs98Window) || message != s.message || !s.peer) return false;
        return s.peer(first, reply);
    };
    backend.last_error = []() -> std::uint32_t { return system().send_error; };
    // Waits are only recorded, so tests of retries take no real time.
    backend.sleep_ms = [](std::uint32_t ms) { system().sleeps.push_back(ms); };
    return backend;
}();

}  // namespace

void install() {
    // This also drops the peer; a test that installs again must set its own afterwards.
    system() = System{};
    refuse_atom = false;
    refuse_mapping = false;
    added_atoms.clear();
    os::install_backend(&kBackend);
}

void uninstall() { os::install_backend(nullptr); }

// A failed step returns early and leaves the later members null or zero, so the destructor
// releases just what was acquired.
Memory::Memory(std::uintptr_t atom) {
    char name[256];
    if (!os::global_atom_name(static_cast<os::Atom>(atom), name, sizeof name)) return;
    handle = os::open_shared_memory(name);
    if (handle == 0) return;
    bytes = static_cast<std::uint8_t*>(os::map_shared_memory(handle));
    size = bytes == nullptr ? 0 : os::shared_memory_size(handle);
}

Memory::~Memory() {
    if (bytes != nullptr) os::unmap_shared_memory(bytes);
    if (handle != 0) os::close_shared_memory(handle);
}

std::uint32_t Memory::get32(std::size_t at) const {
    std::uint32_t value;
    std::memcpy(&value, bytes + at, 4);
    return value;
}

void Memory::put32(std::size_t at, std::uint32_t value) { std::memcpy(bytes + at, &value, 4); }

// A read record has a 16-byte header and a write record 12, each followed by its data. A 4-byte
// write at 0 puts the next record at 16, and an 8-byte read there puts the one after at 40.
std::vector<std::size_t> positions(const Memory& memory) {
    std::vector<std::size_t> found;
    std::size_t at = 0;
    while (memory.bytes != nullptr && at + 16 <= memory.size) {
        std::uint32_t identifier = memory.get32(at);
        if (identifier != 1 && identifier != 2) break;
        found.push_back(at);
        // The sum is made in size_t: in 32 bits, 16 + 0xFFFFFFF0 would be 0 and the loop would
        // stay on the same record.
        at += (identifier == 1 ? 16 : 12) + std::size_t{memory.get32(at + 8)};
    }
    return found;
}

std::vector<Record> records(const Memory& memory) {
    std::vector<Record> found;
    for (std::size_t at : positions(memory))
        found.push_back({memory.get32(at), memory.get32(at + 4), memory.get32(at + 8)});
    return found;
}

}  // namespace fake

// The system's atoms and mappings, refused on request; otherwise the real ones of the
// stand-in library, which this program's definitions take the place of.
namespace {
template <typename Function>
Function real(const char* symbol) {
    // RTLD_NEXT looks past this program's own definition, which would otherwise call itself
    // without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}
}  // namespace

os::Atom os::global_add_atom(const char* name) {
    // The mangled name has to match the function's namespace and parameter types; if it is not
    // found, every call counts as refused.
    static auto add = real<os::Atom (*)(const char*)>("_ZN2os15global_add_atomEPKc");
    os::Atom atom = fake::refuse_atom || add == nullptr ? os::Atom{0} : add(name);
    if (atom != 0) fake::added_atoms.push_back({atom, name});
    return atom;
}

void* os::map_shared_memory(os::SharedMemory memory) {
    static auto map = real<void* (*)(os::SharedMemory)>("_ZN2os17map_shared_memoryEm");
    return fake::refuse_mapping || map == nullptr ? nullptr : map(memory);
}
