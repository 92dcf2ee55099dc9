// What the module leaves behind, seen when it happens: the files of the run folder it
// writes (the folder watched by inotify, read once a module callback has returned) and the
// FSUIPC link it opens and gives up (its atom gone).
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include "os/os.h"
#include "simulator_internals.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// Counts the signals the watches raise when an event arrives. The signal goes to the thread
// that runs the module, and the kernel delivers it before the system call that wrote the
// file returns to the module: once the callback has returned, an unchanged count means
// nothing was written, and finding that out costs no system call.
std::atomic<std::uint32_t> g_watch_signals{0};

void count_watch_signal(int) { g_watch_signals.fetch_add(1, std::memory_order_relaxed); }

// Installed once, and only while nothing else in the program handles the signal.
bool watch_signal_handled() {
    static const bool handled = [] {
        struct sigaction previous {};
        if (sigaction(SIGIO, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) return false;
        struct sigaction action {};
        action.sa_handler = count_watch_signal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGIO, &action, nullptr) == 0;
    }();
    return handled;
}

bool signal_this_thread_when_readable(int fd) {
    if (!watch_signal_handled()) return false;
    f_owner_ex owner{F_OWNER_TID, gettid()};
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETOWN_EX, &owner) == 0 && fcntl(fd, F_SETFL, flags | O_ASYNC) == 0;
}

}  // namespace

void Simulator::watch_run_folder() {
    unwatch_run_folder();
    if (options_.run_dir.empty()) return;
    file_watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (file_watch_ < 0) return;
    if (inotify_add_watch(file_watch_, options_.run_dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        unwatch_run_folder();
        return;
    }
    // Without the signal every callback is followed by a read.
    watch_signalled_ = signal_this_thread_when_readable(file_watch_);
    watch_signals_seen_ = g_watch_signals.load(std::memory_order_relaxed);
}

void Simulator::unwatch_run_folder() {
    if (file_watch_ >= 0) close(file_watch_);
    file_watch_ = -1;
}

void Simulator::after_module_call() {
    if (!running_) return;
    if (file_watch_ >= 0) {
        std::uint32_t signals = g_watch_signals.load(std::memory_order_relaxed);
        if (!watch_signalled_ || signals != watch_signals_seen_) {
            watch_signals_seen_ = signals;
            trace_written_files();
        }
    }
    char name[256];
    if (fsuipc_atom_ != 0 && !os::global_atom_name(static_cast<os::Atom>(fsuipc_atom_), name, sizeof name)) {
        fsuipc_atom_ = 0;
        if (Trace* t = trace_line("fsuipc")) t->field("op", "close").end();
    }
}

// The watch is non-blocking: a read that finds no event makes no name or path.
void Simulator::trace_written_files() {
    alignas(inotify_event) char events[4096];
    ssize_t bytes = read(file_watch_, events, sizeof events);
    if (bytes <= 0) return;
    std::set<std::string> written;
    for (; bytes > 0; bytes = read(file_watch_, events, sizeof events)) {
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= bytes;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0) written.insert(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // A temporary file moved over its target before the callback returned is gone by
    // now: only what is there is reported, under the name the module gave it.
    std::error_code ec;
    fs::path folder = previous_cwd_.empty() ? fs::path(options_.run_dir) : fs::path(".");
    for (const std::string& name : written)
        if (fs::is_regular_file(folder / name, ec)) trace_file(name, folder / name, true);
}

void Simulator::record_fsuipc_message(std::uintptr_t atom) {
    if (atom == fsuipc_atom_) return;
    after_module_call();  // a link given up before this one closes first
    fsuipc_atom_ = atom;
    if (Trace* t = trace_line("fsuipc")) t->field("op", "open").end();
}

}  // namespace host
