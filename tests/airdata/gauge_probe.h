// The air data gauges reached by name the way the host reaches them, on a fresh host.
#pragma once

#include <gtest/gtest.h>

#include "frame/elements.h"
#include "frame/gauges.h"
#include "instruments/air_data.h"
#include "platform/panels.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"

// The i-th layer above the gauge's background.
inline GaugeElement* layer(const char* gauge, int index) {
    GaugeHeader* header = gauge_named(gauge);
    return header != nullptr ? child_of(header->root, index) : nullptr;
}

inline const MouseRect* area_at(const char* gauge, Box box) {
    GaugeHeader* header = gauge_named(gauge);
    if (header == nullptr || header->mouse == nullptr) return nullptr;
    for (const MouseRect* record = header->mouse; record->kind != MOUSE_END; ++record)
        if (record->kind == MOUSE_CHILD && record->x == box.x && record->y == box.y && record->w == box.w &&
            record->h == box.h)
            return record;
    return nullptr;
}

// A tooltip insert as the host fills it in.
inline double tip_value(const char* gauge, int argument) {
    TooltipArgument& insert = tooltip_of(gauge_named(gauge))->arguments[argument];
    lookup_var(insert.token);
    return insert.number != nullptr ? insert.number(insert.token.value, &insert, gauge_named(gauge))
                                    : insert.token.value;
}
inline const char* tip_string(const char* gauge, int argument) {
    TooltipArgument& insert = tooltip_of(gauge_named(gauge))->arguments[argument];
    lookup_var(insert.token);
    return insert.text(insert.token.value, &insert, gauge_named(gauge));
}

// Every test starts from the indices' load values with a fresh host.
class AirData : public ::testing::Test {
   protected:
    void SetUp() override {
        speed_indices_reset();
        true_airspeed_reset();
    }
    fake::Panels host;
};
