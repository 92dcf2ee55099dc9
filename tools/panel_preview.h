// A still scene of the module's gauges for looking at the artwork and timing the renderer:
// the gauges of Linkage laid out on one 1024 x 768 panel window, their element values
// evaluated once from a fixed set of host token values (a cruise at 250 kt, 12340 ft,
// 29.92 inHg / 1013 mb, descending 1000 ft/min, 500 ft above the ground).
//
// It stands in for the host's frame loop only so far as a picture needs: tokens are
// answered from a table, each gauge gets its pre-draw service (where a gauge refreshes what
// its elements read), element callbacks are called once; nothing else is run, so the
// warning computers keep the module state the caller set.
#pragma once

#include <strings.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/gauges.h"
#include "render/render.h"

namespace preview {

inline std::map<int, double>& tokens() {
    static std::map<int, double> values = {
        {1, 6},             // host ticks: GPWS light in its lit phase (the glideslope light in its dark one)
        {60, 0},            // airborne
        {61, 250},          // indicated airspeed, knots
        {63, 380 * 128.0},  // maximum allowable airspeed x 128
        {64, 0.47 * 20480}, // Mach x 20480
        {65, -1000 * 1.30048},  // vertical speed, m/s x 256 (1000 ft/min down)
        {73, 3761},         // altitude, metres
        {74, 12340},        // indicated altitude, feet
        {75, 1013.2},       // pressure setting, millibars
        {76, 29.92},        // pressure setting, inHg
        {329, 16383},       // flaps
        {332, 16383},       // gear down
        {335, 0},           // English units
        {341, -9},          // outside air temperature
        {614, 152.4},       // radio altitude, metres
    };
    return values;
}

inline void lookup(MODULE_VAR* var) {
    auto found = tokens().find(var->token);
    var->value = found != tokens().end() ? found->second : 0.0;
}

inline PANELS& panels() {
    static PANELS table = {lookup, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return table;
}

using Values = std::map<std::pair<const GaugeElement*, int>, double>;

// Every channel of every element once: tokens refreshed first, then the callbacks.
inline void evaluate(GaugeElement* element, Values& values, int depth = 0) {
    if (element == nullptr || depth > 64) return;
    for (ValueChannel& channel : element->channels) {
        if (channel.token.token != 0) lookup(&channel.token);
    }
    for (int c = 0; c < ELEMENT_CHANNELS; ++c) {
        ValueChannel& channel = element->channels[c];
        values[{element, c}] = channel.callback != nullptr ? channel.callback(element) : channel.token.value;
    }
    if (element->children == nullptr) return;
    for (GaugeElement* const* child = element->children; *child != nullptr; ++child) evaluate(*child, values, depth + 1);
}

inline GaugeHeader* gauge_named(const std::string& name) {
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i) {
        if (strcasecmp(name.c_str(), Linkage.gauges[i]->name) == 0) return Linkage.gauges[i];
    }
    return nullptr;
}

// The panel: flight instruments in two rows of four, lights, switch and alerter beneath, the
// autopilot panel and the other alerter at the bottom.
inline render::PanelView panel_view() {
    struct Place {
        const char* name;
        double x, y, width;
    };
    static const Place places[] = {
        {"ASI", 8, 8, 244},       {"ALT", 264, 8, 244},     {"VSI", 520, 8, 244},   {"MACH", 776, 8, 236},
        {"ZIRK_ASI", 8, 264, 244}, {"ALT10", 264, 264, 244}, {"RADALT1", 520, 264, 244}, {"TAS", 776, 264, 236},
        {"GPWS", 40, 560, 64},    {"BELOW_GS", 120, 560, 64}, {"DH_WARN", 200, 560, 64}, {"FLOOD_SW", 300, 560, 64},
        {"radartc", 520, 560, 150}, {"radar", 680, 560, 166},
        {"OVRSPD_WARN", 380, 560, 64}, {"ALT_WARN", 450, 560, 64}, {"SPOILERS_EXT", 860, 560, 64},
        {"ALT_SEL", 850, 630, 170}, {"AUTOPILOT1", 8, 640, 500}, {"ALT_SEL60", 860, 688, 150},
    };
    render::PanelView view{1024, 768, 0x30343A, {}};
    for (const Place& place : places) {
        GaugeHeader* gauge = gauge_named(place.name);
        if (gauge != nullptr) view.gauges.push_back({gauge, place.x, place.y, place.width, 0});
    }
    return view;
}

// Installs the token table as the module's host and evaluates the panel's gauges.
inline Values evaluate_panel(const render::PanelView& view) {
    ImportTable.panels.pointer = &panels();
    Values values;
    for (const render::PlacedGauge& placed : view.gauges) {
        GaugeHeader* gauge = const_cast<GaugeHeader*>(placed.gauge);
        if (gauge->callback != nullptr) gauge->callback(gauge, SERVICE_PRE_DRAW, 0);
        evaluate(gauge->root, values);
    }
    return values;
}

inline render::ValueOf value_of(const Values& values) {
    return [&values](const GaugeElement& element, int channel) {
        auto found = values.find({&element, channel});
        return found != values.end() ? found->second : 0.0;
    };
}

}  // namespace preview
