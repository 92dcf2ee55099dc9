// The renderer on small synthetic element trees whose pixels are known.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "frame/elements.h"
#include "render/render.h"

namespace {

constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFF0000FF;
constexpr std::uint32_t NONE = 0x00000000;

cairo_surface_t* solid(int width, int height, std::uint32_t argb) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          ((argb >> 24) & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// The channel values the frame loop would have evaluated, by element and channel.
struct Values {
    std::map<std::pair<const GaugeElement*, int>, double> values;
    void set(const GaugeElement& element, int channel, double value) { values[{&element, channel}] = value; }
    render::ValueOf function() const {
        return [this](const GaugeElement& element, int channel) {
            auto found = values.find({&element, channel});
            return found != values.end() ? found->second : 0.0;
        };
    }
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    RenderTest() : canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize)) {}
    ~RenderTest() override { cairo_surface_destroy(canvas); }

    void draw(const GaugeElement& root) {
        cairo_t* cr = cairo_create(canvas);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        render::draw_elements(cr, root, bitmaps, values.function());
        cairo_destroy(cr);
    }
    std::uint32_t pixel(int x, int y) {
        cairo_surface_flush(canvas);
        const unsigned char* row = cairo_image_surface_get_data(canvas) + y * cairo_image_surface_get_stride(canvas);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    cairo_surface_t* canvas;
    render::BitmapStore bitmaps;
    Values values;
};

// A red needle 21 px long, 3 px wide, pivot at its left end.
constexpr std::int32_t kNeedle = 1;

TEST_F(RenderTest, NeedleWithoutTableTurnsClockwiseFromThreeOclock) {
    bitmaps.add(kNeedle, solid(21, 3, RED));
    GaugeElement pointer = needle(kNeedle, {32, 32}, {0, 1}, 0, fixed(), kNoTable, 0);
    struct Case {
        double angle;
        int on_x, on_y, off_x, off_y;
    };
    for (Case c : {Case{0, 47, 32, 32, 47}, Case{90, 32, 47, 47, 32}, Case{180, 17, 32, 47, 32}}) {
        values.set(pointer, CHANNEL_NEEDLE, c.angle);
        draw(pointer);
        EXPECT_EQ(pixel(c.on_x, c.on_y), RED) << c.angle;
        EXPECT_EQ(pixel(c.off_x, c.off_y), NONE) << c.angle;
    }
}

TEST_F(RenderTest, NeedleOnTablePointsBetweenNeighbouringEntries) {
    bitmaps.add(kNeedle, solid(21, 3, RED));
    static const NonlinearityEntry entries[] = {{52, 32, 0.0}, {32, 52, 10.0}, {12, 32, 20.0}};
    GaugeElement pointer = needle(kNeedle, {32, 32}, {0, 1}, 0, fixed(), scale(entries), 0);
    struct Case {
        double value;
        int on_x, on_y;
    };
    // Halfway between two entries: 45 and 135 degrees. Before the table: held at its first
    // entry. Past it: on at 9 degrees a unit, 225 degrees at 25, and from 40 on held where it
    // comes round to the first entry.
    for (Case c : {Case{5, 43, 43}, Case{15, 21, 42}, Case{10, 32, 47}, Case{-30, 47, 32}, Case{25, 25, 25},
                   Case{99, 47, 32}, Case{HUGE_VAL, 47, 32}, Case{-HUGE_VAL, 47, 32}}) {
        values.set(pointer, CHANNEL_NEEDLE, c.value);
        draw(pointer);
        EXPECT_EQ(pixel(c.on_x, c.on_y), RED) << c.value;
        EXPECT_EQ(pixel(32, 20), NONE) << c.value;  // never toward 12 o'clock
    }
    EXPECT_NEAR(render::needle_angle(pointer, 5.0), 45.0, 1e-9);
    EXPECT_NEAR(render::needle_angle(pointer, 30.0), 270.0, 1e-9);
    EXPECT_NEAR(render::needle_angle(pointer, 40.0), 360.0, 1e-9);

    // A scale whose first and last entries stand at one place keeps the needle there.
    static const NonlinearityEntry round_scale[] = {{52, 32, 0.0}, {32, 52, 10.0}, {12, 32, 20.0}, {52, 32, 30.0}};
    GaugeElement closed = needle(kNeedle, {32, 32}, {0, 1}, 0, fixed(), scale(round_scale), 0);
    EXPECT_NEAR(std::remainder(render::needle_angle(closed, 45.0), 360.0), 0.0, 1e-9);
    // Counterclockwise scales go on counterclockwise.
    static const NonlinearityEntry backwards[] = {{52, 32, 0.0}, {32, 12, 10.0}};
    GaugeElement reversed = needle(kNeedle, {32, 32}, {0, 1}, 0, fixed(), scale(backwards), 0);
    EXPECT_NEAR(render::needle_angle(reversed, 15.0), -135.0, 1e-9);
    EXPECT_NEAR(render::needle_angle(reversed, 50.0), -360.0, 1e-9);
}

// The tip a scenario reads is where the drawn needle ends: drawn just inside it, nothing beyond.
TEST_F(RenderTest, NeedleTipIsWhereTheDrawnNeedleEnds) {
    bitmaps.add(kNeedle, solid(21, 3, RED));
    static const NonlinearityEntry entries[] = {{52, 32, 0.0}, {32, 52, 10.0}, {12, 32, 20.0}};
    GaugeElement plain = needle(kNeedle, {32, 32}, {0, 1}, 0, fixed(), kNoTable, 0);
    GaugeElement tabled = needle(kNeedle, {32, 32}, {4, 1}, 0, fixed(), scale(entries), 0);
    struct Case {
        const GaugeElement* pointer;
        double value;
        double tip_x, tip_y;
    };
    for (Case c : {Case{&plain, 0, 53, 32}, Case{&plain, 90, 32, 53}, Case{&plain, 225, 32 - 21 / M_SQRT2, 32 - 21 / M_SQRT2},
                   Case{&tabled, 10, 32, 49}, Case{&tabled, 20, 15, 32}}) {
        render::Point tip = render::needle_tip(*c.pointer, c.value, 21);
        EXPECT_NEAR(tip.x, c.tip_x, 1e-9) << c.value;
        EXPECT_NEAR(tip.y, c.tip_y, 1e-9) << c.value;
        values.set(*c.pointer, CHANNEL_NEEDLE, c.value);
        draw(*c.pointer);
        double angle = render::needle_angle(*c.pointer, c.value) * M_PI / 180.0;
        auto along = [&](double back) {
            return pixel(static_cast<int>(std::floor(tip.x - back * std::cos(angle))),
                         static_cast<int>(std::floor(tip.y - back * std::sin(angle))));
        };
        EXPECT_EQ(along(1.5), RED) << c.value;
        EXPECT_EQ(along(-1.5), NONE) << c.value;
    }
}

TEST_F(RenderTest, IconSelectsByIntegerPartTowardZeroAndDrawsNoneOutsideItsImages) {
    bitmaps.add(10, solid(8, 8, RED));
    bitmaps.add(11, solid(8, 8, GREEN));
    bitmaps.add(12, solid(8, 8, BLUE));
    GaugeElement lamp = icon(10, 3, {4, 4}, 0, fixed());
    struct Case {
        double value;
        int index;
        std::uint32_t colour;
    };
    // Between -1 and 0 the integer part is 0; -1 and below, the last icon's end and
    // anything that is not a number show none.
    for (Case c : {Case{0, 0, RED}, Case{-0.5, 0, RED}, Case{-0.999, 0, RED}, Case{1, 1, GREEN}, Case{2.7, 2, BLUE},
                   Case{-1, -1, NONE}, Case{-1.5, -1, NONE}, Case{-HUGE_VAL, -1, NONE}, Case{3, -1, NONE},
                   Case{1e300, -1, NONE}, Case{HUGE_VAL, -1, NONE}, Case{NAN, -1, NONE}}) {
        EXPECT_EQ(render::icon_index(lamp, c.value), c.index) << c.value;
        values.set(lamp, CHANNEL_ICON, c.value);
        draw(lamp);
        EXPECT_EQ(pixel(6, 6), c.colour) << c.value;
    }
}

TEST_F(RenderTest, SliderMovesByValueTimesScale) {
    bitmaps.add(20, solid(4, 4, RED));
    GaugeElement knob = slider(20, {10, 10}, 0, scaled(fixed(), 2.0), scaled(fixed(), 0.5));
    values.set(knob, CHANNEL_X, 5.0);
    values.set(knob, CHANNEL_Y, 8.0);
    draw(knob);
    EXPECT_EQ(pixel(20, 14), RED);
    EXPECT_EQ(pixel(23, 17), RED);
    EXPECT_EQ(pixel(11, 11), NONE);
    EXPECT_EQ(pixel(24, 14), NONE);
}

TEST_F(RenderTest, MovingImageWindowFollowsAFractionalValue) {
    // Ten bands of 4 rows, band k with blue value 20 k, seen through a 4 x 4 window.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 40);
    cairo_t* cr = cairo_create(strip);
    for (int band = 0; band < 10; ++band) {
        cairo_set_source_rgb(cr, 0, 0, band * 20 / 255.0);
        cairo_rectangle(cr, 0, band * 4, 4, 4);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    bitmaps.add(30, strip, 4, 4);
    GaugeElement drum = moving_image(30, {8, 8}, 0, fixed(), ranged(fixed(), {0, 9}));
    auto band_at = [&](int y) { return static_cast<int>(pixel(9, y) & 0xFF) / 20; };

    values.set(drum, CHANNEL_Y, 4.5);  // 18 of 36 rows of travel: half of band 4, half of band 5
    draw(drum);
    EXPECT_EQ(band_at(8), 4);
    EXPECT_EQ(band_at(9), 4);
    EXPECT_EQ(band_at(10), 5);
    EXPECT_EQ(band_at(11), 5);
    EXPECT_EQ(pixel(9, 12), NONE);  // nothing outside the window
    EXPECT_EQ(pixel(9, 7), NONE);

    values.set(drum, CHANNEL_Y, 12.0);  // held at the end of the range
    draw(drum);
    EXPECT_EQ(band_at(8), 9);
    EXPECT_EQ(band_at(11), 9);
}

TEST_F(RenderTest, MovingImageRangeMayRunFromHighToLow) {
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 40);
    cairo_t* cr = cairo_create(strip);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 36, 4, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    bitmaps.add(31, strip, 4, 4);
    GaugeElement tape = moving_image(31, {0, 0}, 0, fixed(), ranged(fixed(), {46500, -500}));
    values.set(tape, CHANNEL_Y, -500.0);  // the range's maximum end: the strip's last rows
    draw(tape);
    EXPECT_EQ(pixel(1, 1), RED);
    values.set(tape, CHANNEL_Y, 46500.0);
    draw(tape);
    EXPECT_EQ(pixel(1, 1), NONE);
}

TEST_F(RenderTest, SpriteTurnsAndScalesAboutItsCentre) {
    // A texture with a red mark 18 px right of its centre (32, 32).
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(texture);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 48, 30, 4, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    bitmaps.add(40, texture, 64, 64);
    GaugeElement disc = sprite(40, {0, 0}, {32, 32}, 0, scaled(fixed(), 1.0), fixed(), scaled(fixed(), 1.0), 1.0, 1.0);

    values.set(disc, CHANNEL_ROTATION, 90.0);  // counterclockwise: the mark goes to 12 o'clock
    draw(disc);
    EXPECT_EQ(pixel(32, 14), RED);
    EXPECT_EQ(pixel(50, 32), NONE);

    // The offset moves the texture along its own (turned) axes: texture point 10 px right
    // of the centre comes to the centre, so the mark stands 8 px above it.
    values.set(disc, CHANNEL_X, 10.0);
    draw(disc);
    EXPECT_EQ(pixel(32, 24), RED);
    EXPECT_EQ(pixel(32, 14), NONE);
    EXPECT_EQ(pixel(22, 32), NONE);

    values.set(disc, CHANNEL_X, 0.0);
    values.set(disc, CHANNEL_ROTATION, 0.0);
    disc.texture_scale_x = 0.5;
    disc.texture_scale_y = 0.5;
    draw(disc);
    EXPECT_EQ(pixel(41, 32), RED);
    EXPECT_EQ(pixel(50, 32), NONE);

    // The offset is in gauge pixels whatever the texture's scale: 4 moves the mark by 4.
    values.set(disc, CHANNEL_X, 4.0);
    draw(disc);
    EXPECT_EQ(pixel(37, 32), RED);
    EXPECT_EQ(pixel(41, 32), NONE);
}

TEST_F(RenderTest, SpriteTextureGoesOnWithItsEdgesThroughTheWindow) {
    // An 8 x 8 "sphere", sky over ground, seen through a 32 x 32 window: beyond the bitmap the
    // sky and the ground go on, also when the texture is offset and turned.
    cairo_surface_t* texture = solid(8, 8, BLUE);
    cairo_t* cr = cairo_create(texture);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 0, 0, 8, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    bitmaps.add(42, texture, 32, 32);
    GaugeElement sphere = sprite(42, {0, 0}, {4, 4}, 0, fixed(), scaled(fixed(), 1.0), scaled(fixed(), 1.0), 1.0, 1.0);
    draw(sphere);
    EXPECT_EQ(pixel(30, 1), GREEN);
    EXPECT_EQ(pixel(30, 30), BLUE);
    EXPECT_EQ(pixel(1, 30), BLUE);
    EXPECT_EQ(pixel(33, 1), NONE);  // outside the window
    values.set(sphere, CHANNEL_Y, -10.0);  // the horizon 10 px lower
    draw(sphere);
    EXPECT_EQ(pixel(20, 12), GREEN);
    EXPECT_EQ(pixel(20, 16), BLUE);
    values.set(sphere, CHANNEL_Y, 0.0);
    values.set(sphere, CHANNEL_ROTATION, 180.0);  // upside down
    draw(sphere);
    EXPECT_EQ(pixel(20, 30), GREEN);
    EXPECT_EQ(pixel(20, 1), BLUE);
}

TEST_F(RenderTest, SpriteIsSeenOnlyThroughItsWindow) {
    bitmaps.add(41, solid(64, 64, GREEN), 16, 8);
    GaugeElement disc = sprite(41, {20, 20}, {32, 32}, 0, fixed(), fixed(), fixed(), 1.0, 1.0);
    draw(disc);
    EXPECT_EQ(pixel(21, 21), GREEN);
    EXPECT_EQ(pixel(35, 27), GREEN);
    EXPECT_EQ(pixel(37, 21), NONE);
    EXPECT_EQ(pixel(21, 29), NONE);
}

TEST_F(RenderTest, HiddenParentStillDrawsItsVisibleChildrenInOrder) {
    bitmaps.add(50, solid(8, 8, RED));
    bitmaps.add(51, solid(4, 4, GREEN));
    bitmaps.add(52, solid(4, 4, BLUE));
    GaugeElement first = static_image(51, {10, 10}, 0);
    GaugeElement second = static_image(52, {12, 12}, 0);  // over the first where they overlap
    GaugeElement* children[] = {&first, &second, nullptr};
    GaugeElement parent = static_image(50, {0, 0}, ELEMENT_HIDDEN, children);
    draw(parent);
    EXPECT_EQ(pixel(1, 1), NONE);
    EXPECT_EQ(pixel(10, 10), GREEN);
    EXPECT_EQ(pixel(13, 13), BLUE);

    parent.flags &= ~ELEMENT_HIDDEN;
    second.flags |= ELEMENT_HIDDEN;
    draw(parent);
    EXPECT_EQ(pixel(1, 1), RED);
    EXPECT_EQ(pixel(13, 13), GREEN);
}

TEST_F(RenderTest, MissingBitmapDrawsNothingAndIsReportedOnce) {
    bitmaps.add(61, solid(4, 4, GREEN));
    GaugeElement lost = static_image(60, {0, 0}, 0);
    GaugeElement found = static_image(61, {8, 8}, 0);
    GaugeElement* children[] = {&found, nullptr};
    lost.children = children;
    draw(lost);
    draw(lost);
    EXPECT_EQ(pixel(1, 1), NONE);
    EXPECT_EQ(pixel(9, 9), GREEN);
    EXPECT_EQ(bitmaps.missing().size(), 1u);
    EXPECT_EQ(bitmaps.missing().count(60), 1u);
}

TEST_F(RenderTest, GaugeIsScaledIntoItsPlacementBox) {
    bitmaps.add(70, solid(20, 10, RED));
    bitmaps.add(71, solid(2, 2, BLUE));
    GaugeElement mark = static_image(71, {18, 8}, 0);
    GaugeElement* children[] = {&mark, nullptr};
    GaugeElement background = static_image(70, {0, 0}, 0, children);
    GaugeHeader gauge{};
    gauge.root = &background;
    EXPECT_DOUBLE_EQ(render::design_size(gauge, bitmaps).width, 20.0);

    cairo_t* cr = cairo_create(canvas);
    render::draw_gauge(cr, gauge, 10, 10, 40, 0, bitmaps, values.function());  // height in proportion: 20
    cairo_destroy(cr);
    EXPECT_EQ(pixel(10, 10), RED);
    EXPECT_EQ(pixel(45, 25), RED);
    EXPECT_EQ(pixel(47, 27), BLUE);  // the mark's 2 x 2 pixels became 4 x 4 at (46, 26)
    EXPECT_EQ(pixel(50, 20), NONE);
    EXPECT_EQ(pixel(20, 30), NONE);
}

TEST(RenderPanel, WholeWindowIntoOnePng) {
    render::BitmapStore bitmaps;
    bitmaps.add(80, solid(10, 10, GREEN));
    GaugeElement background = static_image(80, {0, 0}, 0);
    GaugeHeader gauge{};
    gauge.root = &background;
    render::PanelView view{32, 16, 0x000080, {{&gauge, 16, 0, 16, 16}}};
    std::string path = ::testing::TempDir() + "render_panel_test.png";
    ASSERT_TRUE(render::write_panel_png(view, bitmaps, [](const GaugeElement&, int) { return 0.0; }, path));
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 32);
    EXPECT_EQ(cairo_image_surface_get_height(image), 16);
    const std::uint32_t* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x000080u);
    EXPECT_EQ(pixels[20] & 0xFFFFFF, 0x00FF00u);
    cairo_surface_destroy(image);
    std::remove(path.c_str());
}

}  // namespace
