/*
 * Finds the mouse area and tooltip under a point, lists a gauge's areas and translates cursor
 * numbers and names. The hit test and the listing both go through walk, which keeps a stack of
 * nested regions and hands each record to a visitor with its enclosing region. Rectangles are
 * relative to that region, so offsets add up going inward.
 */
#include "host/mouse.h"

namespace host {

namespace {

struct Region {
    std::int32_t x, y;
    bool contains;
};

// An all-zero rectangle stands for the whole enclosing region.
bool whole(const MouseRect& r) { return r.x == 0 && r.y == 0 && r.w == 0 && r.h == 0; }

// The far edges are outside: x 10 with w 5 covers 10 to 14. The 64-bit sums cannot overflow.
bool inside(std::int32_t px, std::int32_t py, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return px >= x && py >= y && px < x + w && py < y + h;
}

// Walks the list, calling visit(record, enclosing region, depth) for every record but the
// end markers; the region stack follows the parent and end-of-region records.
template <typename Visit>
void walk(const MouseRect* list, std::int32_t px, std::int32_t py, Visit visit) {
    if (list == nullptr) return;
    // The bottom entry is the gauge itself and is never popped.
    std::vector<Region> stack{{0, 0, true}};
    for (int i = 0; i < kMouseListLimit; ++i) {
        const MouseRect& r = list[i];
        if (r.kind == MOUSE_END) return;
        // A copy, because push_back may move the stack's contents.
        const Region top = stack.back();
        int depth = static_cast<int>(stack.size()) - 1;
        switch (r.kind) {
            case MOUSE_PARENT: {
                if (!visit(r, top, depth)) return;
                Region region = top;
                if (!whole(r)) {
                    region.x = top.x + r.x;
                    region.y = top.y + r.y;
                    // A nested region contains the point only if the outer ones do too.
                    region.contains = top.contains && inside(px, py, region.x, region.y, r.w, r.h);
                }
                stack.push_back(region);
                break;
            }
            case MOUSE_END_PARENT:
                if (stack.size() > 1) stack.pop_back();
                break;
            case MOUSE_CHILD:
            case MOUSE_TOOLTIP:
                if (!visit(r, top, depth)) return;
                break;
            default:
                return;  // not a mouse record: the list ends here
        }
    }
}

}  // namespace

// The first matching area in the list wins, but the deepest tooltip does, and the later one at
// equal depth.
MouseHit hit_test(const MouseRect* list, std::int32_t x, std::int32_t y) {
    MouseHit hit;
    int tooltip_depth = -1;
    walk(list, x, y, [&](const MouseRect& r, const Region& region, int depth) {
        if (!region.contains) return true;
        if (r.kind == MOUSE_TOOLTIP && r.tooltip != nullptr && depth >= tooltip_depth) {
            hit.tooltip = r.tooltip;
            tooltip_depth = depth;
        }
        if (r.kind == MOUSE_CHILD && hit.area == nullptr &&
            (whole(r) || inside(x, y, static_cast<std::int64_t>(region.x) + r.x, static_cast<std::int64_t>(region.y) + r.y, r.w, r.h))) {
            hit.area = &r;
            hit.origin_x = region.x + (whole(r) ? 0 : r.x);
            hit.origin_y = region.y + (whole(r) ? 0 : r.y);
        }
        return true;
    });
    return hit;
}

namespace {

// By cursor number from CURSOR_NONE (-1).
const char* const kCursorNames[] = {"none", "arrow", "up", "down", "left", "right", "hand"};

}  // namespace

std::string cursor_name(std::int32_t cursor) {
    // Subtracting CURSOR_NONE, -1, turns the number into an index from 0.
    if (cursor >= CURSOR_NONE && cursor <= CURSOR_HAND) return kCursorNames[cursor - CURSOR_NONE];
    return std::to_string(cursor);
}

bool cursor_of_name(const std::string& name, std::int32_t& cursor) {
    for (std::int32_t c = CURSOR_NONE; c <= CURSOR_HAND; ++c) {
        if (name == kCursorNames[c - CURSOR_NONE]) {
            cursor = c;
            return true;
        }
    }
    return false;
}

std::vector<MouseAreaEntry> list_mouse_areas(const MouseRect* list) {
    std::vector<MouseAreaEntry> entries;
    // The point does not matter here, since contains is not looked at.
    walk(list, 0, 0, [&](const MouseRect& r, const Region& region, int depth) {
        entries.push_back({&r, depth, region.x + r.x, region.y + r.y, r.w, r.h});
        return true;
    });
    return entries;
}

}  // namespace host
