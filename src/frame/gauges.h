// The gauge model at run time: the gauges in Linkage order, showing and hiding elements,
// and the callbacks many gauges share.
#pragma once

#include <cstdint>

#include "gauge/gauge.h"

extern "C" ImportTableRecord ImportTable;
extern "C" LinkageRecord Linkage;

// The i-th element of a parent's child list (0 first), or null when the list is shorter.
GaugeElement* child_of(GaugeElement* parent, int index);
void show_element(GaugeElement* element);  // null: nothing
void hide_element(GaugeElement* element);
void set_element_shown(GaugeElement* element, bool shown);
bool element_hidden(const GaugeElement* element);

// The gauge whose element tree holds `element`, or null.
GaugeHeader* gauge_of(const GaugeElement* element);

// Shared tooltip callback: the argument's refreshed token value, unchanged.
double TOKEN_VALUE_TIP(double number, const TooltipArgument* argument, GaugeHeader* gauge);

// Shared element callback: the dial face selected by the gauge's parameter string.
double FACE_FROM_PARAMETER(GaugeElement* element);

// Empty gauge callback for gauges that ignore every service.
void ignore_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
