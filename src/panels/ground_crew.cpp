// MECH_CALL, the call button of the ground technician, and EXTPWR_AVAIL, the external power
// available light. On the ground and with power on, the first call has the ground power
// plugged in (48 ticks later), the second asks for the air cart (running 310 ticks later),
// the third has both taken away, the fourth clears the engines for the start.
#include "frame/elements.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

std::int32_t GROUND_CREW_STATE;
std::int32_t EXT_POWER_CONNECTED;
std::int32_t AIR_CART;

namespace {

MODULE_VAR on_ground = {TOKEN_ON_GROUND, 0, 0.0};

constexpr std::int32_t GROUND_POWER_DELAY = 48;  // ticks from the call to the plug
constexpr std::int32_t AIR_CART_DELAY = 310;     // ticks from the request to the air

enum GroundCrewStep : std::int32_t {
    CREW_IDLE = 0,
    CREW_GROUND_POWER_COMING = 1,
    CREW_AIR_CART_COMING = 2,
    CREW_DISCONNECTED = 3,
    CREW_NOT_CLEARED = 4,
};

struct GroundCrew {
    double ground_power_at;  // whole tick counts
    double air_cart_at;
};
GroundCrew crew;

std::int32_t call_ground_crew(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void ground_crew_at_work(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
double ground_power_light(GaugeElement* element);

// ---- MECH_CALL elements, in drawing order -----------------------------------------------------------

GaugeElement mech_call_button = static_image(17232, {0, 0}, 0x1);

// ---- MECH_CALL mouse list ---------------------------------------------------------------------------

const Tooltip MECH_CALL_TIP = tip("Call Ground Technician");

// clang-format off
const MouseRect MECH_CALL_MOUSE[] = {
    whole_gauge(),
    tooltip(MECH_CALL_TIP),
    area({0, 0, 36, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, call_ground_crew),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- EXTPWR_AVAIL elements, in drawing order --------------------------------------------------------

extern GaugeElement* const EXTPWR_AVAIL_LAYERS[];
GaugeElement extpwr_avail_background = static_image(17232, {0, 0}, 0x1, EXTPWR_AVAIL_LAYERS);
GaugeElement extpwr_avail_light = icon(17251, 1, {0, 0}, 0x7, by(ground_power_light));
GaugeElement* const EXTPWR_AVAIL_LAYERS[] = {&extpwr_avail_light, nullptr};

// ---- EXTPWR_AVAIL mouse list ------------------------------------------------------------------------

const Tooltip EXTPWR_AVAIL_TIP = tip("External Power Available Light");

// clang-format off
const MouseRect EXTPWR_AVAIL_MOUSE[] = {
    whole_gauge(),
    tooltip(EXTPWR_AVAIL_TIP),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks --------------------------------------------------------------------------------------

// The crew answer only a powered interphone, and only on the ground.
bool crew_can_hear() { return ELEC_POWER == 1 && read_token(on_ground) == 1.0; }

// Ground power and air cart taken away. Standing on ground power alone, that is the end
// of the aircraft's power too.
void disconnect_ground_supply() {
    crew.ground_power_at = 0.0;
    crew.air_cart_at = 0.0;
    stop_sound(SOUND_COCKPIT_TO_GROUND);
    stop_sound(SOUND_AIR_CART);
    EXT_POWER_CONNECTED = 0;
    EXT_POWER_IN_USE = 0;
    if (AIR_CART == 1) {
        AIR_CART = 0;
        play_once(SOUND_EXTERNAL_AIR_OFF);
    }
    GROUND_CREW_STATE = CREW_DISCONNECTED;
    if (no_engine_running() && BATTERY_SWITCH == BATTERY_EXTERNAL) {
        trigger_key_event(KEY_BATTERY_MASTER);
        stop_sound(SOUND_INVERTERS);
        GROUND_CREW_STATE = CREW_IDLE;
    }
}

std::int32_t call_ground_crew(std::int32_t, std::int32_t, std::uint32_t) {
    switch (GROUND_CREW_STATE) {
        case CREW_IDLE:
            if (!crew_can_hear()) break;
            play_once(SOUND_EXTERNAL_ELEC);
            crew.ground_power_at = ticks_after(read_tick_count(), GROUND_POWER_DELAY);
            GROUND_CREW_STATE = CREW_GROUND_POWER_COMING;
            break;
        case CREW_GROUND_POWER_COMING:
            if (!crew_can_hear()) break;
            crew.air_cart_at = ticks_after(read_tick_count(), AIR_CART_DELAY);
            play_once(SOUND_COCKPIT_TO_GROUND);
            GROUND_CREW_STATE = CREW_AIR_CART_COMING;
            break;
        case CREW_AIR_CART_COMING:
            disconnect_ground_supply();
            break;
        case CREW_DISCONNECTED:
            if (crew_can_hear()) {
                play_once(SOUND_CLEAR_ENGINE);
                GROUND_CREW_STATE = CREW_IDLE;
            } else {
                GROUND_CREW_STATE = CREW_NOT_CLEARED;
            }
            break;
        default:
            GROUND_CREW_STATE = CREW_IDLE;
            break;
    }
    return 0;
}

// Ground power and air cart are connected while the aircraft stands on the ground.
void ground_crew_at_work(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    double now = read_tick_count();
    if (read_token(on_ground) != 1.0) return;
    if (GROUND_CREW_STATE == CREW_AIR_CART_COMING && crew.air_cart_at < now) {
        play_looping(SOUND_AIR_CART);
        AIR_CART = 1;
    }
    bool called = GROUND_CREW_STATE == CREW_GROUND_POWER_COMING || GROUND_CREW_STATE == CREW_AIR_CART_COMING;
    if (called && crew.ground_power_at < now) EXT_POWER_CONNECTED = 1;
}

double ground_power_light(GaugeElement*) { return EXT_POWER_CONNECTED == 1 ? 0 : -1; }

}  // namespace

GaugeHeader gauge_MECH_CALL = make_gauge("MECH_CALL", &mech_call_button, MECH_CALL_MOUSE, ground_crew_at_work);
GaugeHeader gauge_EXTPWR_AVAIL = make_gauge("EXTPWR_AVAIL", &extpwr_avail_background, EXTPWR_AVAIL_MOUSE, nullptr);

void ground_crew_reset() {
    GROUND_CREW_STATE = CREW_IDLE;
    EXT_POWER_CONNECTED = 0;
    AIR_CART = 0;
    crew.ground_power_at = 0.0;
    crew.air_cart_at = 0.0;
}

const bool GROUND_CREW_LOADED = reset_at_load(ground_crew_reset);
