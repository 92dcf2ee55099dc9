/*
 * Turns the panel windows open at one moment of a flight into PNG files, a small combined picture
 * and a few lines of text. A scenario run calls the two hooks, which keep a pointer to the
 * recorder, so the recorder has to outlive the run. A snapshot that finds windows writes them,
 * gathers the sounds since the moment before and appends a moment; the count of moments also
 * numbers the files. The contact sheet is drawn from that list at the end. Call prepare before the
 * first snapshot, as it makes the folder and clears old pictures from it.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "demo.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

constexpr int kThumbnailSize = 480;  // the longer side of the first window's part
constexpr int kOtherWindowsHeight = 120;  // the row of the other open windows beneath it
constexpr int kWindowGap = 4;
constexpr std::size_t kVoicesNamed = 4;

// The part of the window its gauges cover, drawn scaled at (x, y).
void draw_covered_part(cairo_t* cr, const WindowPicture& picture, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Shifting the source by the content's corner puts that corner at (x, y); the rest of the
    // window falls outside the filled rectangle.
    cairo_set_source_surface(cr, picture.surface, -picture.content_x, -picture.content_y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, std::max(picture.content_width, 1), std::max(picture.content_height, 1));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// Needs at least one window, since front() on an empty vector is undefined; snapshot returns early
// in that case. The caller owns the returned surface.
cairo_surface_t* moment_thumbnail(const std::vector<WindowPicture>& windows) {
    const WindowPicture& first = windows.front();
    int width = std::max(first.content_width, 1);
    int height = std::max(first.content_height, 1);
    // Content of 960 by 640 gets scale 0.5 and becomes 480 by 320; smaller content is enlarged the
    // same way.
    double scale = static_cast<double>(kThumbnailSize) / std::max(width, height);
    int thumb_width = std::max(1, static_cast<int>(std::lround(width * scale)));
    int main_height = std::max(1, static_cast<int>(std::lround(height * scale)));
    // Width of the row at its full height: windows of 200 by 100 and 100 by 100 take 240 + 4 + 120
    // = 364.
    double row_width = 0;
    for (std::size_t k = 1; k < windows.size(); ++k)
        row_width += (k > 1 ? kWindowGap : 0) +
                     kOtherWindowsHeight * static_cast<double>(std::max(windows[k].content_width, 1)) /
                         std::max(windows[k].content_height, 1);
    // The row shrinks to fit but is not enlarged: 364 in a thumbnail 320 wide gives 0.879 and a
    // row 105 high.
    double row_scale = row_width > thumb_width ? thumb_width / row_width : 1.0;
    int row_height = windows.size() > 1 ? static_cast<int>(std::lround(kOtherWindowsHeight * row_scale)) : 0;
    int thumb_height = main_height + (row_height > 0 ? kWindowGap + row_height : 0);
    cairo_surface_t* thumbnail = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, thumb_width, thumb_height);
    cairo_t* cr = cairo_create(thumbnail);
    draw_covered_part(cr, first, 0, 0, scale);
    double x = 0;
    for (std::size_t k = 1; k < windows.size(); ++k) {
        const WindowPicture& other = windows[k];
        // Taken from the rounded row height, so windows of different heights all fill the row.
        double other_scale = static_cast<double>(row_height) / std::max(other.content_height, 1);
        draw_covered_part(cr, other, x, main_height + kWindowGap, other_scale);
        x += std::max(other.content_width, 1) * other_scale + kWindowGap * row_scale;
    }
    // This drops the context's own reference; the one from creating the surface passes to the
    // caller.
    cairo_destroy(cr);
    return thumbnail;
}

namespace {

std::string whole(double value) {
    char text[32];
    // Infinity and NaN are shown as 0, and snprintf cuts an overlong number instead of overrunning
    // the buffer.
    std::snprintf(text, sizeof text, "%.0f", std::isfinite(value) ? value : 0.0);
    return text;
}

}  // namespace

// Minutes do not roll over into hours: 3725000 ms gives 62:05. Parts of a second are dropped.
std::string clock_text(std::uint64_t time_ms) {
    char text[32];
    std::uint64_t seconds = time_ms / 1000;
    std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

// Members are initialised in the order of their declaration, so out_dir_ must stay declared ahead
// of panels_dir_, which is built from it.
Recorder::Recorder(std::string out_dir, std::string bitmap_dir, bool progress)
    : out_dir_(std::move(out_dir)),
      panels_dir_((fs::path(out_dir_) / "panels").string()),
      bitmaps_(std::move(bitmap_dir)),
      progress_(progress) {}

Recorder::~Recorder() {
    for (Moment& moment : moments_) cairo_surface_destroy(moment.thumbnail);
}

bool Recorder::prepare(std::string& error) {
    std::error_code ec;
    fs::create_directories(panels_dir_, ec);
    // create_directories returns false for a folder that already exists, so the outcome is judged
    // by the error code and the folder itself.
    if (ec || !fs::is_directory(panels_dir_, ec)) {
        error = panels_dir_ + ": cannot create the output folder";
        return false;
    }
    // Numbers and names can differ from one run to the next, so old pictures would otherwise stay
    // among the new ones.
    for (const fs::directory_entry& entry : fs::directory_iterator(panels_dir_, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png") fs::remove(entry.path(), ec);
    return true;
}

host::ScenarioHooks Recorder::hooks() {
    host::ScenarioHooks hooks;
    hooks.phase = [this](host::Simulator& simulator, const std::string& text) { phase(simulator, text); };
    hooks.render = [this](host::Simulator& simulator, const std::string& name, const std::string& caption,
                          std::string& error) { return snapshot(simulator, name, caption, error); };
    return hooks;
}

void Recorder::phase(host::Simulator& simulator, const std::string& text) {
    if (progress_) std::fprintf(stderr, "flightsim: [%s] %s\n", clock_text(simulator.now_ms()).c_str(), text.c_str());
}

bool Recorder::snapshot(host::Simulator& simulator, const std::string& name, const std::string& caption,
                        std::string& error) {
    std::vector<std::string> problems;
    std::vector<WindowPicture> windows = draw_open_windows(simulator, bitmaps_, &caches_, problems);
    // insert reports true the first time a text is seen, so a problem that returns at each moment
    // is printed once.
    for (const std::string& problem : problems)
        if (problems_told_.insert(problem).second) std::fprintf(stderr, "flightsim: %s\n", problem.c_str());
    // Leaving here uses up no number and leaves sounds_seen_ alone, so the sounds so far go to the
    // next moment.
    if (windows.empty()) {
        error = "render " + name + ": " +
                (problems.empty() ? "no open panel window places a gauge"
                                  : "no open panel window has a gauge that can be drawn");
        return false;
    }
    char number[24];
    // Windows of one moment share its number: the third moment, named climb, gives
    // 03-climb-window01.png and so on.
    std::snprintf(number, sizeof number, "%02zu", moments_.size() + 1);
    bool written = true;
    for (const WindowPicture& window : windows) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-window%02d.png", window.number);
        std::string path = (fs::path(panels_dir_) / (std::string(number) + "-" + name + suffix)).string();
        // One failed write does not stop the others, and the moment is still recorded; error then
        // names the last path that failed.
        if (cairo_surface_write_to_png(window.surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = path + ": cannot be written";
            written = false;
        } else {
            pictures_.push_back(path);
        }
    }

    // What the crew sees and hears: time, speed, heights, and the sounds started since the
    // moment before.
    const host::Aircraft& a = simulator.aircraft();
    // Terrain is in metres and altitude in feet: 2500 ft over 304.8 m of terrain gives 1500 ft.
    // Below the terrain it shows 0.
    double radio_altitude_ft = std::max(a.altitude_ft - a.terrain_m / 0.3048, 0.0);
    std::string details = clock_text(simulator.now_ms()) + "  " + whole(a.ias_kt) + " kt  " +
                          whole(host::indicated_altitude_ft(a)) + " ft  " + whole(a.vs_fpm) + " ft/min  RA " +
                          whole(radio_altitude_ft) + " ft";
    std::vector<std::string> started;
    const std::vector<host::SoundRecord>& sounds = simulator.sounds();
    // Starts where the snapshot before stopped. A file played twice is named once, in the order of
    // its first play.
    for (std::size_t i = sounds_seen_; i < sounds.size(); ++i) {
        if (sounds[i].op != "play") continue;
        std::string file = fs::path(sounds[i].file).stem().string();
        if (std::find(started.begin(), started.end(), file) == started.end()) started.push_back(file);
    }
    sounds_seen_ = sounds.size();
    for (std::size_t i = 0; i < started.size() && i < kVoicesNamed; ++i) details += (i == 0 ? "\n" : ", ") + started[i];
    if (started.size() > kVoicesNamed) details += ", ...";

    // The thumbnail is drawn from the window surfaces, so it has to be made before they are
    // destroyed. The destructor frees it.
    moments_.push_back({name, caption, details, moment_thumbnail(windows)});
    for (WindowPicture& window : windows) cairo_surface_destroy(window.surface);
    if (progress_) {
        std::fprintf(stderr, "flightsim: [%s]   picture %s %s (%zu window%s)\n", clock_text(simulator.now_ms()).c_str(),
                     number, name.c_str(), windows.size(), windows.size() == 1 ? "" : "s");
    }
    return written;
}

bool Recorder::write_sheet(const std::string& path, const std::string& title) {
    return write_contact_sheet(moments_, title, path);
}

}  // namespace demo
