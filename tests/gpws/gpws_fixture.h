// The radio altimeter and GPWS gauges driven through their tables as the host drives them:
// host tokens from the shared fake host, and a sound back end that records what each
// buffer does (started, looping, stopped, rewound, volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/convert.h"
#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "instruments/gpws.h"
#include "instruments/radio_altimeter.h"
#include "os/os.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "support/fake_host.h"
#include "systems/systems.h"

extern GaugeHeader gauge_RADALT1;
extern GaugeHeader gauge_DH_WARN;
extern GaugeHeader gauge_GPWS;
extern GaugeHeader gauge_BELOW_GS;

namespace gpws_test {

struct Voice {
    bool playing = false;
    bool looping = false;
    int starts = 0;   // play requests that started playback
    int stops = 0;
    int rewinds = 0;  // positions set to 0
    int volume = 0;
    int volume_sets = 0;
};

struct Recorder {
    Voice voices[SOUND_COUNT];
    std::vector<SoundId> started;  // in order
};

inline Recorder& recorder() {
    static Recorder instance;
    return instance;
}

// Buffer handles are the sound's id + 1.
inline Voice* voice_of(os::SoundBuffer buffer) {
    if (buffer == 0 || buffer > SOUND_COUNT) return nullptr;
    return &recorder().voices[buffer - 1];
}

inline bool fake_play(os::SoundBuffer buffer, bool looping) {
    Voice* voice = voice_of(buffer);
    if (voice == nullptr) return false;
    if (!voice->playing) {
        voice->playing = true;
        ++voice->starts;
        recorder().started.push_back(static_cast<SoundId>(buffer - 1));
    }
    voice->looping = looping;
    return true;
}
inline bool fake_stop(os::SoundBuffer buffer) {
    Voice* voice = voice_of(buffer);
    if (voice == nullptr) return false;
    if (voice->playing) ++voice->stops;
    voice->playing = false;
    return true;
}
inline bool fake_position(os::SoundBuffer buffer, std::uint32_t offset) {
    Voice* voice = voice_of(buffer);
    if (voice == nullptr) return false;
    if (offset == 0) ++voice->rewinds;
    return true;
}
inline bool fake_volume(os::SoundBuffer buffer, int hundredths_db) {
    Voice* voice = voice_of(buffer);
    if (voice == nullptr) return false;
    voice->volume = hundredths_db;
    ++voice->volume_sets;
    return true;
}
inline std::uint32_t fake_status(os::SoundBuffer buffer) {
    Voice* voice = voice_of(buffer);
    if (voice == nullptr || !voice->playing) return 0;
    return os::kStatusPlaying | (voice->looping ? os::kStatusLooping : 0);
}

// The flight a test starts from: powered, 150 kt, Mach 0.23, 2000 m radio altitude, level,
// gear and flaps up, airborne, wings level on the localizer, on the glideslope.
inline const std::map<std::int32_t, double>& cruise_tokens() {
    static const std::map<std::int32_t, double> tokens = {
        {1, 1000}, {41, 0},   {60, 0},  {61, 150}, {64, 4700}, {65, 0},
        {73, 2500}, {329, 0}, {332, 0}, {335, 0},  {550, 0},   {614, 2000},
    };
    return tokens;
}

class Host : public ::testing::Test {
protected:
    void SetUp() override {
        recorder() = Recorder{};
        host_.tokens = cruise_tokens();
        backend_ = os::Backend{};
        backend_.play_sound_buffer = fake_play;
        backend_.stop_sound_buffer = fake_stop;
        backend_.set_sound_buffer_position = fake_position;
        backend_.set_sound_buffer_volume = fake_volume;
        backend_.sound_buffer_status = fake_status;
        os::install_backend(&backend_);
        for (int id = 0; id < SOUND_COUNT; ++id) SOUNDS[id].buffer = static_cast<os::SoundBuffer>(id + 1);

        // The state as the module is loaded, with power on.
        ELEC_POWER = 1;
        RADALT_FEET = 0;
        DH_SETTING = 0;
        RADALT_TEST = 0;
        RADALT_TEST_END = 0;
        GPWS_STATE = GPWS_NONE;
        GPWS_MUTE = 0;
        GPWS_CALLOUTS = 0;
        GPWS_TAKEOFF_ARMED = 0;
        GPWS_MAX_ALTITUDE = 0;
        GPWS_LOW_ALT_ARMED = 0;
        for (double& sample : GPWS_CLOSURE_SAMPLES) sample = 0;
        GPWS_CLOSURE = 0;
        GPWS_SPEED_FACTOR = 0;
        GPWS_TERRAIN_LIMIT = 0;
        GPWS_TERRAIN_COUNT = 0;
        GPWS_PREV_RADALT = -9999;
        GS_ALERT = 0;
        GS_MUTE = 0;
        GS_REPEAT_COUNT = 0;
    }

    void TearDown() override {
        for (SoundHandle& sound : SOUNDS) sound.buffer = 0;
        os::install_backend(nullptr);
        ELEC_POWER = 0;
    }

    double& token(std::int32_t number) { return host_[number]; }
    static Voice& voice(SoundId id) { return recorder().voices[id]; }
    static std::vector<SoundId>& started() { return recorder().started; }
    // A one-shot voice reaching its end.
    static void finish(SoundId id) { voice(id).playing = false; }

    static void service(GaugeHeader& gauge, std::int32_t number) {
        if (gauge.callback != nullptr) gauge.callback(&gauge, number, 0);
    }

    // One host frame of a gauge: pre-update, then each element in drawing order. The host
    // tick counter advances once per frame.
    static void frame(GaugeHeader& gauge) {
        service(gauge, SERVICE_PRE_UPDATE);
        evaluate(gauge.root);
        for (int i = 0; child_of(gauge.root, i) != nullptr; ++i) evaluate(child_of(gauge.root, i));
    }
    void next_tick() { token(1) += 1; }

    // Element k of a gauge in drawing order (0 the root).
    static GaugeElement* element(GaugeHeader& gauge, int k) { return k == 0 ? gauge.root : child_of(gauge.root, k - 1); }

    // The channel value as the host computes it: token refreshed, then the callback.
    static double evaluate(GaugeElement* element, int channel = 0) {
        ValueChannel& value = element->channels[channel];
        if (value.token.token != 0) lookup_var(value.token);
        return value.callback != nullptr ? value.callback(element) : value.token.value;
    }

    // The k-th child area of the gauge's mouse list (0 first).
    static const MouseRect* mouse_area(GaugeHeader& gauge, int k) {
        for (const MouseRect* record = gauge.mouse; record != nullptr && record->kind != MOUSE_END; ++record)
            if (record->kind == MOUSE_CHILD && k-- == 0) return record;
        return nullptr;
    }
    static void click(GaugeHeader& gauge, int k) {
        const MouseRect* area = mouse_area(gauge, k);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->function, nullptr);
        area->function(0, 0, area->event_bits);
    }

    static const Tooltip* tooltip_of(GaugeHeader& gauge) {
        for (const MouseRect* record = gauge.mouse; record != nullptr && record->kind != MOUSE_END; ++record)
            if (record->kind == MOUSE_TOOLTIP) return record->tooltip;
        return nullptr;
    }

    // The tooltip text as the host formats it: each insert %n!format! from its argument's
    // refreshed token through the numeric or text callback; %% is a percent sign.
    static std::string tooltip_text(GaugeHeader& gauge) {
        const Tooltip* tip = tooltip_of(gauge);
        if (tip == nullptr) return "";
        std::string out;
        for (const char* c = tip->text; *c != '\0'; ++c) {
            if (c[0] != '%' || c[1] == '\0') {
                out += *c;
                continue;
            }
            if (c[1] == '%') {
                out += '%';
                ++c;
                continue;
            }
            int index = c[1] - '1';
            const char* format = c + 3;  // after "%n!"
            const char* end = std::strchr(format, '!');
            if (end == nullptr || index < 0 || index >= tip->argument_count) return out + "<bad insert>";
            std::string conversion(format, end);
            TooltipArgument& argument = tip->arguments[index];
            lookup_var(argument.token);
            char buffer[128];
            if (conversion.back() == 's') {
                const char* text = argument.text != nullptr ? argument.text(argument.token.value, &argument, &gauge) : "";
                std::snprintf(buffer, sizeof buffer, ("%" + conversion).c_str(), text);
            } else {
                double number = argument.number != nullptr ? argument.number(argument.token.value, &argument, &gauge)
                                                            : argument.token.value;
                if (conversion.back() == 'd')
                    std::snprintf(buffer, sizeof buffer, ("%" + conversion).c_str(), host_int(number));
                else
                    std::snprintf(buffer, sizeof buffer, ("%" + conversion).c_str(), number);
            }
            out += buffer;
            c = end;
        }
        return out;
    }

private:
    FakeHost host_;
    os::Backend backend_{};
};

}  // namespace gpws_test
