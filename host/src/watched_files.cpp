// What the module leaves behind, seen when it happens: the files of the run folder it
// writes (the folder watched by inotify, read once a module callback has returned) and the
// FSUIPC link it opens and gives up (its atom gone).
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "os/os.h"
#include "simulator_internals.h"

namespace fs = std::filesystem;

namespace host {

void Simulator::watch_run_folder() {
    unwatch_run_folder();
    if (options_.run_dir.empty()) return;
    file_watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (file_watch_ < 0) return;
    if (inotify_add_watch(file_watch_, options_.run_dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) unwatch_run_folder();
}

void Simulator::unwatch_run_folder() {
    if (file_watch_ >= 0) close(file_watch_);
    file_watch_ = -1;
}

void Simulator::after_module_call() {
    if (!running_) return;
    if (file_watch_ >= 0) trace_written_files();
    char name[256];
    if (fsuipc_atom_ != 0 && !os::global_atom_name(static_cast<os::Atom>(fsuipc_atom_), name, sizeof name)) {
        fsuipc_atom_ = 0;
        if (Trace* t = trace_line("fsuipc")) t->field("op", "close").end();
    }
}

// Called after every callback: the watch is non-blocking, so a callback that wrote nothing
// costs one read that finds no event, and no name or path is made.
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
