// The pictures of a running panel's windows with numbers from panel.cfg that no picture can
// hold: such a window is cut off and such a gauge left out, each with a message naming its
// panel line, the rest is drawn, and nothing overflows on the way (run under the sanitize
// preset).
#include <gtest/gtest.h>

#if defined(MODULE_LIBRARY) && defined(BITMAP_DIR)
#include <cstdint>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "host/panel_config.h"
#include "host/simulator.h"
#include "support/temporary_folder.h"

namespace {

// Line numbers are the panel's own: each message names the line it is about.
const char* const kPanel =
    "[Window00]\n"                                       // 1   sized to its gauges
    "visible=1\n"                                        // 2
    "gauge00=flightdeck!FLOOD_SW, 10, 10\n"              // 3   drawn: 100 x 100
    "gauge01=flightdeck!ASI, 2147483600, 10\n"           // 4
    "gauge02=flightdeck!MACH, 10, 10, 2147483647, 90\n"  // 5
    "gauge03=flightdeck!VSI, -2147483648, 5\n"           // 6
    "gauge04=flightdeck!TAS, 20, 2147483647, 50, 50\n"   // 7
    "[Window01]\n"                                       // 8
    "size_mm=100000,90\n"                                // 9   cut off
    "visible=1\n"                                        // 10
    "gauge00=flightdeck!ALT, 0, 0\n"                     // 11  drawn
    "gauge01=flightdeck!TAS, 8192, 0\n"                  // 12
    "[Window02]\n"                                       // 13
    "size_mm=400,300\n"                                  // 14
    "visible=1\n"                                        // 15
    "gauge00=flightdeck!RADALT1, 5000, 10\n"             // 16
    "gauge01=flightdeck!BELOW_GS, 0, 0, 8000, 8000\n"    // 17
    "gauge02=flightdeck!DH_WARN, -40, 290, 50, 50\n"     // 18  drawn: a corner shows
    "gauge03=flightdeck!ZIRK_ASI, 0, -2147483648\n";     // 19

TEST(PanelPictures, NumbersNoPictureHoldsCutTheWindowOffOrLeaveTheGaugeOutNamingTheirLine) {
    TemporaryFolder folder("panel_pictures_test");
    ASSERT_TRUE(folder.ok());
    host::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(host::parse_panel_config(kPanel, "panel.cfg", panel, error)) << error;
    host::SimulatorOptions options;
    options.module_path = MODULE_LIBRARY;
    options.run_dir = folder.file("run");
    host::Simulator simulator;
    ASSERT_TRUE(simulator.start(options, panel, error)) << error;
    simulator.run_frames(2);

    render::BitmapStore bitmaps(BITMAP_DIR);
    demo::WindowCaches caches;
    for (demo::WindowCaches* through : {static_cast<demo::WindowCaches*>(nullptr), &caches}) {
        std::vector<std::string> problems;
        std::vector<demo::WindowPicture> pictures = demo::draw_open_windows(simulator, bitmaps, through, problems);
        const char* const expected[] = {
            "panel line 4: ASI at 2147483600, 10 (100 x 100 pixels) lies beyond the 8192 pixels",
            "panel line 5: MACH at 10, 10 (2147483647 x 90 pixels) is larger than a picture can be",
            "panel line 6: VSI at -2147483648, 5 (100 x 100 pixels) lies outside window 00",
            "panel line 7: TAS at 20, 2147483647 (50 x 50 pixels) lies beyond the 8192 pixels",
            "panel line 8: window 01 of 100000 x 90 pixels is larger than a picture can be: cut off at 8192",
            "panel line 12: TAS at 8192, 0 (100 x 100 pixels) lies outside window 01 (8192 x 90)",
            "panel line 16: RADALT1 at 5000, 10 (100 x 100 pixels) lies outside window 02 (400 x 300)",
            "panel line 17: BELOW_GS at 0, 0 (8000 x 8000 pixels) is more than 64 times its own size (42 x 42)",
            "panel line 19: ZIRK_ASI at 0, -2147483648 (100 x 100 pixels) lies outside window 02",
        };
        ASSERT_EQ(problems.size(), std::size(expected));
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];

        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(pictures[0].number, 0);
        EXPECT_EQ(cairo_image_surface_get_width(pictures[0].surface), 120) << "FLOOD_SW at 10 with its margin";
        EXPECT_EQ(cairo_image_surface_get_height(pictures[0].surface), 120);
        EXPECT_EQ(cairo_image_surface_get_width(pictures[1].surface), 8192);
        EXPECT_EQ(cairo_image_surface_get_height(pictures[1].surface), 90);
        EXPECT_EQ(pictures[2].number, 2);
        EXPECT_EQ(cairo_image_surface_get_width(pictures[2].surface), 400);
        EXPECT_EQ(pictures[2].content_x, 0);
        EXPECT_EQ(pictures[2].content_y, 280);
        EXPECT_EQ(pictures[2].content_width, 20);
        EXPECT_EQ(pictures[2].content_height, 20);
        for (demo::WindowPicture& picture : pictures) cairo_surface_destroy(picture.surface);
    }
    simulator.shutdown();
}

// A window picture of one colour whose gauges cover w x h at (x, y).
demo::WindowPicture window_of(int number, double r, double g, double b, int x, int y, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x + w + 10, y + h + 10);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    return {number, "window", surface, x, y, w, h};
}

std::uint32_t pixel_of(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

TEST(PanelPictures, MomentThumbnailShowsEveryOpenWindow) {
    // The main window's covered part (960 x 540) above; two more windows in a row beneath
    // it, as tall as the row: 120 pixels, 240 and 120 wide with the gap.
    std::vector<demo::WindowPicture> windows = {window_of(0, 1, 0, 0, 20, 30, 960, 540),
                                                window_of(1, 0, 1, 0, 5, 5, 200, 100),
                                                window_of(6, 0, 0, 1, 0, 0, 60, 60)};
    cairo_surface_t* alone = demo::moment_thumbnail({windows[0]});
    EXPECT_EQ(cairo_image_surface_get_width(alone), 480);
    EXPECT_EQ(cairo_image_surface_get_height(alone), 270);
    cairo_surface_destroy(alone);

    cairo_surface_t* thumbnail = demo::moment_thumbnail(windows);
    EXPECT_EQ(cairo_image_surface_get_width(thumbnail), 480);
    EXPECT_EQ(cairo_image_surface_get_height(thumbnail), 270 + 4 + 120);
    EXPECT_EQ(pixel_of(thumbnail, 240, 135), 0xFF0000u);
    EXPECT_EQ(pixel_of(thumbnail, 120, 334), 0x00FF00u);
    EXPECT_EQ(pixel_of(thumbnail, 300, 334), 0x0000FFu);
    EXPECT_EQ(pixel_of(thumbnail, 400, 334), 0x000000u) << "nothing beyond the row";
    cairo_surface_destroy(thumbnail);

    // Too many to stand 120 tall side by side: the row shrinks to the thumbnail's width.
    std::vector<demo::WindowPicture> wide = {windows[0], window_of(2, 0, 1, 0, 0, 0, 800, 100)};
    thumbnail = demo::moment_thumbnail(wide);
    EXPECT_EQ(cairo_image_surface_get_height(thumbnail), 270 + 4 + 60);
    EXPECT_EQ(pixel_of(thumbnail, 479, 300), 0x00FF00u);
    cairo_surface_destroy(thumbnail);
    for (demo::WindowPicture& window : windows) cairo_surface_destroy(window.surface);
    cairo_surface_destroy(wide[1].surface);
}

}  // namespace
#endif
