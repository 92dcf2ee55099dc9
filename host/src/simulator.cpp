#include "host/simulator.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "emulated/emulated.h"
#include "host/calculator.h"
#include "host/key_events.h"
#include "host/mouse.h"
#include "host/tokens.h"
#include "host/tooltip.h"
#include "os/os.h"
#ifdef HOST_HAS_FSUIPC
#include "fsuipc_window.h"
#endif

namespace fs = std::filesystem;

namespace host {

namespace {

Simulator* g_active = nullptr;

constexpr int kMaxElementDepth = 32;
constexpr std::size_t kMaxElements = 4096;
constexpr std::size_t kMaxChildren = 256;
constexpr std::uint32_t kMixRate = 22050;
constexpr const char* kRunMarker = ".flightsim-run";

// ---- the panel-services table ---------------------------------------------------------

void panels_lookup_var(MODULE_VAR* var) {
    if (var == nullptr) return;
    if (g_active != nullptr)
        g_active->lookup(var);
    else
        var->value = 0.0;
}

void panels_trigger_key_event(std::uint32_t event, std::uint32_t value) {
    if (g_active != nullptr) g_active->key_event(event, value, "module");
}

std::int32_t panels_execute_calculator_code(const char* code, double* number, std::int32_t* integer, const char** text) {
    double result = 0.0;
    bool known = g_active != nullptr && g_active->calculate(code, &result);
    if (number != nullptr) *number = result;
    if (integer != nullptr) *integer = static_cast<std::int32_t>(whole_value(result));
    if (text != nullptr) *text = "";
    return known ? 1 : 0;
}

void element_list_ignored(GaugeElement*) {}
void element_list_ignored_with(GaugeElement*, std::uintptr_t) {}

const PANELS kPanels = {
    panels_lookup_var,        panels_trigger_key_event,  panels_execute_calculator_code,
    element_list_ignored,     element_list_ignored_with, element_list_ignored,
    element_list_ignored,     element_list_ignored_with, element_list_ignored,
    element_list_ignored,
};

// ---- the OS back end, observed ------------------------------------------------------------

os::Backend g_base{};
os::Backend g_observed{};

bool observed_set_timer(os::Window window, std::uintptr_t id, std::uint32_t period, os::TimerProcedure procedure) {
    bool ok = g_base.set_timer != nullptr && g_base.set_timer(window, id, period, procedure);
    if (ok && g_active != nullptr) g_active->record_timer("set", id, period);
    return ok;
}
bool observed_kill_timer(os::Window window, std::uintptr_t id) {
    bool ok = g_base.kill_timer != nullptr && g_base.kill_timer(window, id);
    if (ok && g_active != nullptr) g_active->record_timer("kill", id, 0);
    return ok;
}
void observed_unlock(os::SoundBuffer buffer) {
    if (g_base.unlock_sound_buffer != nullptr) g_base.unlock_sound_buffer(buffer);
    if (g_active != nullptr) g_active->name_buffer(buffer);
}
bool observed_play(os::SoundBuffer buffer, bool looping) {
    // A play request on a sound that is playing continues it: only a start is heard.
    bool playing = g_base.sound_buffer_status != nullptr && (g_base.sound_buffer_status(buffer) & os::kStatusPlaying) != 0;
    bool ok = g_base.play_sound_buffer != nullptr && g_base.play_sound_buffer(buffer, looping);
    if (ok && !playing && g_active != nullptr) g_active->record_sound("play", buffer, looping, 0);
    return ok;
}
bool observed_stop(os::SoundBuffer buffer) {
    // Stopping a sound that is not playing changes nothing.
    bool playing = g_base.sound_buffer_status != nullptr && (g_base.sound_buffer_status(buffer) & os::kStatusPlaying) != 0;
    bool ok = g_base.stop_sound_buffer != nullptr && g_base.stop_sound_buffer(buffer);
    if (ok && playing && g_active != nullptr) g_active->record_sound("stop", buffer, false, 0);
    return ok;
}
bool observed_position(os::SoundBuffer buffer, std::uint32_t offset) {
    bool playing = g_base.sound_buffer_status != nullptr && (g_base.sound_buffer_status(buffer) & os::kStatusPlaying) != 0;
    bool ok = g_base.set_sound_buffer_position != nullptr && g_base.set_sound_buffer_position(buffer, offset);
    if (ok && g_active != nullptr) g_active->record_sound(playing ? "position" : "position-stopped", buffer, false, offset);
    return ok;
}
bool observed_volume(os::SoundBuffer buffer, int volume) {
    bool ok = g_base.set_sound_buffer_volume != nullptr && g_base.set_sound_buffer_volume(buffer, volume);
    if (ok && g_active != nullptr) g_active->record_sound("volume", buffer, false, volume);
    return ok;
}
void observed_release(os::SoundBuffer buffer) {
    if (g_active != nullptr) g_active->record_sound("release", buffer, false, 0);
    if (g_base.release_sound_buffer != nullptr) g_base.release_sound_buffer(buffer);
}

void install_observed_backend() {
    const os::Backend* base = os::installed_backend();
    g_base = base != nullptr ? *base : os::Backend{};
    g_observed = g_base;
    g_observed.set_timer = observed_set_timer;
    g_observed.kill_timer = observed_kill_timer;
    g_observed.unlock_sound_buffer = observed_unlock;
    g_observed.play_sound_buffer = observed_play;
    g_observed.stop_sound_buffer = observed_stop;
    g_observed.set_sound_buffer_position = observed_position;
    g_observed.set_sound_buffer_volume = observed_volume;
    g_observed.release_sound_buffer = observed_release;
    os::install_backend(&g_observed);
}

// ---- helpers ------------------------------------------------------------------------------------

std::uint64_t fnv1a(const std::uint8_t* data, std::size_t bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

std::uint32_t little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The sample data of a WAV file (first "data" chunk), or false.
bool wav_data(const std::vector<std::uint8_t>& file, std::size_t& offset, std::size_t& bytes) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        std::size_t size = little32(file.data() + at + 4);
        if (std::memcmp(file.data() + at, "data", 4) == 0) {
            offset = at + 8;
            bytes = std::min(size, file.size() - offset);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int channels_of(std::int32_t kind) {
    switch (kind) {
        case ELEMENT_NEEDLE:
        case ELEMENT_ICON:
            return 1;
        case ELEMENT_SLIDER:
        case ELEMENT_MOVING_IMAGE:
            return 2;
        case ELEMENT_SPRITE:
            return 3;
        default:
            return 0;
    }
}

void collect_elements(GaugeElement* element, const std::string& path, int depth, GaugeInstance& gauge) {
    if (element == nullptr || depth > kMaxElementDepth || gauge.elements.size() >= kMaxElements) return;
    gauge.elements.push_back(element);
    gauge.paths.push_back(path);
    if (element->children == nullptr) return;
    for (std::size_t i = 0; i < kMaxChildren && element->children[i] != nullptr; ++i)
        collect_elements(element->children[i], path.empty() ? std::to_string(i) : path + "/" + std::to_string(i),
                         depth + 1, gauge);
}

bool prepare_run_directory(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::path root(dir);
    bool existed = fs::exists(root, ec);
    if (existed) {
        if (!fs::is_directory(root, ec)) {
            error = dir + ": run folder is not a folder";
            return false;
        }
        bool ours = fs::exists(root / kRunMarker, ec);
        bool empty = fs::is_empty(root, ec);
        if (!ours && !empty) {
            error = dir + ": run folder is not empty and was not made by this host";
            return false;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
            if (entry.path().filename() == kRunMarker) continue;  // kept, so a failed emptying can be retried
            std::error_code removed;
            fs::remove_all(entry.path(), removed);
            if (removed) {
                error = dir + ": run folder cannot be emptied: " + removed.message();
                return false;
            }
        }
    }
    fs::create_directories(root, ec);
    std::ofstream marker(root / kRunMarker);
    if (!marker) {
        error = dir + (existed ? ": run folder is not writable" : ": run folder cannot be created");
        return false;
    }
    return true;
}

struct WavWriter {
    std::FILE* file = nullptr;
    std::uint64_t samples = 0;

    bool open(const std::string& path) {
        file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return false;
        std::uint8_t header[44] = {};
        std::fwrite(header, 1, sizeof header, file);
        return true;
    }
    void append(const std::vector<std::int16_t>& data) {
        if (file == nullptr || data.empty()) return;
        for (std::int16_t s : data) {
            auto u = static_cast<std::uint16_t>(s);
            std::uint8_t bytes[2] = {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)};
            std::fwrite(bytes, 1, 2, file);
        }
        samples += data.size();
    }
    static void put32(std::uint8_t* p, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void finish() {
        if (file == nullptr) return;
        std::uint32_t data_bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples * 2, 0xFFFFFFD0u));
        std::uint8_t h[44];
        std::memcpy(h, "RIFF", 4);
        put32(h + 4, 36 + data_bytes);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        put32(h + 16, 16);
        h[20] = 1, h[21] = 0, h[22] = 2, h[23] = 0;  // PCM, stereo
        put32(h + 24, kMixRate);
        put32(h + 28, kMixRate * 4);
        h[32] = 4, h[33] = 0, h[34] = 16, h[35] = 0;
        std::memcpy(h + 36, "data", 4);
        put32(h + 40, data_bytes);
        std::fseek(file, 0, SEEK_SET);
        std::fwrite(h, 1, sizeof h, file);
        std::fclose(file);
        file = nullptr;
    }
};

}  // namespace

struct Simulator::Internals {
    std::map<std::uint64_t, std::string> sound_files;  // data hash -> file name
    WavWriter wav;
    std::uint64_t last_mix_ms = 0;
    std::map<std::uintptr_t, std::int64_t> volumes;  // last volume set per buffer
    // Position set on a stopped buffer since it last played: setting it again changes nothing.
    std::map<std::uintptr_t, std::int64_t> stopped_positions;
#ifdef HOST_HAS_FSUIPC
    std::unique_ptr<fsuipc_host::FsuipcWindow> fsuipc;
#endif
};

std::uint64_t frame_time_ms(std::uint64_t frame) { return frame * 1000 / kFramesPerSecond; }

Simulator::Simulator() : internals_(std::make_unique<Internals>()) {}

Simulator::~Simulator() { shutdown(); }

Trace* Simulator::trace_line(const char* type) {
    Trace* trace = options_.trace;
    if (trace == nullptr || !trace->enabled()) return nullptr;
    trace->begin(now_ms(), next_frame_, type);
    return trace;
}

std::uint64_t Simulator::now_ms() const { return running_ ? emulated::now_ms() : 0; }

std::string Simulator::run_path(const std::string& relative) const {
    return options_.run_dir.empty() ? relative : (fs::path(options_.run_dir) / relative).string();
}

bool Simulator::start(const SimulatorOptions& options, const PanelConfig& panel, std::string& error) {
    shutdown();
    if (g_active != nullptr) {
        error = "another simulator is running in this process";
        return false;
    }
    options_ = options;
    aircraft_ = options.aircraft;
    update_derived(aircraft_);
    instances_.clear();
    windows_.clear();
    warnings_.clear();
    key_log_.clear();
    sound_log_.clear();
    unknown_tokens_.clear();
    unknown_expressions_.clear();
    unknown_events_.clear();
    buffer_names_.clear();
    files_seen_.clear();
    pending_window_toggles_.clear();
    held_ = Held{};
    next_frame_ = 0;
    last_frame_ms_ = 0;
    schedule_frame_ = 0;
    schedule_ms_ = 0;
    *internals_ = Internals{};

    if (!options.run_dir.empty()) {
        if (!prepare_run_directory(options.run_dir, error)) return false;
        std::error_code ec;
        if (!options.sound_dir.empty()) {
            fs::path sound = fs::absolute(options.sound_dir, ec);
            if (!fs::is_directory(sound, ec)) {
                error = options.sound_dir + ": sound folder does not exist";
                return false;
            }
            fs::create_directory_symlink(sound, fs::path(options.run_dir) / "Sound", ec);
            if (ec) {
                error = options.run_dir + ": cannot link the sound folder: " + ec.message();
                return false;
            }
        }
        for (const auto& [name, content] : options.seed_files) {
            fs::path file = fs::path(options.run_dir) / name;
            fs::create_directories(file.parent_path(), ec);
            std::ofstream(file, std::ios::binary) << content;
        }
        if (options.newer_host) {
            fs::path c172 = fs::path(options.run_dir) / "SimObjects" / "Airplanes" / "c172";
            fs::create_directories(c172, ec);
            std::ofstream(c172 / "aircraft.cfg") << "[fltsim.0]\ntitle=Cessna Skyhawk\n";
        }
    }
    if (!options.sound_dir.empty()) {
        std::error_code ec;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(options.sound_dir, ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::vector<std::uint8_t> bytes = read_bytes(file);
            std::size_t offset = 0, size = 0;
            if (wav_data(bytes, offset, size)) internals_->sound_files.emplace(fnv1a(bytes.data() + offset, size), file.filename().string());
        }
    }

    if (!module_.load(options.module_path, error)) return false;

    // The emulated operating system: main window, sound device, FSUIPC.
    emulated::reset();
    emulated::set_call_log_enabled(false);
    emulated::set_sound_device_available(options.sound_device);
    install_observed_backend();
    os::Window main = emulated::create_window("FS2KMAIN");
    emulated::set_active_window(main);
#ifdef HOST_HAS_FSUIPC
    {
        using fsuipc_host::Fault;
        static const std::pair<const char*, Fault> faults[] = {
            {"none", Fault::none},
            {"absent", Fault::absent},
            {"too-old", Fault::fsuipc_too_old},
            {"not-the-simulator", Fault::not_the_simulator},
            {"never-answers", Fault::never_answers},
            {"reply-not-one", Fault::reply_not_one},
            {"corrupt-identifiers", Fault::corrupt_identifiers},
            {"corrupt-counts", Fault::corrupt_counts},
            {"corrupt-destinations", Fault::corrupt_destinations},
            {"corrupt-data", Fault::corrupt_data},
        };
        const auto* found = std::find_if(std::begin(faults), std::end(faults),
                                         [&](const auto& f) { return options.fsuipc == f.first; });
        if (found == std::end(faults)) {
            module_.unload();
            emulated::uninstall();
            error = "unknown FSUIPC option \"" + options.fsuipc + "\"";
            return false;
        }
        internals_->fsuipc = std::make_unique<fsuipc_host::FsuipcWindow>(
            [](double lat, double lon) { return terrain_elevation_m(lat, lon); });
        internals_->fsuipc->set_fault(found->second);
        internals_->fsuipc->set_simulator_version(static_cast<std::uint16_t>(options.fsuipc_simulator_version));
        fsuipc_host::install_emulated(*internals_->fsuipc);
    }
#else
    if (options.fsuipc != "none" && options.fsuipc != "absent") {
        module_.unload();
        emulated::uninstall();
        error = "this host is built without its FSUIPC window";
        return false;
    }
#endif

    if (!options.run_dir.empty()) {
        std::error_code ec;
        previous_cwd_ = fs::current_path(ec).string();
        fs::current_path(options.run_dir, ec);
        if (ec) {
            module_.unload();
            emulated::uninstall();
            error = options.run_dir + ": cannot enter the run folder: " + ec.message();
            return false;
        }
    }
    if (!options.wav_path.empty() && !internals_->wav.open(options.wav_path)) {
        if (!previous_cwd_.empty()) {
            std::error_code ec;
            fs::current_path(previous_cwd_, ec);
            previous_cwd_.clear();
        }
        module_.unload();
        emulated::uninstall();
        error = options.wav_path + ": cannot be written (the sound mix)";
        return false;
    }

    g_active = this;
    running_ = true;
    module_.connect(&kPanels);
    if (module_.linkage()->module_init != nullptr) module_.linkage()->module_init();
    if (Trace* t = trace_line("start")) {
        t->field("module", module_.name()).field("panel", panel.path).field("gauges", static_cast<int>(module_.gauges().size()));
        t->end();
    }

    // Create every placed gauge.
    std::set<std::string> reported;
    for (const PanelWindow& window : panel.windows) {
        PanelWindowState state;
        state.config = window;
        int window_index = static_cast<int>(windows_.size());
        for (const PanelGaugeLine& line : window.gauges) {
            GaugeHeader* header = nullptr;
            bool our_module = strcasecmp(line.module.c_str(), module_.name().c_str()) == 0;
            if (our_module) header = module_.find_gauge(line.gauge);
            if (header == nullptr) {
                std::string key = line.module + "!" + line.gauge;
                if (reported.insert(key).second) {
                    std::string why = our_module ? "the module has no gauge " + line.gauge : "module " + line.module + " is not loaded";
                    warnings_.push_back(panel.path + ":" + std::to_string(line.line) + ": " + why + ", skipped");
                    if (Trace* t = trace_line("skipped")) {
                        t->field("gauge", key).field("line", line.line).end();
                    }
                }
                continue;
            }
            GaugeInstance gauge;
            gauge.header = header;
            gauge.name = header->name;
            gauge.parameters = line.parameters;
            gauge.window = window_index;
            gauge.x = line.x;
            gauge.y = line.y;
            gauge.w = line.w > 0 ? line.w : header->default_size;
            gauge.h = line.h > 0 ? line.h : gauge.w;
            gauge.line = line.line;
            collect_elements(header->root, "", 0, gauge);
            gauge.values.assign(gauge.elements.size(), {0.0, 0.0, 0.0});
            state.gauges.push_back(static_cast<int>(instances_.size()));
            instances_.push_back(std::move(gauge));
        }
        windows_.push_back(std::move(state));
    }
    for (GaugeInstance& gauge : instances_) {
        gauge.header->parameters = gauge.parameters.c_str();
        if (gauge.header->routines[ROUTINE_QUERY] != nullptr) gauge.header->routines[ROUTINE_QUERY](0);
        if (gauge.header->routines[ROUTINE_INSTALL] != nullptr) gauge.header->routines[ROUTINE_INSTALL](0);
        service(gauge, SERVICE_INSTALL);
        if (gauge.header->routines[ROUTINE_INITIALIZE] != nullptr) gauge.header->routines[ROUTINE_INITIALIZE](0);
        service(gauge, SERVICE_PRE_INITIALIZE);
    }
    for (PanelWindowState& window : windows_)
        if (window.config.visible) open_window(window);
    return true;
}

void Simulator::shutdown() {
    if (!running_) return;
    for (PanelWindowState& window : windows_)
        if (window.open) close_window(window);
    for (GaugeInstance& gauge : instances_) {
        gauge.header->parameters = gauge.parameters.c_str();
        if (gauge.header->routines[ROUTINE_KILL] != nullptr) gauge.header->routines[ROUTINE_KILL](0);
    }
    if (module_.linkage()->module_deinit != nullptr) module_.linkage()->module_deinit();
    mix_sound();
    internals_->wav.finish();
    scan_files();
    if (Trace* t = trace_line("stop")) t->field("frames", static_cast<std::int64_t>(next_frame_)).end();
    for (GaugeInstance& gauge : instances_) gauge.header->parameters = nullptr;
    module_.unload();
#ifdef HOST_HAS_FSUIPC
    internals_->fsuipc.reset();
#endif
    emulated::uninstall();
    if (!previous_cwd_.empty()) {
        std::error_code ec;
        fs::current_path(previous_cwd_, ec);
        previous_cwd_.clear();
    }
    running_ = false;
    g_active = nullptr;
}

// ---- services and frames ------------------------------------------------------------------------

void Simulator::service(GaugeInstance& gauge, int number) {
    gauge.header->parameters = gauge.parameters.c_str();
    if (gauge.header->callback != nullptr) gauge.header->callback(gauge.header, number, 0);
}

void Simulator::open_window(PanelWindowState& window) {
    if (window.open) return;
    window.open = true;
    if (Trace* t = trace_line("window")) t->field("window", window.config.number).field("open", true).end();
    for (int index : window.gauges) {
        GaugeInstance& gauge = instances_[static_cast<std::size_t>(index)];
        if (gauge.header->routines[ROUTINE_GENERATE] != nullptr) {
            gauge.header->parameters = gauge.parameters.c_str();
            gauge.header->routines[ROUTINE_GENERATE](0);
        }
        service(gauge, SERVICE_CONNECT);
        gauge.connected = true;
    }
}

void Simulator::close_window(PanelWindowState& window) {
    if (!window.open) return;
    if (held_.area != nullptr && instances_[static_cast<std::size_t>(held_.instance)].window ==
                                     static_cast<int>(&window - windows_.data()))
        held_ = Held{};
    for (int index : window.gauges) {
        GaugeInstance& gauge = instances_[static_cast<std::size_t>(index)];
        service(gauge, SERVICE_DISCONNECT);
        gauge.connected = false;
    }
    window.open = false;
    if (Trace* t = trace_line("window")) t->field("window", window.config.number).field("open", false).end();
    scan_files();
}

bool Simulator::set_window_open(int number, bool open, std::string& error) {
    for (PanelWindowState& window : windows_) {
        if (window.config.number != number) continue;
        if (open)
            open_window(window);
        else
            close_window(window);
        return true;
    }
    error = "the panel has no window " + std::to_string(number);
    return false;
}

void Simulator::evaluate_elements(GaugeInstance& gauge) {
    for (std::size_t i = 0; i < gauge.elements.size(); ++i) {
        GaugeElement* element = gauge.elements[i];
        int channels = channels_of(element->kind);
        for (int c = 0; c < channels; ++c)
            if (element->channels[c].token.token != 0) lookup(&element->channels[c].token);
        for (int c = 0; c < channels; ++c) {
            ValueChannel& channel = element->channels[c];
            gauge.values[i][static_cast<std::size_t>(c)] =
                channel.callback != nullptr ? channel.callback(element) : channel.token.value;
        }
    }
}

void Simulator::update_gauge(GaugeInstance& gauge) {
    service(gauge, SERVICE_PRE_UPDATE);
    if (gauge.header->routines[ROUTINE_UPDATE] != nullptr) gauge.header->routines[ROUTINE_UPDATE](0);
    evaluate_elements(gauge);
    service(gauge, SERVICE_PRE_DRAW);
    if (gauge.header->routines[ROUTINE_DRAW] != nullptr) gauge.header->routines[ROUTINE_DRAW](0);
}

void Simulator::run_frame(std::uint64_t time) {
    step(aircraft_, static_cast<double>(time - last_frame_ms_) / 1000.0);
    last_frame_ms_ = time;
    in_frame_ = true;
    if (held_.area != nullptr && options_.repeat_frames > 0 && next_frame_ > held_.pressed_frame &&
        (next_frame_ - held_.pressed_frame) % static_cast<std::uint64_t>(options_.repeat_frames) == 0)
        dispatch(MOUSE_REPEAT, held_.x, held_.y);
    for (PanelWindowState& window : windows_) {
        if (!window.open) continue;
        for (int index : window.gauges) update_gauge(instances_[static_cast<std::size_t>(index)]);
    }
    in_frame_ = false;
    std::vector<int> toggles;
    toggles.swap(pending_window_toggles_);
    for (int number : toggles) {
        for (PanelWindowState& window : windows_) {
            if (window.config.number != number) continue;
            if (window.open)
                close_window(window);
            else
                open_window(window);
        }
    }
    ++next_frame_;
}

void Simulator::advance_clock_to(std::uint64_t time_ms) {
    std::uint64_t now = emulated::now_ms();
    while (now < time_ms) {
        std::uint64_t step_ms = std::min<std::uint64_t>(time_ms - now, 1000);
        emulated::advance_ms(static_cast<std::uint32_t>(step_ms));
        now = emulated::now_ms();
    }
}

void Simulator::mix_sound() {
    if (internals_->wav.file == nullptr) return;
    std::vector<std::int16_t> samples;
    emulated::mix(kMixRate, samples);
    internals_->wav.append(samples);
    internals_->last_mix_ms = emulated::now_ms();
}

std::uint64_t Simulator::frame_due_ms() const {
    return schedule_ms_ + frame_time_ms(next_frame_ - schedule_frame_);
}

void Simulator::run_frames(std::uint64_t count) {
    if (!running_) return;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t due = frame_due_ms();
        std::uint64_t now = emulated::now_ms();
        if (now > due) {
            // The thread was held up inside a callback (a send waiting for its reply, a
            // sleep): the frames it missed are not made up, and the simulation stood still.
            last_frame_ms_ += now - due;
            schedule_frame_ = next_frame_;
            schedule_ms_ = now;
            due = now;
        }
        advance_clock_to(due);
        run_frame(due);
        if (internals_->wav.file != nullptr && emulated::now_ms() - internals_->last_mix_ms >= 1000) mix_sound();
    }
}

void Simulator::advance_ms(std::uint64_t milliseconds) {
    if (!running_) return;
    std::uint64_t target = emulated::now_ms() + milliseconds;
    while (frame_due_ms() <= target) run_frames(1);
    advance_clock_to(target);
}

// ---- panel services --------------------------------------------------------------------------------

void Simulator::lookup(MODULE_VAR* var) {
    const TokenInfo* token = find_token(var->token);
    if (token != nullptr) {
        var->value = token->read(aircraft_, token->engine);
        return;
    }
    var->value = 0.0;
    if (unknown_tokens_.insert(var->token).second) {
        if (Trace* t = trace_line("unknown_token")) t->field("token", var->token).end();
    }
}

double Simulator::token_value(std::int32_t number) {
    MODULE_VAR var{number, 0, 0.0};
    lookup(&var);
    return var.value;
}

void Simulator::key_event(std::uint32_t event, std::uint32_t value, const char* source) {
    key_log_.push_back({now_ms(), event, value, source});
    const KeyEventInfo* info = apply_key_event(aircraft_, event, value);
    if (Trace* t = trace_line("key")) {
        t->hex_field("event", event).field("value", static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
        t->field("source", source);
        if (info != nullptr)
            t->field("name", info->name);
        else
            t->field("unknown", true);
        t->end();
    }
    if (info == nullptr) unknown_events_.insert(event);
    if (info != nullptr && info->toggles_window >= 0) {
        if (in_frame_) {
            pending_window_toggles_.push_back(info->toggles_window);
        } else {
            for (PanelWindowState& window : windows_)
                if (window.config.number == info->toggles_window) window.open ? close_window(window) : open_window(window);
        }
    }
    update_derived(aircraft_);
}

void Simulator::send_key_event(std::uint32_t event, std::uint32_t value) { key_event(event, value, "user"); }

bool Simulator::calculate(const char* code, double* number) {
    bool known = evaluate_calculator(aircraft_, code, number);
    if (!known) {
        std::string text = code != nullptr ? code : "(null)";
        if (unknown_expressions_.insert(text).second) {
            if (Trace* t = trace_line("unknown_expression")) t->field("code", text).end();
        }
    }
    return known;
}

void Simulator::name_buffer(std::uintptr_t buffer) {
    std::vector<std::uint8_t> data = emulated::sound_buffer_data(buffer);
    auto found = internals_->sound_files.find(fnv1a(data.data(), data.size()));
    buffer_names_[buffer] = found != internals_->sound_files.end() ? found->second : "buffer " + std::to_string(buffer);
}

void Simulator::record_sound(const char* op, std::uintptr_t buffer, bool looping, std::int64_t number) {
    auto named = buffer_names_.find(buffer);
    std::string file = named != buffer_names_.end() ? named->second : "buffer " + std::to_string(buffer);
    if (std::strcmp(op, "volume") == 0) {
        auto [last, inserted] = internals_->volumes.emplace(buffer, number);
        if (!inserted && last->second == number) return;  // the same volume again changes nothing
        last->second = number;
    }
    if (std::strcmp(op, "position-stopped") == 0) {
        auto [last, inserted] = internals_->stopped_positions.emplace(buffer, number);
        if (!inserted && last->second == number) return;
        last->second = number;
        op = "position";
    } else if (std::strcmp(op, "position") == 0 || std::strcmp(op, "play") == 0) {
        internals_->stopped_positions.erase(buffer);
    }
    sound_log_.push_back({now_ms(), op, file, looping, number});
    if (Trace* t = trace_line("sound")) {
        t->field("op", op).field("file", file).field("buffer", static_cast<std::int64_t>(buffer));
        if (std::strcmp(op, "play") == 0) t->field("looping", looping);
        if (std::strcmp(op, "volume") == 0 || std::strcmp(op, "position") == 0) t->field("value", number);
        t->end();
    }
    if (std::strcmp(op, "release") == 0) {
        buffer_names_.erase(buffer);
        internals_->volumes.erase(buffer);
        internals_->stopped_positions.erase(buffer);
    }
}

void Simulator::record_timer(const char* op, std::uintptr_t id, std::uint32_t period) {
    if (Trace* t = trace_line("timer")) {
        t->field("op", op).field("id", static_cast<std::int64_t>(id));
        if (period != 0) t->field("period", period);
        t->end();
    }
}

void Simulator::scan_files() {
    if (!running_ && options_.run_dir.empty()) return;
    fs::path root = options_.run_dir.empty() ? fs::path(".") : fs::path(options_.run_dir);
    if (running_ && !previous_cwd_.empty()) root = ".";
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it.depth() == 0 && (name == "Sound" || name == "SimObjects" || name == kRunMarker)) {
            if (it->is_directory(ec) || it->is_symlink(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<std::uint8_t> bytes = read_bytes(file);
        std::string name = file.lexically_relative(root).generic_string();
        std::pair<std::uintmax_t, std::uint64_t> seen{bytes.size(), fnv1a(bytes.data(), bytes.size())};
        auto found = files_seen_.find(name);
        if (found != files_seen_.end() && found->second == seen) continue;
        files_seen_[name] = seen;
        if (Trace* t = trace_line("file")) {
            char hash[24];
            std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(seen.second));
            t->field("name", name).field("bytes", static_cast<std::int64_t>(bytes.size())).field("fnv", std::string_view(hash));
            t->end();
        }
    }
}

Simulator::FsuipcStatus Simulator::fsuipc_status() const {
    FsuipcStatus status;
#ifdef HOST_HAS_FSUIPC
    const fsuipc_host::FsuipcWindow* window = internals_->fsuipc.get();
    if (window != nullptr && window->fault() != fsuipc_host::Fault::absent) {
        status.present = true;
        status.exchanges = window->exchanges();
        status.client_id = window->client_id();
        status.requested_lat = window->requested_lat();
        status.requested_lon = window->requested_lon();
        status.weather_record.assign(window->offsets().begin() + 0xCC00, window->offsets().begin() + 0xCC00 + 1024);
    }
#endif
    return status;
}

// ---- mouse ---------------------------------------------------------------------------------------------

GaugeInstance* Simulator::find_instance(const std::string& gauge) {
    std::string name = gauge;
    int wanted = 1;
    std::size_t hash = gauge.find('#');
    if (hash != std::string::npos) {
        name = gauge.substr(0, hash);
        wanted = std::atoi(gauge.c_str() + hash + 1);
    }
    int seen = 0;
    for (GaugeInstance& instance : instances_)
        if (strcasecmp(instance.name.c_str(), name.c_str()) == 0 && ++seen == wanted) return &instance;
    return nullptr;
}

void Simulator::dispatch(std::uint32_t bits, int x, int y) {
    const MouseRect* area = held_.area;
    if (area == nullptr || (area->event_bits & bits) == 0) return;
    GaugeInstance& gauge = instances_[static_cast<std::size_t>(held_.instance)];
    if (area->key_event != 0) {
        if (bits == MOUSE_LEFT_PRESS || bits == MOUSE_REPEAT) key_event(area->key_event, 0, "host");
        return;
    }
    if (area->function == nullptr) return;
    gauge.header->parameters = gauge.parameters.c_str();
    if (Trace* t = trace_line("mouse")) {
        t->field("gauge", gauge.name).hex_field("bits", bits).field("x", x - held_.origin_x).field("y", y - held_.origin_y);
        t->end();
    }
    area->function(x - held_.origin_x, y - held_.origin_y, bits);
}

bool Simulator::press(const std::string& gauge, int x, int y, std::string& error) {
    GaugeInstance* instance = find_instance(gauge);
    if (instance == nullptr) {
        error = "no gauge " + gauge + " on the panel";
        return false;
    }
    if (!windows_[static_cast<std::size_t>(instance->window)].open) {
        error = "the window of gauge " + gauge + " is closed";
        return false;
    }
    release();
    MouseHit hit = hit_test(instance->header->mouse, x, y);
    if (hit.area == nullptr) return true;  // a click where no area is does nothing
    held_.instance = static_cast<int>(instance - instances_.data());
    held_.area = hit.area;
    held_.origin_x = hit.origin_x;
    held_.origin_y = hit.origin_y;
    held_.x = x;
    held_.y = y;
    held_.pressed_frame = next_frame_;
    dispatch(MOUSE_LEFT_PRESS, x, y);
    return true;
}

bool Simulator::move(int x, int y, std::string& error) {
    if (held_.area == nullptr) {
        error = "move without a pressed button";
        return false;
    }
    held_.x = x;
    held_.y = y;
    dispatch(MOUSE_MOVE, x, y);
    return true;
}

void Simulator::release() {
    if (held_.area == nullptr) return;
    dispatch(MOUSE_LEFT_RELEASE, held_.x, held_.y);
    held_ = Held{};
}

// ---- reads -----------------------------------------------------------------------------------------------

bool Simulator::element_value(const std::string& gauge, const std::string& path, int channel, double& value,
                              std::string& error) {
    GaugeInstance* instance = find_instance(gauge);
    if (instance == nullptr) {
        error = "no gauge " + gauge + " on the panel";
        return false;
    }
    std::string wanted = path == "root" || path == "/" ? "" : path;
    for (std::size_t i = 0; i < instance->paths.size(); ++i) {
        if (instance->paths[i] != wanted) continue;
        int channels = channels_of(instance->elements[i]->kind);
        if (channel < 0 || channel >= channels) {
            error = "element " + path + " of " + gauge + " has no channel " + std::to_string(channel);
            return false;
        }
        value = instance->values[i][static_cast<std::size_t>(channel)];
        return true;
    }
    error = "gauge " + gauge + " has no element " + path;
    return false;
}

bool Simulator::tooltip_at(const std::string& gauge, int x, int y, std::string& text, std::string& error) {
    GaugeInstance* instance = find_instance(gauge);
    if (instance == nullptr) {
        error = "no gauge " + gauge + " on the panel";
        return false;
    }
    MouseHit hit = hit_test(instance->header->mouse, x, y);
    text.clear();
    if (hit.tooltip != nullptr) {
        instance->header->parameters = instance->parameters.c_str();
        text = format_tooltip(*hit.tooltip, instance->header, panels_lookup_var);
    }
    return true;
}

}  // namespace host
