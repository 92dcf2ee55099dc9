/*
 * Exchanges blocks of data with FSUIPC through one shared mapping and a window message.
 * fsuipc_open finds the window, creates the mapping and shakes hands using the same calls a caller
 * uses afterwards. fsuipc_read and fsuipc_write only queue records; fsuipc_process sends the
 * queue, checks the reply and copies the read data out. They all work on the single LINK, so calls
 * must not overlap between threads. A non-null view marks the link as open.
 */
#include "platform/fsuipc.h"

#include <cstdio>
#include <cstring>

#include "os/os.h"
#include "platform/little_endian.h"

namespace {

constexpr std::uint32_t kMemoryBytes = 0x8000;
// Ends 0x100 bytes short of the mapping, and the end record is counted within it.
constexpr std::uint32_t kQueueLimit = 0x7F00;
constexpr std::uint32_t kReadHeader = 16;
constexpr std::uint32_t kWriteHeader = 12;
constexpr std::uint32_t kRead = 1;
constexpr std::uint32_t kWrite = 2;
constexpr std::uint32_t kEnd = 0;
constexpr int kSendAttempts = 9;
constexpr std::uint32_t kSendTimeoutMs = 2000;
constexpr std::uint32_t kRetryWaitMs = 100;
constexpr int kHandshakePasses = 5;
constexpr std::uint32_t kHandshakeWaitMs = 100;
constexpr std::uint32_t kLowestFsuipcVersion = 0x19980005;
constexpr std::uint32_t kSimulatorSignature = 0xFADE;
constexpr std::uint32_t kOffsetFsuipcVersion = 0x3304;
constexpr std::uint32_t kOffsetSimulatorVersion = 0x3308;
constexpr std::uint32_t kOffsetClientId = 0x330A;
constexpr std::uint16_t kClientId = 1004;

// The smallest record is an empty write; the queue limit bounds how many fit.
constexpr std::uint32_t kMaxQueued = (kQueueLimit - (kWriteHeader + 4)) / kWriteHeader + 1;

struct QueuedRecord {
    std::uint32_t identifier;
    std::uint32_t offset;
    std::uint32_t bytes;
    std::uint32_t position;  // of the record in the shared memory
    void* destination;       // reads only
};

struct Link {
    os::Window window;
    bool fs98_window;
    std::uint32_t message;
    os::Atom atom;
    os::SharedMemory memory;
    std::uint8_t* view;
    std::uint32_t write_position;
    std::uint32_t open_counter;
    std::uint32_t fsuipc_version;
    std::uint32_t simulator_version;
    std::uint32_t queued;
    // 2709 entries: (32512 - 16) / 12 + 1. That many empty writes take 32508 bytes, and the end
    // record fills the last 4.
    QueuedRecord records[kMaxQueued];
};

Link LINK;

bool finish(std::uint32_t* result, std::uint32_t code) {
    if (result != nullptr) *result = code;
    return code == FSUIPC_OK;
}

void put32(std::uint32_t position, std::uint32_t value) { write_le32(LINK.view + position, value); }
std::uint32_t get32(std::uint32_t position) { return read_le32(LINK.view + position); }

void empty_queue() {
    LINK.write_position = 0;
    LINK.queued = 0;
}

// Whether a record of `header` + `bytes` at the write position keeps the queue within its
// limit with room for the end record (no 32-bit wrap for huge counts).
bool fits(std::uint32_t header, std::uint32_t bytes) {
    std::uint64_t end = std::uint64_t{LINK.write_position} + bytes + header + 4;
    return end <= kQueueLimit && LINK.queued < kMaxQueued;
}

void remember(std::uint32_t identifier, std::uint32_t offset, std::uint32_t bytes, void* destination) {
    // Stores the current write position, so it has to run before the caller moves that on, and
    // after fits has confirmed a free entry.
    LINK.records[LINK.queued] = QueuedRecord{identifier, offset, bytes, LINK.write_position, destination};
    ++LINK.queued;
}

bool open_failed(std::uint32_t* result, std::uint32_t code) {
    fsuipc_close();
    return finish(result, code);
}

// FSUIPC answers in memory it can write at will until it replies. The reply is accepted
// only when every record still carries the identifier, offset and count that were queued
// at its position; otherwise the exchange fails as a refused reply and nothing is
// delivered. Destinations and counts come from the module's own list, never from the
// shared memory, so no reply can make the link write anywhere it did not queue or read
// beyond the mapping.
bool reply_matches_queue() {
    for (std::uint32_t i = 0; i < LINK.queued; ++i) {
        const QueuedRecord& record = LINK.records[i];
        if (get32(record.position) != record.identifier || get32(record.position + 4) != record.offset ||
            get32(record.position + 8) != record.bytes)
            return false;
    }
    return true;
}

void deliver_reads() {
    for (std::uint32_t i = 0; i < LINK.queued; ++i) {
        const QueuedRecord& record = LINK.records[i];
        // Writes bring nothing back, and a read queued with a null destination is exchanged but
        // its data dropped.
        if (record.identifier != kRead || record.destination == nullptr || record.bytes == 0) continue;
        std::memcpy(record.destination, LINK.view + record.position + kReadHeader, record.bytes);
    }
}

}  // namespace

bool fsuipc_open(std::uint32_t simulator_version, std::uint32_t* result) {
    if (LINK.view != nullptr) return finish(result, FSUIPC_ALREADY_OPEN);

    LINK.fsuipc_version = 0;
    LINK.simulator_version = 0;
    LINK.fs98_window = false;
    LINK.window = os::find_window("UIPCMAIN");
    if (LINK.window == 0) {
        LINK.window = os::find_window("FS98MAIN");
        LINK.fs98_window = true;
    }
    if (LINK.window == 0) return open_failed(result, FSUIPC_NO_WINDOW);

    LINK.message = os::register_window_message("FsasmLib:IPC");
    if (LINK.message == 0) return open_failed(result, FSUIPC_REGISTER_FAILED);

    // Not reset by fsuipc_close, so each open that gets this far has a new name within the
    // process: the third one in process 0x1A2C uses FsasmLib:IPC:1A2C:3.
    ++LINK.open_counter;
    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%X:%X", os::current_process_id(), LINK.open_counter);
    // The atom carries the mapping's name to the other side in the message, so both must be made
    // from the same text.
    LINK.atom = os::global_add_atom(name);
    if (LINK.atom == 0) return open_failed(result, FSUIPC_ATOM_FAILED);

    bool already_existed = false;
    LINK.memory = os::create_shared_memory(name, kMemoryBytes, &already_existed);
    if (LINK.memory == 0 || already_existed) return open_failed(result, FSUIPC_MEMORY_FAILED);
    LINK.view = static_cast<std::uint8_t*>(os::map_shared_memory(LINK.memory));
    if (LINK.view == nullptr) return open_failed(result, FSUIPC_MAP_FAILED);
    empty_queue();

    std::uint32_t code = FSUIPC_OK;
    // A version still at 0 counts as not yet answered, hence up to five passes, 100 ms apart.
    // Running out is not an error in itself; the check after the loop rejects the zeros.
    for (int pass = 0; pass < kHandshakePasses && (LINK.fsuipc_version == 0 || LINK.simulator_version == 0); ++pass) {
        if (!fsuipc_read(kOffsetFsuipcVersion, 4, &LINK.fsuipc_version, &code) ||
            !fsuipc_read(kOffsetSimulatorVersion, 4, &LINK.simulator_version, &code))
            return open_failed(result, code);
        if (pass == 0 && !fsuipc_write(kOffsetClientId, 2, &kClientId, &code)) return open_failed(result, code);
        if (!fsuipc_process(&code)) return open_failed(result, code);
        os::sleep_ms(kHandshakeWaitMs);
    }

    // The high half must be the signature and the low half is the version: 0xFADE0007 passes and
    // leaves 7, which is then compared with the caller's simulator_version unless that is 0.
    if (LINK.fsuipc_version < kLowestFsuipcVersion || (LINK.simulator_version >> 16) != kSimulatorSignature)
        return open_failed(result, LINK.fs98_window ? FSUIPC_FS98_VERSION_REJECTED : FSUIPC_VERSION_REJECTED);

    LINK.simulator_version &= 0xFFFF;
    if (simulator_version != 0 && simulator_version != LINK.simulator_version)
        return open_failed(result, FSUIPC_WRONG_SIMULATOR);
    return finish(result, FSUIPC_OK);
}

// The destination is filled during fsuipc_process, so it must stay valid until then.
bool fsuipc_read(std::uint32_t offset, std::uint32_t bytes, void* destination, std::uint32_t* result) {
    if (LINK.view == nullptr) return finish(result, FSUIPC_NOT_OPEN);
    if (!fits(kReadHeader, bytes)) return finish(result, FSUIPC_QUEUE_FULL);
    std::uint32_t at = LINK.write_position;
    // The destination field is the module's own; FSUIPC hands it back untouched and the
    // link never uses it on the way back.
    auto address = reinterpret_cast<std::uintptr_t>(destination);
    put32(at, kRead);
    put32(at + 4, offset);
    put32(at + 8, bytes);
    put32(at + 12, static_cast<std::uint32_t>(address));
    // Zeroed so that a read left unfilled delivers zeros, which the handshake relies on.
    std::memset(LINK.view + at + kReadHeader, 0, bytes);
    remember(kRead, offset, bytes, destination);
    // The handshake's first pass shows the packing: 4-byte reads at 0 and 20, a 2-byte write at 40
    // and the end record at 54, with no alignment.
    LINK.write_position = at + kReadHeader + bytes;
    return finish(result, FSUIPC_OK);
}

// Copies the source at once, so the caller may reuse it on return; a null source queues zeros.
bool fsuipc_write(std::uint32_t offset, std::uint32_t bytes, const void* source, std::uint32_t* result) {
    if (LINK.view == nullptr) return finish(result, FSUIPC_NOT_OPEN);
    if (!fits(kWriteHeader, bytes)) return finish(result, FSUIPC_QUEUE_FULL);
    std::uint32_t at = LINK.write_position;
    put32(at, kWrite);
    put32(at + 4, offset);
    put32(at + 8, bytes);
    if (source != nullptr)
        std::memcpy(LINK.view + at + kWriteHeader, source, bytes);
    else
        std::memset(LINK.view + at + kWriteHeader, 0, bytes);
    remember(kWrite, offset, bytes, nullptr);
    LINK.write_position = at + kWriteHeader + bytes;
    return finish(result, FSUIPC_OK);
}

bool fsuipc_process(std::uint32_t* result) {
    if (LINK.view == nullptr) return finish(result, FSUIPC_NOT_OPEN);
    if (LINK.write_position == 0) return finish(result, FSUIPC_NOTHING_QUEUED);

    put32(LINK.write_position, kEnd);
    LINK.write_position = 0;

    bool sent = false;
    std::uintptr_t reply = 0;
    for (int attempt = 0; attempt < kSendAttempts && !sent; ++attempt) {
        // Nine attempts of up to 2 s, each failure followed by 100 ms, hold the caller for about
        // 18.9 s at worst.
        sent = os::send_message_timeout(LINK.window, LINK.message, LINK.atom, 0, kSendTimeoutMs, &reply);
        if (!sent) os::sleep_ms(kRetryWaitMs);
    }

    std::uint32_t code = FSUIPC_OK;
    if (!sent)
        code = os::last_error() != 0 ? FSUIPC_SEND_FAILED : FSUIPC_TIMED_OUT;
    else if (reply != 1 || !reply_matches_queue())
        code = FSUIPC_REPLY_REFUSED;
    else
        deliver_reads();
    // Emptied on failure as well, so a failed batch is not sent again and the caller has to queue
    // it anew. Its destinations are then untouched.
    empty_queue();
    return finish(result, code);
}

// Tests each handle before releasing it, so it works on a half-opened link or an already closed
// one. The view is unmapped before its mapping is closed, and the version numbers are kept.
void fsuipc_close() {
    LINK.window = 0;
    LINK.message = 0;
    if (LINK.atom != 0) os::global_delete_atom(LINK.atom);
    LINK.atom = 0;
    if (LINK.view != nullptr) os::unmap_shared_memory(LINK.view);
    LINK.view = nullptr;
    if (LINK.memory != 0) os::close_shared_memory(LINK.memory);
    LINK.memory = 0;
    empty_queue();
}
