// The attitude instruments driven as the host drives them, on a fake host: every test starts
// from the module's load state with power on.
#pragma once

#include <gtest/gtest.h>

#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"
#include "systems/systems.h"

namespace attitude_test {

class Attitude : public ::testing::Test {
   protected:
    void SetUp() override {
        reset_module_state();
        ELEC_POWER = 1;
    }
    void TearDown() override { reset_module_state(); }

    double& token(int number) { return host.token(number); }

    static GaugeHeader* gauge(const char* name) {
        GaugeHeader* header = gauge_named(name);
        EXPECT_NE(header, nullptr) << name << " is not in Linkage";
        return header;
    }
    // The i-th layer above the gauge's background.
    static GaugeElement* layer(const char* name, int index) { return child_of(gauge(name)->root, index); }
    // A layer's channel as the host evaluates it.
    static double value(const char* name, int index, int channel = 0) { return evaluate(layer(name, index), channel); }
    // Every element of the gauge evaluated in drawing order, as one host frame does.
    static void frame(const char* name) {
        evaluate_tree(gauge(name)->root, [](GaugeElement*, int, double) {});
    }
    static void click(const char* name, int area) {
        const MouseRect* record = mouse_area(gauge(name), area);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->function, nullptr);
        EXPECT_EQ(record->function(1, 1, MOUSE_LEFT_PRESS), 0);
    }
    static double tip_value(const char* name, int argument) {
        TooltipArgument& insert = tooltip_of(gauge(name))->arguments[argument];
        lookup_var(insert.token);
        return insert.number != nullptr ? insert.number(insert.token.value, &insert, gauge(name)) : insert.token.value;
    }

    fake::Host host;
};

}  // namespace attitude_test
