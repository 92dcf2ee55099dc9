/*
 * Lays a scenario's moments out as a grid of captioned thumbnails on one cairo image and writes it
 * as a PNG. The largest thumbnail sets one cell size for the whole grid, and the sheet's size
 * follows from that and the number of moments before anything is drawn. The thumbnails are only
 * read here and stay the caller's. Dropping the font caches is a separate last step, for when
 * drawing is over.
 */
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "demo.h"
#include "render/text_layout.h"

namespace demo {

namespace {

constexpr int kColumns = 3;
constexpr int kGap = 16;
constexpr int kTitleHeight = 64;
constexpr int kCaptionHeight = 66;
constexpr std::int64_t kLargestSheet = 32767;  // pixels a side of a cairo image

// Draws words from the top left corner x, y; width is in pixels and is scaled to Pango units. Text
// too wide for it ends in an ellipsis instead of wrapping into the next cell.
void text(cairo_t* cr, const std::string& words, const char* font, double x, double y, double width, double grey) {
    PangoLayout* layout = render::fixed_text_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, words.c_str(), -1);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(description);
    g_object_unref(layout);
}

}  // namespace

bool write_contact_sheet(const std::vector<Moment>& moments, const std::string& title, const std::string& path) {
    // Starting from 1 keeps the cell size positive when no moment has a thumbnail.
    int thumb_width = 1;
    int thumb_height = 1;
    for (const Moment& moment : moments) {
        if (moment.thumbnail == nullptr) continue;
        thumb_width = std::max(thumb_width, cairo_image_surface_get_width(moment.thumbnail));
        thumb_height = std::max(thumb_height, cairo_image_surface_get_height(moment.thumbnail));
    }
    std::int64_t count = static_cast<std::int64_t>(moments.size());
    // Seven moments give 3 columns and (7 + 2) / 3 = 3 rows; none at all still gives 1 column and
    // 1 row, a sheet with just its title.
    int columns = static_cast<int>(std::clamp<std::int64_t>(count, 1, kColumns));
    std::int64_t rows = std::max<std::int64_t>(1, (count + columns - 1) / columns);
    int cell_height = thumb_height + kCaptionHeight;
    // Reckoned in 64 bits, so that a long scenario's height can be compared with the limit before
    // it is narrowed to int. Three columns of 480 pixel thumbnails make 16 + 3 * 496 = 1504.
    std::int64_t width = kGap + columns * std::int64_t{thumb_width + kGap};
    std::int64_t height = kTitleHeight + rows * (cell_height + kGap) + kGap;
    if (height > kLargestSheet) {
        std::fprintf(
            stderr,
            "flightsim: %s: %lld moments make a contact sheet %lld pixels tall, more than a picture can be (%lld)\n",
            path.c_str(), static_cast<long long>(count), static_cast<long long>(height),
            static_cast<long long>(kLargestSheet));
        return false;
    }

    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.09, 0.10, 0.11);
    cairo_paint(cr);
    text(cr, title, "DejaVu Sans Bold 20", kGap, 16, width - 2 * kGap, 0.95);

    for (int i = 0; i < static_cast<int>(count); ++i) {
        const Moment& moment = moments[static_cast<std::size_t>(i)];
        double x = kGap + (i % columns) * (thumb_width + kGap);
        double y = kTitleHeight + (i / columns) * (cell_height + kGap);
        // A moment without a thumbnail keeps its cell, with the frame and both lines of text.
        if (moment.thumbnail != nullptr) {
            cairo_set_source_surface(cr, moment.thumbnail, x, y);
            cairo_paint(cr);
        }
        cairo_set_source_rgb(cr, 0.45, 0.47, 0.50);
        cairo_set_line_width(cr, 1.0);
        // The half pixel puts the one-pixel line squarely on the pixels just outside the
        // thumbnail, so it is neither blurred nor drawn over the picture.
        cairo_rectangle(cr, x - 0.5, y - 0.5, thumb_width + 1.0, thumb_height + 1.0);
        cairo_stroke(cr);
        char number[16];
        std::snprintf(number, sizeof number, "%02d  ", i + 1);
        text(cr, number + moment.caption, "DejaVu Sans Bold 13", x, y + thumb_height + 6, thumb_width, 0.95);
        text(cr, moment.details, "DejaVu Sans 10", x, y + thumb_height + 28, thumb_width, 0.72);
    }
    cairo_destroy(cr);
    // A surface that cairo could not create carries its error with it, and that error comes back
    // here as a failed write.
    bool written = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return written;
}

// Goes from the top layer down: Pango's font map holds cairo and fontconfig objects, and cairo's
// caches hold fontconfig ones, so fontconfig is finished last.
void release_font_caches() {
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace demo
