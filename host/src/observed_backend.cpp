// The OS back end as the simulator observes it: every call passes to the installed back end
// (the emulated OS), and the timers and sound calls that change something are reported to
// the running simulator for its trace and sound log.
#include <cstring>

#include "emulated/emulated.h"
#include "file_contents.h"
#include "os/os.h"
#include "simulator_internals.h"

namespace host {

namespace {

os::Backend g_base{};
os::Backend g_observed{};

bool is_playing(os::SoundBuffer buffer) {
    return g_base.sound_buffer_status != nullptr && (g_base.sound_buffer_status(buffer) & os::kStatusPlaying) != 0;
}

bool observed_set_timer(os::Window window, std::uintptr_t id, std::uint32_t period, os::TimerProcedure procedure) {
    bool ok = g_base.set_timer != nullptr && g_base.set_timer(window, id, period, procedure);
    if (ok && g_active != nullptr) g_active->record_timer("set", id, period);
    return ok;
}
bool observed_kill_timer(os::Window window, std::uintptr_t id) {
    bool ok = g_base.kill_timer != nullptr && g_base.kill_timer(window, id);
    if (ok && g_active != nullptr) g_active->record_timer("kill", id, 0);
    return ok;
}
void observed_unlock(os::SoundBuffer buffer) {
    if (g_base.unlock_sound_buffer != nullptr) g_base.unlock_sound_buffer(buffer);
    if (g_active != nullptr) g_active->name_buffer(buffer);
}
bool observed_play(os::SoundBuffer buffer, bool looping) {
    // A play request on a sound that is playing continues it: only a start is heard.
    bool playing = is_playing(buffer);
    bool ok = g_base.play_sound_buffer != nullptr && g_base.play_sound_buffer(buffer, looping);
    if (ok && !playing && g_active != nullptr) g_active->record_sound("play", buffer, looping, 0);
    return ok;
}
bool observed_stop(os::SoundBuffer buffer) {
    // Stopping a sound that is not playing changes nothing.
    bool playing = is_playing(buffer);
    bool ok = g_base.stop_sound_buffer != nullptr && g_base.stop_sound_buffer(buffer);
    if (ok && playing && g_active != nullptr) g_active->record_sound("stop", buffer, false, 0);
    return ok;
}
bool observed_position(os::SoundBuffer buffer, std::uint32_t offset) {
    bool playing = is_playing(buffer);
    bool ok = g_base.set_sound_buffer_position != nullptr && g_base.set_sound_buffer_position(buffer, offset);
    if (ok && g_active != nullptr) g_active->record_sound(playing ? "position" : "position-stopped", buffer, false, offset);
    return ok;
}
bool observed_volume(os::SoundBuffer buffer, int volume) {
    bool ok = g_base.set_sound_buffer_volume != nullptr && g_base.set_sound_buffer_volume(buffer, volume);
    if (ok && g_active != nullptr) g_active->record_sound("volume", buffer, false, volume);
    return ok;
}
void observed_release(os::SoundBuffer buffer) {
    if (g_active != nullptr) g_active->record_sound("release", buffer, false, 0);
    if (g_base.release_sound_buffer != nullptr) g_base.release_sound_buffer(buffer);
}

}  // namespace

void install_observed_backend() {
    const os::Backend* base = os::installed_backend();
    g_base = base != nullptr ? *base : os::Backend{};
    g_observed = g_base;
    g_observed.set_timer = observed_set_timer;
    g_observed.kill_timer = observed_kill_timer;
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

namespace {

// Keeps the last value set on a buffer; false when it is the one kept already. A repeat is
// decided before anything is inserted, so the calls of every frame make no map node.
bool changes(std::map<std::uintptr_t, std::int64_t>& last_values, std::uintptr_t buffer, std::int64_t value) {
    auto last = last_values.find(buffer);
    if (last == last_values.end()) {
        last_values.insert({buffer, value});
        return true;
    }
    if (last->second == value) return false;
    last->second = value;
    return true;
}

}  // namespace

void Simulator::record_sound(const char* op, std::uintptr_t buffer, bool looping, std::int64_t number) {
    // The same volume again, or the same position on a stopped buffer, changes nothing.
    if (std::strcmp(op, "volume") == 0 && !changes(internals_->volumes, buffer, number)) return;
    if (std::strcmp(op, "position-stopped") == 0) {
        if (!changes(internals_->stopped_positions, buffer, number)) return;
        op = "position";
    } else if (std::strcmp(op, "position") == 0 || std::strcmp(op, "play") == 0) {
        internals_->stopped_positions.erase(buffer);
    }
    auto named = buffer_names_.find(buffer);
    std::string file = named != buffer_names_.end() ? named->second : "buffer " + std::to_string(buffer);
    sound_log_.push_back({now_ms(), op, file, looping, number});
    if (Trace* t = trace_line("sound")) {
        t->field("op", op).field("file", file).field("buffer", static_cast<std::int64_t>(buffer));
        if (std::strcmp(op, "play") == 0) t->field("looping", looping);
        if (std::strcmp(op, "volume") == 0 || std::strcmp(op, "position") == 0) t->field("value", number);
        t->end();
    }
    if (std::strcmp(op, "release") == 0) {
        buffer_names_.erase(buffer);
        internals_->volumes.erase(buffer);
        internals_->stopped_positions.erase(buffer);
    }
}

void Simulator::record_timer(const char* op, std::uintptr_t id, std::uint32_t period) {
    if (Trace* t = trace_line("timer")) {
        t->field("op", op).field("id", static_cast<std::int64_t>(id));
        if (period != 0) t->field("period", period);
        t->end();
    }
}

}  // namespace host
