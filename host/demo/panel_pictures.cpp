/*
 * Turns the simulator's open windows into views the renderer can draw, and those views into
 * pictures. Each placement is checked first; one that cannot be drawn becomes a message in
 * problems and the rest of its window goes on. The survivors settle the window's size where the
 * panel leaves it open, and the part of the picture worth showing. A view holds no element values
 * of its own but reads them from the simulator's gauge instances while being drawn, so the
 * simulator must outlive it.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "demo.h"

namespace demo {

namespace {

constexpr std::uint32_t kPanelBackground = 0x30343A;
// Kept free around the gauges, both when a window is sized to them and when the content part is
// measured.
constexpr std::int64_t kMargin = 10;
constexpr std::int64_t kLargestWindow = 8192;  // pixels a side of a picture

// Matches a placement to its configuration entry by panel line number; null when no entry has that
// number. The pointer leads into the window's own configuration.
const host::PanelGaugeLine* line_of(const host::PanelWindowState& window, const host::GaugeInstance& gauge) {
    for (const host::PanelGaugeLine& line : window.config.gauges)
        if (line.line == gauge.line) return &line;
    return nullptr;
}

std::string window_name(const host::PanelWindowState& window) {
    char name[48];
    std::snprintf(name, sizeof name, "window %02d", window.config.number);
    return name;
}

// Panel numbers are whole numbers of any size: everything here is reckoned in 64 bits.
struct Placement {
    // Points into the simulator's instances; not owned.
    const host::GaugeInstance* gauge;
    std::int64_t x, y, w, h;
    // False when the panel line gives no height; h then still serves for checks and layout, but
    // the view is handed 0.
    bool height_given;
};

// Why a placement cannot be drawn in the window (0 x 0: sized to its gauges), or "".
std::string undrawable(const Placement& p, const host::PanelWindowState& window, std::int64_t width,
                       std::int64_t height, render::BitmapStore& bitmaps) {
    const std::string& name = p.gauge->name;
    char where[160];
    std::snprintf(where, sizeof where, "%s at %lld, %lld (%lld x %lld pixels)", name.c_str(),
                  static_cast<long long>(p.x), static_cast<long long>(p.y), static_cast<long long>(p.w),
                  static_cast<long long>(p.h));
    // The size checks come first, so the sums and scales below work with widths and heights from 1
    // to 8192.
    if (p.w <= 0 || p.h <= 0) return std::string(where) + " has no size";
    if (p.w > kLargestWindow || p.h > kLargestWindow)
        return std::string(where) + " is larger than a picture can be (" + std::to_string(kLargestWindow) +
               " pixels a side)";
    // A window with only one side given counts as unsized too, and will grow to its gauges.
    bool sized = width > 0 && height > 0;
    // Such a window must reach past the gauge by the margin: x 8000 with width 182 just fits at
    // 8192, width 183 does not.
    if (!sized && (p.x + p.w + kMargin > kLargestWindow || p.y + p.h + kMargin > kLargestWindow))
        return std::string(where) + " lies beyond the " + std::to_string(kLargestWindow) +
               " pixels a side a picture can have";
    // A gauge partly over an edge stays: x -50 with width 60 still shows 10 pixels, while x -60
    // shows none.
    if (p.x + p.w <= 0 || p.y + p.h <= 0 || (sized && (p.x >= width || p.y >= height))) {
        std::string size = sized ? " (" + std::to_string(width) + " x " + std::to_string(height) + ")" : "";
        return std::string(where) + " lies outside " + window_name(window) + size;
    }
    render::Size own = render::design_size(*p.gauge->header, bitmaps);
    // A gauge with no design size cannot be measured this way and passes. The height counts only
    // if the panel line gave it.
    bool too_large =
        own.width > 0.0 && own.height > 0.0 &&
        (p.w / own.width > render::kLargestScale || (p.height_given && p.h / own.height > render::kLargestScale));
    if (too_large) {
        char scale[96];
        std::snprintf(scale, sizeof scale, " is more than %.0f times its own size (%.0f x %.0f)", render::kLargestScale,
                      own.width, own.height);
        return std::string(where) + scale;
    }
    return "";
}

}  // namespace

std::vector<WindowView> open_window_views(const host::Simulator& simulator, render::BitmapStore& bitmaps,
                                          std::vector<std::string>& problems) {
    std::vector<WindowView> views;
    const std::vector<host::GaugeInstance>& instances = simulator.instances();
    for (const host::PanelWindowState& window : simulator.windows()) {
        if (!window.open || window.gauges.empty()) continue;
        // The millimetre figures are taken as pixels, one for one.
        std::int64_t width = window.config.width_mm;
        std::int64_t height = window.config.height_mm;
        if (width > kLargestWindow || height > kLargestWindow) {
            problems.push_back("panel line " + std::to_string(window.config.line) + ": " + window_name(window) +
                               " of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is larger than a picture can be: cut off at " + std::to_string(kLargestWindow) +
                               " a side");
            // Cut before the placements are checked, so a gauge beyond the cut is reported as
            // outside the window.
            width = std::min(width, kLargestWindow);
            height = std::min(height, kLargestWindow);
        }
        std::vector<Placement> placements;
        for (int index : window.gauges) {
            const host::GaugeInstance& gauge = instances[static_cast<std::size_t>(index)];
            // A line without a height keeps the gauge's own proportions.
            const host::PanelGaugeLine* line = line_of(window, gauge);
            Placement placement{&gauge, gauge.x, gauge.y, gauge.w, gauge.h, line != nullptr && line->h > 0};
            std::string why = undrawable(placement, window, width, height, bitmaps);
            if (why.empty()) {
                placements.push_back(placement);
            } else {
                problems.push_back("panel line " + std::to_string(gauge.line) + ": " + why + "; not drawn");
            }
        }
        if (placements.empty()) continue;
        // A side that was given acts as a minimum here. A lone gauge at 100, 200 of 300 x 200
        // pixels in an unsized window makes it 410 x 410.
        if (width <= 0 || height <= 0) {
            for (const Placement& p : placements) {
                width = std::max(width, p.x + p.w + kMargin);
                height = std::max(height, p.y + p.h + kMargin);
            }
        }

        WindowView view{window.config.number, window.config.title,
                        {static_cast<int>(width), static_cast<int>(height), kPanelBackground, {}}, {}, 0, 0, 0, 0};
        std::int64_t left = width, top = height, right = 0, bottom = 0;
        for (const Placement& p : placements) {
            const host::GaugeInstance& gauge = *p.gauge;
            // A gauge placed twice shares its element records: each placement reads its own values.
            auto slots = std::make_shared<std::unordered_map<const GaugeElement*, std::size_t>>();
            // emplace keeps the first index if an element is listed twice.
            for (std::size_t i = 0; i < gauge.elements.size(); ++i) slots->emplace(gauge.elements[i], i);
            // The reader refers to the instance itself, not to a copy, and its copies share one
            // slot map. An unknown element or a channel out of range reads as 0.0.
            render::ValueOf value_of = [&gauge, slots](const GaugeElement& element, int channel) {
                auto found = slots->find(&element);
                if (found == slots->end() || channel < 0 || channel >= ELEMENT_CHANNELS) return 0.0;
                return gauge.values[found->second][static_cast<std::size_t>(channel)];
            };
            view.view.gauges.push_back({gauge.header, static_cast<double>(p.x), static_cast<double>(p.y),
                                        static_cast<double>(p.w), p.height_given ? static_cast<double>(p.h) : 0.0,
                                        std::move(value_of)});
            // The instances lie in one vector, so the distance from its start is the index.
            view.instances.push_back(static_cast<std::size_t>(&gauge - instances.data()));
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x + p.w);
            bottom = std::max(bottom, p.y + p.h);
        }
        // Left and top are clamped first, to at most one pixel short of the far edge, so that left
        // + 1 and top + 1 never exceed the upper bounds below. In a window 800 wide, a gauge from
        // 5 to 105 gives left 0 and right 115.
        left = std::clamp<std::int64_t>(left - kMargin, 0, width - 1);
        top = std::clamp<std::int64_t>(top - kMargin, 0, height - 1);
        right = std::clamp<std::int64_t>(right + kMargin, left + 1, width);
        bottom = std::clamp<std::int64_t>(bottom + kMargin, top + 1, height);
        view.content_x = static_cast<int>(left);
        view.content_y = static_cast<int>(top);
        view.content_width = static_cast<int>(right - left);
        view.content_height = static_cast<int>(bottom - top);
        views.push_back(std::move(view));
    }
    return views;
}

std::vector<WindowPicture> draw_open_windows(const host::Simulator& simulator, render::BitmapStore& bitmaps,
                                             WindowCaches* caches, std::vector<std::string>& problems) {
    std::vector<WindowPicture> pictures;
    // Each gauge of a view brings its own value reader, so the one passed for the whole panel has
    // nothing to supply.
    auto nothing = [](const GaugeElement&, int) { return 0.0; };
    for (const WindowView& window : open_window_views(simulator, bitmaps, problems)) {
        // Indexing the map creates a window's cache at its first drawing; later drawings find it
        // again by window number.
        cairo_surface_t* surface = caches != nullptr ? (*caches)[window.number].render(window.view, bitmaps, nothing)
                                                     : render::render_panel(window.view, bitmaps, nothing);
        pictures.push_back({window.number, window.title, surface, window.content_x, window.content_y,
                            window.content_width, window.content_height});
    }
    return pictures;
}

}  // namespace demo
