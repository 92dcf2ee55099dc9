#include <algorithm>
#include <unordered_map>

#include "demo.h"

namespace demo {

namespace {

constexpr std::uint32_t kPanelBackground = 0x30343A;
constexpr int kMargin = 10;
constexpr int kLargestWindow = 8192;  // pixels per side; a panel line cannot ask for more

const host::PanelGaugeLine* line_of(const host::PanelWindowState& window, const host::GaugeInstance& gauge) {
    for (const host::PanelGaugeLine& line : window.config.gauges)
        if (line.line == gauge.line) return &line;
    return nullptr;
}

}  // namespace

std::vector<WindowPicture> draw_open_windows(const host::Simulator& simulator, render::BitmapStore& bitmaps) {
    std::vector<WindowPicture> pictures;
    const std::vector<host::GaugeInstance>& instances = simulator.instances();
    for (const host::PanelWindowState& window : simulator.windows()) {
        if (!window.open || window.gauges.empty()) continue;
        int width = window.config.width_mm;
        int height = window.config.height_mm;
        if (width <= 0 || height <= 0) {
            for (int index : window.gauges) {
                const host::GaugeInstance& gauge = instances[static_cast<std::size_t>(index)];
                width = std::max(width, gauge.x + gauge.w + kMargin);
                height = std::max(height, gauge.y + gauge.h + kMargin);
            }
        }
        width = std::clamp(width, 1, kLargestWindow);
        height = std::clamp(height, 1, kLargestWindow);

        int left = width, top = height, right = 0, bottom = 0;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, ((kPanelBackground >> 16) & 0xFF) / 255.0, ((kPanelBackground >> 8) & 0xFF) / 255.0,
                             (kPanelBackground & 0xFF) / 255.0);
        cairo_paint(cr);
        for (int index : window.gauges) {
            const host::GaugeInstance& gauge = instances[static_cast<std::size_t>(index)];
            // A gauge placed twice shares its element records: each placement reads its own values.
            std::unordered_map<const GaugeElement*, std::size_t> slot;
            for (std::size_t i = 0; i < gauge.elements.size(); ++i) slot.emplace(gauge.elements[i], i);
            render::ValueOf value_of = [&gauge, &slot](const GaugeElement& element, int channel) {
                auto found = slot.find(&element);
                if (found == slot.end() || channel < 0 || channel >= ELEMENT_CHANNELS) return 0.0;
                return gauge.values[found->second][static_cast<std::size_t>(channel)];
            };
            // A line without a height keeps the gauge's own proportions.
            const host::PanelGaugeLine* line = line_of(window, gauge);
            double height_given = line != nullptr && line->h > 0 ? gauge.h : 0.0;
            render::draw_gauge(cr, *gauge.header, gauge.x, gauge.y, gauge.w, height_given, bitmaps, value_of);
            left = std::min(left, gauge.x);
            top = std::min(top, gauge.y);
            right = std::max(right, gauge.x + gauge.w);
            bottom = std::max(bottom, gauge.y + gauge.h);
        }
        cairo_destroy(cr);
        left = std::clamp(left - kMargin, 0, width - 1);
        top = std::clamp(top - kMargin, 0, height - 1);
        right = std::clamp(right + kMargin, left + 1, width);
        bottom = std::clamp(bottom + kMargin, top + 1, height);
        pictures.push_back({window.config.number, window.config.title, surface, left, top, right - left, bottom - top});
    }
    return pictures;
}

}  // namespace demo
