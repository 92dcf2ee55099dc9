// A small stand-in for the window system around the FSUIPC link: which window classes
// exist, whether registering the message works, how sends fail, and a peer that answers
// in the shared memory the message names.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "os/os.h"

namespace fake {

constexpr os::Window kUipcWindow = 0x51;
constexpr os::Window kFs98Window = 0x98;
constexpr std::uint32_t kMessage = 0xC0DE;

struct Record {
    std::uint32_t identifier;
    std::uint32_t offset;
    std::uint32_t bytes;
    bool operator==(const Record&) const = default;
};

struct System {
    bool uipc_window = true;
    bool fs98_window = false;
    std::uint32_t message = kMessage;  // 0: registering fails
    int failing_sends = 0;             // sends that fail before the peer is asked
    std::uint32_t send_error = 0;
    std::function<bool(std::uintptr_t atom, std::uintptr_t* reply)> peer;

    int sends = 0;
    std::vector<std::uint32_t> timeouts;
    std::vector<std::uint32_t> sleeps;
    std::vector<std::string> names;  // the atom's name at each send
};

System& system();
void install();  // fresh System, back end installed
void uninstall();

// The peer's view of the shared memory the atom names (null when there is none).
struct Memory {
    explicit Memory(std::uintptr_t atom);
    ~Memory();
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    os::SharedMemory handle = 0;
    std::uint32_t get32(std::size_t at) const;
    void put32(std::size_t at, std::uint32_t value);
};

// The records queued in the memory, up to the end record.
std::vector<Record> records(const Memory& memory);
// Byte positions of those records.
std::vector<std::size_t> positions(const Memory& memory);

// When true, os::global_add_atom or os::map_shared_memory refuses, as the system does when
// its atom table is full or its address space exhausted.
extern bool refuse_atom;
extern bool refuse_mapping;

// Every atom os::global_add_atom handed out since install(), with its name.
struct AddedAtom {
    os::Atom atom;
    std::string name;
};
extern std::vector<AddedAtom> added_atoms;

}  // namespace fake
