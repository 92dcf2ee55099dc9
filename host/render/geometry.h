// Where the renderer puts a moving element for a channel value: pure functions of the
// element record and the value (no drawing, no bitmaps loaded), shared by the renderer and
// by whoever reads what a picture shows, so the two can never disagree.
//   needle  turned about its pivot (x, y), the bitmap lying toward 3 o'clock from its own
//           pivot (offset_x, offset_y). Without a table the value is the angle in degrees,
//           clockwise from 3 o'clock; with one, the needle points toward the table point of
//           the value (angles interpolated between neighbouring entries; before the first
//           entry held there; past the last one turning on at the rate of the last two
//           entries, but no further than round to the first entry)
//   slider  moved by (X value x X scale, Y value x Y scale) from (x, y)
//   icon    bitmap first + integer part of the value (truncated toward zero); -1 and
//           below, and beyond the last icon, draw none
// An element whose hidden flag is set is not drawn; its children are, each by its own flag.
#pragma once

#include "gauge/gauge.h"

namespace render {

struct Point {
    double x;
    double y;
};

// The needle's angle in degrees, clockwise from 3 o'clock, for a channel value.
double needle_angle(const GaugeElement& needle, double value);
// The needle's far end in gauge pixels: the edge of its bitmap (of the given width) away
// from the pivot, turned with the needle.
Point needle_tip(const GaugeElement& needle, double value, int bitmap_width);

// How far a slider is moved from its position, in gauge pixels; a value that is not finite
// moves it nowhere.
Point slider_offset(const GaugeElement& slider, double x_value, double y_value);

// The icon drawn for a value, 0 to icon_count - 1, or -1 for none.
int icon_index(const GaugeElement& icon, double value);

bool hidden(const GaugeElement& element);

}  // namespace render
