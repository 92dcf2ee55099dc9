// OMI and OMI2, the marker beacon lights: outer, middle and inner marker, one lit while the
// aircraft passes over its beacon. OMI needs electrical power; OMI2 lights without it.
#include "frame/convert.h"
#include "frame/elements.h"
#include "platform/host_tokens.h"
#include "systems/systems.h"

namespace {

constexpr std::int32_t MARKER_LIGHTS = 3;

// The light of beacon 1 to 3 is image 0 to 2; no beacon lights none.
double marker_light(GaugeElement* element) {
    return static_cast<double>(host_int(element->channels[CHANNEL_ICON].token.value)) - 1.0;
}
double powered_marker_light(GaugeElement* element) { return ELEC_POWER == 1 ? marker_light(element) : -1.0; }

const Tooltip MARKER_TIP = tip("Marker Beacon Lights");

const MouseRect MARKER_MOUSE[] = {
    whole_gauge(),
    tooltip(MARKER_TIP),
    end_region(),
    end_of_list(),
};

// ---- OMI ----------------------------------------------------------------------------------------

extern GaugeElement* const OMI_LAYERS[];
GaugeElement omi_background = static_image(9040, {0, 0}, 0x1, OMI_LAYERS);
GaugeElement omi_lights = icon(9056, MARKER_LIGHTS, {0, 0}, 0x7, by(powered_marker_light, TOKEN_MARKER_BEACON));
GaugeElement* const OMI_LAYERS[] = {&omi_lights, nullptr};

// ---- OMI2 ---------------------------------------------------------------------------------------

extern GaugeElement* const OMI2_LAYERS[];
GaugeElement omi2_background = static_image(14336, {0, 0}, 0x1, OMI2_LAYERS);
GaugeElement omi2_lights = icon(14352, MARKER_LIGHTS, {0, 0}, 0x7, by(marker_light, TOKEN_MARKER_BEACON));
GaugeElement* const OMI2_LAYERS[] = {&omi2_lights, nullptr};

}  // namespace

GaugeHeader gauge_OMI = make_gauge("OMI", &omi_background, MARKER_MOUSE, nullptr);
GaugeHeader gauge_OMI2 = make_gauge("OMI2", &omi2_background, MARKER_MOUSE, nullptr);
