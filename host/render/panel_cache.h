// A panel window drawn frame after frame (the live cockpit, the pictures of a flight) without
// drawing again what did not change.
//
// For every placement the cache keeps pictures of the gauge's pixels on the window, each
// with what it was drawn from (the hidden flags and channel values of the elements drawn so
// far, and which drawing of each earlier placement overlapping it lay beneath):
//   static   what lies beneath and the gauge's static layers: the leading elements of its
//            drawing order that have no channel token or callback (background, face, bezel)
//   settled  beyond those, up to the first element that changed in the last drawing (a
//            compass card or altimeter scale that holds still while the needles move)
//   whole    the whole gauge
// A placement whose whole picture still matches is copied from it (or, in the cache's own
// window picture, left as it is); one whose values moved is drawn over the latest picture
// that still matches. Pictures are copied pixel for pixel, so the window comes out byte for
// byte as draw_panel draws it.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/render.h"

namespace render {

class PanelCache {
   public:
    PanelCache();
    ~PanelCache();
    PanelCache(const PanelCache&) = delete;
    PanelCache& operator=(const PanelCache&) = delete;

    // draw_panel through the cache, every pixel of `target` drawn. A target that is not an
    // ARGB32 or RGB24 image surface is drawn without the cache.
    void draw(cairo_surface_t* target, const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of);
    // The window drawn into the cache's own picture of it, which keeps the last frame: only
    // what changed is drawn. The caller gets a reference of its own (cairo_surface_destroy
    // it) and only reads the picture; while it still holds one, the next frame is drawn
    // into a new picture in full.
    cairo_surface_t* render(const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of);
    // Forgets every picture.
    void clear();

    // What the last frame did with the placements it drew.
    struct Counts {
        int kept = 0;          // unchanged: copied from its whole picture or left as it was
        int redrawn = 0;       // drawn again, over its static or settled picture or afresh
        int static_drawn = 0;  // of those, drawn with their static layers afresh
        int over_settled = 0;  // of those, drawn over their settled picture
    };
    const Counts& last_frame() const { return counts_; }

   private:
    struct Placement;
    struct Window {
        int width = 0;
        int height = 0;
        cairo_format_t format = CAIRO_FORMAT_INVALID;
        std::uint32_t background = 0;
        const BitmapStore* bitmaps = nullptr;
        std::uint64_t bitmaps_generation = 0;
        bool operator==(const Window&) const = default;
    };

    // Draws the frame; `retained`: the target holds the last frame as this cache drew it.
    // False when a picture could not be kept (out of memory) while the frame relied on it.
    bool draw_frame(cairo_surface_t* target, const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of,
                    bool retained);
    // False when a placement moved, came or went.
    bool place(const PanelView& view, BitmapStore& bitmaps);
    void gather_state(std::size_t placement, const ValueOf& values);
    int unchanged_elements(const Placement& placement) const;
    bool lay_underlay(cairo_t* cr, cairo_surface_t* target, const Placement& placement, std::uint32_t background);

    Window window_;
    std::vector<Placement> placements_;
    std::unique_ptr<cairo_surface_t, SurfaceRelease> picture_;  // render()'s window
    bool picture_current_ = false;  // picture_ holds the last frame and every whole picture kept
    std::uint64_t drawings_ = 0;
    Counts counts_;
    // The placement being drawn: what its pictures must match, where each element's part
    // of it begins, the earlier placements it overlaps.
    std::vector<std::uint64_t> state_;
    std::vector<std::size_t> element_starts_;
    std::vector<std::size_t> beneath_;
};

}  // namespace render
