// The emulated simulator: loads the gauge module, creates the gauges a panel configuration
// places, runs host frames (18 per simulated second) with the 55 ms window timer of the main
// window between them on one thread, serves tokens from the aircraft model, applies key
// events, dispatches the mouse, formats tooltips, answers FSUIPC and records the sounds.
// The module sees only what a simulator shows it: the panel services, its own tables, the
// OS stand-ins and the files of its working folder.
#pragma once

#include <array>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fsuipc_window.h"
#include "gauge/gauge.h"
#include "host/aircraft.h"
#include "host/module.h"
#include "host/panel_config.h"
#include "host/trace.h"

namespace host {

constexpr int kFramesPerSecond = 18;
// The rate of the cockpit sound a listener hears and the --wav file holds.
constexpr std::uint32_t kMixRate = 22050;

class Simulator;

struct SimulatorOptions {
    std::string module_path;
    // Working folder of the module while it runs (".\Sound\", kivdata.ins). Created when
    // missing; a folder this host made before is emptied first. Empty: the current folder.
    std::string run_dir;
    // The folder the module finds as ".\Sound\"; empty: none.
    std::string sound_dir;
    // The FSUIPC window: "none" (answers), "absent", or another fault by its name in
    // fsuipc_host::kFaultNames.
    std::string fsuipc = "none";
    int fsuipc_simulator_version = 8;
    // The clouds the FSUIPC window reports at each position; the ground comes from the
    // aircraft's terrain.
    fsuipc_host::WeatherField weather{};
    // The newer simulator's folder layout is present in the working folder.
    bool newer_host = false;
    bool sound_device = true;
    // Host frames between the repeats of a held button.
    int repeat_frames = 3;
    // Mix of every sound played, written as a 16-bit stereo WAV file; empty: none.
    std::string wav_path;
    Trace* trace = nullptr;
    // Files placed in the run folder before the gauges are created.
    struct SeedFile {
        std::string name;
        std::string content;
        int mode = -1;  // permission bits (0444: read-only for everyone); -1: the usual ones
    };
    std::vector<SeedFile> seed_files;
    // The aircraft before the first frame.
    Aircraft aircraft{};
    // Called after every frame, with the simulator between frames: a live host paces the
    // frames to the wall clock here and feeds in what its users did.
    std::function<void(Simulator& simulator)> after_frame;
    // Hears the cockpit's sound as it is played: every frame's mix, 16-bit stereo at
    // kMixRate, left and right interleaved.
    std::function<void(const std::int16_t* samples, std::size_t frames)> sound_listener;
};

struct TokenInfo;
struct TokenIndex;

// A channel's token as the frame refreshes it, resolved when the gauge is created.
struct ChannelToken {
    MODULE_VAR* token;        // in the module's element record
    const TokenInfo* served;  // null: a token the host does not serve, looked up to be reported
};

// An element with value channels as the frame evaluates it, resolved when the gauge is
// created: the frame walks these instead of the module's element records. Its channels'
// callbacks follow one another in the gauge's list, channel 0 first, and its tokens in the
// token list, so an element whose values all come from callbacks costs no token test.
struct ElementSlot {
    GaugeElement* element;
    std::uint32_t element_index;  // into the gauge's elements and values
    std::uint8_t channels;
    std::uint8_t tokens;  // refreshed before any of its callbacks runs
};

struct GaugeInstance {
    GaugeHeader* header = nullptr;
    std::string name;
    std::string parameters;
    int window = 0;  // index into the simulator's windows
    int x = 0, y = 0, w = 0, h = 0;
    int line = 0;
    std::vector<GaugeElement*> elements;  // drawing order, depth first
    std::vector<std::string> paths;       // "" root, "0" its first child, "0/2", ...
    std::vector<std::array<double, ELEMENT_CHANNELS>> values;
    std::vector<ElementSlot> valued;          // the elements with value channels, drawing order
    std::vector<ElementCallback> callbacks;   // their channels in order; null: the token's value
    std::vector<ChannelToken> tokens;         // their channels' tokens in order
    bool connected = false;
};

struct PanelWindowState {
    PanelWindow config;
    bool open = false;
    std::vector<int> gauges;  // instances, in panel order
};

struct KeyEventRecord {
    std::uint64_t time_ms;
    std::uint32_t event;
    std::uint32_t value;
    std::string source;  // "module", "host" (a mouse area's event), "user"
};

struct SoundRecord {
    std::uint64_t time_ms;
    std::string op;  // "play", "stop", "position", "volume", "create", "release"
    std::string file;
    bool looping;
    std::int64_t number;  // volume or position
};

class Simulator {
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Loads the module, creates every placed gauge (install, pre-initialize) and opens the
    // visible windows (connect). Lines naming a gauge the module lacks are reported once in
    // `warnings` and skipped. On failure nothing is left running.
    bool start(const SimulatorOptions& options, const PanelConfig& panel, std::string& error);
    // Disconnects every open window's gauges, writes the sound mix, unloads the module.
    void shutdown();
    bool running() const { return running_; }
    // How many times the panel has started: what was built on the placements of one start
    // is stale after the next.
    std::uint64_t starts() const { return starts_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    void run_frames(std::uint64_t count);
    void advance_ms(std::uint64_t milliseconds);
    // Ends run_frames and advance_ms after the frame that is running, and every later call
    // at once, until the next start: a live host leaves a scenario line midway.
    void interrupt() { interrupted_ = true; }
    bool interrupted() const { return interrupted_; }
    std::uint64_t now_ms() const;
    std::uint64_t frames() const { return next_frame_; }

    // Mouse, at gauge pixels of a placed gauge ("NAME", or "NAME#2" for its second placement).
    bool press(const std::string& gauge, int x, int y, std::string& error);
    // The same for a placement by its index in instances().
    bool press(std::size_t instance, int x, int y, std::string& error);
    bool move(int x, int y, std::string& error);
    void release();
    bool holding() const { return held_.area != nullptr; }
    // The placement the button is held on, or -1.
    int held_instance() const { return held_.instance; }

    void send_key_event(std::uint32_t event, std::uint32_t value);  // as the user
    bool set_window_open(int number, bool open, std::string& error);

    GaugeInstance* find_instance(const std::string& gauge);
    // The placed gauge and the index of its element at `path` ("root", "0", "0/2", ...).
    bool find_element(const std::string& gauge, const std::string& path, GaugeInstance*& instance, std::size_t& index,
                      std::string& error);
    bool element_value(const std::string& gauge, const std::string& path, int channel, double& value,
                       std::string& error);
    bool tooltip_at(const std::string& gauge, int x, int y, std::string& text, std::string& error);
    // The tooltip text over a point of a placement ("" where there is none).
    std::string tooltip_at(std::size_t instance, int x, int y);
    double token_value(std::int32_t number);

    // Values a test pins, held until released, across a stop and a new start as well. A held
    // aircraft quantity is put back after every step of the model (`name` tells the holds
    // apart); a held token answers every read with its value whatever the model says.
    void hold_state(const std::string& name, void (*set)(Aircraft&, double), double value);
    bool release_state(const std::string& name);  // false when it was not held
    void hold_token(std::int32_t number, double value);
    bool release_token(std::int32_t number);
    bool held_token(std::int32_t number, double& value) const;

    Aircraft& aircraft() { return aircraft_; }
    const std::vector<GaugeInstance>& instances() const { return instances_; }
    const std::vector<PanelWindowState>& windows() const { return windows_; }
    const std::vector<KeyEventRecord>& key_events() const { return key_log_; }
    const std::vector<SoundRecord>& sounds() const { return sound_log_; }
    // Empties the key-event and sound logs, which otherwise grow for as long as the run:
    // a host that flies for hours and reads them nowhere.
    void forget_logs();
    const ModuleLibrary& module() const { return module_; }
    // What the FSUIPC window has seen of the module's link.
    struct FsuipcStatus {
        bool present = false;
        std::uint32_t exchanges = 0;
        std::uint32_t client_id = 0;
        double requested_lat = 0.0, requested_lon = 0.0;
        std::vector<std::uint8_t> weather_record;  // the 1024 bytes at 0xCC00 as served
    };
    FsuipcStatus fsuipc_status() const;
    // The clouds the FSUIPC window reports from now on, for a scenario to shape while it runs.
    fsuipc_host::WeatherField& weather();
    // What the FSUIPC window does from now on: a fault by its name in fsuipc_host::kFaultNames
    // (`absent` takes the window away, another fault puts it back). False for an unknown name.
    bool set_fsuipc_fault(const std::string& name);
    // Writes the files of the working folder that changed since the last scan to the trace.
    void scan_files();
    std::string run_path(const std::string& relative) const;

    // Panel services (called through PANELS).
    void lookup(MODULE_VAR* var);
    void key_event(std::uint32_t event, std::uint32_t value, const char* source);
    bool calculate(const char* code, double* number);
    void record_sound(const char* op, std::uintptr_t buffer, bool looping, std::int64_t number);
    void record_timer(const char* op, std::uintptr_t id, std::uint32_t period);
    void name_buffer(std::uintptr_t buffer);
    void record_sound_device(const char* op, bool ok);
    // Every play request, a sound already playing included: counted per file, with the
    // looping flag of the last one.
    void record_play_request(std::uintptr_t buffer, bool looping);
    // A message of the module's FSUIPC link, from the client named by the atom.
    void record_fsuipc_message(std::uintptr_t atom);
    // After a module callback returns: the files it wrote and a link it gave up go to the trace.
    void after_module_call();

    struct SoundRequests {
        std::uint64_t count = 0;
        bool last_looping = false;
    };
    const std::map<std::string, SoundRequests>& sound_requests() const { return sound_requests_; }

    struct Internals;

private:
    void lookup_held_or_unserved(MODULE_VAR* var, const TokenInfo* token);
    void trace_written_files();
    // The steps of start, in order; those that can fail say why in `error`.
    void begin_run(const SimulatorOptions& options);
    bool prepare_run_folder(std::string& error);
    bool start_emulated_os(std::string& error);
    bool open_fsuipc_window(std::string& error);
    bool enter_run_folder(std::string& error);
    bool open_sound_mix(std::string& error);
    void connect_module(const PanelConfig& panel);
    void create_gauges(const PanelConfig& panel);
    void install_gauges();
    void open_visible_windows();
    // The one clean-up of a failed start and of shutdown.
    void release_host();
    void leave_run_folder();

    void close_open_windows();
    void kill_gauges();
    void connect_gauge(GaugeInstance& gauge);
    void disconnect_gauge(GaugeInstance& gauge);
    void service(GaugeInstance& gauge, int service);
    void open_window(PanelWindowState& window);
    void close_window(PanelWindowState& window);
    void toggle_window(int number);

    void run_frame(std::uint64_t time_ms);
    std::uint64_t frame_due_ms() const;
    void update_gauge(GaugeInstance& gauge);
    void evaluate_elements(GaugeInstance& gauge);
    void dispatch(std::uint32_t bits, int x, int y);
    void advance_clock_to(std::uint64_t time_ms);
    void mix_sound();
    Trace* trace_line(const char* type);
    void apply_held_state();
    void watch_run_folder();
    void unwatch_run_folder();
    // A file of the run folder to the trace: always when the module has just written it,
    // else when it is new or changed since it was last seen.
    void trace_file(const std::string& name, const std::filesystem::path& path, bool written);

    void unserved_token(MODULE_VAR* var);

    SimulatorOptions options_;
    const TokenIndex* tokens_;
    ModuleLibrary module_;
    Aircraft aircraft_;
    std::vector<GaugeInstance> instances_;
    std::vector<PanelWindowState> windows_;
    std::vector<std::string> warnings_;
    std::vector<KeyEventRecord> key_log_;
    std::vector<SoundRecord> sound_log_;
    std::set<std::int32_t> unknown_tokens_;
    struct HeldState {
        std::string name;
        void (*set)(Aircraft&, double);
        double value;
    };
    std::vector<HeldState> held_states_;
    std::vector<std::pair<std::int32_t, double>> held_tokens_;
    std::map<std::string, SoundRequests> sound_requests_;
    int file_watch_ = -1;           // inotify on the run folder, -1 when none
    bool watch_signalled_ = false;  // its events raise a signal that the host counts
    std::uint32_t watch_signals_seen_ = 0;
    std::uintptr_t fsuipc_atom_ = 0;  // the atom of the FSUIPC client the window has heard
    std::set<std::string, std::less<>> unknown_expressions_;
    std::set<std::uint32_t> unknown_events_;
    std::vector<int> pending_window_toggles_;
    std::map<std::uintptr_t, std::string> buffer_names_;
    std::map<std::string, std::pair<std::uintmax_t, std::uint64_t>> files_seen_;
    std::uint64_t next_frame_ = 0;
    std::uint64_t last_frame_ms_ = 0;
    // Frames run 18 a second counted from this frame and time; a thread held up inside a
    // callback moves it on.
    std::uint64_t schedule_frame_ = 0;
    std::uint64_t schedule_ms_ = 0;
    std::string previous_cwd_;
    bool running_ = false;
    bool in_frame_ = false;
    bool interrupted_ = false;
    std::uint64_t starts_ = 0;

    struct Held {
        int instance = -1;
        const MouseRect* area = nullptr;
        int origin_x = 0, origin_y = 0;
        int x = 0, y = 0;
        std::uint64_t pressed_frame = 0;
    } held_;

    std::unique_ptr<Internals> internals_;
};

// Frame k after the frame schedule begins comes this long after it: 18 frames in every
// simulated second.
std::uint64_t frame_time_ms(std::uint64_t frame);

// A readable listing of the placed gauges with their mouse areas and tooltips.
std::string describe_panel(const ModuleLibrary& module, const PanelConfig& panel);

}  // namespace host
