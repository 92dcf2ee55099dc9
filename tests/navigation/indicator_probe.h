// The radios and navigation indicators reached as the host reaches them: layers evaluated in
// drawing order, clicks on the area at a point of the gauge.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "frame/elements.h"
#include "frame/gauges.h"
#include "support/fake_host.h"
#include "support/gauge_probe.h"

// The i-th layer above the gauge's background.
inline GaugeElement* layer(const char* gauge, int index) { return child_of(gauge_named(gauge)->root, index); }

// Every layer's channel, evaluated in drawing order as the host does in one frame.
inline std::vector<double> frame_values(const char* gauge, int channel) {
    std::vector<double> values;
    GaugeElement* root = gauge_named(gauge)->root;
    for (int i = 0; child_of(root, i) != nullptr; ++i) {
        GaugeElement* element = child_of(root, i);
        for (int c = 0; c < ELEMENT_CHANNELS; ++c) {
            double value = evaluate(element, c);
            if (c == channel) values.push_back(value);
        }
    }
    return values;
}

// A left press at (x, y) of the gauge: the first area of the list that holds the point
// gets it, as the host does; an area's own key event goes to the fake host.
inline void click(fake::Panels& host, const char* name, int x, int y) {
    const GaugeHeader* gauge = gauge_named(name);
    for (int k = 0; const MouseRect* area = mouse_area(gauge, k); ++k) {
        if (x < area->x || x >= area->x + area->w || y < area->y || y >= area->y + area->h) continue;
        if (area->key_event != 0) host.send_key_event(area->key_event, 0);
        if (area->function != nullptr) area->function(x - area->x, y - area->y, area->event_bits);
        return;
    }
    ADD_FAILURE() << "no area of " << name << " at " << x << "," << y;
}
