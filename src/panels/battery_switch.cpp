// BATTERYSW, the battery / external power switch: a heavy lever, up external, centre off,
// down battery. Putting power on switches the host's battery master, avionics master and
// generator switch on together and starts the inverter hum; off switches them off again
// unless an engine runs.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

std::int32_t BATTERY_SWITCH;
std::int32_t EXT_POWER_IN_USE;

void battery_switch_reset() {
    BATTERY_SWITCH = BATTERY_OFF;
    EXT_POWER_IN_USE = 0;
}

const bool BATTERY_SWITCH_LOADED = reset_at_load(battery_switch_reset);

namespace {

MODULE_VAR battery_master = {TOKEN_BATTERY_MASTER, 0, 0.0};
MODULE_VAR avionics_master = {TOKEN_AVIONICS_MASTER, 0, 0.0};
MODULE_VAR generator_switch = {TOKEN_GENERATOR_SWITCH, 0, 0.0};

double battery_switch_position(GaugeElement* element);
std::int32_t battery_switch_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t battery_switch_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

// ---- BATTERYSW elements, in drawing order -----------------------------------------------------------

extern GaugeElement* const BATTERYSW_LAYERS[];
GaugeElement batterysw_background = static_image(13568, {0, 0}, 0x1, BATTERYSW_LAYERS);
GaugeElement batterysw_lever = icon(13584, 3, {0, 0}, 0x3, by(battery_switch_position));
GaugeElement* const BATTERYSW_LAYERS[] = {&batterysw_lever, nullptr};

// ---- BATTERYSW mouse list ---------------------------------------------------------------------------

const Tooltip BATTERYSW_TIP = tip("Battery Switch");

// clang-format off
const MouseRect BATTERYSW_MOUSE[] = {
    whole_gauge(),
    tooltip(BATTERYSW_TIP),
    area({0, 0, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, battery_switch_up),
    area({0, 25, 25, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, battery_switch_down),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- BATTERYSW callbacks ----------------------------------------------------------------------------

double battery_switch_position(GaugeElement*) { return BATTERY_SWITCH; }

// Power on from the battery, or from the ground power when it is plugged in.
void power_on(bool from_ground_power) {
    if (read_token(battery_master) >= 1.0) return;
    if (from_ground_power) {
        if (EXT_POWER_CONNECTED != 1) return;
        EXT_POWER_IN_USE = 1;
    }
    trigger_key_event(KEY_BATTERY_MASTER);
    play_looping(SOUND_INVERTERS);
    if (read_token(avionics_master) < 1.0) trigger_key_event(KEY_AVIONICS_MASTER);
    if (read_token(generator_switch) < 1.0) trigger_key_event(KEY_GENERATOR_SWITCH);
}

// A running engine keeps the aircraft's power on.
void power_off() {
    if (!no_engine_running() || read_token(battery_master) <= 0.0) return;
    trigger_key_event(KEY_BATTERY_MASTER);
    if (read_token(avionics_master) > 0.0) trigger_key_event(KEY_AVIONICS_MASTER);
    if (read_token(generator_switch) > 0.0) trigger_key_event(KEY_GENERATOR_SWITCH);
}

std::int32_t battery_switch_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (!lever_up(BATTERY_SWITCH, BATTERY_EXTERNAL)) return 0;
    if (BATTERY_SWITCH == BATTERY_OFF)
        power_off();
    else
        power_on(true);
    return 0;
}

std::int32_t battery_switch_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (!lever_down(BATTERY_SWITCH)) return 0;
    if (BATTERY_SWITCH == BATTERY_OFF) {
        EXT_POWER_IN_USE = 0;
        power_off();
    } else {
        power_on(false);
    }
    return 0;
}

}  // namespace

GaugeHeader gauge_BATTERYSW = make_gauge("BATTERYSW", &batterysw_background, BATTERYSW_MOUSE, nullptr);

void battery_switch_follow_host() {
    double master = read_token(battery_master);
    if (master == 0.0) {
        BATTERY_SWITCH = BATTERY_OFF;
    } else if (master == 1.0) {
        BATTERY_SWITCH = EXT_POWER_IN_USE == 1 ? BATTERY_EXTERNAL : BATTERY_ON;
        play_looping(SOUND_INVERTERS);
    }
}
