/*
 * Turns the module's system calls into either calls through the installed back end or direct work
 * with POSIX and in-process tables. Window, timer, message and sound calls read one shared
 * back-end pointer each time they run, so a change of back end takes effect at the next call.
 * Atoms and shared memory live in two tables that count references and drop an entry when its last
 * user lets go. File calls convert the path's separators first and then use the host's file
 * system. No lock guards the pointer or the tables, so callers on several threads must take turns.
 */
#include "os/os.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace os {
namespace {

// Borrowed from the host, never copied or freed here; null means that no back end is installed.
const Backend* g_backend = nullptr;

// Calls the installed back end's member, or answers `fallback` when there is none.
template <typename R, typename... P, typename... A>
R call(R (*Backend::*member)(P...), R fallback, A... args) {
    if (g_backend != nullptr && g_backend->*member != nullptr) return (g_backend->*member)(args...);
    return fallback;
}

// ---- global atoms: a process-wide table, ids from 0xC000 as the system gives them -------------

struct AtomEntry {
    std::string name;
    // One count per successful global_add_atom; the entry goes when it drops to zero.
    int references = 0;
};
std::map<Atom, AtomEntry>& atoms() {
    // Built at first use, so a call made during another file's static initialization still finds a
    // working table.
    static std::map<Atom, AtomEntry> table;
    return table;
}

// ---- named shared memory: in-process kernel objects with reference counts -----------------------

struct SharedObject {
    std::string name;
    // Never resized after creation: mapped views point straight into this storage, and unmapping
    // recognizes a view by that pointer.
    std::vector<std::uint8_t> bytes;
    int handles = 0;
    int views = 0;
};
std::vector<std::unique_ptr<SharedObject>>& shared_objects() {
    static std::vector<std::unique_ptr<SharedObject>> objects;
    return objects;
}

SharedObject* find_shared(const char* name) {
    for (auto& object : shared_objects())
        if (object->name == name) return object.get();
    return nullptr;
}

// Destroys the object once neither a handle nor a view is left. Callers must not touch the object
// afterwards, since it may be gone.
void collect_shared(SharedObject* object) {
    if (object->handles > 0 || object->views > 0) return;
    auto& objects = shared_objects();
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->get() == object) {
            objects.erase(it);
            return;
        }
}

// The path must not be null; the public functions check that first. For example, ".\\Sound\\x.wav"
// becomes "./Sound/x.wav".
std::string host_path(const char* path) {
    std::string converted(path);
    for (char& c : converted)
        if (c == '\\') c = '/';
    return converted;
}

// Expects a path already converted by host_path, as it looks for forward slashes only.
// "Sound/x.wav" gives "Sound", "/x.wav" gives "/", and a bare "x.wav" gives ".", the working
// folder.
std::string folder_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The super-user may write anything, so its rights alone would never protect a file: what
// grants write permission to no one is refused to every process, as the system refuses a
// read-only file to every user.
bool may_write(const std::string& path, const struct stat& status, int rights) {
    // Mode 0444 has none of the three write bits and is refused before access is asked; with 0644
    // the answer depends on the process's rights.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), rights) == 0;
}

}  // namespace

void install_backend(const Backend* backend) { g_backend = backend; }
const Backend* installed_backend() { return g_backend; }

Window find_window(const char* class_name) { return call(&Backend::find_window, Window{0}, class_name); }
Window active_window() { return call(&Backend::active_window, Window{0}); }
bool set_timer(Window window, std::uintptr_t timer_id, std::uint32_t period_ms, TimerProcedure procedure) {
    return call(&Backend::set_timer, false, window, timer_id, period_ms, procedure);
}
bool kill_timer(Window window, std::uintptr_t timer_id) {
    return call(&Backend::kill_timer, false, window, timer_id);
}
std::uint32_t register_window_message(const char* name) {
    return call(&Backend::register_window_message, std::uint32_t{0}, name);
}
bool send_message_timeout(Window window, std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                          std::uint32_t timeout_ms, std::uintptr_t* reply) {
    return call(&Backend::send_message_timeout, false, window, message, first, second, timeout_ms, reply);
}
std::uint32_t last_error() {
    // With no window system at all, a send fails for a reason the system can name.
    constexpr std::uint32_t kInvalidWindow = 1400;
    // A back end that merely lacks last_error reports 0, no error; only the complete absence of a
    // back end gives the invalid-window code.
    return call(&Backend::last_error, g_backend != nullptr ? std::uint32_t{0} : kInvalidWindow);
}
void sleep_ms(std::uint32_t milliseconds) {
    if (g_backend != nullptr && g_backend->sleep_ms != nullptr) {
        g_backend->sleep_ms(milliseconds);
        return;
    }
    // The nanosecond field must stay below one second, so the time is split: 1500 ms becomes 1 s
    // and 500000000 ns.
    timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

SoundDevice create_sound_device() { return call(&Backend::create_sound_device, SoundDevice{0}); }
bool set_cooperative_level(SoundDevice device, Window window, int level) {
    return call(&Backend::set_cooperative_level, false, device, window, level);
}
void release_sound_device(SoundDevice device) {
    if (g_backend != nullptr && g_backend->release_sound_device != nullptr && device != 0)
        g_backend->release_sound_device(device);
}
SoundBuffer create_sound_buffer(SoundDevice device, const SoundBufferDescription& description) {
    // The back end receives the address of the caller's description, not a copy.
    return call(&Backend::create_sound_buffer, SoundBuffer{0}, device, &description);
}
bool lock_sound_buffer(SoundBuffer buffer, void** first, std::uint32_t* first_bytes, void** second,
                       std::uint32_t* second_bytes) {
    return call(&Backend::lock_sound_buffer, false, buffer, first, first_bytes, second, second_bytes);
}
void unlock_sound_buffer(SoundBuffer buffer) {
    if (g_backend != nullptr && g_backend->unlock_sound_buffer != nullptr) g_backend->unlock_sound_buffer(buffer);
}
bool play_sound_buffer(SoundBuffer buffer, bool looping) {
    return call(&Backend::play_sound_buffer, false, buffer, looping);
}
bool stop_sound_buffer(SoundBuffer buffer) { return call(&Backend::stop_sound_buffer, false, buffer); }
bool set_sound_buffer_position(SoundBuffer buffer, std::uint32_t byte_offset) {
    return call(&Backend::set_sound_buffer_position, false, buffer, byte_offset);
}
bool set_sound_buffer_volume(SoundBuffer buffer, int hundredths_db) {
    return call(&Backend::set_sound_buffer_volume, false, buffer, hundredths_db);
}
std::uint32_t sound_buffer_status(SoundBuffer buffer) {
    return call(&Backend::sound_buffer_status, std::uint32_t{0}, buffer);
}
void release_sound_buffer(SoundBuffer buffer) {
    if (g_backend != nullptr && g_backend->release_sound_buffer != nullptr && buffer != 0)
        g_backend->release_sound_buffer(buffer);
}

// Adding a name that is already present returns the same atom and raises its count, so every add
// needs its own global_delete_atom. A null, empty or over 255 character name gives 0.
Atom global_add_atom(const char* name) {
    if (name == nullptr || name[0] == '\0' || std::strlen(name) > 255) return 0;
    auto& table = atoms();
    for (auto& [atom, entry] : table)
        if (entry.name == name) {
            ++entry.references;
            return atom;
        }
    // Atom has 16 bits, so the candidate after 0xFFFF wraps to 0 and ends the loop. That leaves
    // 16384 possible ids, and ids freed earlier are found again.
    for (Atom candidate = 0xC000; candidate != 0; ++candidate)
        if (table.find(candidate) == table.end()) {
            table[candidate] = AtomEntry{name, 1};
            return candidate;
        }
    return 0;
}

bool global_delete_atom(Atom atom) {
    auto& table = atoms();
    auto it = table.find(atom);
    if (it == table.end()) return false;
    if (--it->second.references <= 0) table.erase(it);
    return true;
}

// A name that does not fit is cut and the call still succeeds: with a capacity of 4, "gauge" comes
// back as "gau" plus the terminator.
bool global_atom_name(Atom atom, char* name, std::size_t capacity) {
    auto it = atoms().find(atom);
    if (it == atoms().end() || capacity == 0) return false;
    std::size_t length = std::min(capacity - 1, it->second.name.size());
    std::memcpy(name, it->second.name.data(), length);
    name[length] = '\0';
    return true;
}

// An existing object keeps its size and contents and `bytes` is then ignored, so a caller that
// needs a certain size should ask shared_memory_size. A new object starts filled with zeros.
// Either way the caller owes one close_shared_memory.
SharedMemory create_shared_memory(const char* name, std::size_t bytes, bool* already_existed) {
    if (already_existed != nullptr) *already_existed = false;
    if (name == nullptr || bytes == 0) return 0;
    if (SharedObject* existing = find_shared(name)) {
        if (already_existed != nullptr) *already_existed = true;
        ++existing->handles;
        return reinterpret_cast<SharedMemory>(existing);
    }
    auto object = std::make_unique<SharedObject>();
    object->name = name;
    object->bytes.assign(bytes, 0);
    object->handles = 1;
    shared_objects().push_back(std::move(object));
    return reinterpret_cast<SharedMemory>(shared_objects().back().get());
}

SharedMemory open_shared_memory(const char* name) {
    if (name == nullptr) return 0;
    SharedObject* object = find_shared(name);
    if (object == nullptr) return 0;
    ++object->handles;
    return reinterpret_cast<SharedMemory>(object);
}

// Compares the handle with the live objects' addresses and never dereferences it, so an unknown
// value yields null instead of a stray read.
static SharedObject* shared_from_handle(SharedMemory memory) {
    for (auto& object : shared_objects())
        if (reinterpret_cast<SharedMemory>(object.get()) == memory) return object.get();
    return nullptr;
}

// Each call counts one view, though all views of an object are the same pointer; each needs its
// own unmap_shared_memory. The memory stays valid after the last handle is closed, as long as a
// view remains.
void* map_shared_memory(SharedMemory memory) {
    SharedObject* object = shared_from_handle(memory);
    if (object == nullptr) return nullptr;
    ++object->views;
    return object->bytes.data();
}

std::size_t shared_memory_size(SharedMemory memory) {
    SharedObject* object = shared_from_handle(memory);
    return object == nullptr ? 0 : object->bytes.size();
}

void unmap_shared_memory(void* view) {
    for (auto& object : shared_objects())
        if (object->bytes.data() == view && object->views > 0) {
            --object->views;
            collect_shared(object.get());
            // Returning at once matters: collect_shared may have erased from the list being
            // walked, which invalidates the loop's iterators.
            return;
        }
}

void close_shared_memory(SharedMemory memory) {
    SharedObject* object = shared_from_handle(memory);
    if (object == nullptr || object->handles <= 0) return;
    --object->handles;
    collect_shared(object);
}

bool map_file_read_only(const char* path, MappedFile* mapped) {
    if (mapped == nullptr) return false;
    *mapped = MappedFile{nullptr, 0};
    if (path == nullptr) return false;
    int descriptor = ::open(host_path(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    // A mapping of length zero is an error for mmap, so empty files are turned away here along
    // with folders and devices.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) {
        ::close(descriptor);
        return false;
    }
    void* view = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);  // the view stays valid
    if (view == MAP_FAILED) return false;
    mapped->data = static_cast<const std::uint8_t*>(view);
    mapped->bytes = static_cast<std::size_t>(status.st_size);
    return true;
}

void unmap_file(MappedFile* mapped) {
    if (mapped == nullptr || mapped->data == nullptr) return;
    // Needs the same length that was mapped, so callers must leave `bytes` unchanged. Clearing the
    // record afterwards makes a second call harmless.
    munmap(const_cast<std::uint8_t*>(mapped->data), mapped->bytes);
    *mapped = MappedFile{nullptr, 0};
}

std::FILE* open_file(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    std::FILE* file = std::fopen(host_path(path).c_str(), mode);
    // A folder opens for reading here, but on the system it is no file.
    struct stat status {};
    if (file != nullptr && (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

FileStatus file_status(const char* path) {
    FileStatus result{false, false, false};
    if (path == nullptr) return result;
    std::string host = host_path(path);
    struct stat status {};
    // stat follows links, so a dangling link counts as not existing, whereas resolve_links still
    // reports where it leads.
    if (stat(host.c_str(), &status) != 0) return result;
    result.exists = true;
    result.regular = S_ISREG(status.st_mode);
    result.writable = may_write(host, status, W_OK);
    return result;
}

bool resolve_links(const char* path, char* resolved, std::size_t capacity) {
    if (path == nullptr || resolved == nullptr || capacity == 0) return false;
    constexpr int kMaxLinksFollowed = 40;  // the system's own limit before it calls it a loop
    std::string current = host_path(path);
    // Up to 40 links are followed, and the extra pass lets the path reached by the 40th be
    // recognized as the end. A 41st link makes the result false.
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat status {};
        // A failing lstat also ends the chain successfully; this is how a missing target is
        // returned.
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            // A length equal to the capacity is refused too, because the terminator needs a byte.
            if (current.size() >= capacity) return false;
            std::memcpy(resolved, current.c_str(), current.size() + 1);
            return true;
        }
        char target[kMaxPath];
        ssize_t length = readlink(current.c_str(), target, sizeof target);
        // readlink cuts long targets silently and adds no terminator. A completely filled buffer
        // may therefore be a cut name and is refused, which also leaves room for the terminator.
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return false;
        target[length] = '\0';
        // A relative target is relative to the folder that holds the link.
        std::string::size_type slash = current.rfind('/');
        // An absolute target replaces the whole path. Otherwise a link "a/b" holding "c" leads to
        // "a/c".
        if (target[0] == '/' || slash == std::string::npos)
            current = target;
        else
            current = current.substr(0, slash + 1) + target;
    }
    return false;
}

// With `name_taken` set, another name may work; null without it means that trying other names in
// this folder is unlikely to help.
std::FILE* create_new_file(const char* path, bool* name_taken) {
    if (name_taken != nullptr) *name_taken = false;
    if (path == nullptr) return nullptr;
    std::string host = host_path(path);
    std::string folder = folder_of(host);
    struct stat folder_status {};
    // Creating an entry takes both write and search rights on the folder. The check is made
    // beforehand because the super-user's fopen would succeed even in a write-protected folder.
    if (stat(folder.c_str(), &folder_status) != 0 || !may_write(folder, folder_status, W_OK | X_OK)) return nullptr;
    errno = 0;
    std::FILE* file = std::fopen(host.c_str(), "wx");  // created exclusively, never an existing file
    if (file == nullptr && errno == EEXIST && name_taken != nullptr) *name_taken = true;
    return file;
}

bool copy_file_attributes(const char* model, std::FILE* file) {
    if (model == nullptr || file == nullptr) return false;
    struct stat status {};
    if (stat(host_path(model).c_str(), &status) != 0) return false;
    int descriptor = fileno(file);
    // Only the super-user may give a file away; anyone else owns what they write. The owner
    // goes first: a change of owner clears the set-id bits that the permissions then restore.
    bool owner_copied = fchown(descriptor, status.st_uid, status.st_gid) == 0;
    // The mask drops the file-type bits and keeps the permissions with the set-id and sticky bits.
    // This runs even when the owner could not be changed, so the file gets as much as possible.
    bool permissions_copied = fchmod(descriptor, status.st_mode & 07777) == 0;
    return owner_copied && permissions_copied;
}

bool flush_to_disk(std::FILE* file) {
    // The order matters: fflush hands the stream's buffer to the kernel, and only then can fsync
    // push it to the disk.
    return file != nullptr && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

// rename works only within one file system, so `from` should be created in the folder of `to`. If
// `to` is a symbolic link, the link itself is replaced, not its target; pass the path from
// resolve_links to keep the link.
bool replace_file(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return false;
    return std::rename(host_path(from).c_str(), host_path(to).c_str()) == 0;
}

bool remove_file(const char* path) { return path != nullptr && ::unlink(host_path(path).c_str()) == 0; }

std::uint32_t current_process_id() { return static_cast<std::uint32_t>(getpid()); }

}  // namespace os
