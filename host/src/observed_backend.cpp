// The OS back end as the simulator observes it: every call passes to the installed back end
// (the emulated OS), and the timers and sound calls that change something are reported to
// the running simulator for its trace and sound log.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "emulated/emulated.h"
#include "file_contents.h"
#include "os/os.h"
#include "simulator_internals.h"

namespace host {

namespace {

os::Backend g_base{};
os::Backend g_observed{};
// The module's own timer procedures, called by the one procedure the base back end sees.
std::map<std::pair<os::Window, std::uintptr_t>, os::TimerProcedure> g_timer_procedures;
std::uint32_t g_fsuipc_message = 0;  // the message the module registered for its FSUIPC link

// What the observer has seen of one sound buffer, so that a call that changes nothing is
// not reported, and a buffer known to be stopped costs the device no question.
struct BufferSeen {
    os::SoundBuffer buffer;
    // Seen stopped and not played since: it is still stopped.
    bool stopped;
    // The position last set while stopped.
    bool has_stopped_position;
    std::uint32_t stopped_position;
    bool has_volume;
    int volume;
};

// Every buffer from its loading to its release: a handful, searched in place.
std::vector<BufferSeen> g_buffers;
// Where the search begins: the module makes its calls on one buffer in a row (a voice
// stopped, then rewound) and goes through its voices in the order it loaded them.
std::size_t g_last_seen = 0;

BufferSeen& seen(os::SoundBuffer buffer) {
    std::size_t count = g_buffers.size();
    for (std::size_t at = g_last_seen; at < count; ++at)
        if (g_buffers[at].buffer == buffer) return g_buffers[g_last_seen = at];
    for (std::size_t at = 0; at < g_last_seen && at < count; ++at)
        if (g_buffers[at].buffer == buffer) return g_buffers[g_last_seen = at];
    g_buffers.push_back({buffer, false, false, 0, false, 0});
    return g_buffers.back();
}

bool is_playing(BufferSeen& entry) {
    if (entry.stopped) return false;
    bool playing = g_base.sound_buffer_status != nullptr &&
                   (g_base.sound_buffer_status(entry.buffer) & os::kStatusPlaying) != 0;
    entry.stopped = !playing;
    return playing;
}

void report_sound(const char* op, os::SoundBuffer buffer, bool looping, std::int64_t number) {
    if (g_active != nullptr) g_active->record_sound(op, buffer, looping, number);
}

void observed_timer_procedure(os::Window window, std::uint32_t message, std::uintptr_t id, std::uint32_t time_ms) {
    auto found = g_timer_procedures.find({window, id});
    if (found == g_timer_procedures.end() || found->second == nullptr) return;
    found->second(window, message, id, time_ms);
    if (g_active != nullptr) g_active->after_module_call();
}
bool observed_set_timer(os::Window window, std::uintptr_t id, std::uint32_t period, os::TimerProcedure procedure) {
    bool ok = g_base.set_timer != nullptr && g_base.set_timer(window, id, period, observed_timer_procedure);
    if (ok) g_timer_procedures[{window, id}] = procedure;
    if (ok && g_active != nullptr) g_active->record_timer("set", id, period);
    return ok;
}
bool observed_kill_timer(os::Window window, std::uintptr_t id) {
    bool ok = g_base.kill_timer != nullptr && g_base.kill_timer(window, id);
    if (ok) g_timer_procedures.erase({window, id});
    if (ok && g_active != nullptr) g_active->record_timer("kill", id, 0);
    return ok;
}
std::uint32_t observed_register_message(const char* name) {
    std::uint32_t message = g_base.register_window_message != nullptr ? g_base.register_window_message(name) : 0;
    if (name != nullptr && std::strcmp(name, "FsasmLib:IPC") == 0) g_fsuipc_message = message;
    return message;
}
bool observed_send(os::Window window, std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                   std::uint32_t timeout_ms, std::uintptr_t* reply) {
    if (message != 0 && message == g_fsuipc_message && g_active != nullptr) g_active->record_fsuipc_message(first);
    return g_base.send_message_timeout != nullptr &&
           g_base.send_message_timeout(window, message, first, second, timeout_ms, reply);
}
os::SoundDevice observed_create_device() {
    os::SoundDevice device = g_base.create_sound_device != nullptr ? g_base.create_sound_device() : 0;
    if (g_active != nullptr) g_active->record_sound_device("create", device != 0);
    return device;
}
void observed_release_device(os::SoundDevice device) {
    if (g_active != nullptr) g_active->record_sound_device("release", true);
    if (g_base.release_sound_device != nullptr) g_base.release_sound_device(device);
}
void observed_unlock(os::SoundBuffer buffer) {
    if (g_base.unlock_sound_buffer != nullptr) g_base.unlock_sound_buffer(buffer);
    seen(buffer);
    if (g_active != nullptr) {
        g_active->name_buffer(buffer);
        g_active->record_sound("load", buffer, false, 0);
    }
}
bool observed_play(os::SoundBuffer buffer, bool looping) {
    BufferSeen& entry = seen(buffer);
    // A play request on a sound that is playing continues it: only a start is heard.
    bool playing = is_playing(entry);
    bool ok = g_base.play_sound_buffer != nullptr && g_base.play_sound_buffer(buffer, looping);
    if (g_active != nullptr) g_active->record_play_request(buffer, looping);
    if (!ok) return false;
    entry.stopped = false;
    entry.has_stopped_position = false;
    if (!playing) report_sound("play", buffer, looping, 0);
    return true;
}
bool observed_stop(os::SoundBuffer buffer) {
    BufferSeen& entry = seen(buffer);
    // Stopping a sound that is not playing changes nothing.
    bool playing = is_playing(entry);
    bool ok = g_base.stop_sound_buffer != nullptr && g_base.stop_sound_buffer(buffer);
    if (!ok) return false;
    entry.stopped = true;
    if (playing) report_sound("stop", buffer, false, 0);
    return true;
}
bool observed_position(os::SoundBuffer buffer, std::uint32_t offset) {
    BufferSeen& entry = seen(buffer);
    bool playing = is_playing(entry);
    bool ok = g_base.set_sound_buffer_position != nullptr && g_base.set_sound_buffer_position(buffer, offset);
    if (!ok) return false;
    if (!playing) {
        // Setting a stopped buffer's position again changes nothing.
        if (entry.has_stopped_position && entry.stopped_position == offset) return true;
        entry.has_stopped_position = true;
        entry.stopped_position = offset;
    }
    report_sound("position", buffer, false, offset);
    return true;
}
bool observed_volume(os::SoundBuffer buffer, int volume) {
    BufferSeen& entry = seen(buffer);
    bool ok = g_base.set_sound_buffer_volume != nullptr && g_base.set_sound_buffer_volume(buffer, volume);
    if (!ok) return false;
    if (entry.has_volume && entry.volume == volume) return true;  // the same volume again changes nothing
    entry.has_volume = true;
    entry.volume = volume;
    report_sound("volume", buffer, false, volume);
    return true;
}
void observed_release(os::SoundBuffer buffer) {
    report_sound("release", buffer, false, 0);
    g_buffers.erase(std::remove_if(g_buffers.begin(), g_buffers.end(),
                                   [&](const BufferSeen& entry) { return entry.buffer == buffer; }),
                    g_buffers.end());
    if (g_base.release_sound_buffer != nullptr) g_base.release_sound_buffer(buffer);
}

}  // namespace

void install_observed_backend() {
    const os::Backend* base = os::installed_backend();
    g_base = base != nullptr ? *base : os::Backend{};
    g_buffers.clear();
    g_observed = g_base;
    g_timer_procedures.clear();
    g_fsuipc_message = 0;
    g_observed.set_timer = observed_set_timer;
    g_observed.kill_timer = observed_kill_timer;
    g_observed.register_window_message = observed_register_message;
    g_observed.send_message_timeout = observed_send;
    g_observed.create_sound_device = observed_create_device;
    g_observed.release_sound_device = observed_release_device;
    g_observed.unlock_sound_buffer = observed_unlock;
    g_observed.play_sound_buffer = observed_play;
    g_observed.stop_sound_buffer = observed_stop;
    g_observed.set_sound_buffer_position = observed_position;
    g_observed.set_sound_buffer_volume = observed_volume;
    g_observed.release_sound_buffer = observed_release;
    os::install_backend(&g_observed);
}

void Simulator::name_buffer(std::uintptr_t buffer) {
    std::vector<std::uint8_t> data = emulated::sound_buffer_data(buffer);
    auto found = internals_->sound_files.find(content_hash(data.data(), data.size()));
    buffer_names_[buffer] = found != internals_->sound_files.end() ? found->second : "buffer " + std::to_string(buffer);
}

void Simulator::record_sound(const char* op, std::uintptr_t buffer, bool looping, std::int64_t number) {
    auto named = buffer_names_.find(buffer);
    std::string file = named != buffer_names_.end() ? named->second : "buffer " + std::to_string(buffer);
    sound_log_.push_back({now_ms(), op, file, looping, number});
    if (Trace* t = trace_line("sound")) {
        t->field("op", op).field("file", file).field("buffer", static_cast<std::int64_t>(buffer));
        if (std::strcmp(op, "play") == 0) t->field("looping", looping);
        if (std::strcmp(op, "volume") == 0 || std::strcmp(op, "position") == 0) t->field("value", number);
        t->end();
    }
    hear_ground_crew(aircraft_, file, op);
    if (const char* words = std::strcmp(op, "play") == 0 ? ground_crew_call(file) : nullptr) {
        if (Trace* t = trace_line("message")) t->field("from", "ground crew").field("text", words).end();
    }
    if (std::strcmp(op, "release") == 0) buffer_names_.erase(buffer);
}

void Simulator::record_sound_device(const char* op, bool ok) {
    if (Trace* t = trace_line("sound_device")) {
        t->field("op", op);
        if (!ok) t->field("none", true);
        t->end();
    }
}

void Simulator::record_play_request(std::uintptr_t buffer, bool looping) {
    auto named = buffer_names_.find(buffer);
    if (named == buffer_names_.end()) return;
    SoundRequests& requests = sound_requests_[named->second];
    ++requests.count;
    requests.last_looping = looping;
}

void Simulator::record_timer(const char* op, std::uintptr_t id, std::uint32_t period) {
    if (Trace* t = trace_line("timer")) {
        t->field("op", op).field("id", static_cast<std::int64_t>(id));
        if (period != 0) t->field("period", period);
        t->end();
    }
}

}  // namespace host
