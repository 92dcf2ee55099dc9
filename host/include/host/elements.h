// A gauge's element tree as the host walks it: depth first in drawing order, each element
// with the path scenarios name it by ("" the root, "0" its first child, "0/2" that child's
// third), and the value channels its kind has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gauge/gauge.h"
#include "render/geometry.h"

namespace host {

struct ElementEntry {
    GaugeElement* element;
    std::string path;
};

// Every element of the tree. A tree without its end markers or with a cycle is cut off at
// a fixed depth and size.
std::vector<ElementEntry> list_elements(GaugeElement* root);

// How many value channels an element of the kind has: the count the renderer draws from.
using render::channels_of;
// "static image", "needle", ... ("kind N" for an unknown one).
std::string element_kind_name(std::int32_t kind);
// What a channel moves: "angle" (a needle without a table), "value" (one with), "icon", "x", "y", "rotation".
const char* channel_name(const GaugeElement& element, int channel);

}  // namespace host
