/*
 * Runs the gauges in the Linkage table frame by frame against an emulated back end and a token
 * table. start() puts a forwarding layer in front of the back end and then takes the gauges
 * through their first services. Each frame() writes the aircraft into the tokens, updates and
 * evaluates the gauges, and only then moves the aircraft and the clock, so a frame sees one
 * consistent state. The forwarding layer and the driver's own back-end calls share one depth
 * counter, which in_back_end() reads.
 */
#include "support/panel_driver.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "emulated/emulated.h"
#include "fsuipc_window.h"
#include "os/os.h"
#include "resources/sounds.h"
#include "support/gauge_probe.h"

namespace panel {
namespace {

// ---- the back end, bracketed --------------------------------------------------------------------

int back_end_depth = 0;
const os::Backend* emulated_back_end = nullptr;

// A count rather than a flag, so scopes can nest: in_back_end() stays true until the outermost one
// ends.
struct BackEndCall {
    BackEndCall() { ++back_end_depth; }
    ~BackEndCall() { --back_end_depth; }
    BackEndCall(const BackEndCall&) = delete;
    BackEndCall& operator=(const BackEndCall&) = delete;
};

template <typename Member>
struct Forward;
// Matching the pointer type recovers the return and argument types, so call has exactly the
// signature of the member it stands in for.
template <typename R, typename... A>
struct Forward<R (*)(A...)> {
    using Pointer = R (*)(A...);
    // The member is a template argument, not a stored value: each entry gets its own static
    // function, which fits a plain function pointer.
    template <Pointer os::Backend::*member>
    static R call(A... arguments) {
        BackEndCall inside;
        return (emulated_back_end->*member)(arguments...);
    }
};

#define FORWARD(name) b.name = Forward<decltype(os::Backend::name)>::call<&os::Backend::name>
// An entry added to os::Backend needs its own FORWARD line here, or calls to it do not reach the
// emulated back end.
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

// At namespace scope because os::install_backend gets its address, which must outlive start().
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
    // The first null entry ends the list. The bound is tested before the entry is read, so a full
    // table without a null is not overrun.
    gauge_count_ = 0;
    while (gauge_count_ < LINKAGE_MAX_GAUGES && Linkage.gauges[gauge_count_] != nullptr) ++gauge_count_;
    for (int i = 0; i < gauge_count_; ++i) parameters_[i] = "";
}

Driver::~Driver() {
    if (started_) stop();
}

// Keeps the pointer, not a copy, so the string must live until stop(). Every gauge of that name
// gets it, and start() hands it over, so a later call has no effect on the current run.
void Driver::set_parameters(const char* gauge_name, const char* parameters) {
    for (int i = 0; i < gauge_count_; ++i)
        if (std::strcmp(Linkage.gauges[i]->name, gauge_name) == 0) parameters_[i] = parameters;
}

// Tokens that apply_aircraft() writes are overwritten at the next frame; change `aircraft` for
// those.
double& Driver::token(int number) { return panels_.token(number); }

void Driver::start() {
    emulated::reset();
    emulated::set_call_log_enabled(false);
    // Must be read before the forwarding table is installed; afterwards it would name that table,
    // and each forwarded call would call itself without end.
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
    for (int i = 0; i < gauge_count_; ++i) Linkage.gauges[i]->parameters = parameters_[i];

    frame_count_ = 0;
    clock_ms_ = 0;
    // Needs the frame count already at zero, since the time tokens come from it, and comes before
    // the services so that callbacks find the aircraft's values.
    apply_aircraft();
    services(SERVICE_INSTALL);
    services(SERVICE_PRE_INITIALIZE);
    services(SERVICE_CONNECT);
    started_ = true;
}

// Gauges disconnect while their parameters and the back end are still in place; only then are both
// taken away.
void Driver::stop() {
    services(SERVICE_DISCONNECT);
    for (int i = 0; i < gauge_count_; ++i) Linkage.gauges[i]->parameters = nullptr;
    {
        BackEndCall inside;
        emulated::uninstall();
    }
    os::install_backend(nullptr);
    started_ = false;
}

void Driver::services(std::int32_t service) {
    for (int i = 0; i < gauge_count_; ++i) {
        GaugeHeader* gauge = Linkage.gauges[i];
        if (gauge->callback != nullptr) gauge->callback(gauge, service, 0);
    }
}

void Driver::frame() {
    apply_aircraft();
    value_sum_ = 0.0;
    services(SERVICE_PRE_UPDATE);
    for (int i = 0; i < gauge_count_; ++i)
        evaluate_tree(Linkage.gauges[i]->root, [this](GaugeElement*, int, double value) {
            // A single NaN or infinity would swallow the rest of the sum.
            if (std::isfinite(value)) value_sum_ += value;
        });
    services(SERVICE_PRE_DRAW);

    ++frame_count_;
    advance_aircraft(kFrameMs / 1000.0);
    // The systems tick runs inside: module code, so this call is not bracketed.
    auto due = static_cast<std::uint64_t>(std::llround(static_cast<double>(frame_count_) * kFrameMs));
    // The step is the difference between rounded totals, so rounding does not build up: the clock
    // reaches 56, 111 and 167 ms, in steps of 56, 55 and 56.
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
    // A mouse function takes precedence; the key event is sent only for areas without one.
    if (area.function == nullptr) {
        if (area.key_event != 0) panels_.send_key_event(area.key_event, 0);
        return;
    }
    area.function(x, y, MOUSE_LEFT_PRESS);
    // Coordinates are relative to the area: with a width of 40 the press is at 20, the move at 10
    // and the release at 20 again.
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
                // Looked up first because both callbacks below receive the token's value; number 0
                // means there is no token to refresh.
                if (argument.token.token != 0) fake::Panels::lookup(&argument.token);
                if (argument.number != nullptr) value_sum_ += argument.number(argument.token.value, &argument, gauge);
                if (argument.text != nullptr) value_sum_ += std::strlen(argument.text(argument.token.value, &argument, gauge));
            }
        }
    }
}

void Driver::apply_aircraft() {
    const Aircraft& a = aircraft;
    double* tokens = panels_.tokens;
    double seconds = static_cast<double>(frame_count_) / 18.0;
    // Wraps at midnight. After 3661 s the day stands at 46861 s, which the tokens below split into
    // 13 h, 1 min and 1 s.
    double day = std::fmod(kDayStartS + seconds, 86400.0);
    double altitude_ft = a.on_ground ? a.ground_ft : a.altitude_ft;
    tokens[1] = static_cast<double>(frame_count_);
    tokens[3] = std::floor(day / 3600.0);
    tokens[4] = std::floor(std::fmod(day, 3600.0) / 60.0);
    tokens[5] = std::floor(std::fmod(day, 60.0));
    tokens[557] = std::floor(day);
    tokens[604] = seconds;
    tokens[60] = a.on_ground ? 1.0 : 0.0;
    tokens[61] = a.airspeed_kt;
    tokens[64] = a.mach * 20480.0;
    // Feet per minute to metres per second, times 256: 1000 fpm gives 1300.48.
    tokens[65] = a.vertical_speed_fpm * kMetresPerFoot / 60.0 * 256.0;
    tokens[71] = a.lat_deg * kLatUnits;
    tokens[72] = a.lon_deg * kLonUnits;
    tokens[73] = altitude_ft * kMetresPerFoot;
    tokens[74] = altitude_ft;
    tokens[77] = tokens[78] = -a.pitch_deg;
    tokens[79] = tokens[80] = -a.bank_deg;
    tokens[81] = tokens[84] = tokens[86] = a.heading_deg;
    tokens[551] = a.airspeed_kt;
    tokens[614] = (altitude_ft - a.ground_ft) * kMetresPerFoot;
    // Each engine's tokens lie a fixed step apart: the last engine (e = 3) uses 233, 236 and 695.
    for (int e = 0; e < kEngines; ++e) {
        tokens[128 + e * kEngineStep] = a.thrust_lever;
        tokens[131 + e * kEngineStep] = a.engines_running ? 1.0 : 0.0;
        tokens[638 + e * kFuelFlowStep] = a.engines_running ? a.fuel_flow_pph : 0.0;
    }
    tokens[303] = tokens[304] = a.fuel_lb;
    tokens[328] = tokens[329] = a.flaps;
    // Reads 1 as soon as the gear is out at all: at 8192 this token is 1 while the next three show
    // 8192.
    tokens[331] = a.gear > 0.0 ? 1.0 : 0.0;
    tokens[332] = tokens[333] = tokens[334] = a.gear;
    tokens[364] = a.battery ? 1.0 : 0.0;
}

void Driver::advance_aircraft(double seconds) {
    Aircraft& a = aircraft;
    if (a.on_ground) {
        a.altitude_ft = a.ground_ft;
    } else {
        a.altitude_ft += a.vertical_speed_fpm / 60.0 * seconds;
        // Holds a descent at ground level; on_ground stays as the caller set it.
        if (a.altitude_ft < a.ground_ft) a.altitude_ft = a.ground_ft;
    }
    double nm = a.airspeed_kt * seconds / 3600.0;
    double heading = a.heading_deg * kPi / 180.0;
    a.lat_deg += std::cos(heading) * nm / 60.0;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees, 30 nm due east
    // is a whole degree, not half.
    a.lon_deg += std::sin(heading) * nm / 60.0 / std::cos(a.lat_deg * kPi / 180.0);
    if (a.lon_deg > 180.0) a.lon_deg -= 360.0;
    if (a.lon_deg < -180.0) a.lon_deg += 360.0;
    if (a.engines_running) a.fuel_lb -= a.fuel_flow_pph * seconds / 3600.0;
}

void cruise(Aircraft& a) {
    // Starts from the defaults, so position, fuel and whatever else the caller had set are
    // replaced too.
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

}  // namespace panel
