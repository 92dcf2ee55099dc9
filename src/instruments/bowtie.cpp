// BOWTIE, the autopilot-disconnect and speed annunciator: the A/P light flashes once the
// autopilot has let go, until the crew presses the reset button above it; the SPEED light
// warns of a low airspeed with the thrust levers forward.
#include "frame/elements.h"
#include "frame/lamps.h"
#include "frame/reset.h"
#include "instruments/attitude.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "systems/systems.h"

std::int32_t BOWTIE_ARMED;

void bowtie_reset() { BOWTIE_ARMED = 0; }

const bool BOWTIE_LOADED = reset_at_load(bowtie_reset);

namespace {

constexpr double SPEED_LIGHT_ABOVE_KT = 80.0;
constexpr double SPEED_LIGHT_BELOW_KT = 100.0;
constexpr double THRUST_LEVER_FORWARD = 10000.0;
constexpr std::int32_t FLASH_PERIOD_TICKS = 6;  // lit the first 3 of every 6 ticks
constexpr std::int32_t FLASH_LIT_TICKS = 3;

MODULE_VAR bowtie_thrust_lever = {token_thrust_lever(0), 0, 0.0};
MODULE_VAR bowtie_ticks = {TOKEN_TICKS, 0, 0.0};

double speed_light(GaugeElement* element);
double autopilot_light(GaugeElement* element);
std::int32_t reset_button(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

extern GaugeElement* const BOWTIE_LAYERS[];
GaugeElement bowtie_background = static_image(18320, {0, 45}, 0x1, BOWTIE_LAYERS);
GaugeElement bowtie_speed = icon(18368, 1, {90, 77}, 0x7, by(speed_light, TOKEN_AIRSPEED));
GaugeElement bowtie_autopilot = icon(18336, 1, {93, 133}, 0x7, by(autopilot_light, TOKEN_AP_MASTER));
GaugeElement* const BOWTIE_LAYERS[] = {&bowtie_speed, &bowtie_autopilot, nullptr};

const Tooltip BOWTIE_TIP = tip("Bowtie Annunciator");
const Tooltip BOWTIE_RESET_TIP = tip("Bowtie Reset Button");

// The annunciator and, above it, its reset button.
// clang-format off
const MouseRect BOWTIE_MOUSE[] = {
    whole_gauge(),
    parent_region({0, 45, 297, 126}),
    tooltip(BOWTIE_TIP),
    end_region(),
    parent_region({106, 14, 19, 29}),
    tooltip(BOWTIE_RESET_TIP),
    area({0, 0, 19, 29}, CURSOR_HAND, MOUSE_LEFT_PRESS, reset_button),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

double speed_light(GaugeElement* element) {
    double airspeed = element->channels[CHANNEL_ICON].token.value;
    bool lit = airspeed > SPEED_LIGHT_ABOVE_KT && airspeed < SPEED_LIGHT_BELOW_KT && ELEC_POWER == 1 &&
               read_token(bowtie_thrust_lever) > THRUST_LEVER_FORWARD;
    return lit ? 0.0 : -1.0;
}

// Engaging the autopilot arms the light; it flashes from the moment the autopilot lets go.
double autopilot_light(GaugeElement* element) {
    double ticks = read_token(bowtie_ticks);
    bool engaged = element->channels[CHANNEL_ICON].token.value != 0.0;
    if (engaged) BOWTIE_ARMED = 1;
    bool lit = !engaged && BOWTIE_ARMED == 1 && ELEC_POWER == 1 && tick_phase(ticks, FLASH_PERIOD_TICKS) < FLASH_LIT_TICKS;
    return lit ? 0.0 : -1.0;
}

std::int32_t reset_button(std::int32_t, std::int32_t, std::uint32_t) {
    BOWTIE_ARMED = 0;
    return 0;
}

}  // namespace

GaugeHeader gauge_BOWTIE = make_gauge("BOWTIE", &bowtie_background, BOWTIE_MOUSE, nullptr, 297);
