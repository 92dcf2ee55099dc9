// The radio altimeter and GPWS gauges driven through their tables as the host drives them:
// host tokens and sounds from the fake host, which records what each buffer is asked
// (started, looping, stopped, rewound, volume).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "host/tooltip.h"
#include "instruments/gpws.h"
#include "instruments/radio_altimeter.h"
#include "os/os.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"
#include "systems/systems.h"

extern GaugeHeader gauge_RADALT1;
extern GaugeHeader gauge_DH_WARN;
extern GaugeHeader gauge_GPWS;
extern GaugeHeader gauge_BELOW_GS;

namespace gpws_test {

// The flight a test starts from: powered, 150 kt, Mach 0.23, 2000 m radio altitude, level,
// gear and flaps up, airborne, wings level on the localizer, on the glideslope.
struct TokenValue {
    std::int32_t token;
    double value;
};
constexpr TokenValue kCruiseTokens[] = {
    {1, 1000},  {41, 0},  {60, 0},  {61, 150}, {64, 4700}, {65, 0},
    {73, 2500}, {329, 0}, {332, 0}, {335, 0},  {550, 0},   {614, 2000},
};

class Host : public ::testing::Test {
   protected:
    void SetUp() override {
        host_.emplace();  // fresh on every call: a table of cases starts each case here
        for (const TokenValue& t : kCruiseTokens) token(t.token) = t.value;

        // The state as the module is loaded, with power on.
        radio_altimeter_reset();
        gpws_reset();
        below_glideslope_reset();
        systems_state_reset();
        ELEC_POWER = 1;
    }

    void TearDown() override { systems_state_reset(); }

    double& token(std::int32_t number) { return host_->token(number); }
    fake::Buffer& voice(SoundId id) { return host_->sound(id); }
    std::vector<SoundId>& started() { return host_->started; }
    // A one-shot voice reaching its end.
    void finish(SoundId id) { host_->finish(id); }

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
    static GaugeElement* element(GaugeHeader& gauge, int k) {
        return k == 0 ? gauge.root : child_of(gauge.root, k - 1);
    }

    static void click(GaugeHeader& gauge, int k) {
        const MouseRect* area = mouse_area(&gauge, k);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->function, nullptr);
        area->function(0, 0, area->event_bits);
    }

    // The tooltip text as the host formats it.
    static std::string tooltip_text(GaugeHeader& gauge) {
        const Tooltip* tip = tooltip_of(&gauge);
        return tip != nullptr ? host::format_tooltip(*tip, &gauge, &fake::Panels::lookup) : "";
    }

   private:
    std::optional<fake::Host> host_;
};

}  // namespace gpws_test
