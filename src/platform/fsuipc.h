// The FSUIPC link, client side: open with the version handshake, queue reads and writes in
// the shared memory, exchange the queue in one window message, close.
#pragma once

#include <cstdint>

enum FsuipcResult : std::uint32_t {
    FSUIPC_OK = 0,
    FSUIPC_ALREADY_OPEN = 1,
    FSUIPC_NO_WINDOW = 2,
    FSUIPC_REGISTER_FAILED = 3,
    FSUIPC_ATOM_FAILED = 4,
    FSUIPC_MEMORY_FAILED = 5,
    FSUIPC_MAP_FAILED = 6,
    FSUIPC_VERSION_REJECTED = 7,
    FSUIPC_WRONG_SIMULATOR = 8,
    FSUIPC_NOT_OPEN = 9,
    FSUIPC_NOTHING_QUEUED = 10,
    FSUIPC_TIMED_OUT = 11,
    FSUIPC_SEND_FAILED = 12,
    FSUIPC_REPLY_REFUSED = 13,  // the reply was not 1, or its records are not those queued
    FSUIPC_FS98_VERSION_REJECTED = 14,
    FSUIPC_QUEUE_FULL = 15
};

// `simulator_version` 0 accepts any version.
bool fsuipc_open(std::uint32_t simulator_version, std::uint32_t* result);
bool fsuipc_read(std::uint32_t offset, std::uint32_t bytes, void* destination, std::uint32_t* result);
bool fsuipc_write(std::uint32_t offset, std::uint32_t bytes, const void* source, std::uint32_t* result);
bool fsuipc_process(std::uint32_t* result);
void fsuipc_close();  // safe when not open
