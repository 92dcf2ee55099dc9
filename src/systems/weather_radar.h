// Weather radar returns: the radar stage of the systems tick samples the weather ahead
// through FSUIPC and leaves an echo code and a display level per radar cell, for the
// settings of the radar panel.
#pragma once

#include <cstdint>

constexpr int RADAR_CELL_NUMBERS = 320;
constexpr int RADAR_SAMPLED_CELLS = 71;
constexpr int WEATHER_RECORD_BYTES = 1024;
constexpr std::int32_t RADAR_BELOW_GROUND = -99;

// The cell numbers of the fan, in sampling order.
// clang-format off
inline constexpr std::int32_t RADAR_CELLS[RADAR_SAMPLED_CELLS] = {
    112, 172, 54, 83, 114, 143, 174, 203, 234, 56, 85, 116, 145, 176, 205, 236, 265, 296,
    27, 58, 87, 118, 147, 178, 207, 238, 267, 298, 29, 60, 89, 120, 149, 180, 209, 240, 269, 300,
    31, 62, 91, 122, 151, 182, 211, 242, 271, 302, 33, 64, 93, 124, 153, 184, 213, 244, 273, 304,
    66, 95, 126, 155, 186, 215, 246, 275, 97, 128, 157, 188, 217,
};
// clang-format on

// Where a cell number c lies, in steps: a lateral step is a sixteenth of the range, a
// forward step a thirtieth. With u = c mod 10 and r = c div 10, a cell with u + (r mod 10)
// odd lies u - 10 steps to the side (left) and r - 1 ahead, the others u steps to the side
// (right) and r - 2 ahead. The rows ahead are 1, 4, 7, ..., 28 steps out.
struct RadarCellSteps {
    int lateral;
    int forward;
};
constexpr RadarCellSteps radar_cell_steps(std::int32_t cell) {
    int u = cell % 10, r = cell / 10;
    bool odd = (u + r % 10) % 2 != 0;
    return odd ? RadarCellSteps{u - 10, r - 1} : RadarCellSteps{u, r - 2};
}

// Per cell number: 10 x heavy + light (0..8 each), RADAR_BELOW_GROUND where the beam is
// below the ground.
extern std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS];
// Per cell number: 10 x heavy level + light level after smoothing.
extern std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS];
// Clears both arrays (at load and at module start).
void radar_returns_clear();

// The sampling: the last weather record received for each position of RADAR_CELLS, the
// position whose weather was asked for last, and where (degrees; RADAR_NO_REQUEST before
// the first request).
extern std::uint8_t RADAR_WX[RADAR_SAMPLED_CELLS][WEATHER_RECORD_BYTES];
extern std::int32_t RADAR_CURSOR;
extern double RADAR_LAST_REQ_LAT;
extern double RADAR_LAST_REQ_LON;
constexpr double RADAR_NO_REQUEST = -444.0;
void radar_sampling_reset();

// Settings written by the weather radar panel (instruments/), read by the radar stage and
// the display.
extern std::int32_t RADAR_ON;    // 1 while the range/mode selector is not OFF
extern double RADAR_RANGE;       // nm: 20, 50 or 150
extern std::int32_t RADAR_GAIN;  // 1..4
extern std::int32_t RADAR_TILT;  // degrees, positive up, -15..15
void radar_settings_reset();

// The beam's geometry of one tick: the aircraft's position, altitude and attitude (host
// tokens 71, 72, 73, 77, 79, 86; a value that is not finite counts as 0) with the antenna
// tilt and the range.
struct RadarGeometry {
    double earth_centre_nm;  // the aircraft's distance from the earth's centre
    double sin_elevation, cos_elevation;  // beam elevation: tilt less the pitch attitude
    double sin_bank, cos_bank;
    double sin_heading, cos_heading;
    double sin_lat, cos_lat;
    double lon_deg;
    double lateral_step_nm;  // range / 16
    double forward_step_nm;  // range / 30
};
RadarGeometry radar_geometry();

struct RadarPosition {
    double lat_deg;
    double lon_deg;  // -180..180
};
// Where the beam meets cell `cell` (a cell number): its height above sea level in metres,
// and its place on the earth.
double radar_beam_height_m(const RadarGeometry& geometry, std::int32_t cell);
RadarPosition radar_cell_position(const RadarGeometry& geometry, std::int32_t cell);

// The echo code a weather record gives a beam passing at `beam_height_m`, with the gain's
// thresholds.
std::int32_t radar_echo_code(const std::uint8_t* record, double beam_height_m);
// RADAR_LEVEL of every cell from RADAR_ECHO: each cell smoothed with its neighbours, the
// ground edge raised.
void radar_smooth_levels();

// Requests the weather of one cell per tick, then recomputes every cell's echo and level;
// runs only while the FSUIPC link is open and the radar is switched on.
void weather_radar_stage();
