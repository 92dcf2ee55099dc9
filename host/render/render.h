// The host's renderer: draws gauges from the module's element trees and bitmap resources
// with cairo, and a whole panel window into one image.
//
// The renderer only draws. The values of the elements' channels come from the caller
// (`ValueOf`), who evaluates tokens and callbacks once per frame; the renderer never calls
// module code. How a value moves an element (needles, sliders and icons by the functions of
// render/geometry.h):
//   static image  drawn at (x, y)
//   needle        turned about its pivot (x, y) by needle_angle
//   slider        drawn at (x, y) + slider_offset
//   icon          bitmap first + icon_index; none for -1
//   moving image  seen through a window of the size the bitmap table gives, at (x, y); along
//                 each axis the value, held within [minimum, maximum], moves the window from
//                 the strip's start (at minimum) to its end (at maximum)
//   sprite        the texture lies over the gauge with texture pixel = gauge pixel, its centre
//                 (offset_x, offset_y) on the same gauge pixel. The X and Y values x scale are
//                 the texture's offset in gauge pixels along its own axes, as a slider moves:
//                 texture point centre + offset / texture scale is brought to the centre.
//                 The texture turns about the centre by the rotation value x scale (degrees,
//                 counterclockwise: a compass card turns by the heading, a bank scale by the
//                 bank) and is scaled by the texture scales about it, and is seen through a
//                 window at (x, y) of the size the bitmap table gives. Beyond its bitmap the
//                 texture goes on with its edge pixels (an attitude sphere's sky and ground).
//                 A texture of patterns (a row of kind BITMAP_ECHO_TEXTURE) is sampled
//                 instead: its middle plus the offset comes to the centre, it repeats in
//                 every direction, and one gauge pixel spans `texture scale` texture pixels
//                 (a scale below 1 magnifies), turned the same way
// An element whose hidden flag is set is not drawn; its children are, each by its own flag,
// over their parent in list order.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gauge/gauge.h"
#include "render/geometry.h"

namespace render {

struct Bitmap {
    cairo_surface_t* surface;  // ARGB32
    int width;
    int height;
    int window_width;  // strips and discs: the visible window; else the whole bitmap
    int window_height;
    bool pattern;  // a texture of patterns, sampled and repeated by the sprites that show it
};

// Bitmaps by id: loaded on demand from "<folder>/<id>.png" (the windows from the module's
// bitmap table), or added in memory. A missing bitmap is reported once and then drawn as
// nothing.
class BitmapStore {
public:
    BitmapStore() = default;
    explicit BitmapStore(std::string folder);
    ~BitmapStore();
    BitmapStore(const BitmapStore&) = delete;
    BitmapStore& operator=(const BitmapStore&) = delete;

    // Takes over the surface. A window of 0 means the whole bitmap.
    void add(std::int32_t id, cairo_surface_t* surface, int window_width = 0, int window_height = 0);
    const Bitmap* find(std::int32_t id);
    // The bitmap resampled to the given scale, kept for later frames.
    cairo_surface_t* scaled(std::int32_t id, double scale_x, double scale_y);
    const std::set<std::int32_t>& missing() const { return missing_; }
    // Counts the bitmaps that were replaced or filled in after being found missing: pictures
    // drawn from the store before are out of date when it changes.
    std::uint64_t generation() const { return generation_; }

   private:
    std::string folder_;
    std::uint64_t generation_ = 0;
    std::map<std::int32_t, Bitmap> bitmaps_;
    std::set<std::int32_t> missing_;
    std::map<std::tuple<std::int32_t, long, long>, cairo_surface_t*> scaled_;
};

// Destroys a cairo surface held by a std::unique_ptr.
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The value of one channel of an element (CHANNEL_NEEDLE, CHANNEL_X, ...): the element
// callback's result, else the refreshed token value, before scale, table or range.
using ValueOf = std::function<double(const GaugeElement& element, int channel)>;

// A gauge drawn more than this many times its own size is not drawn (its bitmaps would not
// be resampled so large), nor one with a corner farther than kLargestCoordinate pixels from
// the window's origin (cairo holds coordinates in fixed point).
constexpr double kLargestScale = 64.0;
constexpr double kLargestCoordinate = 4194304.0;

struct Size {
    double width;
    double height;
};

// A gauge's own size: the extent of its root background (0 x 0 when that bitmap is missing).
Size design_size(const GaugeHeader& gauge, BitmapStore& bitmaps);

// Draws an element tree at the current cairo transformation. `scale_x`, `scale_y` are the
// factors that transformation applies (to resample bitmaps once rather than every frame).
void draw_elements(cairo_t* cr, const GaugeElement& root, BitmapStore& bitmaps, const ValueOf& value_of,
                   double scale_x = 1.0, double scale_y = 1.0);

// Draws a gauge scaled into its placement box (gauge pixels of the window), clipped to it; a
// height of 0 keeps the gauge's own proportions.
void draw_gauge(cairo_t* cr, const GaugeHeader& gauge, double x, double y, double width, double height,
                BitmapStore& bitmaps, const ValueOf& value_of);

struct PlacedGauge {
    const GaugeHeader* gauge;
    double x;
    double y;
    double width;
    double height;          // 0: in proportion to the gauge's own size
    ValueOf value_of = {};  // this placement's values; empty: the panel's
};

struct PanelView {
    int width;
    int height;
    std::uint32_t background;  // 0xRRGGBB
    std::vector<PlacedGauge> gauges;
};

// Draws a whole panel window into `target` (an image surface of the window's size).
void draw_panel(cairo_surface_t* target, const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of);
// The same into a new image surface; the caller destroys it.
cairo_surface_t* render_panel(const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of);
// Renders the window into one PNG file; false when the file cannot be written.
bool write_panel_png(const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of, const std::string& path);

}  // namespace render
