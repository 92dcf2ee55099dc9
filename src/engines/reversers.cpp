// revold1 to revold4 and reverser60e1 to reverser60e4, the thrust reverser lights. Engine n
// of each gauge is the digit in its name.
#include "engines/reversers.h"

#include <cstdint>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

// Lights the thrust reverser lamps from each engine's lever and N2, once per pre-update call. The
// one-lamp gauges keep no state: their lamp is worked out afresh each time. The two-lamp gauges
// compare the lever with the one stored by the previous call and time the in-transit lamp from the
// tick of the last crossing, both kept in arrays indexed by engine. The stored lever must be
// replaced last, after the comparison.
std::int32_t REVERSER_PREV_LEVER[ENGINE_COUNT];
std::int32_t REVERSER_TRANSIT_TICK[ENGINE_COUNT];

namespace {

// 8000 / 16384 is about 48.8 % N2. The test is strictly greater, so an engine at exactly 8000
// counts as stopped.
constexpr double RUNNING_N2 = 8000;               // older N2 scale, 16384 = 100 %
// Held in 64 bits so that adding it to a stored 32-bit tick count cannot overflow.
constexpr std::int64_t TRANSIT_TICKS = 24;        // about 1.3 s
constexpr std::int32_t LAMP_SIZE_OLD = 17;
constexpr std::int32_t LAMP_SIZE_60 = 50;
// Lamps start hidden. The two-lamp callback changes nothing while the engine is stopped, so this
// flag is what keeps its lamps dark until the engine first runs.
constexpr std::uint32_t LAMP = 0x7 | ELEMENT_HIDDEN;

const FailureEntry REVERSER_FAILURE[] = {{20, 3}, {0, 0}};

MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR thrust_lever[ENGINE_COUNT] = {{token_thrust_lever(0), 0, 0.0}, {token_thrust_lever(1), 0, 0.0},
                                         {token_thrust_lever(2), 0, 0.0}, {token_thrust_lever(3), 0, 0.0}};
MODULE_VAR n2[ENGINE_COUNT] = {{token_n2_16384(0), 0, 0.0}, {token_n2_16384(1), 0, 0.0},
                               {token_n2_16384(2), 0, 0.0}, {token_n2_16384(3), 0, 0.0}};

template <int Engine>
void old_reverser_lamp(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);
template <int Engine>
void reverser_lamps(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

constexpr GaugeElement lamp_plate(std::int32_t bitmap, Children lamps) {
    return with_failures(static_image(bitmap, {0, 0}, 0x1, lamps), REVERSER_FAILURE);
}

// ---- revold elements, in drawing order ----------------------------------------------------------------

GaugeElement revold1_lamp = icon(18080, 1, {0, 0}, LAMP, fixed());
GaugeElement revold2_lamp = icon(18080, 1, {0, 0}, LAMP, fixed());
GaugeElement revold3_lamp = icon(18080, 1, {0, 0}, LAMP, fixed());
GaugeElement revold4_lamp = icon(18080, 1, {0, 0}, LAMP, fixed());
GaugeElement* const REVOLD1_LAYERS[] = {&revold1_lamp, nullptr};
GaugeElement* const REVOLD2_LAYERS[] = {&revold2_lamp, nullptr};
GaugeElement* const REVOLD3_LAYERS[] = {&revold3_lamp, nullptr};
GaugeElement* const REVOLD4_LAYERS[] = {&revold4_lamp, nullptr};
GaugeElement revold1_background = lamp_plate(18064, REVOLD1_LAYERS);
GaugeElement revold2_background = lamp_plate(18064, REVOLD2_LAYERS);
GaugeElement revold3_background = lamp_plate(18064, REVOLD3_LAYERS);
GaugeElement revold4_background = lamp_plate(18064, REVOLD4_LAYERS);

// ---- reverser60e elements, in drawing order: deployed lamp, then the in-transit lamp -------------------

GaugeElement reverser60e1_deployed = icon(18112, 1, {27, 4}, LAMP, fixed());
GaugeElement reverser60e1_transit = icon(18128, 1, {4, 4}, LAMP, fixed());
GaugeElement reverser60e2_deployed = icon(18112, 1, {27, 4}, LAMP, fixed());
GaugeElement reverser60e2_transit = icon(18128, 1, {4, 4}, LAMP, fixed());
GaugeElement reverser60e3_deployed = icon(18112, 1, {27, 4}, LAMP, fixed());
GaugeElement reverser60e3_transit = icon(18128, 1, {4, 4}, LAMP, fixed());
GaugeElement reverser60e4_deployed = icon(18112, 1, {27, 4}, LAMP, fixed());
GaugeElement reverser60e4_transit = icon(18128, 1, {4, 4}, LAMP, fixed());
// The callback finds the lamps by position, child 0 deployed and child 1 in transit, so the order
// here decides which one lights.
GaugeElement* const REVERSER60E1_LAYERS[] = {&reverser60e1_deployed, &reverser60e1_transit, nullptr};
GaugeElement* const REVERSER60E2_LAYERS[] = {&reverser60e2_deployed, &reverser60e2_transit, nullptr};
GaugeElement* const REVERSER60E3_LAYERS[] = {&reverser60e3_deployed, &reverser60e3_transit, nullptr};
GaugeElement* const REVERSER60E4_LAYERS[] = {&reverser60e4_deployed, &reverser60e4_transit, nullptr};
GaugeElement reverser60e1_background = lamp_plate(18096, REVERSER60E1_LAYERS);
GaugeElement reverser60e2_background = lamp_plate(18096, REVERSER60E2_LAYERS);
GaugeElement reverser60e3_background = lamp_plate(18096, REVERSER60E3_LAYERS);
GaugeElement reverser60e4_background = lamp_plate(18096, REVERSER60E4_LAYERS);

// ---- mouse list: the whole gauge, no areas and no tooltip ---------------------------------------------

const MouseRect REVERSER_MOUSE[] = {
    whole_gauge(),
    end_region(),
    end_of_list(),
};

// ---- callbacks -----------------------------------------------------------------------------------------

struct EngineReading {
    std::int32_t tick;
    double lever;
    bool running;
};

// Reads the three values once, so that both lamps of a gauge are decided from the same tick, lever
// and N2. The index k is 0 for engine 1.
EngineReading read_engine(int k) {
    std::int32_t tick = host_int(read_token(ticks));
    double lever = read_token(thrust_lever[k]);
    return EngineReading{tick, lever, read_token(n2[k]) > RUNNING_N2};
}

template <int Engine>
void old_reverser_lamp(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE || gauge == nullptr) return;
    EngineReading engine = read_engine(Engine);
    // Set on each pre-update, lit or not, so this lamp goes dark as soon as N2 drops to 8000 or
    // below.
    set_element_shown(child_of(gauge->root, 0), engine.lever < 0 && engine.running);
}

// The transit lamp burns for 24 ticks after the lever crosses into or out of reverse; the
// deployed lamp takes over while reverse is held. With the engine stopped both keep their state.
template <int Engine>
void reverser_lamps(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE || gauge == nullptr) return;
    GaugeElement* deployed = child_of(gauge->root, 0);
    GaugeElement* transit = child_of(gauge->root, 1);
    EngineReading engine = read_engine(Engine);
    std::int32_t& previous = REVERSER_PREV_LEVER[Engine];
    std::int32_t& crossed = REVERSER_TRANSIT_TICK[Engine];
    // Captures by reference, so it sees a crossing tick set just before it is called. For a
    // crossing at tick 1000 it is false through 1024 and true from 1025.
    auto transit_over = [&] { return std::int64_t{crossed} + TRANSIT_TICKS < engine.tick; };
    if (engine.lever < 0 && engine.running) {
        // A previous lever at or above zero means reverse was entered since the last call, so the
        // timer starts again. While reverse is held the tick stays put and the time can run out.
        if (previous >= 0) crossed = engine.tick;
        bool over = transit_over();
        set_element_shown(deployed, over);
        set_element_shown(transit, !over);
    } else if (engine.running) {
        // Out of reverse the deployed lamp goes out at once; only the in-transit lamp has a delay.
        hide_element(deployed);
        if (previous < 0) {
            show_element(transit);
            crossed = engine.tick;
        }
        // Also reached in the call that saw the crossing, but the tick was set a moment ago, so
        // the lamp stays lit until a later call.
        if (transit_over()) hide_element(transit);
    }
    // Stored with the engine stopped too. A lever pulled into reverse before the start is
    // therefore no crossing once the engine runs, and the old crossing tick still counts.
    previous = host_int(engine.lever);
}

}  // namespace

// A stored lever of 0 counts as forward, so an engine first seen running in reverse after a reset
// goes through the in-transit time.
void reversers_reset() {
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        REVERSER_PREV_LEVER[k] = 0;
        REVERSER_TRANSIT_TICK[k] = 0;
    }
}

const bool REVERSERS_LOADED = reset_at_load(reversers_reset);

// The template index starts at 0, so revold1 reads engine index 0. The four gauges can share one
// mouse list because it names no engine.
GaugeHeader gauge_revold1 = make_gauge("revold1", &revold1_background, REVERSER_MOUSE, old_reverser_lamp<0>, LAMP_SIZE_OLD);
GaugeHeader gauge_revold2 = make_gauge("revold2", &revold2_background, REVERSER_MOUSE, old_reverser_lamp<1>, LAMP_SIZE_OLD);
GaugeHeader gauge_revold3 = make_gauge("revold3", &revold3_background, REVERSER_MOUSE, old_reverser_lamp<2>, LAMP_SIZE_OLD);
GaugeHeader gauge_revold4 = make_gauge("revold4", &revold4_background, REVERSER_MOUSE, old_reverser_lamp<3>, LAMP_SIZE_OLD);
GaugeHeader gauge_reverser60e1 = make_gauge("reverser60e1", &reverser60e1_background, REVERSER_MOUSE, reverser_lamps<0>, LAMP_SIZE_60);
GaugeHeader gauge_reverser60e2 = make_gauge("reverser60e2", &reverser60e2_background, REVERSER_MOUSE, reverser_lamps<1>, LAMP_SIZE_60);
GaugeHeader gauge_reverser60e3 = make_gauge("reverser60e3", &reverser60e3_background, REVERSER_MOUSE, reverser_lamps<2>, LAMP_SIZE_60);
GaugeHeader gauge_reverser60e4 = make_gauge("reverser60e4", &reverser60e4_background, REVERSER_MOUSE, reverser_lamps<3>, LAMP_SIZE_60);
