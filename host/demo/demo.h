// The record of a flight in pictures: the panel windows of a running simulator drawn as the
// last frame left them, and a contact sheet of the moments a scenario renders.
#pragma once

#include <cairo.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host/simulator.h"
#include "render/panel_cache.h"
#include "render/render.h"

namespace demo {

struct WindowPicture {
    int number;  // NN of [WindowNN]
    std::string title;
    cairo_surface_t* surface;                                 // owned by the caller
    int content_x, content_y, content_width, content_height;  // the part the gauges cover
};

// An open window that places gauges, as the renderer draws it: the view with each
// placement's values of the last frame, and the placement of the simulator behind each gauge
// of the view. The view reads the simulator's values as they are when it is drawn.
struct WindowView {
    int number;  // NN of [WindowNN]
    std::string title;
    render::PanelView view;
    std::vector<std::size_t> instances;  // per gauge of the view: its index in simulator.instances()
    int content_x, content_y, content_width, content_height;  // the part the gauges cover
};

// Every open window that places gauges. A window whose size the panel does not give is as
// large as its gauges need. A window larger than a picture is cut off; a gauge too large for
// a picture, without a size, outside its window or far larger than its own size is left out.
// Each has a message in `problems` naming its panel line.
std::vector<WindowView> open_window_views(const host::Simulator& simulator, render::BitmapStore& bitmaps,
                                          std::vector<std::string>& problems);

// What the windows of a panel drawn frame after frame keep between drawings, by window number.
using WindowCaches = std::map<int, render::PanelCache>;

// Every open window's view (open_window_views) drawn with the element values the host's
// frame loop evaluated in the last frame (nothing of the module is called), through the
// caches when there are any.
std::vector<WindowPicture> draw_open_windows(const host::Simulator& simulator, render::BitmapStore& bitmaps,
                                             WindowCaches* caches, std::vector<std::string>& problems);

struct Moment {
    std::string name;
    std::string caption;
    std::string details;         // time, speeds and heights, voices heard
    cairo_surface_t* thumbnail;  // the first window reduced, the other open windows in a row beneath it
};

// A moment's thumbnail of its open windows (at least one): the part of the first window its
// gauges cover, reduced to 480 pixels along its longer side, and the other windows' parts in
// a row beneath it, 120 pixels tall or less so that the row is no wider. Owned by the caller.
cairo_surface_t* moment_thumbnail(const std::vector<WindowPicture>& windows);

// One PNG with the moments as labelled thumbnails in reading order under a title.
bool write_contact_sheet(const std::vector<Moment>& moments, const std::string& title, const std::string& path);

// Hands back the font and drawing caches, so that a leak checker sees only what the program
// keeps; only when no cairo surface or pango layout is left.
void release_font_caches();

// Writes what `render` lines ask for into an output folder:
//   <out>/panels/NN-<name>-windowWW.png  every open window with gauges, NN the moment's number
// and keeps a thumbnail of each moment for the contact sheet. Progress goes to stderr.
class Recorder {
   public:
    Recorder(std::string out_dir, std::string bitmap_dir, bool progress);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Creates the folder; pictures of an earlier run in its panels/ folder are removed.
    bool prepare(std::string& error);
    host::ScenarioHooks hooks();
    bool write_sheet(const std::string& path, const std::string& title);

    const std::vector<std::string>& pictures() const { return pictures_; }
    std::size_t moments() const { return moments_.size(); }
    const std::string& panels_dir() const { return panels_dir_; }

   private:
    bool snapshot(host::Simulator& simulator, const std::string& name, const std::string& caption, std::string& error);
    void phase(host::Simulator& simulator, const std::string& text);

    std::string out_dir_;
    std::string panels_dir_;
    render::BitmapStore bitmaps_;
    WindowCaches caches_;
    std::set<std::string> problems_told_;
    bool progress_;
    std::vector<Moment> moments_;
    std::vector<std::string> pictures_;
    std::size_t sounds_seen_ = 0;
};

// "mm:ss" of simulated time.
std::string clock_text(std::uint64_t time_ms);

}  // namespace demo
