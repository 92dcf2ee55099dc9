// A white-box panel driver: runs the module statically linked, as a host would, without the
// host program. It installs the emulated back end with the simulator's main window
// "FS2KMAIN" and the host's FSUIPC window, serves the panel services from a fixed token
// table, creates every gauge in Linkage (install, pre-initialize, connect) and runs host
// frames: pre-update, every element's channels (tokens refreshed, then the callback; depth
// first, in drawing order), pre-draw, and 1000/18 ms of the emulated clock, so the systems
// tick (55 ms) fires between frames as it does under the simulator.
//
// Once started, nothing here allocates: the panel services are the fake host's (token
// table, key-event record, installed while the driver lives), the parameter strings a fixed
// array. Calls into the emulated back end (which keeps a call log and play histories on the
// heap) are bracketed so that an allocation counter can tell them apart from the module's
// own (`in_back_end()`).
//
// One driver at a time.
#pragma once

#include <cstdint>

#include "frame/gauges.h"
#include "gauge/gauge.h"
#include "support/fake_host.h"
#include "support/wave_files.h"

namespace panel {

constexpr double kFrameMs = 1000.0 / 18.0;

// The aircraft behind the tokens: a few quantities the driver writes into their tokens at
// every frame and advances with simulated time (position from heading and ground speed,
// altitude from vertical speed). Everything else is a plain token the caller sets.
struct Aircraft {
    double airspeed_kt = 0.0;
    double mach = 0.0;
    double altitude_ft = 0.0;  // above sea level; the ground is at `ground_ft`
    double ground_ft = 0.0;
    double vertical_speed_fpm = 0.0;
    double heading_deg = 90.0;
    double pitch_deg = 0.0;  // positive nose up (the tokens count nose down)
    double bank_deg = 0.0;   // positive right wing down (the tokens count left wing down)
    double lat_deg = 47.45;
    double lon_deg = -122.31;
    bool on_ground = true;
    bool engines_running = false;
    bool battery = true;
    double thrust_lever = 0.0;  // 0..16384, every engine
    double flaps = 0.0;         // 0..16384
    double gear = 16384.0;      // 0 up .. 16384 down
    double fuel_flow_pph = 0.0;
    double fuel_lb = 40000.0;  // each of the two tanks
};

// A typical moment of a flight for measurements: cruising at 31000 ft, Mach 0.8, engines
// running, gear and flaps up.
void cruise(Aircraft& aircraft);

class Driver {
   public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Before start: the parameter string the panel configuration gives a gauge ("" when none).
    void set_parameters(const char* gauge_name, const char* parameters);

    // Installs the back end, writes the aircraft's tokens, and runs
    // install, pre-initialize and connect for every gauge in Linkage order.
    void start();
    // Disconnect for every gauge, then everything uninstalled.
    void stop();

    // One host frame, then the clock moved on to the next one (firing the tick on the way).
    void frame();
    void frames(int count);

    // A left press on child area `record` of the gauge's mouse list, at its centre: its
    // mouse function is called, or its key event recorded as the host would send it. Areas
    // that also take the release or pointer movement get those events after the press.
    void click(GaugeHeader* gauge, int record);
    // Every child area of every gauge, in Linkage and list order.
    void click_every_area();
    // Every tooltip of every gauge evaluated as the host does when it shows it.
    void hover_every_tooltip();

    double& token(int number);
    Aircraft aircraft;

    // Recorded key events: sent by the module, or by the host for key areas.
    const std::vector<fake::KeyEvent>& key_events() const { return panels_.key_events; }
    long key_event_total() const { return panels_.key_event_total; }

    int gauge_count() const { return gauge_count_; }
    GaugeHeader* gauge(int i) const { return Linkage.gauges[i]; }
    long frame_count() const { return frame_count_; }
    // Sum of every channel value of the last frame (finite ones only), so nothing is
    // optimised away and a benchmark has something to keep.
    double value_sum() const { return value_sum_; }

   private:
    void services(std::int32_t service);
    void apply_aircraft();
    void advance_aircraft(double seconds);

    fake::Panels panels_;
    const char* parameters_[LINKAGE_MAX_GAUGES] = {};
    int gauge_count_ = 0;
    long frame_count_ = 0;
    std::uint64_t clock_ms_ = 0;  // where frame_count_ frames put the clock
    double value_sum_ = 0.0;
    bool started_ = false;
};

// True while the driver is inside a call to the emulated back end or the host's FSUIPC
// window (the simulator's side of the line, not the module's).
bool in_back_end();

// The sound files the module loads, in ".\Sound\" of the working folder.
using ::write_sound_files;

}  // namespace panel
