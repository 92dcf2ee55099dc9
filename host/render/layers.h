// The steps of drawing a gauge that the window renderer and the panel cache share: the
// elements in drawing order, where a placed gauge lands on the window, and drawing a run of
// its elements there.
#pragma once

#include <cairo.h>

#include "render/render.h"

namespace render {

constexpr int kMaxDepth = 64;  // element trees are shallow; this only stops a cycle in bad data

// Calls visit(element) for every element of the tree in drawing order: each element before
// its children, the children in list order.
template <class Visit>
void each_in_drawing_order(const GaugeElement& element, Visit& visit, int depth = 0) {
    if (depth > kMaxDepth) return;
    visit(element);
    if (element.children == nullptr) return;
    for (GaugeElement* const* child = element.children; *child != nullptr; ++child)
        each_in_drawing_order(**child, visit, depth + 1);
}

// A placed gauge on its window: the box it is drawn into and its own (design) size.
struct GaugeBox {
    double x;
    double y;
    double width;
    double height;
    Size own;
};

// Where the gauge goes for a placement (a height of 0 keeps its proportions); false when it
// draws nothing: no background, no size, not finite, beyond kLargestCoordinate or
// kLargestScale.
bool place_gauge(const GaugeHeader& gauge, double x, double y, double width, double height, BitmapStore& bitmaps,
                 GaugeBox& box);

// Draws the elements `first` to `end` - 1 of the gauge's drawing order into its box, scaled
// and clipped to it, at the current transformation.
void draw_gauge_elements(cairo_t* cr, const GaugeHeader& gauge, const GaugeBox& box, BitmapStore& bitmaps,
                         const ValueOf& value_of, int first, int end);

void paint_background(cairo_t* cr, std::uint32_t rgb);

}  // namespace render
