// The mouse list of a gauge: hit test and listing. Parent regions nest in stored order,
// each box relative to the region that encloses it ((0, 0, 0, 0) is the whole region);
// child boxes are relative to their region; the first child in stored order that contains
// the point wins. A tooltip belongs to the region it follows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gauge/gauge.h"

namespace host {

struct MouseHit {
    const MouseRect* area = nullptr;  // the child area, or null when none contains the point
    std::int32_t origin_x = 0;        // the area's top-left corner in gauge pixels
    std::int32_t origin_y = 0;
    const Tooltip* tooltip = nullptr; // of the innermost region containing the point
};

MouseHit hit_test(const MouseRect* list, std::int32_t x, std::int32_t y);

struct MouseAreaEntry {
    const MouseRect* record;
    int depth;               // regions enclosing it
    std::int32_t x, y, w, h; // in gauge pixels (0 size: the whole enclosing region)
};
// Every record but the end markers, with its box in gauge pixels.
std::vector<MouseAreaEntry> list_mouse_areas(const MouseRect* list);

// The cursor's name: "none", "arrow", "up", "down", "left", "right", "hand", or its number.
std::string cursor_name(std::int32_t cursor);
// The cursor a name stands for; false for an unknown name.
bool cursor_of_name(const std::string& name, std::int32_t& cursor);

// Longest list the host walks: a list without its end record stops here.
constexpr int kMouseListLimit = 4096;

}  // namespace host
