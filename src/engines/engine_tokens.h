// The host tokens and key events of the engines, the throttle quadrant and the start panel.
// Engine tokens repeat per engine in three blocks with a fixed step; `engine` is the engine
// index, 0 for engine 1 to 3 for engine 4.
#pragma once

#include <cstdint>

constexpr std::int32_t TOKEN_TICKS = 1;      // host tick count, 18 per second
constexpr std::int32_t TOKEN_ON_GROUND = 60;  // 1 on the ground
constexpr std::int32_t TOKEN_AIRSPEED = 61;   // indicated airspeed, knots
constexpr std::int32_t TOKEN_MACH = 64;       // Mach number x 20480
// Read with token 60 at the quadrant's pre-initialize: both 1 send KEY_SPOILERS_ARM_TOGGLE.
constexpr std::int32_t TOKEN_SPOILERS_ARMED = 324;
constexpr std::int32_t TOKEN_SPEED_BRAKE_HANDLE = 325;  // 0..16383 full extension
constexpr std::int32_t TOKEN_FLAP_HANDLE = 328;         // 0..16383
constexpr std::int32_t TOKEN_QUADRANT_INDICATOR = 783;  // shown by two sliders of THROTTLE_QUAD

constexpr std::int32_t in_block_128(std::int32_t engine_1_token, int engine) { return engine_1_token + 35 * engine; }
constexpr std::int32_t in_block_560(std::int32_t engine_1_token, int engine) { return engine_1_token + 10 * engine; }
constexpr std::int32_t in_block_624(std::int32_t engine_1_token, int engine) { return engine_1_token + 19 * engine; }

// -4096..16383, negative in reverse thrust
constexpr std::int32_t token_thrust_lever(int engine) { return in_block_128(128, engine); }
// 0..16384; above 12000 the fuel lever counts as open
constexpr std::int32_t token_mixture_lever(int engine) { return in_block_128(130, engine); }
// 1 while the engine burns fuel (runs), else 0
constexpr std::int32_t token_combustion(int engine) { return in_block_128(131, engine); }
// N2 in the older numbering, 16384 = 100 %
constexpr std::int32_t token_n2_16384(int engine) { return in_block_128(136, engine); }
// non-zero while the host's own starter runs
constexpr std::int32_t token_host_starter(int engine) { return in_block_560(563, engine); }
// exhaust gas temperature, degrees Rankine
constexpr std::int32_t token_egt_rankine(int engine) { return in_block_560(567, engine); }
// N2, percent
constexpr std::int32_t token_n2(int engine) { return in_block_624(625, engine); }
// corrected N1, percent: the input of the EPR model
constexpr std::int32_t token_corrected_n1(int engine) { return in_block_624(626, engine); }
// thrust augmentation (water injection), non-zero while on
constexpr std::int32_t token_augmentation(int engine) { return in_block_624(632, engine); }
// fuel flow, pounds per hour
constexpr std::int32_t token_fuel_flow(int engine) { return in_block_624(638, engine); }

static_assert(token_combustion(3) == 236 && token_egt_rankine(3) == 597 && token_n2(2) == 663);

// The value sent with each is 0 unless the entry names one.
constexpr std::uint32_t KEY_FLAPS_UP = 0x1003b;         // flap lever top detent
constexpr std::uint32_t KEY_FLAPS_FULL = 0x10043;       // flap lever bottom detent
constexpr std::uint32_t KEY_FLAP_HANDLE_SET = 0x100a2;  // value: handle position 0..16383
constexpr std::uint32_t KEY_SPEED_BRAKE_SET = 0x100fa;  // value: handle position 0..16383
constexpr std::uint32_t KEY_SPOILERS_ARM_TOGGLE = 0x10210;
constexpr std::uint32_t KEY_SPOILERS_RETRACT = 0x10211;
constexpr std::uint32_t KEY_SPOILERS_ARM_ON = 0x10212;
constexpr std::uint32_t KEY_SPOILERS_ARM_OFF = 0x10213;
constexpr std::uint32_t KEY_THRUST_LEVERS_SET = 0x100a1;  // all four; value: lever position

// value: the lever position
constexpr std::uint32_t key_thrust_lever_set(int engine) { return 0x1011cu + static_cast<std::uint32_t>(engine); }
constexpr std::uint32_t key_host_starter_engage(int engine) { return 0x102fcu + static_cast<std::uint32_t>(engine); }
constexpr std::uint32_t key_host_starter_release(int engine) { return 0x10187u + 6u * static_cast<std::uint32_t>(engine); }
// fuel on to the host engine: mixture full rich
constexpr std::uint32_t key_mixture_rich(int engine) { return 0x101bfu + 5u * static_cast<std::uint32_t>(engine); }
// fuel cut-off: mixture lean
constexpr std::uint32_t key_mixture_lean(int engine) { return 0x101c3u + 5u * static_cast<std::uint32_t>(engine); }

static_assert(key_host_starter_release(3) == 0x10199 && key_thrust_lever_set(3) == 0x1011f);
