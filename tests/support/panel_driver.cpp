#include "support/panel_driver.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "emulated/emulated.h"
#include "fsuipc_window.h"
#include "os/os.h"
#include "resources/sounds.h"

namespace panel {
namespace {

Driver* current = nullptr;

// ---- the back end, bracketed --------------------------------------------------------------------

int back_end_depth = 0;
const os::Backend* emulated_back_end = nullptr;

struct BackEndCall {
    BackEndCall() { ++back_end_depth; }
    ~BackEndCall() { --back_end_depth; }
    BackEndCall(const BackEndCall&) = delete;
    BackEndCall& operator=(const BackEndCall&) = delete;
};

template <typename Member>
struct Forward;
template <typename R, typename... A>
struct Forward<R (*)(A...)> {
    using Pointer = R (*)(A...);
    template <Pointer os::Backend::*member>
    static R call(A... arguments) {
        BackEndCall inside;
        return (emulated_back_end->*member)(arguments...);
    }
};

#define FORWARD(name) b.name = Forward<decltype(os::Backend::name)>::call<&os::Backend::name>
os::Backend bracketed_back_end() {
    os::Backend b{};
    FORWARD(find_window);
    FORWARD(active_window);
    FORWARD(set_timer);
    FORWARD(kill_timer);
    FORWARD(register_window_message);
    FORWARD(send_message_timeout);
    FORWARD(last_error);
    FORWARD(sleep_ms);
    FORWARD(create_sound_device);
    FORWARD(set_cooperative_level);
    FORWARD(release_sound_device);
    FORWARD(create_sound_buffer);
    FORWARD(lock_sound_buffer);
    FORWARD(unlock_sound_buffer);
    FORWARD(play_sound_buffer);
    FORWARD(stop_sound_buffer);
    FORWARD(set_sound_buffer_position);
    FORWARD(set_sound_buffer_volume);
    FORWARD(sound_buffer_status);
    FORWARD(release_sound_buffer);
    return b;
}
#undef FORWARD

os::Backend back_end{};
std::vector<std::int16_t> no_samples;

// ---- aircraft tokens --------------------------------------------------------------------------------

constexpr double kLatUnits = 111130.555555;
constexpr double kLonUnits = 781875100000.0;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kPi = 3.14159265358979323846;
constexpr int kEngines = 4;
constexpr int kEngineStep = 35;      // the block at 128
constexpr int kFuelFlowStep = 19;    // the block at 624
constexpr double kDayStartS = 43200.0;  // the flight starts at noon

}  // namespace

bool in_back_end() { return back_end_depth > 0; }

Driver::Driver() {
    panels_.lookup_var = &Driver::lookup_var;
    panels_.trigger_key_event = &Driver::trigger_key_event;
    panels_.execute_calculator_code = &Driver::execute_calculator_code;
    gauge_count_ = 0;
    while (gauge_count_ < LINKAGE_MAX_GAUGES && Linkage.gauges[gauge_count_] != nullptr) ++gauge_count_;
    for (int i = 0; i < gauge_count_; ++i) parameters_[i] = "";
}

Driver::~Driver() {
    if (started_) stop();
}

void Driver::set_parameters(const char* gauge_name, const char* parameters) {
    for (int i = 0; i < gauge_count_; ++i)
        if (std::strcmp(Linkage.gauges[i]->name, gauge_name) == 0) parameters_[i] = parameters;
}

double& Driver::token(int number) {
    static double nowhere = 0.0;
    if (number < 0 || number >= kTokens) return nowhere = 0.0;
    return tokens_[number];
}

const KeyEvent& Driver::key_event(int i) const {
    long first = key_event_total_ - key_event_count();
    return key_events_[(first + i) % kKeyEvents];
}

void Driver::lookup_var(MODULE_VAR* var) {
    var->value = var->token >= 0 && var->token < kTokens ? current->tokens_[var->token] : 0.0;
}

void Driver::trigger_key_event(std::uint32_t event, std::uint32_t value) { current->record_key_event(event, value); }

std::int32_t Driver::execute_calculator_code(const char*, double* number, std::int32_t* integer, const char** text) {
    // Every expression the module evaluates is a number; the simulation runs at rate 1.
    if (number != nullptr) *number = 1.0;
    if (integer != nullptr) *integer = 1;
    if (text != nullptr) *text = "";
    return 1;
}

void Driver::record_key_event(std::uint32_t event, std::uint32_t value) {
    key_events_[key_event_total_ % kKeyEvents] = KeyEvent{event, value};
    ++key_event_total_;
}

void Driver::start() {
    current = this;
    emulated::reset();
    emulated::set_call_log_enabled(false);
    emulated_back_end = os::installed_backend();
    back_end = bracketed_back_end();
    os::install_backend(&back_end);
    {
        BackEndCall inside;
        os::Window main_window = emulated::create_window("FS2KMAIN");
        emulated::set_active_window(main_window);
        static fsuipc_host::FsuipcWindow window;
        window = fsuipc_host::FsuipcWindow();
        fsuipc_host::install_emulated(window);
    }
    previous_panels_ = ImportTable.panels.pointer;
    ImportTable.panels.pointer = &panels_;
    for (int i = 0; i < gauge_count_; ++i) Linkage.gauges[i]->parameters = parameters_[i];

    frame_count_ = 0;
    clock_ms_ = 0;
    apply_aircraft();
    services(SERVICE_INSTALL);
    services(SERVICE_PRE_INITIALIZE);
    services(SERVICE_CONNECT);
    started_ = true;
}

void Driver::stop() {
    services(SERVICE_DISCONNECT);
    for (int i = 0; i < gauge_count_; ++i) Linkage.gauges[i]->parameters = nullptr;
    ImportTable.panels.pointer = previous_panels_;
    {
        BackEndCall inside;
        emulated::uninstall();
    }
    os::install_backend(nullptr);
    started_ = false;
    current = nullptr;
}

void Driver::services(std::int32_t service) {
    for (int i = 0; i < gauge_count_; ++i) {
        GaugeHeader* gauge = Linkage.gauges[i];
        if (gauge->callback != nullptr) gauge->callback(gauge, service, 0);
    }
}

void Driver::evaluate(GaugeElement* element, int depth) {
    if (element == nullptr || depth > 32) return;
    for (ValueChannel& channel : element->channels) {
        if (channel.token.token != 0) lookup_var(&channel.token);
        double value = channel.callback != nullptr ? channel.callback(element) : channel.token.value;
        if (std::isfinite(value)) value_sum_ += value;
    }
    if (element->children != nullptr)
        for (int i = 0; element->children[i] != nullptr; ++i) evaluate(element->children[i], depth + 1);
}

void Driver::frame() {
    apply_aircraft();
    value_sum_ = 0.0;
    services(SERVICE_PRE_UPDATE);
    for (int i = 0; i < gauge_count_; ++i) evaluate(Linkage.gauges[i]->root, 0);
    services(SERVICE_PRE_DRAW);

    ++frame_count_;
    advance_aircraft(kFrameMs / 1000.0);
    // The systems tick runs inside: module code, so this call is not bracketed.
    auto due = static_cast<std::uint64_t>(std::llround(static_cast<double>(frame_count_) * kFrameMs));
    emulated::advance_ms(static_cast<std::uint32_t>(due - clock_ms_));
    clock_ms_ = due;
    // What played is forgotten at once: nobody listens, and the back end's record stays small.
    BackEndCall inside;
    emulated::mix(0, no_samples);
}

void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void Driver::click(GaugeHeader* gauge, int record) {
    const MouseRect& area = gauge->mouse[record];
    if (area.kind != MOUSE_CHILD) return;
    std::int32_t x = area.w / 2;
    std::int32_t y = area.h / 2;
    if (area.function == nullptr) {
        if (area.key_event != 0) record_key_event(area.key_event, 0);
        return;
    }
    area.function(x, y, MOUSE_LEFT_PRESS);
    if ((area.event_bits & MOUSE_MOVE) != 0) area.function(x / 2, y / 2, MOUSE_MOVE);
    if ((area.event_bits & MOUSE_LEFT_RELEASE) != 0) area.function(x, y, MOUSE_LEFT_RELEASE);
}

void Driver::click_every_area() {
    for (int i = 0; i < gauge_count_; ++i) {
        GaugeHeader* gauge = Linkage.gauges[i];
        if (gauge->mouse == nullptr) continue;
        for (int r = 0; gauge->mouse[r].kind != MOUSE_END; ++r) click(gauge, r);
    }
}

void Driver::hover_every_tooltip() {
    for (int i = 0; i < gauge_count_; ++i) {
        GaugeHeader* gauge = Linkage.gauges[i];
        if (gauge->mouse == nullptr) continue;
        for (int r = 0; gauge->mouse[r].kind != MOUSE_END; ++r) {
            const Tooltip* tip = gauge->mouse[r].kind == MOUSE_TOOLTIP ? gauge->mouse[r].tooltip : nullptr;
            if (tip == nullptr) continue;
            for (int a = 0; a < tip->argument_count; ++a) {
                TooltipArgument& argument = tip->arguments[a];
                if (argument.token.token != 0) lookup_var(&argument.token);
                if (argument.number != nullptr) value_sum_ += argument.number(argument.token.value, &argument, gauge);
                if (argument.text != nullptr) value_sum_ += std::strlen(argument.text(argument.token.value, &argument, gauge));
            }
        }
    }
}

void Driver::apply_aircraft() {
    const Aircraft& a = aircraft;
    double seconds = static_cast<double>(frame_count_) / 18.0;
    double day = std::fmod(kDayStartS + seconds, 86400.0);
    double altitude_ft = a.on_ground ? a.ground_ft : a.altitude_ft;
    tokens_[1] = static_cast<double>(frame_count_);
    tokens_[3] = std::floor(day / 3600.0);
    tokens_[4] = std::floor(std::fmod(day, 3600.0) / 60.0);
    tokens_[5] = std::floor(std::fmod(day, 60.0));
    tokens_[557] = std::floor(day);
    tokens_[604] = seconds;
    tokens_[60] = a.on_ground ? 1.0 : 0.0;
    tokens_[61] = a.airspeed_kt;
    tokens_[64] = a.mach * 20480.0;
    tokens_[65] = a.vertical_speed_fpm * kMetresPerFoot / 60.0 * 256.0;
    tokens_[71] = a.lat_deg * kLatUnits;
    tokens_[72] = a.lon_deg * kLonUnits;
    tokens_[73] = altitude_ft * kMetresPerFoot;
    tokens_[74] = altitude_ft;
    tokens_[77] = tokens_[78] = -a.pitch_deg;
    tokens_[79] = tokens_[80] = -a.bank_deg;
    tokens_[81] = tokens_[84] = tokens_[86] = a.heading_deg;
    tokens_[551] = a.airspeed_kt;
    tokens_[614] = (altitude_ft - a.ground_ft) * kMetresPerFoot;
    for (int e = 0; e < kEngines; ++e) {
        tokens_[128 + e * kEngineStep] = a.thrust_lever;
        tokens_[131 + e * kEngineStep] = a.engines_running ? 1.0 : 0.0;
        tokens_[638 + e * kFuelFlowStep] = a.engines_running ? a.fuel_flow_pph : 0.0;
    }
    tokens_[303] = tokens_[304] = a.fuel_lb;
    tokens_[328] = tokens_[329] = a.flaps;
    tokens_[331] = a.gear > 0.0 ? 1.0 : 0.0;
    tokens_[332] = tokens_[333] = tokens_[334] = a.gear;
    tokens_[364] = a.battery ? 1.0 : 0.0;
}

void Driver::advance_aircraft(double seconds) {
    Aircraft& a = aircraft;
    if (a.on_ground) {
        a.altitude_ft = a.ground_ft;
    } else {
        a.altitude_ft += a.vertical_speed_fpm / 60.0 * seconds;
        if (a.altitude_ft < a.ground_ft) a.altitude_ft = a.ground_ft;
    }
    double nm = a.airspeed_kt * seconds / 3600.0;
    double heading = a.heading_deg * kPi / 180.0;
    a.lat_deg += std::cos(heading) * nm / 60.0;
    a.lon_deg += std::sin(heading) * nm / 60.0 / std::cos(a.lat_deg * kPi / 180.0);
    if (a.lon_deg > 180.0) a.lon_deg -= 360.0;
    if (a.lon_deg < -180.0) a.lon_deg += 360.0;
    if (a.engines_running) a.fuel_lb -= a.fuel_flow_pph * seconds / 3600.0;
}

void cruise(Aircraft& a) {
    a = Aircraft{};
    a.airspeed_kt = 280.0;
    a.mach = 0.8;
    a.altitude_ft = 31000.0;
    a.heading_deg = 270.0;
    a.pitch_deg = 2.0;
    a.on_ground = false;
    a.engines_running = true;
    a.thrust_lever = 11000.0;
    a.gear = 0.0;
    a.fuel_flow_pph = 5500.0;
}

bool write_sound_files() {
    ::mkdir("Sound", 0755);
    // 0.1 s of 8-bit mono at 11025 Hz: a soft triangle.
    constexpr std::uint32_t kRate = 11025;
    constexpr std::uint32_t kSamples = 1102;
    std::uint8_t wave[44 + kSamples];
    auto put16 = [&](int at, std::uint32_t v) {
        wave[at] = static_cast<std::uint8_t>(v);
        wave[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](int at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    std::memcpy(wave, "RIFF", 4);
    put32(4, 36 + kSamples);
    std::memcpy(wave + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, kRate);
    put32(28, kRate);
    put16(32, 1);
    put16(34, 8);
    std::memcpy(wave + 36, "data", 4);
    put32(40, kSamples);
    for (std::uint32_t i = 0; i < kSamples; ++i)
        wave[44 + i] = static_cast<std::uint8_t>(128 + (i % 32 < 16 ? i % 16 : 16 - i % 16) * 2);

    for (const char* file : SOUND_FILES) {
        char path[256];
        std::snprintf(path, sizeof path, "%s", file + (std::strncmp(file, ".\\", 2) == 0 ? 2 : 0));
        for (char* c = path; *c != '\0'; ++c)
            if (*c == '\\') *c = '/';
        std::FILE* out = std::fopen(path, "wb");
        if (out == nullptr) return false;
        bool written = std::fwrite(wave, 1, sizeof wave, out) == sizeof wave;
        if (std::fclose(out) != 0 || !written) return false;
    }
    return true;
}

}  // namespace panel
