/*
 * Turns a key event number and its value into a change of the simulated aircraft. Each row of
 * kRows pairs a number with a name and a small function; table() expands the per-engine rows into
 * one entry per engine, sorts them by number on first use and keeps them for the binary search in
 * find_key_event. apply_key_event runs the entry's function and hands the entry back, so that the
 * caller can act on the panel window toggles, which change nothing in the aircraft. The helpers
 * before the rows do the stepping, and they either wrap or stop at the ends of a range.
 */
#include "host/key_events.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Frequencies stepped in whole hundredths (MHz) or tenths (kHz), so that stepping never drifts.
int hundredths(double mhz) { return static_cast<int>(std::lround(std::clamp(mhz, 0.0, 1000.0) * 100.0)); }

// Steps the MHz part between two inclusive limits and leaves the hundredths alone, wrapping at
// both ends. With limits 118 and 136, 136.95 stepped up becomes 13695 hundredths, whole 137, which
// wraps to 118 and gives 118.95.
double step_whole(double mhz, int lowest, int highest, int step) {
    int h = hundredths(mhz);
    int whole = h / 100 + step;
    if (whole > highest) whole = lowest;
    if (whole < lowest) whole = highest;
    return (whole * 100 + h % 100) / 100.0;
}

// Steps the part after the decimal point, in hundredths, and never carries into the MHz: 118.95 up
// by 5 gives 118.00, and 118.00 down by 5 gives 118.95.
double step_fraction(double mhz, int step) {
    int h = hundredths(mhz);
    // A remainder in C++ takes the sign of its left operand, so 100 is added to keep a downward
    // step from giving a negative fraction: 0 - 5 + 100 is 95.
    int fraction = (h % 100 + step + 100) % 100;
    return (h / 100 * 100 + fraction) / 100.0;
}

// ADF: the hundreds field (1..17) or one digit of the tens and units, in tenths of kHz.
double step_adf(double khz, int field, int step) {
    // The clamp keeps the hundreds field within 1 to 17 before it is split off, since 1799.9 kHz
    // is 17999 tenths.
    int tenths = static_cast<int>(std::lround(std::clamp(khz, 100.0, 1799.9) * 10.0));
    // 1234.5 kHz is 12345 tenths and splits into hundreds 12, tens 3, units 4 and rest 5. The rest
    // is never stepped and goes back in unchanged.
    int hundreds = tenths / 1000, tens = tenths / 100 % 10, units = tenths / 10 % 10, rest = tenths % 10;
    // The hundreds field counts as one number, not two digits, and wraps between 17 and 1: 1750.0
    // stepped up gives 150.0.
    if (field == 0) hundreds = hundreds + step > 17 ? 1 : (hundreds + step < 1 ? 17 : hundreds + step);
    // A digit wraps without carrying into the next field, so 390.0 with the tens stepped up gives
    // 300.0.
    if (field == 1) tens = (tens + step + 10) % 10;
    if (field == 2) units = (units + step + 10) % 10;
    return (hundreds * 1000 + tens * 100 + units * 10 + rest) / 10.0;
}

// The altimeter setting steps in whole hundredths of an inch, so repeated steps never drift.
double step_inches(double inhg, int step) {
    // The setting stops at the ends instead of wrapping: 29.92 up gives 2993 hundredths and 29.93,
    // while 31.50 up stays 31.50. The first clamp bounds what is rounded, the second bounds the
    // stepped result.
    long h = std::lround(std::clamp(inhg, 28.0, 31.5) * 100.0) + step;
    return std::clamp(static_cast<double>(h) / 100.0, 28.0, 31.5);
}

// Each digit runs from 0 to 7 and wraps without touching its neighbours: 7 up gives 0, and 0 down
// gives (0 - 1 + 8) % 8, which is 7. Digit 0 is the thousands.
void transponder_step(Aircraft& a, int digit, int step) {
    a.transponder[static_cast<std::size_t>(digit)] = (a.transponder[static_cast<std::size_t>(digit)] + step + 8) % 8;
}

// From zero, 127 events up reach 16256; the next would give 16384 and is held at 16383 by the
// row's limit. A step back from there gives 16255, no longer a multiple of 128.
constexpr double kTrimStep = 128.0;  // trim units (token 318) per trim event

// Limits an event's value to the lever's travel: 20000 on the flap handle becomes 16383. The
// thrust lever rows allow values down to -4096, the other lever rows start at 0.
double lever(std::int32_t value, double lowest, double highest) {
    return std::clamp(static_cast<double>(value), lowest, highest);
}

// Wraps a statement in a lambda without captures, which converts to the plain function pointer
// EventRow holds. Inside it a is the aircraft, e the engine index and v the signed event value;
// the void casts quiet warnings where one is unused. Several statements are joined by semicolons,
// because a comma outside parentheses would split the macro's argument.
#define E(stmt) [](Aircraft& a, int e, std::int32_t v) { (void)a; (void)e; (void)v; stmt; }

// One event as written in the source, before table() expands it. A row either has a function in
// apply or names a window to toggle, with apply null.
struct EventRow {
    // For a per-engine row, the number for engine 0.
    std::uint32_t event;
    std::uint32_t step;  // per-engine step, 0 for a single event
    const char* name;
    void (*apply)(Aircraft&, int, std::int32_t);
    // Panel window number, or -1 when the event toggles no window.
    int toggles_window;
};

// Rows may stand in any order, because table() sorts them, but the numbers must stay distinct
// after the per-engine expansion, as a lookup returns only one entry. Wing leveler and bank hold
// exclude each other: switching either on clears the other, while a bank hold event with value 0
// leaves the wing leveler alone. The rows that index engines by e rely on table() passing an index
// below kEngines.
const EventRow kRows[] = {
    {0x10017, 0, "elevator trim down", E(a.trim = std::max(a.trim - kTrimStep, -16383.0)), -1},
    {0x10018, 0, "elevator trim up", E(a.trim = std::min(a.trim + kTrimStep, 16383.0)), -1},
    {0x10022, 0, "gear handle toggle", E(a.gear_down_handle = !a.gear_down_handle), -1},
    {0x1003B, 0, "flaps up", E(a.flap_handle = 0.0), -1},
    {0x10043, 0, "flaps fully down", E(a.flap_handle = 16383.0), -1},
    {0x10064, 0, "COM 1 whole MHz down", E(a.com1_mhz = step_whole(a.com1_mhz, 118, 136, -1)), -1},
    {0x10065, 0, "COM 1 whole MHz up", E(a.com1_mhz = step_whole(a.com1_mhz, 118, 136, 1)), -1},
    {0x10066, 0, "COM 1 fraction down", E(a.com1_mhz = step_fraction(a.com1_mhz, -5)), -1},
    {0x10067, 0, "COM 1 fraction up", E(a.com1_mhz = step_fraction(a.com1_mhz, 5)), -1},
    {0x10068, 0, "NAV 1 whole MHz down", E(a.nav1_mhz = step_whole(a.nav1_mhz, 108, 117, -1)), -1},
    {0x10069, 0, "NAV 1 whole MHz up", E(a.nav1_mhz = step_whole(a.nav1_mhz, 108, 117, 1)), -1},
    {0x1006A, 0, "NAV 1 fraction down", E(a.nav1_mhz = step_fraction(a.nav1_mhz, -5)), -1},
    {0x1006B, 0, "NAV 1 fraction up", E(a.nav1_mhz = step_fraction(a.nav1_mhz, 5)), -1},
    {0x1006C, 0, "NAV 2 whole MHz down", E(a.nav2_mhz = step_whole(a.nav2_mhz, 108, 117, -1)), -1},
    {0x1006D, 0, "NAV 2 whole MHz up", E(a.nav2_mhz = step_whole(a.nav2_mhz, 108, 117, 1)), -1},
    {0x1006E, 0, "NAV 2 fraction down", E(a.nav2_mhz = step_fraction(a.nav2_mhz, -5)), -1},
    {0x1006F, 0, "NAV 2 fraction up", E(a.nav2_mhz = step_fraction(a.nav2_mhz, 5)), -1},
    {0x10070, 0, "ADF 1 hundreds up", E(a.adf1_khz = step_adf(a.adf1_khz, 0, 1)), -1},
    {0x10071, 0, "ADF 1 tens up", E(a.adf1_khz = step_adf(a.adf1_khz, 1, 1)), -1},
    {0x10072, 0, "ADF 1 units up", E(a.adf1_khz = step_adf(a.adf1_khz, 2, 1)), -1},
    {0x10073, 0, "transponder thousands up", E(transponder_step(a, 0, 1)), -1},
    {0x10074, 0, "transponder hundreds up", E(transponder_step(a, 1, 1)), -1},
    {0x10075, 0, "transponder tens up", E(transponder_step(a, 2, 1)), -1},
    {0x10076, 0, "transponder units up", E(transponder_step(a, 3, 1)), -1},
    {0x10079, 0, "clock hours down", E(step_clock_hours(a, -1)), -1},
    {0x1007A, 0, "clock hours up", E(step_clock_hours(a, 1)), -1},
    {0x1007B, 0, "clock minutes down", E(step_clock_minutes(a, -1)), -1},
    {0x1007C, 0, "clock minutes up", E(step_clock_minutes(a, 1)), -1},
    {0x1007D, 0, "clock seconds zero", E(zero_clock_seconds(a)), -1},
    {0x10082, 0, "ADF 1 hundreds down", E(a.adf1_khz = step_adf(a.adf1_khz, 0, -1)), -1},
    {0x10083, 0, "ADF 1 tens down", E(a.adf1_khz = step_adf(a.adf1_khz, 1, -1)), -1},
    {0x10084, 0, "ADF 1 units down", E(a.adf1_khz = step_adf(a.adf1_khz, 2, -1)), -1},
    {0x10095, 0, "roll toward larger bank", E(a.autopilot.roll_command = 1), -1},
    {0x10096, 0, "roll control neutral", E(a.autopilot.roll_command = 0), -1},
    {0x10097, 0, "roll toward smaller bank", E(a.autopilot.roll_command = -1), -1},
    {0x100A1, 0, "all thrust levers set", E(for (Engine& engine : a.engines) engine.throttle = lever(v, -4096, 16383)), -1},
    {0x100A2, 0, "flap handle set", E(a.flap_handle = lever(v, 0, 16383)), -1},
    {0x100B4, 0, "course 1 set", E(a.course1_deg = normalise_360(v)), -1},
    {0x100B5, 0, "course 2 set", E(a.course2_deg = normalise_360(v)), -1},
    {0x100D8, 0, "parking brake toggle", E(a.parking_brake = !a.parking_brake), -1},
    {0x100FA, 0, "speed brake set", E(a.spoiler_handle = lever(v, 0, 16383)), -1},
    {0x100FF, 0, "autopilot master off", E(a.autopilot.master = false), -1},
    {0x10100, 0, "autopilot master on", E(a.autopilot.master = true), -1},
    {0x10106, 0, "autopilot heading hold on", E(a.autopilot.heading_hold = true), -1},
    {0x1010C, 0, "autopilot attitude hold on", E(a.autopilot.attitude_hold = true), -1},
    {0x1010E, 0, "autopilot approach hold toggle", E(a.autopilot.approach_hold = !a.autopilot.approach_hold), -1},
    {0x10111, 0, "autopilot wing leveler on",
     E(a.autopilot.wing_leveler = true; a.autopilot.bank_hold = false; a.autopilot.roll_command = 0), -1},
    {0x10113, 0, "autopilot NAV hold toggle", E(a.autopilot.nav_hold = !a.autopilot.nav_hold), -1},
    {0x10114, 0, "autopilot attitude hold off", E(a.autopilot.attitude_hold = false), -1},
    {0x10116, 0, "autopilot approach hold off", E(a.autopilot.approach_hold = false), -1},
    {0x10119, 0, "autopilot heading hold off", E(a.autopilot.heading_hold = false), -1},
    {0x1011B, 0, "autopilot wing leveler off", E(a.autopilot.wing_leveler = false), -1},
    {0x1011C, 0, "thrust lever 1 set", E(a.engines[0].throttle = lever(v, -4096, 16383)), -1},
    {0x1011D, 0, "thrust lever 2 set", E(a.engines[1].throttle = lever(v, -4096, 16383)), -1},
    {0x1011E, 0, "thrust lever 3 set", E(a.engines[2].throttle = lever(v, -4096, 16383)), -1},
    {0x1011F, 0, "thrust lever 4 set", E(a.engines[3].throttle = lever(v, -4096, 16383)), -1},
    {0x1015B, 0, "altimeter setting up", E(a.baro_inhg = step_inches(a.baro_inhg, 1)), -1},
    {0x1015C, 0, "altimeter setting down", E(a.baro_inhg = step_inches(a.baro_inhg, -1)), -1},
    {0x10173, 0, "panel window 1 toggle", nullptr, 1},
    {0x10174, 0, "panel window 2 toggle", nullptr, 2},
    {0x10175, 0, "panel window 3 toggle", nullptr, 3},
    {0x10176, 0, "panel window 4 toggle", nullptr, 4},
    {0x10177, 0, "panel window 5 toggle", nullptr, 5},
    {0x10178, 0, "panel window 6 toggle", nullptr, 6},
    {0x10187, 6, "host starter release", E(a.engines[static_cast<std::size_t>(e)].starter = false), -1},
    {0x101BF, 5, "mixture full rich", E(a.engines[static_cast<std::size_t>(e)].mixture = 16384.0), -1},
    {0x101C3, 5, "mixture cut-off", E(a.engines[static_cast<std::size_t>(e)].mixture = 0.0), -1},
    {0x101F4, 0, "autopilot vertical speed set", E(a.autopilot.vs_target_fpm = v), -1},
    {0x101FA, 0, "autopilot heading bug set", E(a.autopilot.heading_bug = normalise_360(v)), -1},
    {0x10201, 0, "smoke on", E(a.smoke = true), -1},
    {0x10202, 0, "smoke off", E(a.smoke = false), -1},
    {0x10208, 0, "panel lights on", E(a.panel_lights = true), -1},
    {0x10209, 0, "panel lights off", E(a.panel_lights = false), -1},
    {0x1020B, 0, "landing lights on", E(a.landing_lights = true), -1},
    {0x1020C, 0, "landing lights off", E(a.landing_lights = false), -1},
    {0x10210, 0, "spoilers arm toggle", E(a.spoilers_armed = !a.spoilers_armed), -1},
    {0x10211, 0, "spoilers retract", E(a.spoiler_handle = 0.0), -1},
    {0x10212, 0, "spoilers arm on", E(a.spoilers_armed = true), -1},
    {0x10213, 0, "spoilers arm off", E(a.spoilers_armed = false), -1},
    {0x10215, 0, "yaw damper on", E(a.autopilot.yaw_damper = true), -1},
    {0x10216, 0, "yaw damper off", E(a.autopilot.yaw_damper = false), -1},
    {0x10218, 0, "pitot heat on", E(a.pitot_heat = true), -1},
    {0x10219, 0, "pitot heat off", E(a.pitot_heat = false), -1},
    {0x10237, 0, "autopilot altitude hold on", E(a.autopilot.altitude_hold = true), -1},
    {0x10238, 0, "autopilot altitude hold off", E(a.autopilot.altitude_hold = false), -1},
    {0x1023B, 0, "autopilot bank hold",
     E(a.autopilot.bank_hold = v != 0; if (v != 0) a.autopilot.wing_leveler = false), -1},
    {0x10243, 0, "autopilot vertical-speed hold set", E(a.autopilot.vs_hold = v != 0), -1},
    {0x1024C, 0, "autopilot target altitude set", E(a.autopilot.altitude_target_ft = v), -1},
    {0x102BF, 0, "beacon light toggle", E(a.beacon = !a.beacon), -1},
    {0x102C0, 0, "taxi lights toggle", E(a.taxi_lights = !a.taxi_lights), -1},
    {0x102C1, 0, "battery master toggle", E(a.battery_master = !a.battery_master), -1},
    {0x102C2, 0, "avionics master toggle", E(a.avionics_master = !a.avionics_master), -1},
    {0x102F5, 0, "generator switch toggle", E(a.generator_switch = !a.generator_switch), -1},
    {0x102FC, 1, "host starter engage", E(a.engines[static_cast<std::size_t>(e)].starter = true), -1},
    {0x10337, 1, "water injection set", E(set_water_injection(a, e, v != 0)), -1},
    {0x10347, 0, "autopilot navigation source toggle", E(a.autopilot.nav_gps = !a.autopilot.nav_gps), -1},
    {0x1034A, 0, "wing lights toggle", E(a.wing_lights = !a.wing_lights), -1},
    {0x1034B, 0, "navigation lights toggle", E(a.nav_lights = !a.nav_lights), -1},
    {0x10357, 0, "landing lights extend toggle", E(a.landing_lights_extended = !a.landing_lights_extended), -1},
    {0x10397, 0, "transponder thousands down", E(transponder_step(a, 0, -1)), -1},
    {0x10398, 0, "transponder hundreds down", E(transponder_step(a, 1, -1)), -1},
    {0x10399, 0, "transponder tens down", E(transponder_step(a, 2, -1)), -1},
    {0x1039A, 0, "transponder units down", E(transponder_step(a, 3, -1)), -1},
    {0x103B2, 0, "ejectors toggle", E(a.ejectors = !a.ejectors), -1},
    {0x103F0, 0, "ADF 2 hundreds up", E(a.adf2_khz = step_adf(a.adf2_khz, 0, 1)), -1},
    {0x103F1, 0, "ADF 2 tens up", E(a.adf2_khz = step_adf(a.adf2_khz, 1, 1)), -1},
    {0x103F2, 0, "ADF 2 units up", E(a.adf2_khz = step_adf(a.adf2_khz, 2, 1)), -1},
    {0x103F4, 0, "ADF 2 hundreds down", E(a.adf2_khz = step_adf(a.adf2_khz, 0, -1)), -1},
    {0x103F5, 0, "ADF 2 tens down", E(a.adf2_khz = step_adf(a.adf2_khz, 1, -1)), -1},
    {0x103F6, 0, "ADF 2 units down", E(a.adf2_khz = step_adf(a.adf2_khz, 2, -1)), -1},
    {0x10400, 0, "simulation rate faster", E(a.simulation_rate = faster_simulation_rate(a.simulation_rate)), -1},
    {0x10401, 0, "simulation rate slower", E(a.simulation_rate = slower_simulation_rate(a.simulation_rate)), -1},
    // The keyboard's own: the module sends none.
    {0x10402, 0, "pause toggle", E(a.paused = !a.paused), -1},
};

#undef E

// Built on the first call and not changed afterwards, so pointers to its entries stay valid until
// the program ends.
const std::vector<KeyEventInfo>& table() {
    static const std::vector<KeyEventInfo> built = [] {
        std::vector<KeyEventInfo> entries;
        for (const EventRow& row : kRows) {
            // A step of 0 gives a single entry with engine 0. Otherwise each engine's number lies
            // one step further on: mixture full rich, 0x101BF with step 5, also takes 0x101C4 for
            // engine 1 and 0x101C9 for engine 2.
            int engines = row.step == 0 ? 1 : kEngines;
            for (int engine = 0; engine < engines; ++engine)
                entries.push_back({row.event + static_cast<std::uint32_t>(engine) * row.step, row.name, engine,
                                   row.apply, row.toggles_window});
        }
        // Expanded rows can interleave: mixture cut-off for engine 0 is 0x101C3, just before full
        // rich for engine 1. The binary search needs them in ascending order, whatever the order
        // of kRows.
        std::sort(entries.begin(), entries.end(),
                  [](const KeyEventInfo& x, const KeyEventInfo& y) { return x.event < y.event; });
        return entries;
    }();
    return built;
}

}  // namespace

// The entries come in ascending order of event number, with per-engine events already expanded.
const std::vector<KeyEventInfo>& key_event_table() { return table(); }

// Returns null for an unknown number. The entry belongs to the table and must not be freed.
const KeyEventInfo* find_key_event(std::uint32_t event) {
    const std::vector<KeyEventInfo>& entries = table();
    auto found = std::lower_bound(entries.begin(), entries.end(), event,
                                  [](const KeyEventInfo& entry, std::uint32_t wanted) { return entry.event < wanted; });
    // lower_bound stops at the first entry not below the number, so an unknown number lands on the
    // next higher one or on the end; both cases have to be ruled out.
    return found != entries.end() && found->event == event ? &*found : nullptr;
}

// A null result means the event is unknown and the aircraft is unchanged. An entry without a
// function is returned all the same, so the caller must look at toggles_window itself.
const KeyEventInfo* apply_key_event(Aircraft& aircraft, std::uint32_t event, std::uint32_t value) {
    const KeyEventInfo* entry = find_key_event(event);
    // The value arrives unsigned and is read as signed, so 0xFFFFF000 reaches a thrust lever row
    // as -4096.
    if (entry != nullptr && entry->apply != nullptr)
        entry->apply(aircraft, entry->engine, static_cast<std::int32_t>(value));
    return entry;
}

}  // namespace host
