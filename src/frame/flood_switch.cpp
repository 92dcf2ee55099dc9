// FLOOD_SW: the flood-light switch, whose connect and disconnect start and stop the module.
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/lifecycle.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"

// Serves as the switch's picture number as well as its state, so it must stay 0 or 1.
std::int32_t FLOOD_SWITCH_ON;

void flood_switch_reset() { FLOOD_SWITCH_ON = 0; }

// Exists for its initializer, which hands flood_switch_reset to reset_at_load while the module's
// static data is set up.
const bool FLOOD_SWITCH_LOADED = reset_at_load(flood_switch_reset);

namespace {

constexpr std::int32_t WATER_INJECTION_PARAMETER = 1;

// Read once, at pre-initialize, to give the switch its starting position. Later changes of the
// lights are not followed here.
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
    // The switch's own state picks the event, and separate on and off events are sent instead of a
    // toggle, so the lights end up matching the switch even if they differed before the click.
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
    // A null gauge or null parameters parse as 0 and declare nothing; "1" and " 1" match, "10"
    // does not. The test for 0 keeps a later call from wiping pump bits or a fitted mark already
    // set.
    if (parse_decimal(gauge != nullptr ? gauge->parameters : nullptr) == WATER_INJECTION_PARAMETER &&
        WATER_INJECTION == 0)
        WATER_INJECTION = WATER_INJECTION_FITTED;
}

void flood_switch_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    switch (service) {
        case SERVICE_PRE_INITIALIZE:
            // Any nonzero token value counts as on and is stored as 1.
            FLOOD_SWITCH_ON = read_token(panel_lights) != 0.0 ? 1 : 0;
            declare_water_injection(gauge);
            break;
        case SERVICE_PRE_UPDATE:
            // Repeated at each update, so the system is declared again if WATER_INJECTION has gone
            // back to 0 since pre-initialize.
            declare_water_injection(gauge);
            break;
        // Start and stop are tied to this one gauge, so a panel has to carry it for these calls to
        // be made.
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

}  // namespace

GaugeHeader gauge_FLOOD_SW = make_gauge("FLOOD_SW", &flood_sw_background, FLOOD_SW_MOUSE, flood_switch_services);
