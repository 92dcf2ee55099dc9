#include "systems/weather_radar.h"

#include <array>
#include <cmath>
#include <cstring>

#include "frame/convert.h"
#include "frame/lifecycle.h"
#include "frame/reset.h"
#include "navigation/ins_geometry.h"
#include "platform/fsuipc.h"
#include "platform/host_tokens.h"
#include "platform/little_endian.h"
#include "platform/panels.h"

std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS];
std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS];

std::uint8_t RADAR_WX[RADAR_SAMPLED_CELLS][WEATHER_RECORD_BYTES];
std::int32_t RADAR_CURSOR;
double RADAR_LAST_REQ_LAT;
double RADAR_LAST_REQ_LON;

std::int32_t RADAR_ON;
double RADAR_RANGE;
std::int32_t RADAR_GAIN;
std::int32_t RADAR_TILT;

void radar_returns_clear() {
    for (int cell = 0; cell < RADAR_CELL_NUMBERS; ++cell) {
        RADAR_ECHO[cell] = 0;
        RADAR_LEVEL[cell] = 0;
    }
}

namespace {
void sampled_layers_from_records();
}  // namespace

void radar_sampling_reset() {
    std::memset(RADAR_WX, 0, sizeof RADAR_WX);
    sampled_layers_from_records();
    RADAR_CURSOR = 0;
    RADAR_LAST_REQ_LAT = RADAR_NO_REQUEST;
    RADAR_LAST_REQ_LON = RADAR_NO_REQUEST;
}

void radar_settings_reset() {
    RADAR_ON = 0;
    RADAR_RANGE = 20.0;
    RADAR_GAIN = 3;
    RADAR_TILT = 0;
}

const bool RADAR_RETURNS_LOADED = reset_at_load(radar_returns_clear);
const bool RADAR_SAMPLING_LOADED = reset_at_load(radar_sampling_reset);
const bool RADAR_SETTINGS_LOADED = reset_at_load(radar_settings_reset);

namespace {

using ins_geometry::DEG_TO_RAD;
using ins_geometry::PI;
using ins_geometry::RAD_TO_DEG;

constexpr double EARTH_RADIUS_NM = 3437.7;
constexpr double METRES_PER_NM = 1852.5;

// FSUIPC's weather: the record at the last requested position, and the request.
constexpr std::uint32_t WEATHER_RECORD = 0xCC00;
constexpr std::uint32_t WEATHER_REQUEST_WORD = 0xCC04;
constexpr std::uint32_t WEATHER_STATION = 0xCC08;
constexpr std::uint32_t WEATHER_REQUEST_LAT = 0xCC10;
constexpr std::uint32_t WEATHER_REQUEST_LON = 0xCC18;

// The fields of a weather record the radar reads.
constexpr std::size_t RECORD_LAT = 0x10;
constexpr std::size_t RECORD_LON = 0x18;
constexpr std::size_t RECORD_GROUND = 0x20;  // int32, metres x 65536
constexpr std::size_t RECORD_LAYERS = 0x280;
constexpr std::size_t LAYER_BYTES = 16;
constexpr int LAYERS = 24;
constexpr std::size_t LAYER_TOP = 0;  // uint16, metres
constexpr std::size_t LAYER_COVERAGE = 6;
constexpr std::size_t LAYER_TYPE = 7;
constexpr std::size_t LAYER_PRECIPITATION = 13;
constexpr std::uint8_t LOWEST_ECHOING_TYPE = 4;
constexpr double ARRIVAL_TOLERANCE_DEG = 0.001;

MODULE_VAR latitude = {TOKEN_LATITUDE, 0, 0.0};
MODULE_VAR longitude = {TOKEN_LONGITUDE, 0, 0.0};
MODULE_VAR altitude = {TOKEN_ALTITUDE_METRES, 0, 0.0};
MODULE_VAR pitch = {TOKEN_PITCH, 0, 0.0};
MODULE_VAR bank = {TOKEN_BANK, 0, 0.0};
MODULE_VAR heading = {TOKEN_TRUE_HEADING, 0, 0.0};

std::uint8_t work_record[WEATHER_RECORD_BYTES];

// The neighbours of each position of RADAR_CELLS: the cells of the table whose number
// differs by 2 (beside it in its row) or by 29 or 31 (diagonally in the next or previous row).
constexpr int MAX_NEIGHBOURS = 6;
struct Neighbours {
    int count;
    int position[MAX_NEIGHBOURS];
};

constexpr std::array<Neighbours, RADAR_SAMPLED_CELLS> neighbour_table() {
    std::array<Neighbours, RADAR_SAMPLED_CELLS> table{};
    for (int i = 0; i < RADAR_SAMPLED_CELLS; ++i) {
        for (int j = 0; j < RADAR_SAMPLED_CELLS; ++j) {
            int apart = RADAR_CELLS[i] > RADAR_CELLS[j] ? RADAR_CELLS[i] - RADAR_CELLS[j] : RADAR_CELLS[j] - RADAR_CELLS[i];
            if (apart == 2 || apart == 29 || apart == 31) table[i].position[table[i].count++] = j;
        }
    }
    return table;
}

constexpr std::array<Neighbours, RADAR_SAMPLED_CELLS> NEIGHBOURS = neighbour_table();

double finite_or_zero(double value) { return std::isfinite(value) ? value : 0.0; }

double read_finite(MODULE_VAR& var) { return finite_or_zero(read_token(var)); }

// The answer counts as arrived before the first request, or once the record is the one
// for the position asked for last.
bool answer_arrived(const std::uint8_t* record) {
    if (RADAR_LAST_REQ_LAT == RADAR_NO_REQUEST && RADAR_LAST_REQ_LON == RADAR_NO_REQUEST) return true;
    return std::fabs(read_le_double(record + RECORD_LAT) - RADAR_LAST_REQ_LAT) < ARRIVAL_TOLERANCE_DEG &&
           std::fabs(read_le_double(record + RECORD_LON) - RADAR_LAST_REQ_LON) < ARRIVAL_TOLERANCE_DEG;
}

// What of a weather record can give an echo: the ground, and the layers of an echoing
// type. Kept per sampled position beside RADAR_WX, so that the stage's echoes of every tick
// look at a few layers in place of all 24 of each record.
struct EchoingLayer {
    std::uint16_t top_m;
    std::uint8_t coverage;
    std::uint8_t precipitation;
};
struct EchoingLayers {
    std::int32_t ground_m;
    int count;
    EchoingLayer layer[LAYERS];
};

EchoingLayers sampled_layers[RADAR_SAMPLED_CELLS];

EchoingLayers echoing_layers(const std::uint8_t* record) {
    EchoingLayers echoing{};
    echoing.ground_m = static_cast<std::int32_t>(read_le32(record + RECORD_GROUND)) / 65536;
    for (int i = 0; i < LAYERS; ++i) {
        const std::uint8_t* layer = record + RECORD_LAYERS + LAYER_BYTES * static_cast<std::size_t>(i);
        if (layer[LAYER_TYPE] < LOWEST_ECHOING_TYPE) continue;
        echoing.layer[echoing.count++] = {read_le16(layer + LAYER_TOP), layer[LAYER_COVERAGE], layer[LAYER_PRECIPITATION]};
    }
    return echoing;
}

void sampled_layers_from_records() {
    for (int j = 0; j < RADAR_SAMPLED_CELLS; ++j) sampled_layers[j] = echoing_layers(RADAR_WX[j]);
}

std::int32_t echo_code(const EchoingLayers& echoing, double beam_height_m) {
    int light_threshold = 5 - RADAR_GAIN;
    int heavy_threshold = 5 - RADAR_GAIN / 2;
    if (echoing.ground_m > beam_height_m) return RADAR_BELOW_GROUND;
    int light = 0, heavy = 0;
    for (int i = 0; i < echoing.count; ++i) {
        if (!(echoing.layer[i].top_m > beam_height_m)) continue;
        int coverage = echoing.layer[i].coverage, precipitation = echoing.layer[i].precipitation;
        if (precipitation >= light_threshold && coverage > light) light = coverage;
        if (precipitation >= heavy_threshold && coverage > heavy) heavy = coverage;
    }
    return 10 * heavy + light;
}

void request_weather(const RadarPosition& position) {
    std::uint8_t lat[8], lon[8], request_word[4];
    write_le_double(lat, position.lat_deg);
    write_le_double(lon, position.lon_deg);
    write_le32(request_word, 0);
    std::uint32_t result = 0;
    fsuipc_write(WEATHER_REQUEST_LAT, sizeof lat, lat, &result);
    fsuipc_write(WEATHER_REQUEST_LON, sizeof lon, lon, &result);
    fsuipc_write(WEATHER_STATION, 4, "    ", &result);  // no station: the weather at the position
    fsuipc_write(WEATHER_REQUEST_WORD, sizeof request_word, request_word, &result);
    fsuipc_process(&result);
}

}  // namespace

RadarGeometry radar_geometry() {
    double elevation = (RADAR_TILT - read_finite(pitch)) * DEG_TO_RAD;
    double bank_rad = -read_finite(bank) * PI / 180.0;
    double heading_rad = read_finite(heading) * PI / 180.0;
    double lat_rad = ins_geometry::lat_radians(read_finite(latitude));
    RadarGeometry geometry;
    geometry.earth_centre_nm = read_finite(altitude) / METRES_PER_NM + EARTH_RADIUS_NM;
    geometry.sin_elevation = std::sin(elevation);
    geometry.cos_elevation = std::cos(elevation);
    geometry.sin_bank = std::sin(bank_rad);
    geometry.cos_bank = std::cos(bank_rad);
    geometry.sin_heading = std::sin(heading_rad);
    geometry.cos_heading = std::cos(heading_rad);
    geometry.sin_lat = std::sin(lat_rad);
    geometry.cos_lat = std::cos(lat_rad);
    geometry.lon_deg = read_finite(longitude) / LONGITUDE_UNITS_PER_DEGREE;
    geometry.lateral_step_nm = RADAR_RANGE / 16.0;
    geometry.forward_step_nm = RADAR_RANGE / 30.0;
    return geometry;
}

double radar_beam_height_m(const RadarGeometry& g, std::int32_t cell) {
    RadarCellSteps steps = radar_cell_steps(cell);
    double x = g.lateral_step_nm * steps.lateral, w = g.forward_step_nm * steps.forward, z = g.earth_centre_nm;
    double squared = z * z + x * x + w * w + 2.0 * z * (w * g.sin_elevation - x * g.sin_bank * g.cos_elevation);
    return (std::sqrt(squared) - EARTH_RADIUS_NM) * METRES_PER_NM;
}

RadarPosition radar_cell_position(const RadarGeometry& g, std::int32_t cell) {
    RadarCellSteps steps = radar_cell_steps(cell);
    double x = g.lateral_step_nm * steps.lateral, w = g.forward_step_nm * steps.forward;
    // Not symmetric on purpose: the north component takes the bank term without the
    // elevation's sine, the east component with it.
    double east_ahead = w * g.cos_elevation + x * g.sin_bank * g.sin_elevation;
    double north_ahead = w * g.cos_elevation + x * g.sin_bank;
    double lateral = x * g.cos_bank;
    double up = g.earth_centre_nm + w * g.sin_elevation - x * g.sin_bank * g.cos_elevation;
    double east = g.sin_heading * east_ahead + g.cos_heading * lateral;
    double north = g.cos_heading * north_ahead - g.sin_heading * lateral;
    double a = g.cos_lat * up - g.sin_lat * north;
    double b = g.sin_lat * up + g.cos_lat * north;
    double length = std::sqrt(east * east + a * a + b * b);
    RadarPosition position;
    position.lat_deg = std::asin(ins_geometry::unit_range(b / length)) * RAD_TO_DEG;
    position.lon_deg = ins_geometry::normalise_180(std::atan2(east, a) * RAD_TO_DEG + g.lon_deg);
    return position;
}

std::int32_t radar_echo_code(const std::uint8_t* record, double beam_height_m) {
    return echo_code(echoing_layers(record), beam_height_m);
}

void radar_smooth_levels() {
    // Each position's echo split once into its light and heavy parts; below the ground
    // counts as no echo with a mark of its own.
    int light_part[RADAR_SAMPLED_CELLS], heavy_part[RADAR_SAMPLED_CELLS], below_ground[RADAR_SAMPLED_CELLS];
    for (int i = 0; i < RADAR_SAMPLED_CELLS; ++i) {
        int echo = RADAR_ECHO[RADAR_CELLS[i]];
        below_ground[i] = echo < 0 ? 1 : 0;
        if (echo < 0) echo = 0;
        light_part[i] = echo % 10;
        heavy_part[i] = echo / 10;
    }
    for (int i = 0; i < RADAR_SAMPLED_CELLS; ++i) {
        const Neighbours& around = NEIGHBOURS[static_cast<std::size_t>(i)];
        int below = below_ground[i];
        int light_sum = 2 * light_part[i], heavy_sum = 2 * heavy_part[i];
        for (int k = 0; k < around.count; ++k) {
            int neighbour = around.position[k];
            light_sum += light_part[neighbour];
            heavy_sum += heavy_part[neighbour];
            below += below_ground[neighbour];
        }
        int count = 1 + around.count, weight = 2 + around.count;
        double light = static_cast<double>(light_sum) / weight, heavy = static_cast<double>(heavy_sum) / weight;
        // A ground edge returns too, strongest where half the neighbourhood is below the ground.
        int edge = 2 * below;
        if (edge > count) edge = 2 * count - edge;
        light += edge * 4.0 / count;
        heavy += edge * 4.0 / count;
        if (light > 8.0) light = 8.0;
        if (heavy > 8.0) heavy = 8.0;
        RADAR_LEVEL[RADAR_CELLS[i]] = 10 * host_int(heavy * 0.6 + 0.5) + host_int(light * 0.8 + 0.5);
    }
}

void weather_radar_stage() {
    if (FSUIPC_LINKED == 0 || RADAR_ON == 0) return;
    std::uint32_t result = 0;
    bool answered = fsuipc_read(WEATHER_RECORD, WEATHER_RECORD_BYTES, work_record, &result) && fsuipc_process(&result);
    bool arrived = answered && answer_arrived(work_record);
    RadarGeometry geometry = radar_geometry();
    if (arrived) {
        std::memcpy(RADAR_WX[RADAR_CURSOR], work_record, WEATHER_RECORD_BYTES);
        sampled_layers[RADAR_CURSOR] = echoing_layers(work_record);
        RADAR_CURSOR = (RADAR_CURSOR + 1) % RADAR_SAMPLED_CELLS;
        RadarPosition next = radar_cell_position(geometry, RADAR_CELLS[RADAR_CURSOR]);
        RADAR_LAST_REQ_LAT = next.lat_deg;
        RADAR_LAST_REQ_LON = next.lon_deg;
        request_weather(next);
    }
    // The cell whose answer is awaited keeps its echo until the answer comes; once it has
    // come, that cell shows the record of the previous round until the next one.
    for (int j = 0; j < RADAR_SAMPLED_CELLS; ++j) {
        if (j == RADAR_CURSOR && !arrived) continue;
        std::int32_t cell = RADAR_CELLS[j];
        RADAR_ECHO[cell] = echo_code(sampled_layers[j], radar_beam_height_m(geometry, cell));
    }
    radar_smooth_levels();
}
