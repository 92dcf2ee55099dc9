// Reaching a gauge's elements, mouse areas and tooltips the way the host does.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "frame/elements.h"
#include "frame/gauges.h"
#include "instruments/air_data.h"
#include "platform/panels.h"
#include "support/fake_host.h"

inline GaugeHeader* gauge_named(const char* name) {
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        if (std::strcmp(Linkage.gauges[i]->name, name) == 0) return Linkage.gauges[i];
    return nullptr;
}

// The i-th layer above the gauge's background.
inline GaugeElement* layer(const char* gauge, int index) {
    GaugeHeader* header = gauge_named(gauge);
    return header != nullptr ? child_of(header->root, index) : nullptr;
}

// The channel value as the host computes it: token refreshed, then the callback if any.
inline double evaluate(GaugeElement* element, int channel) {
    ValueChannel& value = element->channels[channel];
    if (value.token.token != 0) lookup_var(value.token);
    return value.callback != nullptr ? value.callback(element) : value.token.value;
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

inline const Tooltip* tooltip_of(const char* gauge) {
    GaugeHeader* header = gauge_named(gauge);
    if (header == nullptr || header->mouse == nullptr) return nullptr;
    for (const MouseRect* record = header->mouse; record->kind != MOUSE_END; ++record)
        if (record->kind == MOUSE_TOOLTIP) return record->tooltip;
    return nullptr;
}

// A tooltip insert as the host fills it in.
inline double tip_value(const char* gauge, int argument) {
    TooltipArgument& insert = tooltip_of(gauge)->arguments[argument];
    lookup_var(insert.token);
    return insert.number != nullptr ? insert.number(insert.token.value, &insert, gauge_named(gauge))
                                    : insert.token.value;
}
inline const char* tip_string(const char* gauge, int argument) {
    TooltipArgument& insert = tooltip_of(gauge)->arguments[argument];
    lookup_var(insert.token);
    return insert.text(insert.token.value, &insert, gauge_named(gauge));
}

// Every test starts from the indices' load values with a fresh host.
class AirData : public ::testing::Test {
   protected:
    void SetUp() override {
        SPEED_INDEX_MAIN = 114;
        SPEED_INDEX1 = 100;
        SPEED_INDEX2 = 103;
        SPEED_INDEX3 = 106;
        SPEED_INDEX4 = 109;
        TAS_KNOTS = 0.0;
    }
    FakeHost host;
};
