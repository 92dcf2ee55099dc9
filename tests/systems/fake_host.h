// A small fake simulator for white-box tests. Lookups, key events and sound calls allocate
// nothing once it is set up, so it can stand in the host while a test counts the module's
// allocations.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "os/os.h"
#include "platform/sound.h"

namespace fake {

struct KeyEvent {
    std::uint32_t event;
    std::uint32_t value;
    bool operator==(const KeyEvent&) const = default;
};

struct Buffer {
    bool playing;
    bool looping;
    int volume;
    int plays_started;
    int stops;
};

// The host's panel services: tokens indexed by number, key events recorded in order, the
// calculator answering every expression with `simulation_rate`.
class Panels {
   public:
    static constexpr int kTokens = 1024;

    Panels() {
        instance() = this;
        key_events.reserve(1 << 16);
        panels_.lookup_var = [](MODULE_VAR* var) {
            Panels* self = instance();
            int token = var->token;
            var->value = token >= 0 && token < kTokens ? self->tokens[token] : 0.0;
            if (self->on_lookup) self->on_lookup(token);
        };
        panels_.trigger_key_event = [](std::uint32_t event, std::uint32_t value) {
            auto& events = instance()->key_events;
            if (events.size() < events.capacity()) events.push_back({event, value});
        };
        panels_.execute_calculator_code = [](const char*, double* number, std::int32_t*, const char**) {
            if (number != nullptr) *number = instance()->simulation_rate;
            return 1;
        };
        ImportTable.panels.pointer = &panels_;
    }
    ~Panels() {
        ImportTable.panels.pointer = nullptr;
        instance() = nullptr;
    }
    Panels(const Panels&) = delete;
    Panels& operator=(const Panels&) = delete;

    double& token(int number) { return tokens[number]; }

    double tokens[kTokens] = {};
    std::vector<KeyEvent> key_events;
    double simulation_rate = 1.0;
    void (*on_lookup)(int token) = nullptr;  // sees every token the module refreshes

   private:
    static Panels*& instance() {
        static Panels* current = nullptr;
        return current;
    }
    PANELS panels_{};
};

// A sound device whose buffers remember only what was asked of them. Every sound of the
// module gets a buffer of its own (handle = sound id + 1) without loading any file.
class Sounds {
   public:
    static constexpr int kBuffers = 64;

    Sounds() {
        instance() = this;
        backend_.create_sound_device = []() -> os::SoundDevice { return 1; };
        backend_.play_sound_buffer = [](os::SoundBuffer buffer, bool looping) {
            Buffer* b = instance()->buffer(buffer);
            if (b == nullptr) return false;
            if (!b->playing) ++b->plays_started;
            b->playing = true;
            b->looping = looping;
            return true;
        };
        backend_.stop_sound_buffer = [](os::SoundBuffer buffer) {
            Buffer* b = instance()->buffer(buffer);
            if (b == nullptr) return false;
            b->playing = false;
            ++b->stops;
            return true;
        };
        backend_.set_sound_buffer_volume = [](os::SoundBuffer buffer, int volume) {
            Buffer* b = instance()->buffer(buffer);
            if (b != nullptr) b->volume = volume;
            return b != nullptr;
        };
        backend_.sound_buffer_status = [](os::SoundBuffer buffer) -> std::uint32_t {
            Buffer* b = instance()->buffer(buffer);
            if (b == nullptr || !b->playing) return 0;
            return os::kStatusPlaying | (b->looping ? os::kStatusLooping : 0);
        };
        backend_.set_sound_buffer_position = [](os::SoundBuffer, std::uint32_t) { return true; };
        os::install_backend(&backend_);
        for (int id = 0; id < SOUND_COUNT; ++id) SOUNDS[id].buffer = static_cast<os::SoundBuffer>(id + 1);
    }
    ~Sounds() {
        for (SoundHandle& sound : SOUNDS) sound.buffer = 0;
        os::install_backend(nullptr);
        instance() = nullptr;
    }
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    Buffer& sound(SoundId id) { return buffers_[id + 1]; }

   private:
    static Sounds*& instance() {
        static Sounds* current = nullptr;
        return current;
    }
    Buffer* buffer(os::SoundBuffer handle) { return handle > 0 && handle < kBuffers ? &buffers_[handle] : nullptr; }

    os::Backend backend_{};
    Buffer buffers_[kBuffers] = {};
};

// Both together: what the tick tests drive the module with.
struct Host : Panels, Sounds {};

}  // namespace fake
