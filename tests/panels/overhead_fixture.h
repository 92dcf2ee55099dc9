// The overhead panel's gauges driven as the host drives them: clicks on their mouse areas,
// their services, their lights and needles evaluated, on a fake host that records key
// events and sounds. Every test starts from the panel's load state, powered, on the ground.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frame/gauges.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"
#include "systems/systems.h"

namespace overhead_test {

constexpr int TOP = 0;     // first area: up, or the only one
constexpr int BOTTOM = 1;  // second area: down
constexpr SoundId SILENT = SOUND_COUNT;

class Overhead : public ::testing::Test {
   protected:
    void SetUp() override {
        host.emplace();  // fresh on every call: a table of cases starts each case here
        reset_module_state();
        ELEC_POWER = 1;
        token(TOKEN_ON_GROUND) = 1;
        token(TOKEN_TICKS) = 1000;
    }
    void TearDown() override { reset_module_state(); }

    double& token(int number) { return host->token(number); }
    fake::Buffer& sound(SoundId id) { return host->sound(id); }

    static GaugeHeader* gauge(const char* name) {
        GaugeHeader* header = gauge_named(name);
        EXPECT_NE(header, nullptr) << name << " is not in Linkage";
        return header;
    }
    // A left press on the gauge's k-th area.
    static void click(const char* name, int area = TOP) {
        const MouseRect* record = mouse_area(gauge(name), area);
        ASSERT_NE(record, nullptr) << name << " has no area " << area;
        ASSERT_NE(record->function, nullptr);
        EXPECT_EQ(record->function(1, 1, MOUSE_LEFT_PRESS), 0);
    }
    static void service(const char* name, std::int32_t number) {
        GaugeHeader* header = gauge(name);
        if (header->callback != nullptr) header->callback(header, number, 0);
    }
    // What the gauge's first layer shows: a switch's position, a light's 0 (lit) or -1.
    static double shown(const char* name) { return evaluate(child_of(gauge(name)->root, 0)); }

    // The sounds a call started, with every earlier one-shot sound played to its end.
    template <typename Action>
    std::vector<SoundId> sounds_of(Action action) {
        for (int id = 0; id < SOUND_COUNT; ++id)
            if (!sound(static_cast<SoundId>(id)).looping) host->finish(static_cast<SoundId>(id));
        std::size_t before = host->started.size();
        action();
        return std::vector<SoundId>(host->started.begin() + static_cast<long>(before), host->started.end());
    }
    // The key events a call sent.
    template <typename Action>
    std::vector<fake::KeyEvent> keys_of(Action action) {
        std::size_t before = host->key_events.size();
        action();
        return std::vector<fake::KeyEvent>(host->key_events.begin() + static_cast<long>(before),
                                           host->key_events.end());
    }

    std::optional<fake::Host> host;
};

}  // namespace overhead_test
