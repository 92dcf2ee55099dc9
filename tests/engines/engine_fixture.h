// The engine gauges and the start model driven as the host drives them: tokens, key events
// and sounds from the fake host, every module state block of the engines at its load values.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engines/engine_start.h"
#include "engines/epr.h"
#include "engines/reversers.h"
#include "engines/start_air.h"
#include "engines/throttle_quadrant.h"
#include "frame/gauges.h"
#include "frame/lifecycle.h"
#include "frame/reset.h"
#include "gauge/gauge.h"
#include "host/mouse.h"
#include "host/tooltip.h"
#include "panels/overhead.h"
#include "platform/panels.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"
#include "systems/systems.h"

namespace engines_test {

// Host tokens of engine k (0 for engine 1).
constexpr int thrust_lever(int k) { return 128 + 35 * k; }
constexpr int mixture(int k) { return 130 + 35 * k; }
constexpr int combustion(int k) { return 131 + 35 * k; }
constexpr int n2_16384(int k) { return 136 + 35 * k; }
constexpr int host_starter(int k) { return 563 + 10 * k; }
constexpr int egt_rankine(int k) { return 567 + 10 * k; }
constexpr int n2(int k) { return 625 + 19 * k; }
// Key events of engine k.
constexpr std::uint32_t starter_release(int k) { return 0x10187 + 6 * k; }
constexpr std::uint32_t starter_engage(int k) { return 0x102FC + k; }
constexpr std::uint32_t mixture_rich(int k) { return 0x101BF + 5 * k; }
constexpr std::uint32_t mixture_lean(int k) { return 0x101C3 + 5 * k; }

class Engines : public ::testing::Test {
   protected:
    void SetUp() override {
        host_.emplace();  // fresh on every call: a table of cases starts each case here
        reset_module_state();
        ELEC_POWER = 1;
        token(1) = 1000;
    }
    void TearDown() override { reset_module_state(); }

    double& token(int number) { return host_->token(number); }
    fake::Host& host() { return *host_; }
    std::vector<std::uint32_t> values_of(std::uint32_t event) const { return host_->values_of(event); }
    std::size_t count_of(std::uint32_t event) const { return host_->values_of(event).size(); }
    void forget_key_events() { host_->key_events.clear(); }
    void advance_ticks(double ticks) { token(1) += ticks; }

    // The conditions under which a start switch click engages the starter.
    void ready_to_start() {
        START_ARM_ON = 1;
        DUCT_PRESSURE = 32;
        ELEC_POWER = 1;
    }

    static GaugeHeader& gauge(const char* name) {
        GaugeHeader* header = gauge_named(name);
        EXPECT_NE(header, nullptr) << name << " is not in Linkage";
        static GaugeHeader none{};
        return header != nullptr ? *header : none;
    }
    static void service(GaugeHeader& gauge, std::int32_t number) {
        if (gauge.callback != nullptr) gauge.callback(&gauge, number, 0);
    }
    // One host frame of a gauge: pre-update, then every element's channels in drawing order.
    static void frame(GaugeHeader& gauge) {
        service(gauge, SERVICE_PRE_UPDATE);
        evaluate_tree(gauge.root, [](GaugeElement*, int, double) {});
    }

    // A press of the left button at (x, y) of the gauge, dispatched as the host does: the
    // host's hit test, the area's own key event or its function with the area-relative position.
    void press(GaugeHeader& gauge, int x, int y, std::uint32_t bits = MOUSE_LEFT_PRESS) {
        host::MouseHit hit = host::hit_test(gauge.mouse, x, y);
        ASSERT_NE(hit.area, nullptr) << gauge.name << " has no area at " << x << "," << y;
        if (hit.area->key_event != 0)
            host_->send_key_event(hit.area->key_event, 0);
        else if (hit.area->function != nullptr)
            hit.area->function(x - hit.origin_x, y - hit.origin_y, bits);
    }
    // The tooltip at (x, y) as the host formats it.
    static std::string tooltip_at(GaugeHeader& gauge, int x, int y) {
        host::MouseHit hit = host::hit_test(gauge.mouse, x, y);
        return hit.tooltip != nullptr ? host::format_tooltip(*hit.tooltip, &gauge, &fake::Panels::lookup) : "";
    }

   private:
    std::optional<fake::Host> host_;
};

}  // namespace engines_test
