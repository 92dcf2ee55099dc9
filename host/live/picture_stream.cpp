/*
 * Turns drawn windows into picture messages by comparing each new drawing with a kept copy of what
 * was last sent. An update draws every view, marks the tiles that differ, joins them into
 * rectangles, then encodes each rectangle and copies the same pixels into the kept copy. That
 * pairing makes the next comparison measure against what the messages delivered. The whole-picture
 * message is encoded from the kept copies alone, without drawing.
 */
#include "live/picture_stream.h"

#include <algorithm>
#include <cstring>

namespace live {

namespace {

// Low byte first; bits above the sixteenth are dropped, so 0x12345 goes out as 45 23.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Cairo hands over the PNG in pieces, possibly many, so each is appended to the string that png_of
// passes as the closure.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Rectangle {
    int x, y, width, height;
};

// The pixels of a rectangle of an image surface as a PNG without alpha: the panel is opaque.
std::string png_of(cairo_surface_t* surface, const Rectangle& r) {
    int stride = cairo_image_surface_get_stride(surface);
    // Points at the rectangle's first pixel, 4 bytes to a pixel. With a stride of 2560, the
    // rectangle at (32, 64) starts 64 x 2560 + 128 = 163968 bytes in.
    unsigned char* data = cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(r.y) * stride + r.x * 4;
    // A view into the surface's own memory, not a copy: the full stride steps from row to row, and
    // RGB24 ignores the byte that holds alpha in ARGB32. The surface must outlive the view.
    cairo_surface_t* part = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, r.width, r.height, stride);
    std::string png;
    cairo_surface_write_to_png_stream(part, append_png, &png);
    cairo_surface_destroy(part);
    return png;
}

// The rectangle has the same place in both surfaces, which must both hold 4 bytes a pixel and
// contain it; their strides are read separately because they may differ.
void copy_rectangle(cairo_surface_t* from, cairo_surface_t* to, const Rectangle& r) {
    int from_stride = cairo_image_surface_get_stride(from);
    int to_stride = cairo_image_surface_get_stride(to);
    const unsigned char* source = cairo_image_surface_get_data(from);
    unsigned char* destination = cairo_image_surface_get_data(to);
    for (int row = r.y; row < r.y + r.height; ++row)
        std::memcpy(destination + static_cast<std::ptrdiff_t>(row) * to_stride + r.x * 4,
                    source + static_cast<std::ptrdiff_t>(row) * from_stride + r.x * 4,
                    static_cast<std::size_t>(r.width) * 4);
}

// Compares only the tile's own bytes, so padding at the end of a row cannot count as a change, and
// stops at the first row that differs.
bool tile_differs(cairo_surface_t* a, cairo_surface_t* b, const Rectangle& tile) {
    int a_stride = cairo_image_surface_get_stride(a);
    int b_stride = cairo_image_surface_get_stride(b);
    const unsigned char* a_data = cairo_image_surface_get_data(a);
    const unsigned char* b_data = cairo_image_surface_get_data(b);
    for (int row = tile.y; row < tile.y + tile.height; ++row)
        if (std::memcmp(a_data + static_cast<std::ptrdiff_t>(row) * a_stride + tile.x * 4,
                        b_data + static_cast<std::ptrdiff_t>(row) * b_stride + tile.x * 4,
                        static_cast<std::size_t>(tile.width) * 4) != 0)
            return true;
    return false;
}

// Runs of changed tiles along each tile row, and runs of the same span in the rows below
// joined to them.
std::vector<Rectangle> changed_rectangles(const std::vector<std::uint8_t>& dirty, int columns, int rows, int width,
                                          int height) {
    // Two full rows of two dirty tiles give one 64 x 64 rectangle; if the second row has only its
    // first tile dirty, they give one of 64 x 32 and one of 32 x 32.
    std::vector<Rectangle> done;
    std::vector<Rectangle> open;  // reaching down to the row above
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<Rectangle> row_runs;
        for (int tx = 0; tx < columns;) {
            if (dirty[static_cast<std::size_t>(ty * columns + tx)] == 0) {
                ++tx;
                continue;
            }
            int first = tx;
            while (tx < columns && dirty[static_cast<std::size_t>(ty * columns + tx)] != 0) ++tx;
            int x = first * kTileSize;
            int y = ty * kTileSize;
            // The last column and row are cut to the picture: at a width of 100, the tile at x =
            // 96 is 4 pixels wide.
            row_runs.push_back({x, y, std::min(tx * kTileSize, width) - x, std::min(y + kTileSize, height) - y});
        }
        std::vector<Rectangle> still_open;
        for (Rectangle& run : row_runs) {
            auto above = std::find_if(open.begin(), open.end(), [&](const Rectangle& r) {
                return r.x == run.x && r.width == run.width && r.y + r.height == run.y;
            });
            if (above != open.end()) {
                above->height += run.height;
                still_open.push_back(*above);
                // A zero width keeps the loop below from also listing the old, shorter rectangle
                // as done.
                above->width = 0;  // taken
            } else {
                still_open.push_back(run);
            }
        }
        // What no run in this row continued can grow no further.
        for (const Rectangle& r : open)
            if (r.width > 0) done.push_back(r);
        open = std::move(still_open);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// The header is 8 bytes and holds the rectangle count, so update gathers the rectangles in a
// separate body first.
void begin_message(std::string& out, std::uint32_t rectangles, std::uint32_t frame) {
    out += 'P';
    out += '\0';
    put16(out, rectangles);
    put32(out, frame);
}

void append_rectangle(std::string& out, int window, const Rectangle& r, const std::string& png) {
    put16(out, static_cast<std::uint32_t>(window));
    put16(out, static_cast<std::uint32_t>(r.x));
    put16(out, static_cast<std::uint32_t>(r.y));
    put16(out, static_cast<std::uint32_t>(r.width));
    put16(out, static_cast<std::uint32_t>(r.height));
    put32(out, static_cast<std::uint32_t>(png.size()));
    out += png;
}

}  // namespace

std::string PictureStream::update(const std::vector<demo::WindowView>& views, render::BitmapStore& bitmaps,
                                  std::uint32_t frame) {
    counts_ = Counts{};
    // Erasing drops the panel cache along with the sent copy, which is why a window that comes
    // back is sent whole.
    for (auto it = windows_.begin(); it != windows_.end();) {
        bool shown = std::any_of(views.begin(), views.end(), [&](const demo::WindowView& v) { return v.number == it->first; });
        it = shown ? std::next(it) : windows_.erase(it);
    }
    std::string body;
    std::uint32_t rectangles = 0;
    // Stands in for gauges that bring no value function of their own: their channels read 0.
    auto nothing = [](const GaugeElement&, int) { return 0.0; };
    for (const demo::WindowView& view : views) {
        Window& window = windows_[view.number];
        // The cache returns a reference that must be released. Releasing it at the end of each
        // pass lets the cache draw into the same surface next time, since it reuses one only when
        // nobody else holds it.
        std::unique_ptr<cairo_surface_t, render::SurfaceRelease> drawn(window.cache.render(view.view, bitmaps, nothing));
        cairo_surface_t* now = drawn.get();
        // Pending drawing must reach memory before the pixels are read directly.
        cairo_surface_flush(now);
        int width = cairo_image_surface_get_width(now);
        int height = cairo_image_surface_get_height(now);
        cairo_surface_t* sent = window.sent.get();
        bool whole = sent == nullptr || cairo_image_surface_get_width(sent) != width ||
                     cairo_image_surface_get_height(sent) != height;
        // A new or resized window has no picture of matching size to compare with, so all its
        // tiles are marked and join into one rectangle covering it.
        if (whole) {
            window.sent.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
            sent = window.sent.get();
        }
        // Rounded up so that a partial tile counts: a width of 100 gives 131 / 32 = 4 columns.
        int columns = (width + kTileSize - 1) / kTileSize;
        int rows = (height + kTileSize - 1) / kTileSize;
        dirty_.assign(static_cast<std::size_t>(columns * rows), whole ? 1 : 0);
        if (!whole) {
            for (int ty = 0; ty < rows; ++ty)
                for (int tx = 0; tx < columns; ++tx) {
                    Rectangle tile{tx * kTileSize, ty * kTileSize, std::min(kTileSize, width - tx * kTileSize),
                                   std::min(kTileSize, height - ty * kTileSize)};
                    dirty_[static_cast<std::size_t>(ty * columns + tx)] = tile_differs(now, sent, tile) ? 1 : 0;
                }
        }
        counts_.tiles_changed += static_cast<int>(std::count(dirty_.begin(), dirty_.end(), 1));
        for (const Rectangle& r : changed_rectangles(dirty_, columns, rows, width, height)) {
            append_rectangle(body, view.number, r, png_of(now, r));
            // Without this copy the same tiles would differ again, and be sent again, at the next
            // update.
            copy_rectangle(now, sent, r);
            ++rectangles;
        }
        // The copy was written behind cairo's back, so cairo is told before png_of or anything
        // else uses the surface.
        cairo_surface_mark_dirty(sent);
    }
    counts_.rectangles = static_cast<int>(rectangles);
    if (rectangles == 0) return "";
    std::string message;
    begin_message(message, rectangles, frame);
    message += body;
    counts_.bytes = message.size();
    return message;
}

// Each window in the map has a sent picture, because update fills it in the pass that adds the
// window. With no windows the result is still a header, with a count of 0, where update would
// return an empty string.
std::string PictureStream::everything(std::uint32_t frame) const {
    std::string message;
    begin_message(message, static_cast<std::uint32_t>(windows_.size()), frame);
    for (const auto& [number, window] : windows_) {
        cairo_surface_t* sent = window.sent.get();
        Rectangle whole{0, 0, cairo_image_surface_get_width(sent), cairo_image_surface_get_height(sent)};
        append_rectangle(message, number, whole, png_of(sent, whole));
    }
    return message;
}

}  // namespace live
