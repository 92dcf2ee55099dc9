// The pictures the live page is sent: applied one after the other to a blank window, they
// give exactly what the renderer draws, and after the first whole picture only the tiles
// that changed travel.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "host/panel_config.h"
#include "host/simulator.h"
#include "live/picture_stream.h"
#include "support/temporary_folder.h"

namespace {

// Window 0 starts open and holds the ASI, whose needle the tests move. Window 1 starts closed, so
// a test can open it later and see it arrive whole.
const char* const kPanel =
    "[Window00]\n"
    "size_mm=400,200\n"
    "visible=1\n"
    "gauge00=flightdeck!FLOOD_SW, 10, 10\n"
    "gauge01=flightdeck!ASI, 150, 10, 150, 150\n"
    "[Window01]\n"
    "size_mm=200,120\n"
    "visible=0\n"
    "gauge00=flightdeck!VSI, 0, 0, 110\n";

struct Rectangle {
    int window, x, y, width, height;
};

// Low byte first: the bytes 0x90 0x01 give 0x0190, which is 400. The cast matters where char is
// signed, as 0x90 would otherwise become negative and fill the upper bits.
std::uint32_t read16(const std::string& m, std::size_t at) {
    return static_cast<unsigned char>(m[at]) | static_cast<unsigned char>(m[at + 1]) << 8;
}

std::uint32_t read32(const std::string& m, std::size_t at) { return read16(m, at) | read16(m, at + 2) << 16; }

// Feeds cairo one PNG from inside the message. The end is that of this PNG and not of the message,
// so a length given too short shows as a read error instead of running on into the next rectangle.
struct PngReader {
    const std::string* bytes;
    std::size_t at;
    std::size_t end;
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* reader = static_cast<PngReader*>(closure);
        // Cairo expects either the full length or an error, so a part of it is not handed over.
        if (reader->at + length > reader->end) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, reader->bytes->data() + reader->at, length);
        reader->at += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

// Draws every rectangle of a picture message onto the windows, as the page does.
std::vector<Rectangle> apply_pictures(const std::string& message, std::map<int, cairo_surface_t*>& windows) {
    std::vector<Rectangle> rectangles;
    EXPECT_EQ(message[0], 'P');
    // The count is at byte 2 and the rectangles start at byte 8; the bytes between them are not
    // read here. An empty update has no header at all and must not be passed in.
    std::size_t count = read16(message, 2);
    std::size_t at = 8;
    for (std::size_t i = 0; i < count; ++i) {
        // Each rectangle has five 16-bit fields, then the PNG's length as 32 bits at 10 and the
        // PNG itself at 14. A PNG of 500 bytes puts the next rectangle 514 bytes on.
        Rectangle r{static_cast<int>(read16(message, at)), static_cast<int>(read16(message, at + 2)),
                    static_cast<int>(read16(message, at + 4)), static_cast<int>(read16(message, at + 6)),
                    static_cast<int>(read16(message, at + 8))};
        std::size_t bytes = read32(message, at + 10);
        PngReader reader{&message, at + 14, at + 14 + bytes};
        cairo_surface_t* png = cairo_image_surface_create_from_png_stream(PngReader::read, &reader);
        EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), r.width);
        EXPECT_EQ(cairo_image_surface_get_height(png), r.height);
        // at() throws for a window the page does not have, so open_page_windows() must come before
        // this function.
        cairo_t* cr = cairo_create(windows.at(r.window));
        cairo_set_source_surface(cr, png, r.x, r.y);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(png);
        rectangles.push_back(r);
        at += 14 + bytes;
    }
    // Holds only when the lengths add up to the message exactly, with nothing left over.
    EXPECT_EQ(at, message.size());
    return rectangles;
}

// The colours of two pictures, pixel for pixel (the page's canvas has no alpha).
bool same_pixels(cairo_surface_t* a, cairo_surface_t* b) {
    // Cairo may hold back drawing, so both surfaces are flushed before their memory is read
    // directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return false;
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may be more than four times the width, so the row is found on
        // the byte pointer before the cast.
        auto* pa = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
        auto* pb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
        // Only the low 24 bits count: the top byte is unused in an RGB24 surface and alpha in an
        // ARGB32 one.
        for (int x = 0; x < width; ++x)
            if ((pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF)) return false;
    }
    return true;
}

class PictureStream : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        std::string error;
        ASSERT_TRUE(host::parse_panel_config(kPanel, "panel.cfg", panel, error)) << error;
        options.module_path = MODULE_LIBRARY;
        options.run_dir = folder.file("run");
        ASSERT_TRUE(simulator.start(options, panel, error)) << error;
        // The airspeed is held before the frames run, so the needle has a known place in the first
        // picture.
        simulator.hold_state("airspeed", [](host::Aircraft& a, double v) { a.ias_kt = v; }, 250);
        simulator.run_frames(2);
    }
    void TearDown() override {
        // The map holds bare cairo pointers, so the fixture has to release them itself.
        for (auto& [number, surface] : page) cairo_surface_destroy(surface);
    }

    std::vector<demo::WindowView> views() {
        std::vector<std::string> problems;
        return demo::open_window_views(simulator, bitmaps, problems);
    }
    // The page's copy of each open window, blank until pictures arrive.
    void open_page_windows(const std::vector<demo::WindowView>& shown) {
        // Windows already on the page are left alone, so a second call keeps what has been drawn
        // on them.
        for (const demo::WindowView& view : shown)
            if (page.count(view.number) == 0)
                page[view.number] = cairo_image_surface_create(CAIRO_FORMAT_RGB24, view.view.width, view.view.height);
    }
    // The page matches what the renderer draws for every open window.
    void expect_page_is_the_panel(const std::vector<demo::WindowView>& shown) {
        auto nothing = [](const GaugeElement&, int) { return 0.0; };
        for (const demo::WindowView& view : shown) {
            // The surface belongs to the caller and is destroyed after the comparison.
            cairo_surface_t* drawn = render::render_panel(view.view, bitmaps, nothing);
            EXPECT_TRUE(same_pixels(page.at(view.number), drawn)) << "window " << view.number;
            cairo_surface_destroy(drawn);
        }
    }

    // Declared before the simulator and so destroyed after it, as the simulator's run folder lies
    // inside.
    TemporaryFolder folder{"picture_stream_test"};
    host::PanelConfig panel;
    host::SimulatorOptions options;
    host::Simulator simulator;
    render::BitmapStore bitmaps{BITMAP_DIR};
    live::PictureStream stream;
    std::map<int, cairo_surface_t*> page;
};

TEST_F(PictureStream, TheFirstPictureIsTheWholeWindowAndAStillPanelSendsNothing) {
    std::vector<demo::WindowView> shown = views();
    open_page_windows(shown);
    // The tests pass 2 after the two frames of SetUp() and 3 after one more.
    std::vector<Rectangle> sent = apply_pictures(stream.update(shown, bitmaps, 2), page);
    ASSERT_EQ(sent.size(), 1u) << "the tile rows join into one rectangle";
    EXPECT_EQ(sent[0].width, 400);
    EXPECT_EQ(sent[0].height, 200);
    expect_page_is_the_panel(shown);
    simulator.run_frames(1);
    // A frame without changes gives an empty string, not a message with a count of 0.
    EXPECT_EQ(stream.update(views(), bitmaps, 3), "");
}

TEST_F(PictureStream, AMovedNeedleSendsOnlyTilesOfItsGaugeAndThePageFollows) {
    std::vector<demo::WindowView> shown = views();
    open_page_windows(shown);
    apply_pictures(stream.update(shown, bitmaps, 2), page);
    simulator.hold_state("airspeed", [](host::Aircraft& a, double v) { a.ias_kt = v; }, 180);
    simulator.run_frames(1);
    // The views taken before the needle moved are used again, so the change has to reach the
    // stream through them.
    std::vector<Rectangle> sent = apply_pictures(stream.update(shown, bitmaps, 3), page);
    ASSERT_FALSE(sent.empty());
    for (const Rectangle& r : sent) {
        // Tiles need not line up with the gauge, so a rectangle may reach up to one tile left of
        // 150. Downwards the gauge ends at 10 + 150 = 160.
        EXPECT_GE(r.x + r.width, 150 - live::kTileSize) << "within the tiles of the ASI at 150, 10";
        EXPECT_LE(r.y, 160);
    }
    EXPECT_LT(stream.last_update().tiles_changed, 7 * 7) << "fewer tiles than the gauge covers";
    expect_page_is_the_panel(shown);
}

TEST_F(PictureStream, AWindowOpenedComesWholeAndEverythingRebuildsAPageThatJoinsLate) {
    std::vector<demo::WindowView> shown = views();
    // The result is dropped on purpose: the stream now counts window 0 as sent, while the page has
    // nothing of it.
    stream.update(shown, bitmaps, 2);
    std::string error;
    ASSERT_TRUE(simulator.set_window_open(1, true, error)) << error;
    simulator.run_frames(1);
    shown = views();
    ASSERT_EQ(shown.size(), 2u);
    std::vector<Rectangle> sent;
    std::map<int, cairo_surface_t*> changes_only;
    std::string changes = stream.update(shown, bitmaps, 3);
    // Steps over the PNGs by their lengths and reads only the window numbers. The page has no
    // windows yet, so apply_pictures() could not be used here.
    for (std::size_t at = 8, i = 0; i < read16(changes, 2); ++i) {
        sent.push_back({static_cast<int>(read16(changes, at)), 0, 0, 0, 0});
        at += 14 + read32(changes, at + 10);
    }
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const Rectangle& r) { return r.window == 1; }));
    open_page_windows(shown);
    // The blank page gets both windows from this one message, including window 0, whose first
    // picture it missed.
    apply_pictures(stream.everything(3), page);
    expect_page_is_the_panel(shown);
}

}  // namespace
