/*
 * Translates numbered host tokens to and from the fields of an Aircraft, converting between the
 * aircraft's own units and those each token is read and written in. A constant table gives each
 * number a read function and, where writing is supported, a write function. On first use
 * build_table expands the rows that repeat per engine and sorts the result by number, and
 * token_table keeps that vector for the life of the program. token_index is built over the same
 * vector and stores pointers into it, so a number is looked up without a search. The BCD helpers
 * at the end serve the radio frequency rows.
 */
#include "host/tokens.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Shared by the altitude and radio altitude rows: 1000 ft reads as 304.8 m.
constexpr double kMetresPerFoot = 0.3048;
// For example, 1000 ft/min reads as 1300.48, which is 5.08 m/s x 256. The read multiplies and the
// write divides by the same factor, so a written value reads back unchanged apart from rounding.
constexpr double kFpmPerMps256 = 1.30048;  // ft/min = (m/s x 256) / 1.30048
// Latitude 45 degrees reads as about 5000875.
constexpr double kLatUnits = 111130.555555;
// Longitude 180 degrees gives about 1.4e14, which is still far below 2^53, so a double resolves
// fractions of one unit.
constexpr double kLonUnits = 781875100000.0;

// Switch tokens are read as exactly 1.0 or 0.0, whatever number was last written to them.
double bit(bool on) { return on ? 1.0 : 0.0; }
// Any nonzero value switches on, negative numbers and NaN included; a token written as 2 therefore
// reads back as 1.
bool on(double value) { return value != 0.0; }

// Returns a whole number within [lowest, highest]. The BCD conversions need this before they cast
// to an unsigned integer, because casting a negative, NaN or too large double is undefined
// behaviour.
double whole_clamped(double value, double lowest, double highest) {
    // The test is negated on purpose: NaN fails every comparison, so it ends up here as lowest
    // instead of passing through to the cast.
    if (!(value >= lowest)) return lowest;
    // The fraction is cut off, not rounded, so 5.9 becomes 5; callers that want the nearest number
    // round first.
    return value > highest ? highest : std::trunc(value);
}

// Radio frequencies in BCD without the leading 1 (117.95 MHz -> 0x1795).
double mhz_bcd(double mhz) {
    // Rounding comes before the truncation in whole_clamped because a decimal frequency is rarely
    // exact in binary: a product just under 1795 would otherwise lose a whole hundredth.
    double hundredths = std::round((mhz - 100.0) * 100.0);
    // The upper limit of 9999 keeps the result to four BCD digits, and anything below 100 MHz
    // becomes 0. For 117.95 the hundredths are 1795 and the token value is 0x1795, that is 6037 as
    // a number.
    return static_cast<double>(to_bcd(static_cast<std::uint32_t>(whole_clamped(hundredths, 0.0, 9999.0))));
}
// Inverse of mhz_bcd: 6037 is 0x1795, from_bcd makes it 1795, and the result is 117.95 MHz.
double bcd_mhz(double bcd) {
    // The clamp admits four BCD digits. Negative input and NaN give 100.0 MHz, and 0xFFFF gives
    // 199.99 MHz because from_bcd counts digits above 9 as 9.
    return 100.0 + from_bcd(static_cast<std::uint32_t>(whole_clamped(bcd, 0.0, 65535.0))) / 100.0;
}

// Wraps an expression over a (the aircraft) and e (the engine index) in a lambda without captures,
// which converts to the plain function pointer that TokenRow holds. The void casts silence
// unused-parameter warnings, since a row need not use both.
#define R(expr) [](const Aircraft& a, int e) -> double { (void)a; (void)e; return (expr); }
// The counterpart for writing, with v as the incoming value in the token's unit. In both macros a
// comma in the argument has to stand inside parentheses, or the preprocessor takes what follows as
// a second argument.
#define W(stmt) [](Aircraft& a, int e, double v) { (void)e; stmt; }

// One line of the table below, before it is expanded per engine. It holds only numbers, string
// literals and function pointers, so the table owns nothing that needs freeing.
struct TokenRow {
    // For a row with a step this is the token of engine index 0; the other engines' numbers are
    // derived from it.
    std::int32_t number;
    // Thrust lever 128 with step 35 puts engine index 1 at 163.
    std::int32_t step;  // engine block step, 0 for a single token
    const char* quantity;
    const char* unit;
    // The second argument is the engine index, which is 0 for single tokens.
    double (*read)(const Aircraft&, int);
    // Null marks a token that cannot be written, so test it before calling. Where present it
    // converts the value back to the field's unit before storing it.
    void (*write)(Aircraft&, int, double);
};

const TokenRow kRows[] = {
    {1, 0, "host tick count", "frames, 18 per second", R(static_cast<double>(a.frames)), nullptr},
    {3, 0, "clock hours", "hours 0..23", R(std::floor(time_of_day_s(a) / 3600.0)), nullptr},
    {4, 0, "clock minutes", "minutes 0..59", R(std::floor(std::fmod(time_of_day_s(a), 3600.0) / 60.0)), nullptr},
    {5, 0, "clock seconds", "seconds 0..59", R(std::floor(std::fmod(time_of_day_s(a), 60.0))), nullptr},
    {6, 0, "clock hour value", "hours 0..24 with the minutes", R(time_of_day_s(a) / 3600.0), nullptr},
    {7, 0, "clock minute value", "minutes 0..60 with the seconds", R(std::fmod(time_of_day_s(a), 3600.0) / 60.0), nullptr},
    {10, 0, "panel lights", "1 on", R(bit(a.panel_lights)), W(a.panel_lights = on(v))},
    {13, 0, "pitot heat", "1 on", R(bit(a.pitot_heat)), W(a.pitot_heat = on(v))},
    {14, 0, "landing lights", "1 on", R(bit(a.landing_lights)), W(a.landing_lights = on(v))},
    {15, 0, "smoke effect", "1 on", R(bit(a.smoke)), W(a.smoke = on(v))},
    {16, 0, "ADF 1 frequency hundreds, tens, units", "BCD kHz",
     R(static_cast<double>(to_bcd(static_cast<std::uint32_t>(std::fmod(std::floor(a.adf1_khz), 1000.0))))), nullptr},
    {18, 0, "ADF 1 frequency thousands and tenths", "BCD: thousands in bits 8-11, tenths in 0-3",
     R(static_cast<double>((static_cast<std::uint32_t>(std::floor(a.adf1_khz / 1000.0)) << 8) |
                           static_cast<std::uint32_t>(std::fmod(std::round(a.adf1_khz * 10.0), 10.0)))),
     nullptr},
    {23, 0, "COM 1 frequency", "BCD MHz without the leading 1", R(mhz_bcd(a.com1_mhz)), W(a.com1_mhz = bcd_mhz(v))},
    {24, 0, "NAV 1 frequency", "BCD MHz without the leading 1", R(mhz_bcd(a.nav1_mhz)), W(a.nav1_mhz = bcd_mhz(v))},
    {27, 0, "NAV 2 frequency", "BCD MHz without the leading 1", R(mhz_bcd(a.nav2_mhz)), W(a.nav2_mhz = bcd_mhz(v))},
    {31, 0, "DME 1 distance", "nm slant range, -1 without a reply", R(a.dme1_nm), nullptr},
    {35, 0, "DME 2 distance", "nm slant range, -1 without a reply", R(a.dme2_nm), nullptr},
    {38, 0, "transponder code", "BCD, four digits 0..7",
     R(static_cast<double>(a.transponder[0] << 12 | a.transponder[1] << 8 | a.transponder[2] << 4 | a.transponder[3])),
     nullptr},
    {39, 0, "RMI pointer 1 bearing", "degrees to the NAV 1 VOR relative to the heading, 90 without one", R(a.rmi1_bearing), nullptr},
    {40, 0, "localizer deviation", "NAV 1 needle units -127..127, positive: the course lies right", R(a.localizer_deviation), nullptr},
    {41, 0, "glideslope deviation", "needle units -127..127, negative below", R(a.glideslope_deviation), nullptr},
    {43, 0, "navigation flag", "1 shows the LOC flag: NAV 1 hears no course", R(a.nav_flag), nullptr},
    {44, 0, "glideslope flag", "1 with a glideslope signal", R(a.glideslope_flag), nullptr},
    {45, 0, "course 1 (OBS)", "degrees", R(a.course1_deg), W(a.course1_deg = normalise_360(v))},
    {54, 0, "course 2 (OBS)", "degrees", R(a.course2_deg), W(a.course2_deg = normalise_360(v))},
    {59, 0, "RMI pointer 2 bearing", "degrees to the NAV 2 VOR relative to the heading, 90 without one", R(a.rmi2_bearing), nullptr},
    {60, 0, "on the ground", "1 on the ground", R(bit(a.on_ground)), W(a.on_ground = on(v))},
    {61, 0, "indicated airspeed", "knots", R(a.ias_kt), W(a.ias_kt = v)},
    {63, 0, "maximum allowable airspeed", "knots x 128",
     R(std::min(380.0, a.mach > 0.0 ? a.ias_kt * 0.86 / a.mach : 380.0) * 128.0), nullptr},
    {64, 0, "Mach number", "Mach x 20480", R(a.mach * 20480.0), nullptr},
    {65, 0, "vertical speed", "m/s x 256", R(a.vs_fpm * kFpmPerMps256), W(a.vs_fpm = v / kFpmPerMps256)},
    {69, 0, "slip ball", "-127..127, positive right", R(slip_ball(a)), nullptr},
    {70, 0, "turn rate", "degrees per second x 300, positive right", R(a.turn_rate_dps * 300.0), nullptr},
    {71, 0, "latitude", "degrees x 111130.555555", R(a.lat_deg * kLatUnits), W(a.lat_deg = v / kLatUnits)},
    {72, 0, "longitude", "degrees x 781875100000", R(a.lon_deg * kLonUnits), W(a.lon_deg = v / kLonUnits)},
    {73, 0, "altitude", "metres", R(a.altitude_ft * kMetresPerFoot), W(a.altitude_ft = v / kMetresPerFoot)},
    {74, 0, "indicated altitude", "feet", R(indicated_altitude_ft(a)), W(a.altitude_ft = v - (a.baro_inhg - 29.92) * 1000.0)},
    {75, 0, "altimeter setting, millibars", "millibars", R(a.baro_inhg * 33.8639), W(a.baro_inhg = v / 33.8639)},
    {76, 0, "altimeter setting, inches", "inches of mercury", R(a.baro_inhg), W(a.baro_inhg = v)},
    {77, 0, "pitch attitude", "degrees, positive nose down", R(a.pitch_deg), W(a.pitch_deg = v)},
    {78, 0, "pitch", "degrees, positive nose down", R(a.pitch_deg), nullptr},
    {79, 0, "bank attitude", "degrees, positive left wing down", R(a.bank_deg), W(a.bank_deg = v)},
    {80, 0, "bank angle", "degrees, positive left wing down", R(a.bank_deg), nullptr},
    {81, 0, "heading", "degrees magnetic", R(normalise_360(a.heading_deg - a.magnetic_variation_deg)), nullptr},
    {82, 0, "magnetic variation", "degrees, subtracted from a true heading", R(a.magnetic_variation_deg),
     W(a.magnetic_variation_deg = v)},
    {84, 0, "magnetic heading", "degrees magnetic", R(normalise_360(a.heading_deg - a.magnetic_variation_deg)), nullptr},
    {86, 0, "true heading", "degrees", R(a.heading_deg), W(a.heading_deg = normalise_360(v))},
    {103, 0, "autopilot master", "1 on", R(bit(a.autopilot.master)), W(a.autopilot.master = on(v))},
    {105, 0, "autopilot NAV hold", "1 on", R(bit(a.autopilot.nav_hold)), W(a.autopilot.nav_hold = on(v))},
    {107, 0, "autopilot heading bug", "degrees", R(a.autopilot.heading_bug), W(a.autopilot.heading_bug = normalise_360(v))},
    {111, 0, "autopilot approach hold", "1 on", R(bit(a.autopilot.approach_hold)), W(a.autopilot.approach_hold = on(v))},
    {114, 0, "yaw damper", "1 on", R(bit(a.autopilot.yaw_damper)), W(a.autopilot.yaw_damper = on(v))},
    {119, 0, "autopilot vertical-speed hold", "1 on", R(bit(a.autopilot.vs_hold)), W(a.autopilot.vs_hold = on(v))},
    {120, 0, "autopilot held vertical speed", "ft/min", R(a.autopilot.vs_target_fpm), W(a.autopilot.vs_target_fpm = v)},
    {128, 35, "thrust lever position", "-4096..16383, negative reverse", R(a.engines[e].throttle),
     W(a.engines[e].throttle = v)},
    {130, 35, "mixture lever position", "0..16384", R(a.engines[e].mixture), W(a.engines[e].mixture = v)},
    {131, 35, "combustion", "1 while burning fuel", R(bit(a.engines[e].combustion)), W(a.engines[e].combustion = on(v))},
    {135, 35, "scaled N1", "16384 = 100 %", R(a.engines[e].n1_pct * 163.84), nullptr},
    {136, 35, "scaled N2", "16384 = 100 %", R(a.engines[e].n2_pct * 163.84), W(a.engines[e].n2_pct = v / 163.84)},
    {148, 35, "oil pressure", "pounds per square foot", R(a.engines[e].oil_pressure_psf), nullptr},
    {303, 0, "fuel tank 1 quantity", "gallons", R(a.fuel_gallons[0]), W(a.fuel_gallons[0] = v)},
    {304, 0, "fuel tank 2 quantity", "gallons", R(a.fuel_gallons[1]), W(a.fuel_gallons[1] = v)},
    {305, 0, "fuel tank 3 quantity", "gallons", R(a.fuel_gallons[2]), W(a.fuel_gallons[2] = v)},
    {306, 0, "fuel weight", "pounds per gallon", R(a.fuel_lb_per_gallon), W(a.fuel_lb_per_gallon = v)},
    {318, 0, "elevator trim position", "-16383..16383", R(a.trim), W(a.trim = v)},
    {323, 0, "parking brake", "1 set", R(bit(a.parking_brake)), W(a.parking_brake = on(v))},
    {324, 0, "spoilers armed", "1 armed", R(bit(a.spoilers_armed)), W(a.spoilers_armed = on(v))},
    {325, 0, "speed-brake handle position", "0..16383", R(a.spoiler_handle), W(a.spoiler_handle = v)},
    {328, 0, "flap handle position", "0..16383", R(a.flap_handle), W(a.flap_handle = v)},
    {329, 0, "flap position", "0..16383", R(a.flaps), W(a.flaps = v)},
    {331, 0, "gear handle", "0 up, 1 down", R(bit(a.gear_down_handle)), W(a.gear_down_handle = on(v))},
    {332, 0, "gear position, nose", "0 up .. 16383 down and locked", R(a.gear[0]), W(a.gear[0] = v)},
    {333, 0, "gear position, left", "0 up .. 16383 down and locked", R(a.gear[1]), W(a.gear[1] = v)},
    {334, 0, "gear position, right", "0 up .. 16383 down and locked", R(a.gear[2]), W(a.gear[2] = v)},
    {335, 0, "units of measure", "2 metric", R(a.units), W(a.units = v)},
    {341, 0, "outside air temperature", "degrees C", R(a.oat_c), nullptr},
    {343, 0, "wind speed", "knots", R(a.wind_speed_kt), W(a.wind_speed_kt = v)},
    {344, 0, "wind direction", "degrees, where the wind blows from", R(a.wind_dir_deg), W(a.wind_dir_deg = normalise_360(v))},
    {350, 0, "total air temperature", "degrees C / 256", R(a.tat_c / 256.0), nullptr},
    {354, 0, "marker beacon", "0 none, 1 outer, 2 middle, 3 inner", R(a.marker), nullptr},
    {363, 0, "avionics master", "1 on", R(bit(a.avionics_master)), W(a.avionics_master = on(v))},
    {364, 0, "battery master", "1 on", R(bit(a.battery_master)), W(a.battery_master = on(v))},
    {368, 0, "beacon light", "1 on", R(bit(a.beacon)), W(a.beacon = on(v))},
    {369, 0, "taxi lights", "1 on", R(bit(a.taxi_lights)), W(a.taxi_lights = on(v))},
    {550, 0, "ADF 1 relative bearing", "degrees relative to the heading, 90 without a beacon", R(a.adf_relative_bearing),
     nullptr},
    {551, 0, "aircraft motion", "ground speed, knots", R(a.ground_speed_mps * 1.9438), nullptr},
    {557, 0, "time of day", "seconds 0..86399", R(std::floor(time_of_day_s(a))), nullptr},
    {563, 10, "host starter", "1 while the starter runs", R(bit(a.engines[e].starter)), W(a.engines[e].starter = on(v))},
    {567, 10, "exhaust gas temperature", "degrees Rankine", R((a.engines[e].egt_c + 273.15) * 1.8),
     W(a.engines[e].egt_c = v / 1.8 - 273.15)},
    {604, 0, "simulation clock", "seconds", R(a.sim_seconds), nullptr},
    {614, 0, "radio altitude", "metres", R(std::max(a.altitude_ft * kMetresPerFoot - a.terrain_m, 0.0)), nullptr},
    {619, 0, "navigation lights", "1 on", R(bit(a.nav_lights)), W(a.nav_lights = on(v))},
    {621, 0, "wing lights", "1 on", R(bit(a.wing_lights)), W(a.wing_lights = on(v))},
    {624, 19, "N1", "percent", R(a.engines[e].n1_pct), nullptr},
    {625, 19, "N2", "percent", R(a.engines[e].n2_pct), W(a.engines[e].n2_pct = v)},
    {626, 19, "corrected N1", "percent",
     R(a.engines[e].n1_pct / std::sqrt(std::max(a.oat_c + 273.15, 1.0) / 288.15)), nullptr},
    {631, 19, "exhaust gas temperature, pointer", "degrees Rankine", R((a.engines[e].egt_c + 273.15) * 1.8), nullptr},
    {632, 19, "thrust augmentation", "1 while injecting", R(a.engines[e].augmentation), W(a.engines[e].augmentation = v)},
    {638, 19, "fuel flow", "pounds per hour", R(a.engines[e].fuel_flow_pph), nullptr},
    {740, 0, "generator switch", "1 on", R(bit(a.generator_switch)), W(a.generator_switch = on(v))},
    {753, 0, "INS electrical power", "1 powered", R(electrical_power(a)), nullptr},
    {783, 0, "rudder trim", "-1..1", R(0.0), nullptr},
    {832, 0, "ground velocity", "metres per second", R(a.ground_speed_mps), nullptr},
    {848, 0, "navigation source GPS", "1 when the autopilot follows the GPS", R(bit(a.autopilot.nav_gps)),
     W(a.autopilot.nav_gps = on(v))},
    {853, 0, "to/from indication", "1 to, -1 from the NAV 1 VOR, 0 none", R(a.to_from), nullptr},
    {869, 0, "landing lights extended", "1 extended", R(bit(a.landing_lights_extended)),
     W(a.landing_lights_extended = on(v))},
    {903, 0, "ejectors", "1 on", R(bit(a.ejectors)), W(a.ejectors = on(v))},
    {276, 0, "attitude gyro failure", "1 failed", R(a.gyro_failure), W(a.gyro_failure = v)},
    {279, 0, "turn coordinator flag", "icon index", R(a.turn_flag), W(a.turn_flag = v)},
};

#undef R
#undef W

// Runs once, from token_table. Each entry carries its engine index, so whoever calls read or write
// passes that index back and the same function serves all engines.
std::vector<TokenInfo> build_table() {
    std::vector<TokenInfo> entries;
    for (const TokenRow& row : kRows) {
        // A step of 0 means a single token, which gets one entry with engine index 0; otherwise
        // the row is repeated kEngines times.
        int engines = row.step == 0 ? 1 : kEngines;
        // With number 624 and step 19, engine index 0 gets 624 and engine index 1 gets 643.
        for (int engine = 0; engine < engines; ++engine)
            entries.push_back({row.number + engine * row.step, row.quantity, row.unit, engine, row.read, row.write});
    }
    // Expansion leaves the numbers out of order, for instance 163 before 130, and some rows are
    // listed out of sequence too. The sort has to finish before token_index takes addresses, since
    // it moves entries. It is not stable, so two entries with one number would have no defined
    // order.
    std::sort(entries.begin(), entries.end(), [](const TokenInfo& x, const TokenInfo& y) { return x.number < y.number; });
    return entries;
}

}  // namespace

// The reference stays valid for the rest of the program, and so do pointers to its entries,
// because the vector is const and is not changed after it is built.
const std::vector<TokenInfo>& token_table() {
    // A function-local static is initialised on the first call, once even with several threads,
    // and does not depend on the order in which other globals are constructed.
    static const std::vector<TokenInfo> entries = build_table();
    return entries;
}

// Lookup by token number, built on the first call; it calls token_table, so the table exists
// before any pointer to it is taken.
const TokenIndex& token_index() {
    static const TokenIndex index = [] {
        // The empty braces clear the index, so a number without a row yields null and callers have
        // to check for it.
        TokenIndex built{};
        // The loop variable must be a reference: the index stores its address, and a copy would
        // leave pointers to an object that is gone. The range test keeps the write inside the
        // array and leaves slot 0 empty.
        for (const TokenInfo& entry : token_table())
            if (entry.number > 0 && entry.number < TokenIndex::kNumbers) built.by_number[entry.number] = &entry;
        return built;
    }();
    return index;
}

// Packs decimal digits into nibbles, lowest digit first: 1795 gives 5, then 9 << 4, 7 << 8 and 1
// << 12, together 0x1795. Zero gives 0.
std::uint32_t to_bcd(std::uint32_t value) {
    std::uint32_t result = 0;
    // Eight digits fit in 32 bits. The shift limit drops higher digits and also prevents a shift
    // by 32, which is undefined.
    for (int shift = 0; shift < 32 && value > 0; shift += 4, value /= 10) result |= (value % 10) << shift;
    return result;
}

// Reads each nibble as a decimal digit. A nibble above 9 is no BCD digit and counts as 9, so 0x1A
// gives 19.
std::uint32_t from_bcd(std::uint32_t bcd) {
    std::uint32_t result = 0;
    std::uint32_t scale = 1;
    // At most eight nibbles are read, so the result stays at or below 99999999 and neither it nor
    // scale overflows.
    for (; bcd > 0; bcd >>= 4, scale *= 10) result += std::min<std::uint32_t>(bcd & 0xF, 9) * scale;
    return result;
}

}  // namespace host
