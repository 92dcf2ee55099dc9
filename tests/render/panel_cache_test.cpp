// The panel cache against the plain renderer: the same window byte for byte, frame after
// frame, while values move, elements hide, placements overlap and the view changes, and only
// the placements that changed (or lie over one that did) drawn again.
#include "render/panel_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/elements.h"
#include "render/render.h"

namespace {

// Translucent pixels everywhere, so that any change in the order or grouping of the blends
// would show in the bytes.
cairo_surface_t* gradient(int width, int height, double red, double green, double blue) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgba(pattern, 0, red, green, blue, 0.9);
    cairo_pattern_add_color_stop_rgba(pattern, 1, blue, red, green, 0.35);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    return surface;
}

constexpr std::int32_t kFace = 1, kBezel = 2, kPointer = 3, kLamp = 4, kDrum = 6, kDisc = 7, kCover = 8;
constexpr std::int32_t kMissing = 99;

// A gauge of every moving kind between static layers: face and bezel (static), needle,
// lamp, drum, disc (moving), then a cover plate over them (static, but above what moves).
struct TestGauge {
    GaugeElement bezel = static_image(kBezel, {2, 2}, 0);
    GaugeElement pointer = needle(kPointer, {20, 20}, {0, 1}, 0, token(61), kNoTable, 0);
    GaugeElement lamp = icon(kLamp, 2, {30, 4}, 0, token(62));
    GaugeElement drum = moving_image(kDrum, {4, 28}, 0, token(63), ranged(token(63), {0, 9}));
    GaugeElement disc = sprite(kDisc, {22, 26}, {16, 16}, 0, fixed(), fixed(), scaled(token(64), 1.0), 1.0, 1.0);
    GaugeElement cover = static_image(kCover, {10, 10}, 0);
    GaugeElement* children[7] = {&bezel, &pointer, &lamp, &drum, &disc, &cover, nullptr};
    GaugeElement face = static_image(kFace, {0, 0}, 0, children);
    GaugeHeader header{};
    TestGauge() { header.root = &face; }
};

// Channel values by placement: the same gauge placed twice reads its own values.
struct Values {
    std::map<std::tuple<int, const GaugeElement*, int>, double> values;
    void set(int placement, const GaugeElement& element, int channel, double value) {
        values[{placement, &element, channel}] = value;
    }
    render::ValueOf of(int placement) const {
        return [this, placement](const GaugeElement& element, int channel) {
            auto found = values.find({placement, &element, channel});
            return found != values.end() ? found->second : 0.0;
        };
    }
};

class PanelCacheTest : public ::testing::Test {
   protected:
    static constexpr int kWidth = 160, kHeight = 100;

    PanelCacheTest() {
        bitmaps.add(kFace, gradient(40, 44, 0.9, 0.8, 0.1));
        bitmaps.add(kBezel, gradient(36, 36, 0.2, 0.3, 0.9));
        bitmaps.add(kPointer, gradient(17, 3, 1.0, 0.1, 0.1));
        bitmaps.add(kLamp, gradient(6, 6, 0.1, 1.0, 0.2));
        bitmaps.add(kLamp + 1, gradient(6, 6, 1.0, 0.1, 0.9));
        bitmaps.add(kDrum, gradient(8, 60, 0.5, 0.9, 0.9), 8, 8);
        bitmaps.add(kDisc, gradient(32, 32, 0.8, 0.2, 0.6), 14, 14);
        bitmaps.add(kCover, gradient(12, 6, 0.3, 0.3, 0.3));
        lost.face.bitmap = kMissing;
        // At a fraction of a pixel, in proportion (44/40 of 37 high), scaled up, overlapping
        // the first, twice the same gauge, one without a background.
        view = render::PanelView{kWidth, kHeight, 0x203040, {}};
        view.gauges.push_back({&one.header, 3.5, 2.25, 40, 44, values.of(0)});
        view.gauges.push_back({&two.header, 30, 20, 37, 0, values.of(1)});
        view.gauges.push_back({&one.header, 90, 1, 61.5, 61.5, values.of(2)});
        view.gauges.push_back({&lost.header, 100, 70, 20, 20, values.of(3)});
        view.gauges.push_back({&two.header, 4, 64, 30, 30, values.of(4)});
        for (int placement = 0; placement < 5; ++placement) {
            const TestGauge& gauge = placement == 1 || placement == 4 ? two : one;
            values.set(placement, gauge.pointer, CHANNEL_NEEDLE, 33.0 + placement * 41);
            values.set(placement, gauge.drum, CHANNEL_Y, 2.5 + placement);
            values.set(placement, gauge.disc, CHANNEL_ROTATION, 17.0 * placement);
        }
    }
    ~PanelCacheTest() override {
        cairo_surface_destroy(target);
        cairo_surface_destroy(plain);
    }

    // Draws the frame three ways: plainly, through a cache into a target full of leftovers,
    // and into a cache's own window picture, which keeps the last frame.
    void draw_all() {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgba(cr, 0.7, 0.1, 0.5, 0.6);
        cairo_paint(cr);
        cairo_destroy(cr);
        into_target.draw(target, view, bitmaps, no_values);
        cairo_surface_destroy(picture);
        picture = own_picture.render(view, bitmaps, no_values);
        render::draw_panel(plain, view, bitmaps, no_values);
    }
    static bool same_bytes(cairo_surface_t* one, cairo_surface_t* other) {
        cairo_surface_flush(one);
        cairo_surface_flush(other);
        int stride = cairo_image_surface_get_stride(one);
        int height = cairo_image_surface_get_height(one);
        return cairo_image_surface_get_stride(other) == stride && cairo_image_surface_get_height(other) == height &&
               std::memcmp(cairo_image_surface_get_data(one), cairo_image_surface_get_data(other),
                           static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) == 0;
    }

    render::BitmapStore bitmaps;
    TestGauge one, two, lost;
    Values values;
    render::PanelView view;
    render::ValueOf no_values = [](const GaugeElement&, int) { return 0.0; };
    render::PanelCache into_target;
    render::PanelCache own_picture;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* plain = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* picture = nullptr;
};

TEST_F(PanelCacheTest, DrawsTheSameBytesAsThePlainRendererAndOnlyWhatChanged) {
    struct Step {
        const char* change;
        std::function<void()> apply;
        int kept, redrawn, static_drawn, over_settled;
    } steps[] = {
        {"first frame", [] {}, 0, 4, 4, 0},
        {"nothing", [] {}, 4, 0, 0, 0},
        // The second placement lies over the first: what it covers changed.
        {"needle of the first", [&] { values.set(0, one.pointer, CHANNEL_NEEDLE, 200.5); }, 2, 2, 1, 0},
        {"lamp of the last", [&] { values.set(4, two.lamp, CHANNEL_ICON, 1.0); }, 3, 1, 0, 0},
        {"drum and disc of the third",
         [&] {
             values.set(2, one.drum, CHANNEL_Y, 7.25);
             values.set(2, one.disc, CHANNEL_ROTATION, -75.0);
         },
         3, 1, 0, 0},
        {"a NaN stays the same", [&] { values.set(4, two.pointer, CHANNEL_NEEDLE, NAN); }, 3, 1, 0, 0},
        {"...next frame", [] {}, 4, 0, 0, 0},
        // Needle and lamp held still in the last drawing: the drum is drawn over them.
        {"drum of the last", [&] { values.set(4, two.drum, CHANNEL_Y, 8.5); }, 3, 1, 0, 0},
        {"...and again", [&] { values.set(4, two.drum, CHANNEL_Y, 9.0); }, 3, 1, 0, 1},
        // Shared element records: the bezel hides in every placement of the second gauge.
        {"bezel hidden", [&] { two.bezel.flags |= ELEMENT_HIDDEN; }, 2, 2, 2, 0},
        {"value of a hidden element",
         [&] {
             two.pointer.flags |= ELEMENT_HIDDEN;
             values.set(1, two.pointer, CHANNEL_NEEDLE, 5.0);
         },
         2, 2, 0, 0},
        {"...moves again, unseen", [&] { values.set(1, two.pointer, CHANNEL_NEEDLE, 6.0); }, 4, 0, 0, 0},
        {"cover plate above the moving elements", [&] { one.cover.flags |= ELEMENT_HIDDEN; }, 1, 3, 1, 1},
        {"placement moved", [&] { view.gauges[2].x = 95.25; }, 3, 1, 1, 0},
        {"placement removed", [&] { view.gauges.erase(view.gauges.begin()); }, 0, 3, 3, 0},
        {"background", [&] { view.background = 0x102010; }, 0, 3, 3, 0},
        {"bitmap replaced", [&] { bitmaps.add(kCover, gradient(12, 6, 0.9, 0.1, 0.1)); }, 0, 3, 3, 0},
    };
    for (const Step& step : steps) {
        step.apply();
        draw_all();
        EXPECT_TRUE(same_bytes(target, plain)) << step.change;
        EXPECT_TRUE(same_bytes(picture, plain)) << step.change;
        for (const render::PanelCache* cache : {&into_target, &own_picture}) {
            const render::PanelCache::Counts& counts = cache->last_frame();
            EXPECT_EQ(counts.kept, step.kept) << step.change;
            EXPECT_EQ(counts.redrawn, step.redrawn) << step.change;
            EXPECT_EQ(counts.static_drawn, step.static_drawn) << step.change;
            EXPECT_EQ(counts.over_settled, step.over_settled) << step.change;
        }
    }
    cairo_surface_destroy(picture);
}

TEST_F(PanelCacheTest, PictureStillHeldIsNotDrawnOver) {
    draw_all();
    cairo_surface_t* held = cairo_surface_reference(picture);
    std::vector<unsigned char> before(
        cairo_image_surface_get_data(held),
        cairo_image_surface_get_data(held) + cairo_image_surface_get_stride(held) * kHeight);
    values.set(0, one.pointer, CHANNEL_NEEDLE, 123.0);
    draw_all();
    EXPECT_NE(picture, held);
    EXPECT_TRUE(same_bytes(picture, plain));
    EXPECT_EQ(std::memcmp(before.data(), cairo_image_surface_get_data(held), before.size()), 0);
    cairo_surface_destroy(held);
    cairo_surface_destroy(picture);
}

TEST_F(PanelCacheTest, TargetOfAnotherSizeOrFormatStartsAfresh) {
    draw_all();
    cairo_surface_destroy(picture);
    cairo_surface_t* wider = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth + 20, kHeight);
    into_target.draw(wider, view, bitmaps, no_values);
    EXPECT_EQ(into_target.last_frame().kept, 0);
    EXPECT_EQ(into_target.last_frame().redrawn, 4);
    cairo_surface_destroy(wider);

    cairo_surface_t* colour_only = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_surface_t* plain_colour = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    for (double angle : {0.0, 271.0}) {
        values.set(2, one.pointer, CHANNEL_NEEDLE, angle);
        into_target.draw(colour_only, view, bitmaps, no_values);
        render::draw_panel(plain_colour, view, bitmaps, no_values);
        EXPECT_TRUE(same_bytes(colour_only, plain_colour)) << angle;
    }
    EXPECT_EQ(into_target.last_frame().redrawn, 1);
    cairo_surface_destroy(colour_only);
    cairo_surface_destroy(plain_colour);
}

}  // namespace
