// Reaching a gauge's elements, mouse areas and tooltips the way the host does.
#pragma once

#include <cstring>

#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "platform/panels.h"

inline GaugeHeader* gauge_named(const char* name) {
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        if (std::strcmp(Linkage.gauges[i]->name, name) == 0) return Linkage.gauges[i];
    return nullptr;
}

// The channel value as the host computes it: token refreshed, then the callback if any.
inline double evaluate(GaugeElement* element, int channel = 0) {
    ValueChannel& value = element->channels[channel];
    if (value.token.token != 0) lookup_var(value.token);
    return value.callback != nullptr ? value.callback(element) : value.token.value;
}

// Every element of the tree, depth first in drawing order, each of its channels evaluated as
// the host does; `use(element, channel, value)` sees each value.
template <typename Use>
void evaluate_tree(GaugeElement* element, Use&& use, int depth = 0) {
    if (element == nullptr || depth > 32) return;
    for (int channel = 0; channel < ELEMENT_CHANNELS; ++channel) use(element, channel, evaluate(element, channel));
    if (element->children != nullptr)
        for (int i = 0; element->children[i] != nullptr; ++i) evaluate_tree(element->children[i], use, depth + 1);
}

// The k-th child area of the gauge's mouse list (0 first).
inline const MouseRect* mouse_area(const GaugeHeader* gauge, int k) {
    if (gauge == nullptr) return nullptr;
    for (const MouseRect* record = gauge->mouse; record != nullptr && record->kind != MOUSE_END; ++record)
        if (record->kind == MOUSE_CHILD && k-- == 0) return record;
    return nullptr;
}

inline const Tooltip* tooltip_of(const GaugeHeader* gauge) {
    if (gauge == nullptr) return nullptr;
    for (const MouseRect* record = gauge->mouse; record != nullptr && record->kind != MOUSE_END; ++record)
        if (record->kind == MOUSE_TOOLTIP) return record->tooltip;
    return nullptr;
}
