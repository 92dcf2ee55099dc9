// GPWS, the ground proximity warning computer: a flashing light that is also the crew's
// cancel button, seven voice warnings in a fixed priority and the radio-altitude callouts.
#include "instruments/gpws.h"

#include <algorithm>
#include <cmath>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/lamps.h"
#include "frame/reset.h"
#include "instruments/radio_altimeter.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/systems.h"

// Each pre-update reads the flight state, updates the arming latches, the terrain limit and the
// closure rate, then picks at most one warning into GPWS_STATE and starts or stops the voices to
// match. The light and the cancel click work from GPWS_STATE and GPWS_MUTE between updates. The
// latches, the peak altitude, the terrain count and the previous radio altitude carry over from
// one update to the next, so the result depends on the flight so far and not just on the present
// readings.
std::int32_t GPWS_STATE;
std::int32_t GPWS_MUTE;
std::int32_t GPWS_CALLOUTS;
std::int32_t GPWS_TAKEOFF_ARMED;
// The altitude from which DON'T SINK measures the height lost; it follows the climb while
// GPWS_TAKEOFF_ARMED is 1.
double GPWS_MAX_ALTITUDE;
std::int32_t GPWS_LOW_ALT_ARMED;
double GPWS_CLOSURE_SAMPLES[GPWS_CLOSURE_SLOTS];
double GPWS_CLOSURE;
double GPWS_SPEED_FACTOR;
double GPWS_TERRAIN_LIMIT;
// Updates spent in TERRAIN. PULL UP keeps the count and any other state clears it.
std::int32_t GPWS_TERRAIN_COUNT;
double GPWS_PREV_RADALT;

void gpws_reset() {
    GPWS_STATE = GPWS_NONE;
    GPWS_MUTE = 0;
    GPWS_CALLOUTS = 0;
    GPWS_TAKEOFF_ARMED = 0;
    GPWS_MAX_ALTITUDE = 0.0;
    GPWS_LOW_ALT_ARMED = 0;
    for (double& sample : GPWS_CLOSURE_SAMPLES) sample = 0.0;
    GPWS_CLOSURE = 0.0;
    GPWS_SPEED_FACTOR = 0.0;
    GPWS_TERRAIN_LIMIT = 0.0;
    GPWS_TERRAIN_COUNT = 0;
    // Below NO_PREVIOUS_RADALT, so the first update takes no closure sample and makes no callout.
    GPWS_PREV_RADALT = -9999.0;
}

const bool GPWS_LOADED = reset_at_load(gpws_reset);

namespace {

MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED, 0, 0.0};
MODULE_VAR airspeed = {TOKEN_AIRSPEED, 0, 0.0};
MODULE_VAR altitude = {TOKEN_ALTITUDE_METRES, 0, 0.0};
MODULE_VAR gear = {TOKEN_GEAR_POSITION, 0, 0.0};
MODULE_VAR mach = {TOKEN_MACH, 0, 0.0};
MODULE_VAR flaps = {TOKEN_FLAP_POSITION, 0, 0.0};
MODULE_VAR radio_altitude = {TOKEN_RADIO_ALTITUDE, 0, 0.0};
MODULE_VAR on_ground = {TOKEN_ON_GROUND, 0, 0.0};

constexpr double GEAR_DOWN = 16000;
constexpr double LANDING_FLAPS = 12000;
constexpr double ARMING_HEIGHT = 213;         // metres, about 700 ft
constexpr double TAKEOFF_ARMING_HEIGHT = 61;  // metres, about 200 ft
constexpr double NO_PREVIOUS_RADALT = -900;
constexpr std::int32_t TERRAIN_UPDATES_BEFORE_PULL_UP = 32;
constexpr std::int32_t TERRAIN_COUNT_LIMIT = 36;
constexpr std::int32_t LIGHT_PERIOD = 12;  // ticks, lit the second half

double gpws_light(GaugeElement* element);
std::int32_t gpws_cancel(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void warning_computer(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- GPWS elements, in drawing order ----------------------------------------------------------------

extern GaugeElement* const GPWS_LAYERS[];
GaugeElement gpws_background = static_image(17920, {0, 0}, 0x1, GPWS_LAYERS);
GaugeElement gpws_warning_light = icon(17936, 1, {0, 0}, 0x7, by(gpws_light, TOKEN_VERTICAL_SPEED));
GaugeElement* const GPWS_LAYERS[] = {&gpws_warning_light, nullptr};

// ---- GPWS mouse list --------------------------------------------------------------------------------

const Tooltip GPWS_TIP = tip("GPWS Light");

// clang-format off
const MouseRect GPWS_MOUSE[] = {
    whole_gauge(),
    tooltip(GPWS_TIP),
    area({0, 0, 42, 42}, CURSOR_HAND, MOUSE_LEFT_PRESS, gpws_cancel),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- GPWS voices ------------------------------------------------------------------------------------

struct LoopingVoice {
    std::int32_t warning;
    SoundId voice;
};
// TERRAIN is the one warning whose voice plays once at a time.
// clang-format off
const LoopingVoice LOOPING_VOICES[] = {
    {GPWS_PULL_UP, SOUND_PULL_UP},
    {GPWS_SINK_RATE, SOUND_SINK_RATE},
    {GPWS_DONT_SINK, SOUND_DONT_SINK},
    {GPWS_TOO_LOW_TERRAIN, SOUND_TOO_LOW_TERRAIN},
    {GPWS_TOO_LOW_GEAR, SOUND_TOO_LOW_GEAR},
    {GPWS_TOO_LOW_FLAPS, SOUND_TOO_LOW_FLAPS},
};
// clang-format on

struct Callout {
    double metres;  // about 10 ft above the figure announced
    SoundId voice;
};

// The first callout, in table order, whose threshold was crossed downward since the previous
// update; SOUND_COUNT when none was.
SoundId crossed_callout(double radio_altitude_now, double radio_altitude_before) {
    // Built on each call because the decision height can change. It stands first, so MINIMUMS wins
    // when one update crosses it together with a fixed height.
    const Callout callouts[] = {
        {DH_SETTING * 0.3048, SOUND_CALLOUT_MINIMUMS},
        {765, SOUND_CALLOUT_2500},
        {307.8, SOUND_CALLOUT_1000},
        {155.4, SOUND_CALLOUT_500},
        {33.48, SOUND_CALLOUT_100},
        {18.24, SOUND_CALLOUT_50},
        {15.19, SOUND_CALLOUT_40},
        {12.144, SOUND_CALLOUT_30},
        {9.096, SOUND_CALLOUT_20},
        {6.048, SOUND_CALLOUT_10},
    };
    // Strict on one side and inclusive on the other, so landing exactly on a threshold does not
    // announce it twice. Going from 35 m to 33 m crosses 33.48 and gives the 100 call. If one
    // update crosses several heights, the later ones in the table are not called.
    for (const Callout& callout : callouts)
        if (radio_altitude_now < callout.metres && callout.metres <= radio_altitude_before) return callout.voice;
    return SOUND_COUNT;
}

// ---- GPWS callbacks ---------------------------------------------------------------------------------

double gpws_light(GaugeElement*) {
    bool lit = GPWS_STATE != GPWS_NONE && GPWS_MUTE == 0 && tick_phase(read_token(ticks), LIGHT_PERIOD) >= 6;
    return lit ? 0 : -1;
}

// Silences an active warning; any other click clears the mute.
std::int32_t gpws_cancel(std::int32_t, std::int32_t, std::uint32_t) {
    // The mute is not tied to one warning: the update leaves it set when the warning ends, and it
    // then covers the next one too.
    GPWS_MUTE = GPWS_MUTE == 0 && GPWS_STATE != GPWS_NONE ? 1 : 0;
    return 0;
}

void read_parameters(const GaugeHeader* gauge) {
    std::int32_t parameter = parse_decimal(gauge != nullptr ? gauge->parameters : nullptr);
    // A parameter of 0 or less leaves GPWS_CALLOUTS as it was.
    if (parameter >= 2)
        GPWS_CALLOUTS = 1;
    else if (parameter == 1)
        GPWS_CALLOUTS = 0;
}

void clear_closure_samples() {
    for (double& sample : GPWS_CLOSURE_SAMPLES) sample = 0.0;
}

struct Flight {
    double radio_altitude;  // metres
    double vertical_speed;  // m/s x 256
    double mach;            // x 20480
    double gear;
    double flaps;
    double altitude;  // metres
    bool landing_configuration;
};

void arm_warnings(const Flight& flight, bool on_the_ground) {
    // A latch: between the two conditions, such as descending through 213 m with the gear up, it
    // keeps its value, so the too-low warnings stay armed on the way down.
    if (on_the_ground || flight.landing_configuration)
        GPWS_LOW_ALT_ARMED = 0;
    else if (flight.radio_altitude > ARMING_HEIGHT)
        GPWS_LOW_ALT_ARMED = 1;

    if (flight.radio_altitude > ARMING_HEIGHT || flight.landing_configuration) GPWS_TAKEOFF_ARMED = 0;
    // Gear and flaps both beyond their landing thresholds rule this out, so it cannot undo the
    // disarming above. While the climb stays below 61 m the peak restarts at the present altitude
    // on every update.
    if (flight.radio_altitude < TAKEOFF_ARMING_HEIGHT && flight.vertical_speed > 0 &&
        (flight.gear < GEAR_DOWN || flight.flaps < LANDING_FLAPS)) {
        GPWS_TAKEOFF_ARMED = 1;
        GPWS_MAX_ALTITUDE = flight.altitude;
    }
    if (GPWS_TAKEOFF_ARMED == 1 && flight.altitude > GPWS_MAX_ALTITUDE) GPWS_MAX_ALTITUDE = flight.altitude;
}

// The radio-altitude boundary of the terrain-closure warning, from the closure of the
// previous update; it narrows from Mach 0.35 to Mach 0.45.
void terrain_closure_envelope(double mach_20480) {
    // Mach 0.35 is 7168, giving 4.5 - 3.5 = 1; Mach 0.45 is 9216, giving 0. Outside that range the
    // clamp holds the factor at 1 or 0.
    GPWS_SPEED_FACTOR = host_clamp(4.5 - mach_20480 / 2048, 0, 1);
    const double factor = GPWS_SPEED_FACTOR;
    const double closure = GPWS_CLOSURE;
    // Closure is negative when the ground comes nearer. With factor 1 and closure -6000 the three
    // bounds are 524.2, about 471.9 and 566.6, so the limit is 471.9 m. With closure 0 the last
    // bound is -435.4, which no positive radio altitude falls below.
    GPWS_TERRAIN_LIMIT =
        std::min({768 - 243.8 * factor, 768 - 0.024 * factor * (closure + 18337), -435.4 - 0.167 * closure});
}

void sample_closure_and_call_out(const Flight& flight) {
    if (GPWS_PREV_RADALT > NO_PREVIOUS_RADALT) {
        // A radio altitude the host cannot give as a number counts as no change, so that
        // it cannot hold the closure at NaN or infinity for the life of the ring.
        double change = (flight.radio_altitude - GPWS_PREV_RADALT) * 128;
        // The slot comes from the tick count, so updates within the same tick overwrite one sample
        // instead of adding more.
        GPWS_CLOSURE_SAMPLES[tick_phase(read_token(ticks), GPWS_CLOSURE_SLOTS)] = std::isfinite(change) ? change : 0;
        if (flight.gear > GEAR_DOWN && GPWS_CALLOUTS == 1) {
            SoundId callout = crossed_callout(flight.radio_altitude, GPWS_PREV_RADALT);
            if (callout != SOUND_COUNT) play_once(callout);
        }
    }
    GPWS_PREV_RADALT = flight.radio_altitude;
    GPWS_CLOSURE = 0;
    // Summed afresh from the ring each time, so no rounding error builds up.
    for (double sample : GPWS_CLOSURE_SAMPLES) GPWS_CLOSURE += sample / 3;
}

// The first warning whose envelope holds, in priority order.
std::int32_t select_warning(const Flight& flight) {
    const double ra = flight.radio_altitude;
    const double vs = flight.vertical_speed;
    const double m = flight.mach;
    // Vertical speed is in m/s x 256. At 100 m the PULL UP limit is -2667, about -10.4 m/s, and
    // the SINK RATE limit is -2000, about -7.8 m/s. Below about 33 m the fixed -1950 is the
    // stricter PULL UP condition.
    if (ra < 762 && vs < -1950 && vs < -1600 - 10.67 * ra) return GPWS_PULL_UP;
    if (ra < 762 && vs < -1300 - 7 * ra) return GPWS_SINK_RATE;
    if (ra < GPWS_TERRAIN_LIMIT) {
        // TERRAIN comes first and hardens into PULL UP only after 32 counted updates, more than
        // 60.96 m inside the limit and out of landing configuration. With a limit of 471.9 m that
        // means below about 410.9 m.
        if (ra >= GPWS_TERRAIN_LIMIT - 60.96 || GPWS_TERRAIN_COUNT < TERRAIN_UPDATES_BEFORE_PULL_UP ||
            flight.landing_configuration)
            return GPWS_TERRAIN;
        return GPWS_PULL_UP;
    }
    // Fires once the height lost exceeds a tenth of the radio altitude: at 150 m, more than 15 m
    // below the peak.
    if (GPWS_TAKEOFF_ARMED == 1 && (GPWS_MAX_ALTITUDE - flight.altitude) * 10 > ra) return GPWS_DONT_SINK;
    if (GPWS_LOW_ALT_ARMED == 1) {
        // The slope meets the fixed limits below: 152.4 m at Mach 0.35 (7168), and it reaches its
        // 304.8 m ceiling at Mach 0.45 (9216).
        bool too_low_terrain = ra < 304.8 && ra < (m - 5120) / 13.44;
        if (flight.gear < GEAR_DOWN) {
            if (m < 7168 && ra < 152.4) return GPWS_TOO_LOW_GEAR;
        } else {
            // The flaps need no test here: landing flaps with the gear down would have cleared
            // GPWS_LOW_ALT_ARMED in arm_warnings.
            if (m < 5735 && ra < 45.7) return GPWS_TOO_LOW_FLAPS;
        }
        if (too_low_terrain) return GPWS_TOO_LOW_TERRAIN;
    }
    return GPWS_NONE;
}

void sound_warnings() {
    for (const LoopingVoice& looping : LOOPING_VOICES) {
        if (GPWS_STATE == looping.warning && GPWS_MUTE == 0) {
            play_looping(looping.voice);
        } else {
            stop_sound(looping.voice);
            // Rewound so that the next warning starts its phrase from the beginning.
            rewind_sound(looping.voice);
        }
    }
    // TERRAIN sounds through the mute and is never cut off.
    if (GPWS_STATE == GPWS_TERRAIN) {
        if (!is_playing(SOUND_TERRAIN)) play_once(SOUND_TERRAIN);
        // Counts under the mute as well, so muting does not delay the step to PULL UP.
        if (GPWS_TERRAIN_COUNT < TERRAIN_COUNT_LIMIT) ++GPWS_TERRAIN_COUNT;
    }
    if (GPWS_STATE != GPWS_TERRAIN && GPWS_STATE != GPWS_PULL_UP) GPWS_TERRAIN_COUNT = 0;
}

void update_warnings() {
    Flight flight{};
    flight.vertical_speed = read_token(vertical_speed);
    double indicated_airspeed = read_token(airspeed);
    flight.altitude = read_token(altitude);
    flight.gear = read_token(gear);
    flight.mach = read_token(mach);
    flight.flaps = read_token(flaps);
    flight.radio_altitude = read_token(radio_altitude);
    bool on_the_ground = read_token(on_ground) != 0;
    flight.landing_configuration = flight.gear > GEAR_DOWN && flight.flaps > LANDING_FLAPS;
    GPWS_STATE = GPWS_NONE;

    arm_warnings(flight, on_the_ground);
    // Must come before sample_closure_and_call_out, which replaces GPWS_CLOSURE; select_warning
    // then needs both the limit and the latches.
    terrain_closure_envelope(flight.mach);
    sample_closure_and_call_out(flight);
    // Otherwise the state stays GPWS_NONE, and sound_warnings still has to run to stop the looping
    // voices.
    if (ELEC_POWER != 0 && indicated_airspeed > 40) GPWS_STATE = select_warning(flight);
    sound_warnings();
}

void warning_computer(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    switch (service) {
        case SERVICE_INSTALL:
            read_parameters(gauge);
            break;
        case SERVICE_CONNECT:
            clear_closure_samples();
            break;
        case SERVICE_PRE_UPDATE:
            update_warnings();
            break;
        default:
            break;
    }
}

}  // namespace

GaugeHeader gauge_GPWS = make_gauge("GPWS", &gpws_background, GPWS_MOUSE, warning_computer);
