// What the host offers the module by number: its tokens (read through MODULE_VAR records),
// its key events (sent with trigger_key_event) and the calculator expressions the module
// evaluates. Each entry carries the quantity and unit as the module uses it; where the host's
// meaning is not the module's concern, the entry says what the module does with it.
//
// A token value used whole is truncated toward zero (host_int); "1 on" means the module
// tests for exactly 1.
#pragma once

#include <cstdint>

// ---- clocks and frames ------------------------------------------------------------------------

constexpr std::int32_t TOKEN_TICKS = 1;               // host tick count, 18 per second
constexpr std::int32_t TOKEN_CLOCK_HOURS = 3;         // simulator clock, hours 0..23
constexpr std::int32_t TOKEN_CLOCK_MINUTES = 4;       // simulator clock, minutes 0..59
constexpr std::int32_t TOKEN_CLOCK_SECONDS = 5;       // simulator clock, seconds 0..59 (used whole)
constexpr std::int32_t TOKEN_CLOCK_HOUR_HAND = 6;     // hour value 0..24 with its fraction
constexpr std::int32_t TOKEN_CLOCK_MINUTE_HAND = 7;   // minute value 0..60 with its fraction
constexpr std::int32_t TOKEN_TIME_OF_DAY = 557;       // seconds 0..86399
constexpr std::int32_t TOKEN_SIMULATION_CLOCK = 604;  // seconds; stands still while paused

// ---- air data ---------------------------------------------------------------------------------

constexpr std::int32_t TOKEN_AIRSPEED = 61;                  // indicated airspeed, knots
constexpr std::int32_t TOKEN_MAX_AIRSPEED = 63;              // maximum allowable airspeed, knots x 128
constexpr std::int32_t TOKEN_MACH = 64;                      // Mach number x 20480
constexpr std::int32_t TOKEN_VERTICAL_SPEED = 65;            // m/s x 256, negative descending
constexpr double VERTICAL_SPEED_UNITS_PER_FPM = 1.30048;     // token 65 / this = feet per minute
constexpr std::int32_t TOKEN_ALTITUDE_METRES = 73;           // aircraft altitude, metres
constexpr std::int32_t TOKEN_ALTITUDE = 74;                  // indicated altitude, feet
constexpr std::int32_t TOKEN_PRESSURE_MILLIBARS = 75;        // altimeter setting, millibars
constexpr std::int32_t TOKEN_PRESSURE_INCHES = 76;           // altimeter setting, inches of mercury
constexpr std::int32_t TOKEN_OUTSIDE_AIR_TEMPERATURE = 341;  // degrees Celsius
constexpr std::int32_t TOKEN_TOTAL_AIR_TEMPERATURE = 350;    // degrees Celsius / 256
constexpr std::int32_t TOKEN_RADIO_ALTITUDE = 614;           // metres
// Units of measure: 2 selects metric tooltips; the fuel gauges take any non-zero value as metric.
constexpr std::int32_t TOKEN_UNITS = 335;

// ---- attitude, heading, position, wind --------------------------------------------------------

constexpr std::int32_t TOKEN_SLIP_BALL = 69;           // inclinometer ball position, host units
constexpr std::int32_t TOKEN_TURN_RATE = 70;           // turn rate, host units (TC needle -900..900)
constexpr std::int32_t TOKEN_TURN_FLAG = 279;          // icon index of the TC flag
constexpr std::int32_t TOKEN_PITCH = 77;               // pitch attitude, degrees, positive nose down
constexpr std::int32_t TOKEN_PITCH_TIP = 78;           // pitch for tooltips, degrees, negated for display
constexpr std::int32_t TOKEN_BANK = 79;                // bank attitude, degrees
constexpr std::int32_t TOKEN_BANK_ANGLE = 80;          // bank angle, degrees (autopilot and tooltips)
constexpr std::int32_t TOKEN_HEADING = 81;             // heading shown on the compass cards, degrees
constexpr std::int32_t TOKEN_MAGNETIC_VARIATION = 82;  // degrees, subtracted from a true heading
constexpr std::int32_t TOKEN_MAGNETIC_HEADING = 84;    // degrees (tooltips, radio coupling)
constexpr std::int32_t TOKEN_TRUE_HEADING = 86;        // degrees
constexpr std::int32_t TOKEN_GYRO_FAILURE = 276;       // attitude gyro failed: 1 (flags of ADI, RMI)
constexpr std::int32_t TOKEN_LATITUDE = 71;            // degrees x LATITUDE_UNITS_PER_DEGREE
constexpr std::int32_t TOKEN_LONGITUDE = 72;           // degrees x LONGITUDE_UNITS_PER_DEGREE, east positive
constexpr double LATITUDE_UNITS_PER_DEGREE = 111130.555555;
constexpr double LONGITUDE_UNITS_PER_DEGREE = 781875100000.0;
constexpr std::int32_t TOKEN_WIND_SPEED = 343;  // knots
// The ambient wind direction, degrees the wind blows from: the module's choice of host value.
constexpr std::int32_t TOKEN_WIND_DIRECTION = 344;
constexpr std::int32_t TOKEN_AIRCRAFT_MOTION = 551;  // INS alignment is refused while |value| >= 1
constexpr std::int32_t TOKEN_GROUND_VELOCITY = 832;  // metres per second
constexpr std::int32_t TOKEN_ON_GROUND = 60;         // 1 on the ground

// ---- radios and navigation indicators ---------------------------------------------------------

// Frequencies are BCD; VHF ones are 16 bits without the leading 1 (0x1130 is 111.30 MHz).
constexpr std::int32_t TOKEN_ADF1_FREQUENCY = 16;         // kHz hundreds, tens, units in bits 8-11, 4-7, 0-3
constexpr std::int32_t TOKEN_ADF1_THOUSANDS_TENTHS = 18;  // kHz thousands in bits 8-11, tenths in bits 0-3
constexpr std::int32_t TOKEN_COM1_FREQUENCY = 23;
constexpr std::int32_t TOKEN_NAV1_FREQUENCY = 24;
constexpr std::int32_t TOKEN_NAV2_FREQUENCY = 27;
constexpr std::int32_t TOKEN_TRANSPONDER = 38;           // four BCD digits, one per 4 bits
constexpr std::int32_t TOKEN_DME1_DISTANCE = 31;         // nm
constexpr std::int32_t TOKEN_DME2_DISTANCE = 35;         // nm
constexpr std::int32_t TOKEN_RMI1_BEARING = 39;          // degrees
constexpr std::int32_t TOKEN_RMI2_BEARING = 59;          // degrees
constexpr std::int32_t TOKEN_LOCALIZER_DEVIATION = 40;   // host needle units
constexpr std::int32_t TOKEN_GLIDESLOPE_DEVIATION = 41;  // host needle units, negative below the glideslope
constexpr std::int32_t TOKEN_NAV_FLAG = 43;              // the LOC flag shows at 1
constexpr std::int32_t TOKEN_GLIDESLOPE_FLAG = 44;       // non-zero with a glideslope signal
constexpr std::int32_t TOKEN_COURSE1 = 45;               // selected course 1, degrees
constexpr std::int32_t TOKEN_COURSE2 = 54;               // selected course 2, degrees
constexpr std::int32_t TOKEN_COURSE_ANGLE = 550;         // degrees relative to the aircraft heading
constexpr std::int32_t TOKEN_MARKER_BEACON = 354;        // 0 none, 1 to 3 the three beacons
constexpr std::int32_t TOKEN_TO_FROM = 853;              // positive to, negative from, 0 none
constexpr std::int32_t TOKEN_GPS_NAVIGATION = 848;       // the radio coupling steers only at 0
constexpr std::int32_t TOKEN_INS_POWER = 753;            // INS electrical power; 0: on its battery

// ---- autopilot --------------------------------------------------------------------------------

constexpr std::int32_t TOKEN_AP_MASTER = 103;               // 1 engaged
constexpr std::int32_t TOKEN_AP_NAV_HOLD = 105;             // 1 on
constexpr std::int32_t TOKEN_AP_HEADING_BUG = 107;          // degrees
constexpr std::int32_t TOKEN_AP_APPROACH_HOLD = 111;        // 1 on
constexpr std::int32_t TOKEN_YAW_DAMPER = 114;              // non-zero on
constexpr std::int32_t TOKEN_AP_VERTICAL_SPEED_HOLD = 119;  // non-zero on
constexpr std::int32_t TOKEN_AP_VERTICAL_SPEED = 120;       // vertical speed held, ft/min

// ---- controls and airframe --------------------------------------------------------------------

constexpr std::int32_t TOKEN_TRIM = 318;           // trim position, used whole
constexpr std::int32_t TOKEN_PARKING_BRAKE = 323;  // non-zero set
// Read with token 60 at the quadrant's pre-initialize: both 1 send KEY_SPOILERS_ARM_TOGGLE.
constexpr std::int32_t TOKEN_SPOILERS_ARMED = 324;
constexpr std::int32_t TOKEN_SPEED_BRAKE_HANDLE = 325;   // 0..16383 full extension
constexpr std::int32_t TOKEN_FLAP_HANDLE = 328;          // 0..16383
constexpr std::int32_t TOKEN_FLAP_POSITION = 329;        // 0 up .. 16383 fully extended
constexpr std::int32_t TOKEN_GEAR_HANDLE = 331;          // icon index of the gear handle, 0 or 1
constexpr std::int32_t TOKEN_GEAR_POSITION = 332;        // 0 up .. 16383 down and locked
constexpr std::int32_t TOKEN_GEAR_LEFT_POSITION = 333;   // 0 up .. 16383 down and locked
constexpr std::int32_t TOKEN_GEAR_RIGHT_POSITION = 334;  // 0 up .. 16383 down and locked
constexpr std::int32_t TOKEN_QUADRANT_INDICATOR = 783;   // shown by two sliders of THROTTLE_QUAD
constexpr std::int32_t TOKEN_EJECTORS = 903;             // non-zero on

// ---- fuel -------------------------------------------------------------------------------------

constexpr std::int32_t TOKEN_FUEL_QUANTITY_1 = 303;  // gallons
constexpr std::int32_t TOKEN_FUEL_QUANTITY_2 = 304;  // gallons
constexpr std::int32_t TOKEN_FUEL_QUANTITY_3 = 305;  // gallons
constexpr std::int32_t TOKEN_FUEL_WEIGHT = 306;      // pounds per gallon

// ---- electrical and lights --------------------------------------------------------------------

constexpr std::int32_t TOKEN_BATTERY_MASTER = 364;           // 1 on: electrical power without an engine
constexpr std::int32_t TOKEN_AVIONICS_MASTER = 363;          // 1 on; the battery switch toggles it with 364
constexpr std::int32_t TOKEN_GENERATOR_SWITCH = 740;         // 1 on; the battery switch toggles it with 364
constexpr std::int32_t TOKEN_PANEL_LIGHTS = 10;              // non-zero on
constexpr std::int32_t TOKEN_PITOT_HEAT = 13;                // non-zero on
constexpr std::int32_t TOKEN_LANDING_LIGHTS = 14;            // above 0 on
constexpr std::int32_t TOKEN_LANDING_LIGHTS_EXTENDED = 869;  // 0 retracted
constexpr std::int32_t TOKEN_SMOKE = 15;                     // smoke effect, non-zero on
constexpr std::int32_t TOKEN_BEACON_LIGHT = 368;             // non-zero on
constexpr std::int32_t TOKEN_TAXI_LIGHTS = 369;              // above 0 on
constexpr std::int32_t TOKEN_NAV_LIGHTS = 619;               // non-zero on
constexpr std::int32_t TOKEN_WING_LIGHTS = 621;              // 1 on

// ---- engines ----------------------------------------------------------------------------------

// Engine tokens repeat per engine in three blocks with a fixed step. `engine` is the engine
// index: 0 for engine 1 to 3 for engine 4.
constexpr std::int32_t in_block_128(std::int32_t engine_1_token, int engine) { return engine_1_token + 35 * engine; }
constexpr std::int32_t in_block_560(std::int32_t engine_1_token, int engine) { return engine_1_token + 10 * engine; }
constexpr std::int32_t in_block_624(std::int32_t engine_1_token, int engine) { return engine_1_token + 19 * engine; }

// -4096..16383, negative in reverse thrust
constexpr std::int32_t token_thrust_lever(int engine) { return in_block_128(128, engine); }
// 0..16384; above 12000 the fuel lever counts as open
constexpr std::int32_t token_mixture_lever(int engine) { return in_block_128(130, engine); }
// 1 while the engine burns fuel (runs), else 0
constexpr std::int32_t token_combustion(int engine) { return in_block_128(131, engine); }
// N1 and N2 in the older numbering, 16384 = 100 %
constexpr std::int32_t token_n1_16384(int engine) { return in_block_128(135, engine); }
constexpr std::int32_t token_n2_16384(int engine) { return in_block_128(136, engine); }
// oil pressure; below 3500 the low-pressure lamp lights
constexpr std::int32_t token_oil_pressure(int engine) { return in_block_128(148, engine); }

// non-zero while the host's own starter runs
constexpr std::int32_t token_host_starter(int engine) { return in_block_560(563, engine); }
// exhaust gas temperature, degrees Rankine
constexpr std::int32_t token_egt_rankine(int engine) { return in_block_560(567, engine); }

// percent
constexpr std::int32_t token_n1(int engine) { return in_block_624(624, engine); }
constexpr std::int32_t token_n2(int engine) { return in_block_624(625, engine); }
// corrected N1, percent: the input of the EPR model
constexpr std::int32_t token_corrected_n1(int engine) { return in_block_624(626, engine); }
// bound to the EGT pointer's channel; its value is not used
constexpr std::int32_t token_egt_pointer(int engine) { return in_block_624(631, engine); }
// thrust augmentation (water injection), non-zero while on
constexpr std::int32_t token_augmentation(int engine) { return in_block_624(632, engine); }
// fuel flow, pounds per hour
constexpr std::int32_t token_fuel_flow(int engine) { return in_block_624(638, engine); }

static_assert(token_combustion(3) == 236 && token_thrust_lever(2) == 198 && token_oil_pressure(3) == 253);
static_assert(token_egt_rankine(3) == 597 && token_host_starter(1) == 573);
static_assert(token_fuel_flow(3) == 695 && token_augmentation(2) == 670 && token_n2(2) == 663);

// ---- key events -------------------------------------------------------------------------------

// The value sent with each is 0 unless the entry names one.
constexpr std::uint32_t KEY_GEAR_HANDLE = 0x10022;      // gear handle (sent by the host from an area)
constexpr std::uint32_t KEY_FLAPS_UP = 0x1003b;         // flap lever top detent
constexpr std::uint32_t KEY_FLAPS_FULL = 0x10043;       // flap lever bottom detent
constexpr std::uint32_t KEY_FLAP_HANDLE_SET = 0x100a2;  // value: handle position 0..16383
constexpr std::uint32_t KEY_SPEED_BRAKE_SET = 0x100fa;  // value: handle position 0..16383
constexpr std::uint32_t KEY_SPOILERS_ARM_TOGGLE = 0x10210;
constexpr std::uint32_t KEY_SPOILERS_RETRACT = 0x10211;
constexpr std::uint32_t KEY_SPOILERS_ARM_ON = 0x10212;
constexpr std::uint32_t KEY_SPOILERS_ARM_OFF = 0x10213;
constexpr std::uint32_t KEY_THRUST_LEVERS_SET = 0x100a1;  // all four; value: lever position
constexpr std::uint32_t KEY_PARKING_BRAKE = 0x100d8;

constexpr std::uint32_t KEY_COM1_WHOLE_DOWN = 0x10064;
constexpr std::uint32_t KEY_COM1_WHOLE_UP = 0x10065;
constexpr std::uint32_t KEY_COM1_FRACTION_DOWN = 0x10066;
constexpr std::uint32_t KEY_COM1_FRACTION_UP = 0x10067;
constexpr std::uint32_t KEY_NAV1_WHOLE_DOWN = 0x10068;
constexpr std::uint32_t KEY_NAV1_WHOLE_UP = 0x10069;
constexpr std::uint32_t KEY_NAV1_FRACTION_DOWN = 0x1006a;
constexpr std::uint32_t KEY_NAV1_FRACTION_UP = 0x1006b;
constexpr std::uint32_t KEY_NAV2_WHOLE_DOWN = 0x1006c;
constexpr std::uint32_t KEY_NAV2_WHOLE_UP = 0x1006d;
constexpr std::uint32_t KEY_NAV2_FRACTION_DOWN = 0x1006e;
constexpr std::uint32_t KEY_NAV2_FRACTION_UP = 0x1006f;
constexpr std::uint32_t KEY_ADF1_HUNDREDS_UP = 0x10070;
constexpr std::uint32_t KEY_ADF1_TENS_UP = 0x10071;
constexpr std::uint32_t KEY_ADF1_UNITS_UP = 0x10072;
constexpr std::uint32_t KEY_ADF1_HUNDREDS_DOWN = 0x10082;
constexpr std::uint32_t KEY_ADF1_TENS_DOWN = 0x10083;
constexpr std::uint32_t KEY_ADF1_UNITS_DOWN = 0x10084;
constexpr std::uint32_t KEY_ADF2_HUNDREDS_UP = 0x103f0;
constexpr std::uint32_t KEY_ADF2_TENS_UP = 0x103f1;
constexpr std::uint32_t KEY_ADF2_UNITS_UP = 0x103f2;
constexpr std::uint32_t KEY_ADF2_HUNDREDS_DOWN = 0x103f4;
constexpr std::uint32_t KEY_ADF2_TENS_DOWN = 0x103f5;
constexpr std::uint32_t KEY_ADF2_UNITS_DOWN = 0x103f6;
// Transponder digit up and down, thousands to units: first + digit.
constexpr std::uint32_t KEY_TRANSPONDER_DIGIT_UP_FIRST = 0x10073;
constexpr std::uint32_t KEY_TRANSPONDER_DIGIT_DOWN_FIRST = 0x10397;
constexpr std::uint32_t KEY_COURSE1_SET = 0x100b4;  // value: degrees
constexpr std::uint32_t KEY_COURSE2_SET = 0x100b5;  // value: degrees
constexpr std::uint32_t KEY_PRESSURE_SETTING_UP = 0x1015b;
constexpr std::uint32_t KEY_PRESSURE_SETTING_DOWN = 0x1015c;

// The CLOCK's knobs and button, sent by the host from their areas.
constexpr std::uint32_t KEY_CLOCK_KNOB1_DOWN = 0x10079;
constexpr std::uint32_t KEY_CLOCK_KNOB1_UP = 0x1007a;
constexpr std::uint32_t KEY_CLOCK_KNOB2_DOWN = 0x1007b;
constexpr std::uint32_t KEY_CLOCK_KNOB2_UP = 0x1007c;
constexpr std::uint32_t KEY_CLOCK_BUTTON = 0x1007d;
// The panel-window toggles TOGGLE2 to TOGGLE7: first + (n - 2).
constexpr std::uint32_t KEY_PANEL_WINDOW_FIRST = 0x10173;

constexpr std::uint32_t KEY_ROLL_TOWARD_LARGER_BANK = 0x10095;
constexpr std::uint32_t KEY_ROLL_NEUTRAL = 0x10096;
constexpr std::uint32_t KEY_ROLL_TOWARD_SMALLER_BANK = 0x10097;
constexpr std::uint32_t KEY_AP_MASTER_OFF = 0x100ff;
constexpr std::uint32_t KEY_AP_MASTER_ON = 0x10100;
constexpr std::uint32_t KEY_AP_HEADING_HOLD_ON = 0x10106;
constexpr std::uint32_t KEY_AP_ATTITUDE_HOLD_ON = 0x1010c;  // value 1
constexpr std::uint32_t KEY_AP_APPROACH_HOLD = 0x1010e;
constexpr std::uint32_t KEY_AP_WING_LEVELER_ON = 0x10111;  // value 1
constexpr std::uint32_t KEY_AP_NAV_HOLD = 0x10113;
constexpr std::uint32_t KEY_AP_ATTITUDE_HOLD_OFF = 0x10114;  // value 1
constexpr std::uint32_t KEY_AP_APPROACH_HOLD_OFF = 0x10116;
constexpr std::uint32_t KEY_AP_HEADING_HOLD_OFF = 0x10119;  // value 1
constexpr std::uint32_t KEY_AP_WING_LEVELER_OFF = 0x1011b;
constexpr std::uint32_t KEY_AP_VERTICAL_SPEED_SET = 0x101f4;  // value: ft/min
constexpr std::uint32_t KEY_AP_HEADING_BUG_SET = 0x101fa;     // value: whole degrees
constexpr std::uint32_t KEY_YAW_DAMPER_ON = 0x10215;
constexpr std::uint32_t KEY_YAW_DAMPER_OFF = 0x10216;
constexpr std::uint32_t KEY_AP_ALTITUDE_HOLD_ON = 0x10237;
constexpr std::uint32_t KEY_AP_ALTITUDE_HOLD_OFF = 0x10238;
constexpr std::uint32_t KEY_AP_BANK_HOLD = 0x1023b;            // value 0 or 1
constexpr std::uint32_t KEY_AP_VERTICAL_SPEED_HOLD = 0x10243;  // value 1 on, 0 off
constexpr std::uint32_t KEY_AP_ALTITUDE_SET = 0x1024c;         // value: target altitude, feet
constexpr std::uint32_t KEY_AP_NAV_SOURCE = 0x10347;           // sent on the way to INS and EXT NAV

constexpr std::uint32_t KEY_SMOKE_ON = 0x10201;
constexpr std::uint32_t KEY_SMOKE_OFF = 0x10202;
constexpr std::uint32_t KEY_PANEL_LIGHTS_ON = 0x10208;
constexpr std::uint32_t KEY_PANEL_LIGHTS_OFF = 0x10209;
constexpr std::uint32_t KEY_LANDING_LIGHTS_ON = 0x1020b;
constexpr std::uint32_t KEY_LANDING_LIGHTS_OFF = 0x1020c;
constexpr std::uint32_t KEY_LANDING_LIGHTS_EXTEND = 0x10357;  // extend/retract toggle
constexpr std::uint32_t KEY_PITOT_HEAT_ON = 0x10218;
constexpr std::uint32_t KEY_PITOT_HEAT_OFF = 0x10219;
constexpr std::uint32_t KEY_BEACON_LIGHT = 0x102bf;      // toggles token 368
constexpr std::uint32_t KEY_TAXI_LIGHTS = 0x102c0;       // toggles token 369
constexpr std::uint32_t KEY_NAV_LIGHTS = 0x1034b;        // toggles token 619
constexpr std::uint32_t KEY_WING_LIGHTS = 0x1034a;       // toggles token 621
constexpr std::uint32_t KEY_BATTERY_MASTER = 0x102c1;    // toggles token 364
constexpr std::uint32_t KEY_AVIONICS_MASTER = 0x102c2;   // toggles token 363
constexpr std::uint32_t KEY_GENERATOR_SWITCH = 0x102f5;  // toggles token 740
constexpr std::uint32_t KEY_EJECTORS = 0x103b2;          // toggles token 903

// Per engine, `engine` the engine index as for the tokens.
// value: the lever position
constexpr std::uint32_t key_thrust_lever_set(int engine) { return 0x1011cu + static_cast<std::uint32_t>(engine); }
constexpr std::uint32_t key_host_starter_engage(int engine) { return 0x102fcu + static_cast<std::uint32_t>(engine); }
constexpr std::uint32_t key_host_starter_release(int engine) {
    return 0x10187u + 6u * static_cast<std::uint32_t>(engine);
}
// fuel on to the host engine: mixture full rich
constexpr std::uint32_t key_mixture_rich(int engine) { return 0x101bfu + 5u * static_cast<std::uint32_t>(engine); }
// fuel cut-off: mixture lean
constexpr std::uint32_t key_mixture_lean(int engine) { return 0x101c3u + 5u * static_cast<std::uint32_t>(engine); }
// value 1 starts injection, 0 stops it
constexpr std::uint32_t key_water_injection(int engine) { return 0x10337u + static_cast<std::uint32_t>(engine); }

static_assert(key_host_starter_release(3) == 0x10199 && key_water_injection(3) == 0x1033a);
static_assert(key_thrust_lever_set(3) == 0x1011f);

// ---- calculator expressions -------------------------------------------------------------------

constexpr const char* CALC_SIMULATION_RATE = "(P:SIMULATION RATE, number)";  // 1 at normal speed
constexpr const char* CALC_ADF2_RADIAL = "(A:ADF RADIAL:2,degrees)";
constexpr const char* CALC_ADF2_FREQUENCY = "(A:ADF ACTIVE FREQUENCY:2, KHz)";
