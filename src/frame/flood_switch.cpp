// FLOOD_SW: the flood-light switch, whose connect and disconnect start and stop the module.
#include <cstdio>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/lifecycle.h"
#include "navigation/ins.h"
#include "navigation/ins_data_file.h"
#include "platform/fsuipc.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/tick.h"
#include "systems/water_injection.h"
#include "systems/weather_radar.h"

std::int32_t FLOOD_SWITCH_ON = 0;
std::int32_t FSX_HOST = 0;
std::int32_t FSUIPC_LINKED = 0;

namespace {

constexpr const char* NEWER_HOST_FILE = ".\\SimObjects\\Airplanes\\c172\\aircraft.cfg";
constexpr std::uint32_t FSUIPC_SIMULATOR_FS2004 = 7;
constexpr std::uint32_t FSUIPC_SIMULATOR_FSX = 8;
constexpr std::int32_t WATER_INJECTION_PARAMETER = 1;

MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS, 0, 0.0};

double flood_switch_position(GaugeElement* element);
std::int32_t flood_switch_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void flood_switch_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- FLOOD_SW elements, in drawing order ------------------------------------------------------------

extern GaugeElement* const FLOOD_SW_LAYERS[];
GaugeElement flood_sw_background = static_image(2384, {0, 0}, 0x1, FLOOD_SW_LAYERS);
GaugeElement flood_sw_switch = icon(2400, 2, {0, 0}, 0x3, by(flood_switch_position));
GaugeElement* const FLOOD_SW_LAYERS[] = {&flood_sw_switch, nullptr};

// ---- FLOOD_SW mouse list ----------------------------------------------------------------------------

const Tooltip FLOOD_SW_TIP = tip("Flood Lighting Switch");

// clang-format off
const MouseRect FLOOD_SW_MOUSE[] = {
    whole_gauge(),
    tooltip(FLOOD_SW_TIP),
    area({0, 0, 54, 54}, CURSOR_HAND, MOUSE_LEFT_PRESS, flood_switch_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- FLOOD_SW callbacks -----------------------------------------------------------------------------

double flood_switch_position(GaugeElement*) { return FLOOD_SWITCH_ON; }

std::int32_t flood_switch_click(std::int32_t, std::int32_t, std::uint32_t) {
    play_once(SOUND_CLICK);
    if (FLOOD_SWITCH_ON == 0) {
        trigger_key_event(KEY_PANEL_LIGHTS_ON, 0);
        FLOOD_SWITCH_ON = 1;
    } else {
        trigger_key_event(KEY_PANEL_LIGHTS_OFF, 0);
        FLOOD_SWITCH_ON = 0;
    }
    return 0;
}

// The panel configuration declares the water-injection system fitted with the parameter 1.
void declare_water_injection(const GaugeHeader* gauge) {
    if (parse_decimal(gauge != nullptr ? gauge->parameters : nullptr) == WATER_INJECTION_PARAMETER &&
        WATER_INJECTION == 0)
        WATER_INJECTION = WATER_INJECTION_FITTED;
}

void flood_switch_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    switch (service) {
        case SERVICE_PRE_INITIALIZE:
            FLOOD_SWITCH_ON = read_token(panel_lights) != 0.0 ? 1 : 0;
            declare_water_injection(gauge);
            break;
        case SERVICE_PRE_UPDATE:
            declare_water_injection(gauge);
            break;
        case SERVICE_CONNECT:
            module_start();
            break;
        case SERVICE_DISCONNECT:
            module_stop();
            break;
        default:
            break;
    }
}

void detect_host() {
    if (std::FILE* file = os::open_file(NEWER_HOST_FILE, "r")) {
        FSX_HOST = 1;
        std::fclose(file);
    }
}

void open_fsuipc_link() {
    std::uint32_t result = FSUIPC_NOT_OPEN;
    fsuipc_open(FSUIPC_SIMULATOR_FS2004, &result);
    if (result == FSUIPC_OK) {
        FSUIPC_LINKED = 1;
        return;
    }
    fsuipc_open(FSUIPC_SIMULATOR_FSX, &result);
    if (result == FSUIPC_OK) FSUIPC_LINKED = 1;
}

void clear_waypoints() {
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        INS_WPT_LAT[i] = 0.0;
        INS_WPT_LON[i] = 0.0;
    }
}

void release_sounds() {
    for (SoundHandle& sound : SOUNDS) sound_release(sound);
}

void start_sounds() {
    // A start without a stop before it would otherwise leave the earlier buffers and device
    // alive, still playing, with no handle left to stop them.
    release_sounds();
    sound_stop_device();
    sound_start();
    for (int i = 0; i < SOUND_COUNT; ++i) SOUNDS[i] = sound_load(SOUND_FILES[i]);
}

}  // namespace

GaugeHeader gauge_FLOOD_SW = make_gauge("FLOOD_SW", &flood_sw_background, FLOOD_SW_MOUSE, flood_switch_services);

void module_start() {
    detect_host();
    radar_returns_clear();
    open_fsuipc_link();
    clear_waypoints();
    ins_data_file_load();
    prime_fuel_totalizer();
    os::set_timer(os::find_window(MAIN_WINDOW_CLASS), SYSTEMS_TICK_TIMER_ID, SYSTEMS_TICK_PERIOD_MS, systems_tick);
    start_sounds();
}

void module_stop() {
    os::kill_timer(os::find_window(MAIN_WINDOW_CLASS), SYSTEMS_TICK_TIMER_ID);
    release_sounds();
    sound_stop_device();
    ins_data_file_save();
    fsuipc_close();
    FSUIPC_LINKED = 0;
}
