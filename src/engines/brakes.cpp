/*
 * Defines the gauges ANTISKID_SW, ANTISKID_INOP and PB. The first two share ANTISKID_SWITCH: a
 * click on the switch gauge flips it, and the position and lamp callbacks read it when the
 * elements are evaluated, so the click need not notify either gauge. PB keeps no state here; its
 * lamp follows a host token and its mouse area sends a key event. Each gauge is tied together from
 * its background element, layer list and mouse list.
 */
#include "engines/brakes.h"

#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/sound.h"
#include "systems/systems.h"

std::int32_t ANTISKID_SWITCH;

void brakes_reset() { ANTISKID_SWITCH = 1; }

// Exists for its initialiser, which hands brakes_reset to reset_at_load while static objects are
// set up; the bool itself is not read in this file.
const bool BRAKES_LOADED = reset_at_load(brakes_reset);

// Returns 1 or 0, not 0 or -1 as antiskid_inop_lamp does, because the PB icon has an image for the
// dark state too. Here ELEC_POWER counts as on at any nonzero value.
double lit_by_token_with_power(GaugeElement* element) {
    return element->channels[CHANNEL_ICON].token.value != 0.0 && ELEC_POWER != 0 ? 1 : 0;
}

namespace {

constexpr std::int32_t PARKING_BRAKE_SIZE = 10;

double antiskid_position(GaugeElement* element);
std::int32_t antiskid_click(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
double antiskid_inop_lamp(GaugeElement* element);

// ---- ANTISKID_SW elements, in drawing order ---------------------------------------------------------

extern GaugeElement* const ANTISKID_SW_LAYERS[];
GaugeElement antiskid_sw_background = static_image(12544, {0, 0}, 0x1, ANTISKID_SW_LAYERS);
GaugeElement antiskid_sw_switch = icon(12560, 3, {0, 0}, 0x3, by(antiskid_position));
// The background names this array and the array names the switch, hence the extern declaration
// ahead of both. The closing nullptr marks the end of the list.
GaugeElement* const ANTISKID_SW_LAYERS[] = {&antiskid_sw_switch, nullptr};

// ---- ANTISKID_SW mouse list -------------------------------------------------------------------------

const Tooltip ANTISKID_SW_TIP = tip("Anti-Skid Switch");

// clang-format off
const MouseRect ANTISKID_SW_MOUSE[] = {
    whole_gauge(),
    tooltip(ANTISKID_SW_TIP),
    area({0, 0, 30, 36}, CURSOR_HAND, MOUSE_LEFT_PRESS, antiskid_click),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- ANTISKID_INOP elements, in drawing order -------------------------------------------------------

extern GaugeElement* const ANTISKID_INOP_LAYERS[];
GaugeElement antiskid_inop_background = static_image(16736, {0, 0}, 0x1, ANTISKID_INOP_LAYERS);
GaugeElement antiskid_inop_lamp_icon = icon(17744, 1, {0, 0}, 0x7, by(antiskid_inop_lamp));
GaugeElement* const ANTISKID_INOP_LAYERS[] = {&antiskid_inop_lamp_icon, nullptr};

const MouseRect ANTISKID_INOP_MOUSE[] = {
    whole_gauge(),
    end_region(),
    end_of_list(),
};

// ---- PB elements, in drawing order ------------------------------------------------------------------

extern GaugeElement* const PB_LAYERS[];
GaugeElement pb_background = static_image(14224, {0, 0}, 0x1, PB_LAYERS);
GaugeElement pb_lamp = icon(14224, 2, {0, 0}, 0x7, by(lit_by_token_with_power, TOKEN_PARKING_BRAKE));
GaugeElement* const PB_LAYERS[] = {&pb_lamp, nullptr};

// ---- PB mouse list: the host toggles its parking brake from the lamp --------------------------------

const Tooltip PB_TIP = tip("Parking Brake Light");

// clang-format off
const MouseRect PB_MOUSE[] = {
    whole_gauge(),
    tooltip(PB_TIP),
    key_area({0, 0, 127, 127}, CURSOR_HAND, MOUSE_LEFT_PRESS, KEY_PARKING_BRAKE),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- callbacks ----------------------------------------------------------------------------------------

double antiskid_position(GaugeElement*) { return ANTISKID_SWITCH; }

// Any value other than 1 becomes 1, so the variable holds 0 or 1 after a click. From the load
// value 1, one click gives 0 and darkens the inoperative lamp; the next gives 1 again.
std::int32_t antiskid_click(std::int32_t, std::int32_t, std::uint32_t) {
    ANTISKID_SWITCH = ANTISKID_SWITCH == 1 ? 0 : 1;
    play_once(SOUND_CLICK);
    return 0;
}

// The icon has a single image: 0 shows it, -1 leaves the lamp dark.
double antiskid_inop_lamp(GaugeElement*) { return ANTISKID_SWITCH == 1 && ELEC_POWER == 1 ? 0 : -1; }

}  // namespace

GaugeHeader gauge_ANTISKID_SW = make_gauge("ANTISKID_SW", &antiskid_sw_background, ANTISKID_SW_MOUSE, ignore_services);
GaugeHeader gauge_ANTISKID_INOP = make_gauge("ANTISKID_INOP", &antiskid_inop_background, ANTISKID_INOP_MOUSE, nullptr);
GaugeHeader gauge_PB = make_gauge("PB", &pb_background, PB_MOUSE, nullptr, PARKING_BRAKE_SIZE);
