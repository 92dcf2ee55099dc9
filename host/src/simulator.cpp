// The simulator's run: started from a panel configuration in named steps, with one clean-up
// for a start that fails and for the shutdown.
#include "host/simulator.h"

#include "emulated/emulated.h"
#include "host/tokens.h"
#include "os/os.h"
#include "simulator_internals.h"

namespace host {

Simulator* g_active = nullptr;

Simulator::Simulator() : tokens_(&token_index()), internals_(std::make_unique<Internals>()) {}

Simulator::~Simulator() { shutdown(); }

// Begins a trace line stamped with the time and the next frame's number, or returns null when
// nothing is traced. A caller that gets a pointer adds its fields and must close the line with
// end().
Trace* Simulator::trace_line(const char* type) {
    Trace* trace = options_.trace;
    if (trace == nullptr || !trace->enabled()) return nullptr;
    trace->begin(now_ms(), next_frame_, type);
    return trace;
}

std::uint64_t Simulator::now_ms() const { return running_ ? emulated::now_ms() : 0; }

// A simulator that is already running is shut down first, so start also serves as a restart. After
// that, a non-null g_active can only be another instance, and the start is refused with this one
// stopped.
bool Simulator::start(const SimulatorOptions& options, const PanelConfig& panel, std::string& error) {
    shutdown();
    if (g_active != nullptr) {
        error = "another simulator is running in this process";
        return false;
    }
    begin_run(options);
    // The steps run left to right and the first failure skips the rest. running_ is still false
    // then, so shutdown would do nothing and release_host has to be called directly.
    if (!prepare_run_folder(error) || !module_.load(options_.module_path, error) || !start_emulated_os(error) ||
        !enter_run_folder(error) || !open_sound_mix(error)) {
        release_host();
        return false;
    }
    // Set before the module is connected: its init routine may already call the panel services,
    // which find the simulator through g_active, and now_ms reads the emulated clock only while
    // running_ is true.
    g_active = this;
    running_ = true;
    ++starts_;
    connect_module(panel);
    create_gauges(panel);
    install_gauges();
    open_visible_windows();
    return true;
}

// Clears what the previous run left and takes over the options, which the start steps then read
// from options_. It must come before them, since they fill the internals replaced here. starts_ is
// not reset and counts successful starts across runs.
void Simulator::begin_run(const SimulatorOptions& options) {
    options_ = options;
    aircraft_ = options.aircraft;
    update_derived(aircraft_);
    instances_.clear();
    windows_.clear();
    warnings_.clear();
    key_log_.clear();
    sound_log_.clear();
    sound_requests_.clear();
    fsuipc_atom_ = 0;
    unknown_tokens_.clear();
    unknown_expressions_.clear();
    unknown_events_.clear();
    buffer_names_.clear();
    files_seen_.clear();
    pending_window_toggles_.clear();
    held_ = Held{};
    interrupted_ = false;
    next_frame_ = 0;
    last_frame_ms_ = 0;
    schedule_frame_ = 0;
    schedule_ms_ = 0;
    *internals_ = Internals{};
}

// The emulated operating system: main window, sound device, FSUIPC.
bool Simulator::start_emulated_os(std::string& error) {
    if (!options_.sound_dir.empty()) internals_->sound_files = sound_files_by_data(options_.sound_dir);
    emulated::reset();
    emulated::set_call_log_enabled(false);
    emulated::set_sound_device_available(options_.sound_device);
    // Needs the emulated system in place, because the observing back end goes in front of the one
    // already installed.
    install_observed_backend();
    os::Window main = emulated::create_window("FS2KMAIN");
    emulated::set_active_window(main);
    return open_fsuipc_window(error);
}

bool Simulator::open_fsuipc_window(std::string& error) {
    const fsuipc_host::FaultName* fault = fsuipc_host::find_fault(options_.fsuipc);
    if (fault == nullptr) {
        error = "unknown FSUIPC option \"" + options_.fsuipc + "\"";
        return false;
    }
    // The window reports the ground the aircraft flies over, as a scenario shapes it.
    internals_->fsuipc = std::make_unique<fsuipc_host::FsuipcWindow>(
        [this](double lat, double lon) { return ground_elevation_m(aircraft_, aircraft_.world.get(), lat, lon); },
        options_.weather);
    // Fault and version are set before the window is installed, so that it never appears in
    // another mode.
    internals_->fsuipc->set_fault(fault->fault);
    internals_->fsuipc->set_simulator_version(static_cast<std::uint16_t>(options_.fsuipc_simulator_version));
    internals_->fsuipc_window = fsuipc_host::install_emulated(*internals_->fsuipc);
    return true;
}

// Ask again after a start or shutdown rather than keeping the reference: release_host destroys the
// FSUIPC object, and the answer then comes from options_.
fsuipc_host::WeatherField& Simulator::weather() {
    return internals_->fsuipc != nullptr ? internals_->fsuipc->weather() : options_.weather;
}

// Returns false only for an unknown name, with nothing changed. With no FSUIPC object the name is
// merely recorded in options_.
bool Simulator::set_fsuipc_fault(const std::string& name) {
    const fsuipc_host::FaultName* fault = fsuipc_host::find_fault(name);
    if (fault == nullptr) return false;
    options_.fsuipc = name;
    fsuipc_host::FsuipcWindow* window = internals_->fsuipc.get();
    if (window == nullptr) return true;
    bool absent = fault->fault == fsuipc_host::Fault::absent;
    // Only the emulated window goes; the FSUIPC object stays and is installed again when a later
    // mode is not absent. The zero handle keeps a repeated absent from destroying the window
    // twice.
    if (absent && internals_->fsuipc_window != 0) {
        emulated::destroy_window(internals_->fsuipc_window);
        internals_->fsuipc_window = 0;
    }
    window->set_fault(fault->fault);
    if (!absent && internals_->fsuipc_window == 0) internals_->fsuipc_window = fsuipc_host::install_emulated(*window);
    if (Trace* t = trace_line("fsuipc")) t->field("op", "fault").field("mode", name).end();
    return true;
}

// An empty path means no mix is wanted and counts as success.
bool Simulator::open_sound_mix(std::string& error) {
    if (options_.wav_path.empty() || internals_->wav.open(options_.wav_path)) return true;
    error = options_.wav_path + ": cannot be written (the sound mix)";
    return false;
}

void Simulator::connect_module(const PanelConfig& panel) {
    // The services must be connected before module_init runs, as the module may use them there.
    // The start line is traced after both.
    module_.connect(&panel_services());
    if (module_.linkage()->module_init != nullptr) module_.linkage()->module_init();
    if (Trace* t = trace_line("start")) {
        t->field("module", module_.name()).field("panel", panel.path).field("gauges", static_cast<int>(module_.gauges().size()));
        t->end();
    }
}

// Does nothing unless running, so the destructor and start can call it at any time. Gauges and
// module_deinit run while the module is loaded and g_active is set, so their calls still reach
// this simulator.
void Simulator::shutdown() {
    if (!running_) return;
    close_open_windows();
    kill_gauges();
    if (module_.linkage()->module_deinit != nullptr) module_.linkage()->module_deinit();
    // Mixed after module_deinit, to take in sounds from the closing steps, and before finish
    // completes the file.
    mix_sound();
    internals_->wav.finish();
    scan_files();
    if (Trace* t = trace_line("stop")) t->field("frames", static_cast<std::int64_t>(next_frame_)).end();
    // The headers are detached from their parameters before release_host unloads the module.
    for (GaugeInstance& gauge : instances_) gauge.header->parameters = nullptr;
    release_host();
    running_ = false;
    g_active = nullptr;
}

// Takes back what the start steps did; a part whose step was not reached is left as it is.
void Simulator::release_host() {
    module_.unload();
    // The handle in fsuipc_window is not cleared here; set_fsuipc_fault returns before using it
    // while the object is null, and begin_run resets it.
    internals_->fsuipc.reset();
    emulated::uninstall();
    leave_run_folder();
}

void Simulator::forget_logs() {
    key_log_.clear();
    sound_log_.clear();
}

Simulator::FsuipcStatus Simulator::fsuipc_status() const {
    FsuipcStatus status;
    const fsuipc_host::FsuipcWindow* window = internals_->fsuipc.get();
    if (window != nullptr && window->fault() != fsuipc_host::Fault::absent) {
        status.present = true;
        status.exchanges = window->exchanges();
        status.client_id = window->client_id();
        status.requested_lat = window->requested_lat();
        status.requested_lon = window->requested_lon();
        // Copies the 1024 bytes from 0xCC00 to 0xCFFF, so the status does not depend on the window
        // afterwards.
        status.weather_record.assign(window->offsets().begin() + 0xCC00, window->offsets().begin() + 0xCC00 + 1024);
    }
    return status;
}

}  // namespace host
