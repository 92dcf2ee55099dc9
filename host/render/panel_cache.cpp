#include "render/panel_cache.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "render/geometry.h"
#include "render/layers.h"

namespace render {

namespace {

// A rectangle of whole pixels of the target.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelBox&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    PixelBox intersection(const PixelBox& other) const {
        int left = std::max(x, other.x);
        int top = std::max(y, other.y);
        int right = std::min(x + width, other.x + other.width);
        int bottom = std::min(y + height, other.y + other.height);
        return PixelBox{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    }
};

// The pixels the gauge's clip can touch, within the target.
PixelBox pixels_of(const GaugeBox& box, int target_width, int target_height) {
    double left = std::clamp(std::floor(box.x), 0.0, static_cast<double>(target_width));
    double top = std::clamp(std::floor(box.y), 0.0, static_cast<double>(target_height));
    double right = std::clamp(std::ceil(box.x + box.width), left, static_cast<double>(target_width));
    double bottom = std::clamp(std::ceil(box.y + box.height), top, static_cast<double>(target_height));
    return PixelBox{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

void copy_pixels(cairo_surface_t* from, int from_x, int from_y, cairo_surface_t* to, int to_x, int to_y, int width,
                 int height) {
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    std::ptrdiff_t from_stride = cairo_image_surface_get_stride(from);
    std::ptrdiff_t to_stride = cairo_image_surface_get_stride(to);
    const unsigned char* source = cairo_image_surface_get_data(from) + from_y * from_stride + from_x * 4;
    unsigned char* destination = cairo_image_surface_get_data(to) + to_y * to_stride + to_x * 4;
    for (std::ptrdiff_t row = 0; row < height; ++row)
        std::memcpy(destination + row * to_stride, source + row * from_stride, static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty_rectangle(to, to_x, to_y, width, height);
}

bool moves(const GaugeElement& element) {
    for (const ValueChannel& channel : element.channels)
        if (channel.token.token != 0 || channel.callback != nullptr) return true;
    return false;
}

// The leading elements of the drawing order that do not move.
int static_elements(const GaugeElement& root) {
    int count = 0;
    bool leading = true;
    auto count_static = [&](const GaugeElement& element) {
        leading = leading && !moves(element);
        count += leading;
    };
    each_in_drawing_order(root, count_static);
    return count;
}

// What an element's drawing depends on: its flags and, when it is drawn, its channel values
// (bit for bit: a NaN stays equal to itself).
void append_state(const GaugeElement& element, const ValueOf& value_of, std::vector<std::uint64_t>& state) {
    state.push_back(element.flags);
    if ((element.flags & ELEMENT_HIDDEN) != 0) return;
    for (int channel = 0; channel < channels_of(element.kind); ++channel)
        state.push_back(std::bit_cast<std::uint64_t>(value_of(element, channel)));
}

// A placement's pixels with the first `cut` elements of its drawing order drawn, and the
// part of the placement's state they were drawn from.
struct Picture {
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface;
    int cut = -1;  // -1: holds nothing
    std::vector<std::uint64_t> state;

    // Whether it shows the placement as `state` has it up to its cut.
    bool holds(const std::vector<std::uint64_t>& current, const std::vector<std::size_t>& element_starts) const {
        if (cut < 0 || static_cast<std::size_t>(cut) >= element_starts.size()) return false;
        std::size_t length = element_starts[static_cast<std::size_t>(cut)];
        return state.size() == length && std::equal(state.begin(), state.end(), current.begin());
    }
    // Copies the box of the target in, the surface made on first use; false when it cannot
    // be made (out of memory): the picture then holds nothing.
    bool keep(cairo_surface_t* target, const PixelBox& box, cairo_format_t format, int elements,
              const std::vector<std::uint64_t>& current, const std::vector<std::size_t>& element_starts) {
        if (surface == nullptr) surface.reset(cairo_image_surface_create(format, box.width, box.height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            surface.reset();
            cut = -1;
            return false;
        }
        copy_pixels(target, box.x, box.y, surface.get(), 0, 0, box.width, box.height);
        cut = elements;
        state.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(element_starts[elements]));
        return true;
    }
};

}  // namespace

struct PanelCache::Placement {
    // What the pictures belong to: any change starts them afresh.
    const GaugeHeader* gauge = nullptr;
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    bool drawable = false;
    GaugeBox box{};
    PixelBox pixels;
    int static_count = 0;

    Picture static_layers;
    Picture settled;
    Picture whole;
    std::uint64_t drawing = 0;  // which drawing `whole` holds; later placements compare it

    bool belongs_to(const PlacedGauge& placed) const {
        return gauge == placed.gauge && x == placed.x && y == placed.y && width == placed.width &&
               height == placed.height;
    }
};

PanelCache::PanelCache() = default;
PanelCache::~PanelCache() = default;

void PanelCache::clear() {
    placements_.clear();
    window_ = Window{};
    picture_current_ = false;
}

void PanelCache::draw(cairo_surface_t* target, const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of) {
    picture_current_ = false;
    cairo_format_t format = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE
                                ? cairo_image_surface_get_format(target)
                                : CAIRO_FORMAT_INVALID;
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        draw_panel(target, view, bitmaps, value_of);
        return;
    }
    draw_frame(target, view, bitmaps, value_of, false);
}

cairo_surface_t* PanelCache::render(const PanelView& view, BitmapStore& bitmaps, const ValueOf& value_of) {
    int width = view.width > 0 ? view.width : 1;
    int height = view.height > 0 ? view.height : 1;
    cairo_surface_t* picture = picture_.get();
    bool reusable = picture != nullptr && cairo_surface_get_reference_count(picture) == 1 &&
                    cairo_image_surface_get_width(picture) == width &&
                    cairo_image_surface_get_height(picture) == height;
    if (!reusable) {
        picture_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        picture_current_ = false;
    }
    if (cairo_surface_status(picture_.get()) == CAIRO_STATUS_SUCCESS) {
        if (!draw_frame(picture_.get(), view, bitmaps, value_of, picture_current_))
            draw_frame(picture_.get(), view, bitmaps, value_of, false);
        picture_current_ = true;
    }
    return cairo_surface_reference(picture_.get());
}

// Brings the placements up to the view: one that moved, or is new, starts afresh.
bool PanelCache::place(const PanelView& view, BitmapStore& bitmaps) {
    bool unchanged = placements_.size() == view.gauges.size();
    placements_.resize(view.gauges.size());
    for (std::size_t i = 0; i < view.gauges.size(); ++i) {
        const PlacedGauge& placed = view.gauges[i];
        Placement& placement = placements_[i];
        if (placement.belongs_to(placed)) continue;
        unchanged = false;
        placement = Placement{};
        placement.gauge = placed.gauge;
        placement.x = placed.x;
        placement.y = placed.y;
        placement.width = placed.width;
        placement.height = placed.height;
        bool drawable = placed.gauge != nullptr && place_gauge(*placed.gauge, placed.x, placed.y, placed.width,
                                                               placed.height, bitmaps, placement.box);
        if (drawable) placement.pixels = pixels_of(placement.box, window_.width, window_.height);
        placement.drawable = drawable && !placement.pixels.empty();
        if (placement.drawable) placement.static_count = static_elements(*placed.gauge->root);
    }
    return unchanged;
}

// The state of placement i: the drawings of the earlier placements it overlaps, then its
// elements in drawing order.
void PanelCache::gather_state(std::size_t i, const ValueOf& values) {
    const Placement& placement = placements_[i];
    state_.clear();
    element_starts_.clear();
    beneath_.clear();
    for (std::size_t j = 0; j < i; ++j) {
        const Placement& earlier = placements_[j];
        if (earlier.drawable && !earlier.pixels.intersection(placement.pixels).empty()) {
            beneath_.push_back(j);
            state_.push_back(j);
            state_.push_back(earlier.drawing);
        }
    }
    state_.push_back(UINT64_MAX);
    auto append = [&](const GaugeElement& element) {
        element_starts_.push_back(state_.size());
        append_state(element, values, state_);
    };
    each_in_drawing_order(*placement.gauge->root, append);
    element_starts_.push_back(state_.size());
}

// How many leading elements are as the last drawing of the placement had them.
int PanelCache::unchanged_elements(const Placement& placement) const {
    const std::vector<std::uint64_t>& last = placement.whole.state;
    if (placement.whole.cut < 0) return 0;
    std::size_t same = static_cast<std::size_t>(
        std::mismatch(state_.begin(), state_.end(), last.begin(), last.end()).first - state_.begin());
    int count = 0;
    while (static_cast<std::size_t>(count) + 1 < element_starts_.size() &&
           element_starts_[static_cast<std::size_t>(count) + 1] <= same)
        ++count;
    return count;
}

// In the last frame's picture: the pixels of the placement as they are before it is drawn,
// from the background and the whole pictures of the earlier placements it overlaps.
bool PanelCache::lay_underlay(cairo_t* cr, cairo_surface_t* target, const Placement& placement,
                              std::uint32_t background) {
    const PixelBox& pixels = placement.pixels;
    cairo_save(cr);
    cairo_rectangle(cr, pixels.x, pixels.y, pixels.width, pixels.height);
    cairo_clip(cr);
    paint_background(cr, background);
    cairo_restore(cr);
    for (std::size_t j : beneath_) {
        const Placement& earlier = placements_[j];
        if (earlier.whole.surface == nullptr) return false;
        PixelBox common = earlier.pixels.intersection(pixels);
        copy_pixels(earlier.whole.surface.get(), common.x - earlier.pixels.x, common.y - earlier.pixels.y, target,
                    common.x, common.y, common.width, common.height);
    }
    return true;
}

bool PanelCache::draw_frame(cairo_surface_t* target, const PanelView& view, BitmapStore& bitmaps,
                            const ValueOf& value_of, bool retained) {
    cairo_format_t format = cairo_image_surface_get_format(target);
    Window window{cairo_image_surface_get_width(target),
                  cairo_image_surface_get_height(target),
                  format,
                  view.background,
                  &bitmaps,
                  bitmaps.generation()};
    if (!(window == window_)) {
        clear();
        window_ = window;
        retained = false;
    }
    // A placement moved, added or removed uncovers pixels of the last frame: drawn in full.
    retained = place(view, bitmaps) && retained;

    counts_ = Counts{};
    bool kept_all = true;
    cairo_t* cr = cairo_create(target);
    if (!retained) paint_background(cr, view.background);
    for (std::size_t i = 0; i < view.gauges.size(); ++i) {
        Placement& placement = placements_[i];
        if (!placement.drawable) continue;
        const PlacedGauge& placed = view.gauges[i];
        const ValueOf& values = placed.value_of ? placed.value_of : value_of;
        const PixelBox& pixels = placement.pixels;
        gather_state(i, values);
        int elements = static_cast<int>(element_starts_.size()) - 1;

        if (placement.whole.cut == elements && placement.whole.holds(state_, element_starts_)) {
            if (!retained)
                copy_pixels(placement.whole.surface.get(), 0, 0, target, pixels.x, pixels.y, pixels.width,
                            pixels.height);
            ++counts_.kept;
            continue;
        }

        // Drawn over the latest picture that still holds, keeping the static layers when they
        // are drawn afresh and the elements that held still in the last drawing.
        int settle_at = unchanged_elements(placement);
        Picture* start = placement.settled.holds(state_, element_starts_)         ? &placement.settled
                         : placement.static_layers.holds(state_, element_starts_) ? &placement.static_layers
                                                                                  : nullptr;
        int drawn = 0;
        bool kept = true;
        if (start != nullptr) {
            copy_pixels(start->surface.get(), 0, 0, target, pixels.x, pixels.y, pixels.width, pixels.height);
            drawn = start->cut;
            counts_.over_settled += start == &placement.settled;
        } else if (retained) {
            kept = lay_underlay(cr, target, placement, view.background);
        }
        auto draw_to = [&](int end) {
            if (end > drawn) draw_gauge_elements(cr, *placed.gauge, placement.box, bitmaps, values, drawn, end);
            drawn = std::max(drawn, end);
        };
        auto keep = [&](Picture& picture) {
            kept = picture.keep(target, pixels, format, drawn, state_, element_starts_) && kept;
        };
        if (start == nullptr) {
            draw_to(placement.static_count);
            keep(placement.static_layers);
            ++counts_.static_drawn;
        }
        if (settle_at > drawn && settle_at > placement.static_count) {
            draw_to(settle_at);
            keep(placement.settled);
        }
        draw_to(elements);
        keep(placement.whole);
        kept_all = kept_all && kept;
        placement.drawing = ++drawings_;
        ++counts_.redrawn;
    }
    cairo_destroy(cr);
    return !retained || kept_all;
}

}  // namespace render
