// A gauge driven the way the host drives it: clicks at points of the gauge found by the
// host's own hit test, frames of pre-update and element evaluation, element values read
// from its layers, key events recorded by the fake host.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "frame/gauges.h"
#include "frame/reset.h"
#include "host/mouse.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"

class GaugeDriver : public ::testing::Test {
   protected:
    explicit GaugeDriver(GaugeHeader& gauge) : gauge_(gauge) {}

    void SetUp() override { reset_module_state(); }
    void TearDown() override {
        gauge_.parameters = nullptr;
        reset_module_state();
    }

    // A click at (x, y) of the gauge's own pixels; fails when no area is there.
    void click(int x, int y) {
        host::MouseHit hit = host::hit_test(gauge_.mouse, x, y);
        ASSERT_NE(hit.area, nullptr) << "no area at " << x << "," << y;
        ASSERT_NE(hit.area->function, nullptr);
        hit.area->function(x - hit.origin_x, y - hit.origin_y, hit.area->event_bits);
    }

    // One host frame of this gauge: its pre-update, then every element in drawing order.
    void frame() {
        if (gauge_.callback != nullptr) gauge_.callback(&gauge_, SERVICE_PRE_UPDATE, 0);
        evaluate_tree(gauge_.root, [](GaugeElement*, int, double) {});
    }

    // The value of a layer (0: the first above the background) as the host evaluates it.
    double layer(int index, int channel = 0) { return evaluate(child_of(gauge_.root, index), channel); }

    void pre_initialize(const char* parameters) {
        gauge_.parameters = parameters;
        gauge_.callback(&gauge_, SERVICE_PRE_INITIALIZE, 0);
    }

    std::vector<fake::KeyEvent> sent() {
        std::vector<fake::KeyEvent> events = host_.key_events;
        host_.key_events.clear();
        return events;
    }

    double& token(int number) { return host_.token(number); }

    GaugeHeader& gauge_;
    fake::Host host_;
};
