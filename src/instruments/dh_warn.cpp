// DH_WARN, the decision-height light: lit below a decision height above 10 ft, and during
// the radio altimeter self-test.
#include "frame/elements.h"
#include "instruments/radio_altimeter.h"
#include "systems/systems.h"

namespace {

double decision_height_light(GaugeElement* element);

// ---- DH_WARN elements, in drawing order -------------------------------------------------------------

extern GaugeElement* const DH_WARN_LAYERS[];
GaugeElement dh_warn_background = static_image(16640, {0, 0}, 0x1, DH_WARN_LAYERS);
GaugeElement dh_warn_light = icon(16656, 1, {0, 0}, 0x7, by(decision_height_light));
GaugeElement* const DH_WARN_LAYERS[] = {&dh_warn_light, nullptr};

// ---- DH_WARN mouse list -----------------------------------------------------------------------------

const Tooltip DH_WARN_TIP = tip("Decision Height Light");

const MouseRect DH_WARN_MOUSE[] = {
    whole_gauge(),
    tooltip(DH_WARN_TIP),
    end_region(),
    end_of_list(),
};

// ---- DH_WARN callbacks ------------------------------------------------------------------------------

double decision_height_light(GaugeElement*) {
    bool below = DH_SETTING > RADALT_FEET && DH_SETTING > 10;
    return ELEC_POWER == 1 && (below || RADALT_TEST == 1) ? 0 : -1;
}

}  // namespace

GaugeHeader gauge_DH_WARN = make_gauge("DH_WARN", &dh_warn_background, DH_WARN_MOUSE, nullptr);
