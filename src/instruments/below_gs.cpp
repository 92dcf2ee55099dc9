// BELOW_GS, the below-glideslope alert: a flashing light that is also the crew's cancel
// button and a repeating voice call, held back while a GPWS warning is active.
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/lamps.h"
#include "frame/reset.h"
#include "instruments/gpws.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

// Before each update the alert is worked out from electrical power, radio altitude, gear,
// glideslope deviation and course angle, and the answer is left in GS_ALERT. The light and the
// cancel click both combine that answer with GS_MUTE, so they follow the last pre-update.
// GS_REPEAT_COUNT spaces the voice calls and counts updates, not time.
std::int32_t GS_ALERT;
std::int32_t GS_MUTE;
std::int32_t GS_REPEAT_COUNT;

void below_glideslope_reset() {
    GS_ALERT = 0;
    GS_MUTE = 0;
    GS_REPEAT_COUNT = 0;
}

const bool BELOW_GLIDESLOPE_LOADED = reset_at_load(below_glideslope_reset);

namespace {

MODULE_VAR course_angle = {TOKEN_COURSE_ANGLE, 0, 0.0};
MODULE_VAR gear = {TOKEN_GEAR_POSITION, 0, 0.0};
MODULE_VAR radio_altitude = {TOKEN_RADIO_ALTITUDE, 0, 0.0};
MODULE_VAR deviation = {TOKEN_GLIDESLOPE_DEVIATION, 0, 0.0};

constexpr std::int32_t LIGHT_PERIOD = 12;  // ticks, lit the first 5
constexpr std::int32_t LONGEST_REPEAT = 72;

double glideslope_light(GaugeElement* element);
std::int32_t glideslope_cancel(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void glideslope_alert(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- BELOW_GS elements, in drawing order ------------------------------------------------------------

extern GaugeElement* const BELOW_GS_LAYERS[];
GaugeElement below_gs_background = static_image(16768, {0, 0}, 0x1, BELOW_GS_LAYERS);
GaugeElement below_gs_light = icon(16784, 1, {0, 0}, 0x7, by(glideslope_light, TOKEN_TICKS));
GaugeElement* const BELOW_GS_LAYERS[] = {&below_gs_light, nullptr};

// ---- BELOW_GS mouse list ----------------------------------------------------------------------------

const Tooltip BELOW_GS_TIP = tip("Glideslope Warning Light");

// clang-format off
const MouseRect BELOW_GS_MOUSE[] = {
    whole_gauge(),
    tooltip(BELOW_GS_TIP),
    area({0, 0, 42, 42}, CURSOR_HAND, MOUSE_LEFT_PRESS, glideslope_cancel),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- BELOW_GS callbacks -----------------------------------------------------------------------------

double glideslope_light(GaugeElement* element) {
    double host_ticks = element->channels[CHANNEL_ICON].token.value;
    bool lit = GS_ALERT == 1 && GS_MUTE == 0 && tick_phase(host_ticks, LIGHT_PERIOD) < 5;
    return lit ? 0 : -1;
}

std::int32_t glideslope_cancel(std::int32_t, std::int32_t, std::uint32_t) {
    // A second click during the alert brings the light and voice back. With no alert the result is
    // 0, so a click cannot mute a later alert in advance.
    GS_MUTE = GS_MUTE == 0 && GS_ALERT == 1 ? 1 : 0;
    return 0;
}

// Whole degrees within -180..180.
std::int32_t relative_degrees(double degrees) {
    // The remainder lies within -359..359, so one turn is enough: 350 becomes -10 and -190 becomes
    // 170.
    std::int32_t angle = host_int(degrees) % 360;
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

void glideslope_alert(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    std::int32_t angle = relative_degrees(read_token(course_angle));
    double gear_position = read_token(gear);
    double ra = read_token(radio_altitude);
    double below = read_token(deviation);

    // A NaN altitude, gear position or deviation fails its comparison and so counts as no alert.
    bool alert =
        ELEC_POWER != 0 && ra < 328 && ra > 16 && gear_position > 0 && below < -33 && angle > -30 && angle < 30;
    if (!alert) {
        GS_ALERT = 0;
        // The mute ends with the alert, so the next one starts unmuted.
        GS_MUTE = 0;
        return;
    }
    set_volume(SOUND_GLIDESLOPE, below < -50 && ra < 91.44 ? 0 : -400);
    // The count runs on under the mute or a GPWS warning, so a call held back waits for the next
    // return to 0.
    if (GS_REPEAT_COUNT == 0 && GS_MUTE == 0 && GPWS_STATE == GPWS_NONE) play_once(SOUND_GLIDESLOPE);
    // Repeats every 73 updates at most, faster the lower and the further below the glideslope.
    if (++GS_REPEAT_COUNT > LONGEST_REPEAT) GS_REPEAT_COUNT = 0;
    // At 100 m and a deviation of -40 the limit is 30 - 20 + 18 = 28, so the count wraps on
    // reaching 29 and the call comes every 29 updates. At 20 m and -100 the limit is negative and
    // the count wraps on every update.
    if (GS_REPEAT_COUNT > host_int(ra * 0.3 + below * 0.5) + 18) GS_REPEAT_COUNT = 0;
    GS_ALERT = 1;
}

}  // namespace

GaugeHeader gauge_BELOW_GS = make_gauge("BELOW_GS", &below_gs_background, BELOW_GS_MOUSE, glideslope_alert);
