/*
 * Turns trees of gauge elements and their current channel values into cairo drawing, for a single
 * gauge or a whole window of them. A window is painted from its background up: each placement is
 * given a box, clipped and scaled to it, and its tree is walked in drawing order, with one routine
 * per kind of element. Those routines share a Context, and most of them end in paint_bitmap, which
 * picks a copy already resampled to the scale in force. BitmapStore owns the loaded bitmaps and
 * their resampled copies, loads on first use and remembers failures, so drawing can change the
 * store.
 */
#include "render/render.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "render/layers.h"
#include "resources/bitmaps.h"

namespace render {

namespace {

constexpr double kDegrees = M_PI / 180.0;

// The tolerance absorbs rounding from multiplying a scale by its own inverse, so that a product
// meant to be 1 still takes the unscaled path in paint_bitmap.
bool near_one(double value) { return std::fabs(value - 1.0) < 1e-9; }

// Scale factors are cached to 1/10000.
long scale_key(double scale) { return std::lround(scale * 10000.0); }

// Keeps NaN and infinity out of the transformations: a cairo context given an unusable matrix goes
// into an error state and ignores the drawing that follows.
double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// t = (value - minimum) / (maximum - minimum) held within [0, 1]; 0 for an empty range or NaN.
double range_fraction(double value, double minimum, double maximum) {
    // A NaN bound passes this test, since NaN compares unequal to everything, and is caught below
    // once t has become NaN.
    if (!(maximum != minimum)) return 0.0;
    // A reversed range works too: with minimum 10, maximum 0 and value 2.5, t is -7.5 / -10 =
    // 0.75.
    double t = (value - minimum) / (maximum - minimum);
    // Written as a negated comparison so that NaN lands here as well as zero and negative
    // fractions.
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
}

// What the drawing routines share for one walk of a tree. The references must outlive the walk,
// and the scales must be the factors the cairo transformation already applies, because
// paint_bitmap undoes them for resampled copies. The run is half open: first is drawn, end is not.
struct Context {
    cairo_t* cr;
    BitmapStore& bitmaps;
    const ValueOf& value_of;
    double scale_x;
    double scale_y;
    int first = 0;  // the run of the drawing order to draw
    int end = INT_MAX;
};

// Paints the bitmap with its top-left corner at (x, y) of the current transformation.
// `continued`: beyond its edges the bitmap goes on with its edge pixels (sprite textures).
void paint_bitmap(Context& context, std::int32_t id, double x, double y, bool continued = false) {
    const Bitmap* bitmap = context.bitmaps.find(id);
    if (bitmap == nullptr) return;
    cairo_t* cr = context.cr;
    cairo_surface_t* surface = bitmap->surface;
    bool resampled = !(near_one(context.scale_x) && near_one(context.scale_y));
    // A scale the store refuses gives null here, and the bitmap is then left out.
    if (resampled) surface = context.bitmaps.scaled(id, context.scale_x, context.scale_y);
    if (surface == nullptr) return;

    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The copy is already enlarged, so the transformation's own factor is cancelled. At scale 2, a
    // 100 pixel bitmap has a 200 pixel copy, which covers 200 device pixels and not 400.
    if (resampled) cairo_scale(cr, 1.0 / context.scale_x, 1.0 / context.scale_y);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // True when one surface pixel falls on one device pixel without turning. A rotated needle or a
    // sprite with its own texture scale fails this and is drawn with smoothing at its fractional
    // position.
    bool axis_aligned = matrix.xy == 0.0 && matrix.yx == 0.0 && near_one(matrix.xx) && near_one(matrix.yy);
    if (axis_aligned) {
        // Whole device pixels: an exact copy, and the fast path.
        matrix.x0 = std::round(matrix.x0);
        matrix.y0 = std::round(matrix.y0);
        cairo_set_matrix(cr, &matrix);
    }
    cairo_set_source_surface(cr, surface, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), axis_aligned ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    // With padding the paint reaches everywhere, so the caller must have set a clip; draw_sprite
    // clips to its window first.
    if (continued) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void window_of(BitmapStore& bitmaps, std::int32_t id, int* width, int* height) {
    const Bitmap* bitmap = bitmaps.find(id);
    *width = bitmap != nullptr ? bitmap->window_width : 0;
    *height = bitmap != nullptr ? bitmap->window_height : 0;
}

// The element's position is the pivot on the gauge and its offset is the pivot inside the bitmap.
// Moving the origin to the pivot, turning, and then painting at minus the offset keeps that bitmap
// point fixed at every angle.
void draw_needle(Context& context, const GaugeElement& element) {
    double angle = needle_angle(element, context.value_of(element, CHANNEL_NEEDLE));
    cairo_save(context.cr);
    cairo_translate(context.cr, element.x, element.y);
    cairo_rotate(context.cr, angle * kDegrees);
    paint_bitmap(context, element.bitmap, -element.offset_x, -element.offset_y);
    cairo_restore(context.cr);
}

void draw_slider(Context& context, const GaugeElement& element) {
    Point offset = slider_offset(element, context.value_of(element, CHANNEL_X), context.value_of(element, CHANNEL_Y));
    paint_bitmap(context, element.bitmap, element.x + offset.x, element.y + offset.y);
}

void draw_icon(Context& context, const GaugeElement& element) {
    int index = icon_index(element, context.value_of(element, CHANNEL_ICON));
    if (index < 0) return;
    // Added in 64 bits because a first id near the top of the 32-bit range plus the index could
    // overflow; such a sum is dropped below.
    std::int64_t id = std::int64_t{element.bitmap} + index;
    if (id > INT32_MAX) return;
    paint_bitmap(context, static_cast<std::int32_t>(id), element.x, element.y);
}

void draw_moving_image(Context& context, const GaugeElement& element) {
    const Bitmap* strip = context.bitmaps.find(element.bitmap);
    if (strip == nullptr) return;
    int window_width = strip->window_width;
    int window_height = strip->window_height;
    const ValueChannel& along_x = element.channels[CHANNEL_X];
    const ValueChannel& along_y = element.channels[CHANNEL_Y];
    double dx = 0.0;
    double dy = 0.0;
    // An axis on which the strip does not exceed its window has no travel, so its value is not
    // asked for and the shift stays 0. Otherwise the travel is the excess: a 300 pixel strip
    // behind a 100 pixel window at half range shifts by 0.5 * 200 = 100.
    if (strip->width > window_width) {
        dx = range_fraction(context.value_of(element, CHANNEL_X), along_x.minimum, along_x.maximum) *
             (strip->width - window_width);
    }
    if (strip->height > window_height) {
        dy = range_fraction(context.value_of(element, CHANNEL_Y), along_y.minimum, along_y.maximum) *
             (strip->height - window_height);
    }
    cairo_save(context.cr);
    // The window stays in place while the strip slides beneath it, so a larger value moves the
    // picture left or up.
    cairo_rectangle(context.cr, element.x, element.y, window_width, window_height);
    cairo_clip(context.cr);
    paint_bitmap(context, element.bitmap, element.x - dx, element.y - dy);
    cairo_restore(context.cr);
}

// The pattern's middle plus the offset at the centre, magnified by 1 / texture scale, repeated.
void draw_pattern(Context& context, const GaugeElement& element, const Bitmap& texture, double dx, double dy,
                  double turn, double texture_x, double texture_y) {
    cairo_t* cr = context.cr;
    cairo_save(cr);
    cairo_rectangle(cr, element.x, element.y, texture.window_width, texture.window_height);
    cairo_clip(cr);
    // The clip is set before this, so the window stays upright while the texture turns inside it.
    // The centre is in gauge coordinates, not relative to the element's own x and y.
    cairo_translate(cr, element.offset_x, element.offset_y);
    cairo_rotate(cr, -std::fmod(turn, 360.0) * kDegrees);
    // The inverse is what makes a small texture scale magnify: at 0.5 each texture pixel covers 2
    // gauge pixels.
    cairo_scale(cr, 1.0 / texture_x, 1.0 / texture_y);
    // Puts the chosen texture point on the origin, which is now the centre. For a 64 pixel wide
    // texture and dx 10 the surface starts at -42, so column 42 is at the centre.
    cairo_set_source_surface(cr, texture.surface, -(texture.width / 2.0 + dx), -(texture.height / 2.0 + dy));
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

void draw_sprite(Context& context, const GaugeElement& element) {
    int window_width = 0;
    int window_height = 0;
    window_of(context.bitmaps, element.bitmap, &window_width, &window_height);
    // A missing bitmap has a window of 0 and stops here, which is why the pointer looked up again
    // below is used without a null test.
    if (window_width <= 0) return;
    const ValueChannel* channels = element.channels;
    // The product is checked rather than the value, since infinity times a scale of 0 is NaN. A
    // channel without a usable number leaves the texture unmoved.
    double dx = finite_or(context.value_of(element, CHANNEL_X) * channels[CHANNEL_X].scale, 0.0);
    double dy = finite_or(context.value_of(element, CHANNEL_Y) * channels[CHANNEL_Y].scale, 0.0);
    double turn = finite_or(context.value_of(element, CHANNEL_ROTATION) * channels[CHANNEL_ROTATION].scale, 0.0);
    // A texture scale of 0 counts as 1; it is divided by further down and would also make the
    // transformation impossible to invert.
    double texture_x = element.texture_scale_x != 0.0 ? element.texture_scale_x : 1.0;
    double texture_y = element.texture_scale_y != 0.0 ? element.texture_scale_y : 1.0;
    const Bitmap* texture = context.bitmaps.find(element.bitmap);
    if (texture->pattern) {
        draw_pattern(context, element, *texture, dx, dy, turn, texture_x, texture_y);
        return;
    }
    cairo_t* cr = context.cr;
    cairo_save(cr);
    cairo_rectangle(cr, element.x, element.y, window_width, window_height);
    cairo_clip(cr);
    // The texture turns counterclockwise about the centre, and the offset moves it along its
    // own axes whatever the rotation, by as many gauge pixels as a slider moves whatever the
    // texture's scale: texture point centre + offset / texture scale comes to the centre.
    cairo_translate(cr, element.offset_x, element.offset_y);
    // Cairo's positive angles turn clockwise on a surface whose y axis points down, hence the
    // minus sign. Whole turns are removed first, which leaves the picture the same.
    cairo_rotate(cr, -std::fmod(turn, 360.0) * kDegrees);
    // From here on distances are in texture pixels, so the offset is divided by the scale. With
    // offset_x 100, dx 20 and texture_x 2 the bitmap starts at -110: texture column 110 comes to
    // the centre, a shift of 10 texture pixels or 20 gauge pixels.
    cairo_scale(cr, texture_x, texture_y);
    // The texture is resampled once for the gauge's scale and once more here for its own.
    paint_bitmap(context, element.bitmap, -element.offset_x - dx / texture_x, -element.offset_y - dy / texture_y,
                 true);
    cairo_restore(cr);
}

// An element of another kind draws nothing, but it still takes up a place in the count kept by
// draw_tree.
void draw_one(Context& context, const GaugeElement& element) {
    switch (element.kind) {
        case ELEMENT_STATIC_IMAGE: paint_bitmap(context, element.bitmap, element.x, element.y); break;
        case ELEMENT_NEEDLE: draw_needle(context, element); break;
        case ELEMENT_SLIDER: draw_slider(context, element); break;
        case ELEMENT_ICON: draw_icon(context, element); break;
        case ELEMENT_MOVING_IMAGE: draw_moving_image(context, element); break;
        case ELEMENT_SPRITE: draw_sprite(context, element); break;
        default: break;
    }
}

// Walks the whole tree even for a partial run, because the position of an element is known only by
// counting. With first 3 and end 5, the elements at positions 3 and 4 are drawn.
void draw_tree(Context& context, const GaugeElement& root) {
    int index = 0;
    auto draw = [&context, &index](const GaugeElement& element) {
        bool in_run = index >= context.first && index < context.end;
        // Hidden elements are counted too, so a position keeps meaning the same element when flags
        // change and a tree drawn in several runs has no gaps or repeats.
        ++index;
        if (in_run && !hidden(element)) draw_one(context, element);
    };
    each_in_drawing_order(root, draw);
}

}  // namespace

// ---- bitmaps ------------------------------------------------------------------------------------

BitmapStore::BitmapStore(std::string folder) : folder_(std::move(folder)) {}

// The surfaces that find and scaled hand out belong to the store, so a user who needs one beyond
// the store's life must hold a cairo reference.
BitmapStore::~BitmapStore() {
    for (auto& [id, bitmap] : bitmaps_) cairo_surface_destroy(bitmap.surface);
    for (auto& [key, surface] : scaled_) cairo_surface_destroy(surface);
}

void BitmapStore::add(std::int32_t id, cairo_surface_t* surface, int window_width, int window_height) {
    auto old = bitmaps_.find(id);
    // A first load through find meets neither condition and leaves the count alone, so loading on
    // demand does not make earlier pictures out of date.
    if (old != bitmaps_.end() || missing_.count(id) != 0) ++generation_;
    if (old != bitmaps_.end()) {
        cairo_surface_destroy(old->second.surface);
        bitmaps_.erase(old);
    }
    // Copies resampled from the former bitmap would otherwise still be served by scaled. The key
    // starts with the id, and the copies at every scale are dropped.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (std::get<0>(it->first) == id) {
            cairo_surface_destroy(it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    const BitmapInfo* row = find_bitmap(id);
    // Each window axis falls back separately, so a row that gives just a width keeps the bitmap's
    // full height.
    bitmaps_[id] = Bitmap{surface, width, height, window_width > 0 ? window_width : width,
                          window_height > 0 ? window_height : height, row != nullptr && row->kind == BITMAP_ECHO_TEXTURE};
    missing_.erase(id);
}

// Tries the loaded bitmaps, then the ids known to be missing, then the folder. The pointer
// returned is to a map entry, so it survives the loading of other bitmaps but not an add for the
// same id.
const Bitmap* BitmapStore::find(std::int32_t id) {
    auto found = bitmaps_.find(id);
    if (found != bitmaps_.end()) return &found->second;
    if (missing_.count(id) != 0) return nullptr;
    if (!folder_.empty()) {
        std::string path = folder_ + "/" + std::to_string(id) + ".png";
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            const BitmapInfo* row = find_bitmap(id);
            add(id, surface, row != nullptr ? row->window_width : 0, row != nullptr ? row->window_height : 0);
            return &bitmaps_[id];
        }
        // Cairo returns a surface object even when reading fails, with the error as its status, so
        // it has to be released here as well.
        cairo_surface_destroy(surface);
    }
    // Remembering the failure spares a file access on each later frame and keeps the message to
    // one per id, until add supplies the bitmap.
    missing_.insert(id);
    std::fprintf(stderr, "render: bitmap %d is missing; it is not drawn\n", static_cast<int>(id));
    return nullptr;
}

cairo_surface_t* BitmapStore::scaled(std::int32_t id, double scale_x, double scale_y) {
    // The negated comparisons turn away NaN along with zero, negative and oversized factors,
    // before anything is allocated.
    if (!(scale_x > 0.0) || !(scale_y > 0.0) || !(scale_x <= kLargestScale) || !(scale_y <= kLargestScale))
        return nullptr;
    // Nearly equal scales share a copy: 1.50001 and 1.50002 both give 15000, and the first one
    // asked for decides the copy's exact size.
    auto key = std::make_tuple(id, scale_key(scale_x), scale_key(scale_y));
    auto found = scaled_.find(key);
    if (found != scaled_.end()) return found->second;
    const Bitmap* bitmap = find(id);
    if (bitmap == nullptr) return nullptr;
    // Rounded up so that a partly covered last pixel is kept: 33 pixels at 1.5 make 49.5 and so
    // 50.
    int width = static_cast<int>(std::ceil(bitmap->width * scale_x));
    int height = static_cast<int>(std::ceil(bitmap->height * scale_y));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width > 0 ? width : 1,
                                                          height > 0 ? height : 1);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale_x, scale_y);
    cairo_set_source_surface(cr, bitmap->surface, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // edges stay as sharp as the bitmap's
    cairo_paint(cr);
    cairo_destroy(cr);
    scaled_[key] = surface;
    return surface;
}

// ---- elements -----------------------------------------------------------------------------------

Size design_size(const GaugeHeader& gauge, BitmapStore& bitmaps) {
    if (gauge.root == nullptr) return Size{0.0, 0.0};
    const Bitmap* background = bitmaps.find(gauge.root->bitmap);
    if (background == nullptr) return Size{0.0, 0.0};
    // Measured from the gauge's origin, not from the bitmap's corner: a root at x 10 with a 200
    // pixel bitmap makes the gauge 210 wide. Child elements do not enlarge it; what reaches beyond
    // is cut by the clip in draw_gauge_elements.
    return Size{static_cast<double>(gauge.root->x) + background->width,
                static_cast<double>(gauge.root->y) + background->height};
}

void draw_elements(cairo_t* cr, const GaugeElement& root, BitmapStore& bitmaps, const ValueOf& value_of,
                   double scale_x, double scale_y) {
    // Neither scales nor clips: the caller has already set the transformation, and the default run
    // takes in the whole tree.
    Context context{cr, bitmaps, value_of, scale_x, scale_y};
    draw_tree(context, root);
}

// Decides whether a placement can be drawn and where. The box is written on success alone, so it
// must not be read after false; on success its own size is above 0, which draw_gauge_elements
// relies on when it divides by it.
bool place_gauge(const GaugeHeader& gauge, double x, double y, double width, double height, BitmapStore& bitmaps,
                 GaugeBox& box) {
    Size own = design_size(gauge, bitmaps);
    if (!(own.width > 0.0) || !(own.height > 0.0) || !(width > 0.0)) return false;
    // Must come before the limits below so that they test the real height. A gauge of 200 x 100
    // placed 300 wide becomes 150 high.
    if (!(height > 0.0)) height = width * own.height / own.width;
    auto within = [](double coordinate) { return std::fabs(coordinate) <= kLargestCoordinate; };
    if (!within(x) || !within(y) || !within(x + width) || !within(y + height)) return false;  // NaN too
    if (width / own.width > kLargestScale || height / own.height > kLargestScale) return false;
    box = GaugeBox{x, y, width, height, own};
    return true;
}

// Draws part of a placed gauge's drawing order, so successive calls with adjoining runs build up
// the full picture. It needs a gauge with a root and a box filled by place_gauge.
void draw_gauge_elements(cairo_t* cr, const GaugeHeader& gauge, const GaugeBox& box, BitmapStore& bitmaps,
                         const ValueOf& value_of, int first, int end) {
    cairo_matrix_t outer;
    // Read before this function adds its own scaling, which is multiplied in separately below and
    // would otherwise count twice.
    cairo_get_matrix(cr, &outer);
    double factor_x = box.width / box.own.width;
    double factor_y = box.height / box.own.height;
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, factor_x, factor_y);
    // The length of each matrix column is the stretch along that axis whatever the rotation. With
    // an outer scale of 2 and a 200 pixel gauge in a 300 pixel box, bitmaps are resampled by 2 *
    // 1.5 = 3.
    Context context{
        cr,    bitmaps, value_of, std::hypot(outer.xx, outer.yx) * factor_x, std::hypot(outer.xy, outer.yy) * factor_y,
        first, end};
    draw_tree(context, *gauge.root);
    cairo_restore(cr);
}

void draw_gauge(cairo_t* cr, const GaugeHeader& gauge, double x, double y, double width, double height,
                BitmapStore& bitmaps, const ValueOf& value_of) {
    GaugeBox box;
    if (place_gauge(gauge, x, y, width, height, bitmaps, box))
        draw_gauge_elements(cr, gauge, box, bitmaps, value_of, 0, INT_MAX);
}

// ---- panel windows ------------------------------------------------------------------------------

void paint_background(cairo_t* cr, std::uint32_t rgb) {
    // Cairo takes components from 0 to 1: 0xFF8000 becomes 1.0, about 0.502 and 0. The top byte is
    // ignored and the paint is opaque, so it covers what the target held before.
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
}

void draw_panel(cairo_surface_t* target, const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of) {
    cairo_t* cr = cairo_create(target);
    paint_background(cr, view.background);
    // List order is stacking order, so a later gauge covers an earlier one where they overlap.
    for (const PlacedGauge& placed : view.gauges) {
        if (placed.gauge == nullptr) continue;
        draw_gauge(cr, *placed.gauge, placed.x, placed.y, placed.width, placed.height, bitmaps,
                   placed.value_of ? placed.value_of : value_of);
    }
    cairo_destroy(cr);
}

cairo_surface_t* render_panel(const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of) {
    // A width or height of 0 or less becomes 1, so the image has at least one pixel.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, view.width > 0 ? view.width : 1,
                                                         view.height > 0 ? view.height : 1);
    draw_panel(target, view, bitmaps, value_of);
    return target;
}

bool write_panel_png(const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of, const std::string& path) {
    cairo_surface_t* target = render_panel(view, bitmaps, value_of);
    // The status is taken before the surface is released. A surface that could not be created also
    // ends up as false here, since cairo refuses to write one that is in error.
    bool written = cairo_surface_write_to_png(target, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(target);
    return written;
}

}  // namespace render
