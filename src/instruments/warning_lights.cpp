// OVRSPD_WARN, ALT_WARN and SPOILERS_EXT, three lamps of the instrument panel, and
// TRIM_SOUND, the invisible gauge that clacks while the crew trims by hand.
#include "instruments/warning_lights.h"

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/lamps.h"
#include "frame/reset.h"
#include "navigation/altitude_alerter.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

// Trim at the last even-second update and at the last sample. trim_clacker compares the two to
// detect movement.
std::int32_t TRIM_REFERENCE;
std::int32_t TRIM_SAMPLE;

void trim_sound_reset() {
    TRIM_REFERENCE = 0;
    TRIM_SAMPLE = 0;
}

const bool TRIM_SOUND_LOADED = reset_at_load(trim_sound_reset);

namespace {

// Compared for exact equality in spoilers_light, so a handle at 16382 still leaves the lamp dark.
constexpr double SPEED_BRAKE_FULL = 16383.0;
constexpr std::int32_t TRIM_SAMPLE_TICKS = 6;

MODULE_VAR clock_seconds = {TOKEN_CLOCK_SECONDS, 0, 0.0};
MODULE_VAR airspeed = {TOKEN_AIRSPEED, 0, 0.0};
MODULE_VAR altitude = {TOKEN_ALTITUDE, 0, 0.0};
MODULE_VAR master = {TOKEN_AP_MASTER, 0, 0.0};
MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR trim = {TOKEN_TRIM, 0, 0.0};

double overspeed_light(GaugeElement* element);
double altitude_light(GaugeElement* element);
double spoilers_light(GaugeElement* element);
void trim_clacker(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// Gives the lamp its flash, one second on and one off, and gives trim_clacker its alternation
// between following the trim and listening for a change.
bool even_second() { return host_int(read_token(clock_seconds)) % 2 == 0; }

// ---- OVRSPD_WARN ------------------------------------------------------------------------------------

extern GaugeElement* const OVRSPD_WARN_LAYERS[];
GaugeElement ovrspd_warn_background = static_image(16672, {0, 0}, 0x1, OVRSPD_WARN_LAYERS);
// The icon channel carries the maximum airspeed token, from which overspeed_light takes its limit;
// the current airspeed comes from a module variable.
GaugeElement ovrspd_warn_light = icon(16688, 1, {0, 0}, 0x7, by(overspeed_light, TOKEN_MAX_AIRSPEED));
GaugeElement* const OVRSPD_WARN_LAYERS[] = {&ovrspd_warn_light, nullptr};

const Tooltip OVRSPD_WARN_TIP = tip("Overspeed Warning Light");

const MouseRect OVRSPD_WARN_MOUSE[] = {
    whole_gauge(),
    tooltip(OVRSPD_WARN_TIP),
    end_region(),
    end_of_list(),
};

// Above the maximum allowable airspeed the clacker sounds without a break and the lamp
// flashes with the clock second.
double overspeed_light(GaugeElement* element) {
    // The limit arrives in 128ths of a knot: 44800 is 350 knots.
    double limit_kt = element->channels[CHANNEL_ICON].token.value / 128.0;
    bool even = even_second();
    bool overspeed = ELEC_POWER == 1 && read_token(airspeed) > limit_kt;
    // Tested apart from the even second, so the sound is also requested in the odd seconds, when
    // the lamp is dark. An airspeed equal to the limit does not count as overspeed.
    if (overspeed) play_once(SOUND_OVERSPEED);
    return overspeed && even ? 0 : -1;
}

// ---- ALT_WARN ---------------------------------------------------------------------------------------

extern GaugeElement* const ALT_WARN_LAYERS[];
GaugeElement alt_warn_background = static_image(16704, {0, 0}, 0x1, ALT_WARN_LAYERS);
GaugeElement alt_warn_light = icon(16720, 1, {0, 0}, 0x7, by(altitude_light));
GaugeElement* const ALT_WARN_LAYERS[] = {&alt_warn_light, nullptr};

const Tooltip ALT_WARN_TIP = tip("Altitude Alerter Light");

const MouseRect ALT_WARN_MOUSE[] = {
    whole_gauge(),
    tooltip(ALT_WARN_TIP),
    end_region(),
    end_of_list(),
};

double altitude_light(GaugeElement*) {
    double feet = read_token(altitude);
    // The band itself is judged by the altitude alerter; this lamp adds only the need for power.
    // It burns steadily, with no flash from the clock. Picture 0 is lit and -1 hides it.
    return ELEC_POWER == 1 && altitude_in_alert_band(feet) ? 0 : -1;
}

// ---- SPOILERS_EXT -----------------------------------------------------------------------------------

extern GaugeElement* const SPOILERS_EXT_LAYERS[];
GaugeElement spoilers_ext_background = static_image(16736, {0, 0}, 0x1, SPOILERS_EXT_LAYERS);
GaugeElement spoilers_ext_light = icon(16752, 1, {0, 0}, 0x7, by(spoilers_light, TOKEN_SPEED_BRAKE_HANDLE));
GaugeElement* const SPOILERS_EXT_LAYERS[] = {&spoilers_ext_light, nullptr};

const MouseRect SPOILERS_EXT_MOUSE[] = {
    whole_gauge(),
    end_region(),
    end_of_list(),
};

// Lit only with the handle at full extension.
double spoilers_light(GaugeElement* element) {
    return ELEC_POWER == 1 && element->channels[CHANNEL_ICON].token.value == SPEED_BRAKE_FULL ? 0 : -1;
}

// ---- TRIM_SOUND -------------------------------------------------------------------------------------

GaugeElement trim_sound_background = static_image(16768, {0, 0}, 0x1);

// Hand trimming only: the reference follows the trim through every even clock second, so
// a change sounds at the samples of the odd second after it.
void trim_clacker(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // The gauge draws nothing that changes, so its work hangs on the pre-update service instead of
    // an element callback.
    if (service != SERVICE_PRE_UPDATE) return;
    // With the autopilot engaged neither value is touched. The reference keeps its old trim and
    // catches up in the first even second after the autopilot is off.
    if (read_token(master) != 0.0) return;
    bool even = even_second();
    double host_ticks = read_token(ticks);
    // Must come before the sample: in an even second both then hold the same trim and no sound
    // follows. If trim stands at 100 through second 4 and moves to 130 in second 5, samples in
    // second 5 differ from 100 and sound; in second 6 the reference becomes 130 and the clacking
    // stops.
    if (even) TRIM_REFERENCE = host_int(read_token(trim));
    // Limits the comparison to one tick phase in six, about three times a second at some 18 ticks
    // a second, so the sound is not requested at every update.
    if (tick_phase(host_ticks, TRIM_SAMPLE_TICKS) == 0) {
        TRIM_SAMPLE = host_int(read_token(trim));
        // Power gates only the sound; the reference and the sample keep following the trim without
        // it.
        if (TRIM_SAMPLE != TRIM_REFERENCE && ELEC_POWER == 1) play_once(SOUND_TRIM);
    }
}

}  // namespace

GaugeHeader gauge_OVRSPD_WARN = make_gauge("OVRSPD_WARN", &ovrspd_warn_background, OVRSPD_WARN_MOUSE, ignore_services);
GaugeHeader gauge_ALT_WARN = make_gauge("ALT_WARN", &alt_warn_background, ALT_WARN_MOUSE, nullptr);
GaugeHeader gauge_SPOILERS_EXT = make_gauge("SPOILERS_EXT", &spoilers_ext_background, SPOILERS_EXT_MOUSE, nullptr);
// Has no mouse list, so it offers neither click areas nor a tooltip; trim_clacker does all its
// work.
GaugeHeader gauge_TRIM_SOUND = make_gauge("TRIM_SOUND", &trim_sound_background, nullptr, trim_clacker);
