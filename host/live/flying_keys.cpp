/*
 * Turns a named flying key into a host event and its value. find_flying_key looks the name up in
 * one constant table, and the row's press function works out the KeyPress from the aircraft as it
 * stands at that moment. Nothing here changes the aircraft: the caller has to deliver the event.
 */
#include "live/flying_keys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace live {

namespace {

constexpr double kLeverFull = 16383.0;
// A sixteenth of the travel, 1023.9375; lever_value rounds the sum, so one step from idle gives
// 1024.
constexpr double kThrottleStep = kLeverFull / 16.0;
constexpr int kFlapSteps = 5;  // up, four detents between, full

// Events of the host's table (flightsim keys).
constexpr std::uint32_t kAllThrustLeversSet = 0x100A1;
constexpr std::uint32_t kFlapsUp = 0x1003B;
constexpr std::uint32_t kFlapHandleSet = 0x100A2;
constexpr std::uint32_t kFlapsFullyDown = 0x10043;
constexpr std::uint32_t kGearHandleToggle = 0x10022;
constexpr std::uint32_t kSpeedBrakeSet = 0x100FA;
constexpr std::uint32_t kAutopilotMasterOff = 0x100FF;
constexpr std::uint32_t kAutopilotMasterOn = 0x10100;
constexpr std::uint32_t kSimulationRateFaster = 0x10400;
constexpr std::uint32_t kSimulationRateSlower = 0x10401;
constexpr std::uint32_t kPauseToggle = 0x10402;

// Clamping before rounding keeps a step at either end in range: a step back from 500 is about -524
// and gives 0, not a huge unsigned number.
std::uint32_t lever_value(double position) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(std::clamp(position, 0.0, kLeverFull))));
}

// A throttle step starts from the mean, so levers set apart come together: with a mean of 4000, an
// increase sends 5024.
double mean_throttle(const host::Aircraft& aircraft) {
    double sum = 0.0;
    for (const host::Engine& engine : aircraft.engines) sum += engine.throttle;
    return sum / static_cast<double>(std::size(aircraft.engines));
}

// The detent a flap step lands on: the next one up or down from where the handle is. A
// handle within a hundredth of a step of a detent is at it (detents are whole positions).
std::uint32_t flap_detent(double handle, int direction) {
    // A step is 3276.6, so detent 1 is sent as 3277, which reads back as 1.0001 steps. Without the
    // snap, ceil(1.0001) - 1 would give 1 again and a retract would stay where it is; snapped to 1
    // it goes to 0. A handle between detents, at 5000 (1.53 steps), goes to 2 or to 1.
    double step = kLeverFull / kFlapSteps;
    double at = handle / step;
    if (std::fabs(at - std::round(at)) < 0.01) at = std::round(at);
    double detent = direction > 0 ? std::floor(at) + 1.0 : std::ceil(at) - 1.0;
    return lever_value(std::clamp(detent, 0.0, static_cast<double>(kFlapSteps)) * step);
}

// Names must differ, as the lookup takes the first match.
const FlyingKey kKeys[] = {
    {"throttle_cut", "F1", "thrust levers to idle",
     [](const host::Aircraft&) { return KeyPress{kAllThrustLeversSet, 0}; }},
    {"throttle_decrease", "F2 3", "thrust levers back a step",
     [](const host::Aircraft& a) { return KeyPress{kAllThrustLeversSet, lever_value(mean_throttle(a) - kThrottleStep)}; }},
    {"throttle_increase", "F3 9", "thrust levers forward a step",
     [](const host::Aircraft& a) { return KeyPress{kAllThrustLeversSet, lever_value(mean_throttle(a) + kThrottleStep)}; }},
    {"throttle_full", "F4", "thrust levers fully forward",
     [](const host::Aircraft&) { return KeyPress{kAllThrustLeversSet, lever_value(kLeverFull)}; }},
    {"flaps_up", "F5", "flaps up", [](const host::Aircraft&) { return KeyPress{kFlapsUp, 0}; }},
    {"flaps_retract", "F6", "flaps up a detent",
     [](const host::Aircraft& a) { return KeyPress{kFlapHandleSet, flap_detent(a.flap_handle, -1)}; }},
    {"flaps_extend", "F7", "flaps down a detent",
     [](const host::Aircraft& a) { return KeyPress{kFlapHandleSet, flap_detent(a.flap_handle, 1)}; }},
    {"flaps_full", "F8", "flaps fully down", [](const host::Aircraft&) { return KeyPress{kFlapsFullyDown, 0}; }},
    {"gear", "g G", "landing gear up or down", [](const host::Aircraft&) { return KeyPress{kGearHandleToggle, 0}; }},
    {"speed_brake", "/", "speed brake out or in",
     [](const host::Aircraft& a) {
         // Any position above zero counts as out, so a half-extended lever is retracted by the
         // first press.
         return KeyPress{kSpeedBrakeSet, lever_value(a.spoiler_handle > 0.0 ? 0.0 : kLeverFull)};
     }},
    {"autopilot", "z Z", "autopilot master on or off",
     [](const host::Aircraft& a) { return KeyPress{a.autopilot.master ? kAutopilotMasterOff : kAutopilotMasterOn, 0}; }},
    {"pause", "p P Pause", "pause or go on", [](const host::Aircraft&) { return KeyPress{kPauseToggle, 0}; }},
    {"rate_faster", "+ =", "simulation rate doubled",
     [](const host::Aircraft&) { return KeyPress{kSimulationRateFaster, 0}; }},
    {"rate_slower", "- _", "simulation rate halved",
     [](const host::Aircraft&) { return KeyPress{kSimulationRateSlower, 0}; }},
};

}  // namespace

std::span<const FlyingKey> flying_keys() { return kKeys; }

// The match is exact and case-sensitive; an unknown name gives null, which has to be checked
// before calling press.
const FlyingKey* find_flying_key(const char* name) {
    for (const FlyingKey& key : kKeys)
        if (std::strcmp(key.name, name) == 0) return &key;
    return nullptr;
}

}  // namespace live
