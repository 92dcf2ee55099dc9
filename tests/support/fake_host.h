// A small fake simulator for white-box tests: the panel services (tokens, key events, the
// calculator) and a sound device. Once set up, lookups, key events and sound calls allocate
// nothing, so it can stand in the host while a test counts the module's allocations.
// One of each at a time; each installs itself on construction and puts back what was
// installed before on destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "os/os.h"
#include "platform/sound.h"
#include "support/temporary_folder.h"

namespace fake {

struct KeyEvent {
    std::uint32_t event;
    std::uint32_t value;
    bool operator==(const KeyEvent&) const = default;
};

// The host's panel services: tokens indexed by number (a token never set reads 0), key
// events recorded in order, the calculator answering every expression with
// `simulation_rate`.
class Panels {
   public:
    static constexpr int kTokens = 1024;
    static constexpr std::size_t kKeyEvents = 1 << 16;

    Panels() {
        instance() = this;
        key_events.reserve(kKeyEvents);
        services_.lookup_var = &lookup;
        services_.trigger_key_event = [](std::uint32_t event, std::uint32_t value) {
            instance()->send_key_event(event, value);
        };
        services_.execute_calculator_code = [](const char*, double* number, std::int32_t* integer, const char** text) {
            if (number != nullptr) *number = instance()->simulation_rate;
            if (integer != nullptr) *integer = 1;
            if (text != nullptr) *text = "";
            return std::int32_t{1};
        };
        previous_ = ImportTable.panels.pointer;
        ImportTable.panels.pointer = &services_;
    }
    ~Panels() {
        ImportTable.panels.pointer = previous_;
        instance() = nullptr;
    }
    Panels(const Panels&) = delete;
    Panels& operator=(const Panels&) = delete;

    // A number outside the table reads 0 and keeps nothing written to it.
    double& token(int number) {
        static double nowhere = 0.0;
        if (number < 0 || number >= kTokens) return nowhere = 0.0;
        return tokens[number];
    }

    // The host's own refresh of a token, as it does before it reads one.
    static void lookup(MODULE_VAR* var) {
        Panels* self = instance();
        int number = var->token;
        var->value = number >= 0 && number < kTokens ? self->tokens[number] : 0.0;
        if (self->on_lookup != nullptr) self->on_lookup(number);
    }

    // A key event reaching the simulator, sent by the module or by the host itself: every
    // one counted, the first kKeyEvents kept.
    void send_key_event(std::uint32_t event, std::uint32_t value) {
        ++key_event_total;
        if (key_events.size() < key_events.capacity()) key_events.push_back({event, value});
    }

    std::vector<std::uint32_t> values_of(std::uint32_t event) const {
        std::vector<std::uint32_t> values;
        for (const KeyEvent& k : key_events)
            if (k.event == event) values.push_back(k.value);
        return values;
    }

    double tokens[kTokens] = {};
    std::vector<KeyEvent> key_events;
    long key_event_total = 0;
    double simulation_rate = 1.0;
    void (*on_lookup)(int token) = nullptr;  // sees every token refreshed

   private:
    static Panels*& instance() {
        static Panels* current = nullptr;
        return current;
    }
    PANELS services_{};
    void* previous_ = nullptr;
};

// What was asked of one sound buffer.
struct Buffer {
    bool playing;
    bool looping;
    int volume;
    int volume_sets;
    int plays;          // play requests
    int plays_started;  // play requests that started a buffer that was not playing
    int stops;          // stop requests that cut a playing buffer off
    int stop_requests;  // every stop request
    int rewinds;        // positions set to the start
};

// A sound device whose buffers remember only what was asked of them. Every sound of the
// module gets a buffer of its own (handle = sound id + 1) without loading any file; the
// sounds that started are listed in order (the first kStarts of them).
class Sounds {
   public:
    static constexpr std::size_t kStarts = 1 << 12;

    Sounds() {
        instance() = this;
        started.reserve(kStarts);
        backend_.create_sound_device = []() -> os::SoundDevice { return 1; };
        backend_.play_sound_buffer = [](os::SoundBuffer handle, bool looping) {
            Sounds* self = instance();
            Buffer* b = self->buffer(handle);
            if (b == nullptr) return false;
            ++b->plays;
            if (!b->playing) {
                ++b->plays_started;
                if (self->started.size() < self->started.capacity())
                    self->started.push_back(static_cast<SoundId>(handle - 1));
            }
            b->playing = true;
            b->looping = looping;
            return true;
        };
        backend_.stop_sound_buffer = [](os::SoundBuffer handle) {
            Buffer* b = instance()->buffer(handle);
            if (b == nullptr) return false;
            ++b->stop_requests;
            if (b->playing) ++b->stops;
            b->playing = false;
            return true;
        };
        backend_.set_sound_buffer_volume = [](os::SoundBuffer handle, int volume) {
            Buffer* b = instance()->buffer(handle);
            if (b == nullptr) return false;
            b->volume = volume;
            ++b->volume_sets;
            return true;
        };
        backend_.sound_buffer_status = [](os::SoundBuffer handle) -> std::uint32_t {
            Buffer* b = instance()->buffer(handle);
            if (b == nullptr || !b->playing) return 0;
            return os::kStatusPlaying | (b->looping ? os::kStatusLooping : 0);
        };
        backend_.set_sound_buffer_position = [](os::SoundBuffer handle, std::uint32_t offset) {
            Buffer* b = instance()->buffer(handle);
            if (b == nullptr) return false;
            if (offset == 0) ++b->rewinds;
            return true;
        };
        previous_ = os::installed_backend();
        os::install_backend(&backend_);
        for (int id = 0; id < SOUND_COUNT; ++id) SOUNDS[id].buffer = static_cast<os::SoundBuffer>(id + 1);
    }
    ~Sounds() {
        for (SoundHandle& sound : SOUNDS) sound.buffer = 0;
        os::install_backend(previous_);
        instance() = nullptr;
    }
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    Buffer& sound(SoundId id) { return buffers_[id]; }
    // A one-shot sound reaching its end.
    void finish(SoundId id) { buffers_[id].playing = false; }

    std::vector<SoundId> started;

   private:
    static Sounds*& instance() {
        static Sounds* current = nullptr;
        return current;
    }
    Buffer* buffer(os::SoundBuffer handle) {
        return handle > 0 && handle <= SOUND_COUNT ? &buffers_[handle - 1] : nullptr;
    }

    os::Backend backend_{};
    const os::Backend* previous_ = nullptr;
    Buffer buffers_[SOUND_COUNT] = {};
};

// Both together.
struct Host : Panels, Sounds {};

}  // namespace fake
