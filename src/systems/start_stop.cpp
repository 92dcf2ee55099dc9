// The module's start and stop, in their fixed order. They live above frame/ because they
// reach every subsystem; FLOOD_SW runs them through frame/lifecycle.h.
#include <cstdio>

#include "frame/lifecycle.h"
#include "navigation/ins.h"
#include "navigation/ins_data_file.h"
#include "os/os.h"
#include "platform/fsuipc.h"
#include "platform/sound.h"
#include "systems/tick.h"
#include "systems/weather_radar.h"

namespace {

constexpr const char* NEWER_HOST_FILE = ".\\SimObjects\\Airplanes\\c172\\aircraft.cfg";
constexpr std::uint32_t FSUIPC_SIMULATOR_FS2004 = 7;
constexpr std::uint32_t FSUIPC_SIMULATOR_FSX = 8;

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
