// The panel windows as the live page is sent them: each open window drawn through its panel
// cache, compared tile by tile with the picture the clients already have, and only the
// tiles that changed sent, as PNG rectangles (runs of changed tiles joined into larger ones).
//
// A picture message, binary, numbers little-endian:
//   'P', 0, u16 rectangles, u32 frame
//   per rectangle: u16 window number, u16 x, u16 y, u16 width, u16 height, u32 bytes, the PNG
// A window the page has not seen (or sees again after it was closed) comes whole.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "render/panel_cache.h"

namespace live {

constexpr int kTileSize = 32;

class PictureStream {
public:
    // Draws the views and returns the message of what changed since the last update: empty
    // when nothing did. Windows missing from `views` are forgotten.
    std::string update(const std::vector<demo::WindowView>& views, render::BitmapStore& bitmaps, std::uint32_t frame);
    // Every window whole, as the last update left it: for a page that joins or fell behind.
    std::string everything(std::uint32_t frame) const;
    // Forgets every window and picture: the next update sends them whole.
    void clear() { windows_.clear(); }

    struct Counts {
        int tiles_changed = 0;
        int rectangles = 0;
        std::size_t bytes = 0;
    };
    const Counts& last_update() const { return counts_; }

private:
    struct Window {
        render::PanelCache cache;
        std::unique_ptr<cairo_surface_t, render::SurfaceRelease> sent;  // what the pages show
    };
    std::map<int, Window> windows_;
    Counts counts_;
    std::vector<std::uint8_t> dirty_;
};

}  // namespace live
