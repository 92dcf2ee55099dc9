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

// The child area under a point of the gauge (gauge pixels) as the host finds it, walking the
// nested regions; `origin` receives the area's top-left corner. Null where no area is.
struct AreaHit {
    const MouseRect* area;
    int origin_x, origin_y;
};
inline AreaHit area_under(const GaugeHeader* gauge, int x, int y) {
    struct Region {
        int x, y;
        bool contains;
    } stack[16] = {{0, 0, true}};
    int depth = 0;
    auto inside = [](int px, int py, int rx, int ry, int w, int h) { return px >= rx && py >= ry && px < rx + w && py < ry + h; };
    for (const MouseRect* r = gauge != nullptr ? gauge->mouse : nullptr; r != nullptr && r->kind != MOUSE_END; ++r) {
        const Region top = stack[depth];
        bool whole = r->x == 0 && r->y == 0 && r->w == 0 && r->h == 0;
        if (r->kind == MOUSE_PARENT && depth < 15) {
            Region region = top;
            if (!whole) region = {top.x + r->x, top.y + r->y, top.contains && inside(x, y, top.x + r->x, top.y + r->y, r->w, r->h)};
            stack[++depth] = region;
        } else if (r->kind == MOUSE_END_PARENT && depth > 0) {
            --depth;
        } else if (r->kind == MOUSE_CHILD && top.contains &&
                   (whole || inside(x, y, top.x + r->x, top.y + r->y, r->w, r->h))) {
            return {r, top.x + (whole ? 0 : r->x), top.y + (whole ? 0 : r->y)};
        }
    }
    return {nullptr, 0, 0};
}

// The event `bits` at a point of the gauge, handed to the mouse function of the area there;
// false where no area with a function takes those bits.
inline bool mouse_event(const GaugeHeader* gauge, int x, int y, std::uint32_t bits) {
    AreaHit hit = area_under(gauge, x, y);
    if (hit.area == nullptr || hit.area->function == nullptr || (hit.area->event_bits & bits) == 0) return false;
    hit.area->function(x - hit.origin_x, y - hit.origin_y, bits);
    return true;
}
