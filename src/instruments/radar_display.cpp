// radar, the weather radar display: a fan of 71 cells ahead of the aircraft, each painted
// with a weather texture at one of eight light and eight heavy levels; range lines under,
// between or over the echoes by their brightness; the intensity and range-lines knobs; a
// CAUTION: UNSERVICEABLE placard while the FSUIPC link is down.
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/lifecycle.h"
#include "frame/reset.h"
#include "instruments/radar_panel.h"
#include "navigation/ins_geometry.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

double RADAR_EAST_TRAVEL;
double RADAR_PREV_LON;

namespace {
// Set by the gauge's pre-update: the echo sprites' pictures are to be worked out afresh.
bool echo_pictures_due = true;
}  // namespace

void radar_texture_reset() {
    RADAR_EAST_TRAVEL = 0.0;
    RADAR_PREV_LON = 0.0;
    echo_pictures_due = true;
}

const bool RADAR_TEXTURE_LOADED = reset_at_load(radar_texture_reset);

namespace {

constexpr std::int32_t HIGHEST_INTENSITY = 6;
constexpr int RANGE_LINE_IMAGES = 6;
constexpr double NM_PER_DEGREE = 60.278;
// The echo textures move 64 texture units per range in each direction.
constexpr double TEXTURE_UNITS_PER_RANGE = 64.0;
constexpr int TEXTURE_ROWS = 256;  // the y offset is a quarter of the row

MODULE_VAR latitude = {TOKEN_LATITUDE, 0, 0.0};
MODULE_VAR longitude = {TOKEN_LONGITUDE, 0, 0.0};

double echo_texture_x(GaugeElement* sprite);
double echo_texture_y(GaugeElement* sprite);
double lower_range_lines(GaugeElement* element);
double middle_range_lines(GaugeElement* element);
double upper_range_lines(GaugeElement* element);
double panel_light_overlay(GaugeElement* element);
double unserviceable_placard(GaugeElement* element);
double range_lines_knob(GaugeElement* element);
double intensity_knob(GaugeElement* element);

// ---- the echo sprites --------------------------------------------------------------------------------

// The sprites' textures: each holds the patterns of four levels.
constexpr std::int32_t LIGHT_LEVELS_1_TO_4 = 24880;
constexpr std::int32_t LIGHT_LEVELS_5_TO_8 = 24896;
constexpr std::int32_t HEAVY_LEVELS_1_TO_4 = 24848;
constexpr std::int32_t HEAVY_LEVELS_5_TO_8 = 24864;

// The cells in ascending cell number, the order the display draws them in.
constexpr std::array<std::int32_t, RADAR_SAMPLED_CELLS> ascending_cells() {
    std::array<std::int32_t, RADAR_SAMPLED_CELLS> cells{};
    for (int i = 0; i < RADAR_SAMPLED_CELLS; ++i) cells[static_cast<std::size_t>(i)] = RADAR_CELLS[i];
    for (std::size_t i = 1; i < cells.size(); ++i)
        for (std::size_t j = i; j > 0 && cells[j - 1] > cells[j]; --j) {
            std::int32_t swap = cells[j];
            cells[j] = cells[j - 1];
            cells[j - 1] = swap;
        }
    return cells;
}
constexpr std::array<std::int32_t, RADAR_SAMPLED_CELLS> DISPLAY_CELLS = ascending_cells();

// A cell's sprites stand 8 pixels apart per lateral step, 13 per row of three forward steps.
constexpr Point echo_position(std::int32_t cell) {
    RadarCellSteps steps = radar_cell_steps(cell);
    return Point{65 + 8 * steps.lateral, 146 - 13 * (steps.forward - 1) / 3};
}

constexpr GaugeElement echo_sprite(std::int32_t texture, std::int32_t cell, std::uint32_t flags) {
    return sprite(texture, echo_position(cell), {82, 98}, flags, by(echo_texture_x), by(echo_texture_y),
                  token(TOKEN_TRUE_HEADING), 0.45, 0.45);
}

// Per cell, in ascending cell number: the sprite of levels 1 to 4, then that of 5 to 8.
constexpr int ECHO_SPRITES = 2 * RADAR_SAMPLED_CELLS;
constexpr std::array<GaugeElement, ECHO_SPRITES> echo_sprites(std::int32_t levels_1_to_4, std::int32_t levels_5_to_8) {
    std::array<GaugeElement, ECHO_SPRITES> sprites{};
    for (std::size_t i = 0; i < DISPLAY_CELLS.size(); ++i) {
        sprites[2 * i] = echo_sprite(levels_1_to_4, DISPLAY_CELLS[i], 0x87);
        sprites[2 * i + 1] = echo_sprite(levels_5_to_8, DISPLAY_CELLS[i], 0x40000087);
    }
    return sprites;
}

std::array<GaugeElement, ECHO_SPRITES> radar_light_echoes = echo_sprites(LIGHT_LEVELS_1_TO_4, LIGHT_LEVELS_5_TO_8);
std::array<GaugeElement, ECHO_SPRITES> radar_heavy_echoes = echo_sprites(HEAVY_LEVELS_1_TO_4, HEAVY_LEVELS_5_TO_8);

// ---- radar elements, in drawing order ----------------------------------------------------------------

// The echo sprites hang under the lower and middle range lines, which they are drawn over.
constexpr std::array<GaugeElement*, ECHO_SPRITES + 1> sprite_list(std::array<GaugeElement, ECHO_SPRITES>& sprites) {
    std::array<GaugeElement*, ECHO_SPRITES + 1> list{};
    for (std::size_t i = 0; i < sprites.size(); ++i) list[i] = &sprites[i];
    list[ECHO_SPRITES] = nullptr;
    return list;
}
constexpr std::array<GaugeElement*, ECHO_SPRITES + 1> LIGHT_ECHO_LAYERS = sprite_list(radar_light_echoes);
constexpr std::array<GaugeElement*, ECHO_SPRITES + 1> HEAVY_ECHO_LAYERS = sprite_list(radar_heavy_echoes);

extern GaugeElement* const RADAR_LAYERS[];
GaugeElement radar_background = static_image(24576, {0, 0}, 0x1, RADAR_LAYERS);
GaugeElement radar_lower_lines =
    icon(25216, RANGE_LINE_IMAGES, {19, 29}, 0x7, by(lower_range_lines), LIGHT_ECHO_LAYERS.data());
GaugeElement radar_middle_lines =
    icon(25216, RANGE_LINE_IMAGES, {19, 29}, 0x7, by(middle_range_lines), HEAVY_ECHO_LAYERS.data());
GaugeElement radar_bezel = static_image(24576, {0, 0}, 0x3);
GaugeElement radar_panel_light = icon(24584, 1, {0, 0}, 0x40000007, by(panel_light_overlay, TOKEN_PANEL_LIGHTS));
GaugeElement radar_intensity_1 = static_image(25088, {18, 34}, 0x40003007);
GaugeElement radar_intensity_2 = static_image(25104, {18, 34}, 0x40003007);
GaugeElement radar_intensity_3 = static_image(25120, {18, 34}, 0x40003007);
GaugeElement radar_intensity_4 = static_image(25136, {18, 34}, 0x40003007);
GaugeElement radar_intensity_5 = static_image(25152, {18, 34}, 0x40003007);
GaugeElement radar_upper_lines = icon(25216, RANGE_LINE_IMAGES, {19, 29}, 0x7, by(upper_range_lines));
GaugeElement radar_placard = icon(25264, 1, {1, 47}, 0x40000003, by(unserviceable_placard));
GaugeElement radar_lines_knob = needle(25232, {140, 30}, {11, 11}, 0x83, by(range_lines_knob), kNoTable, 0);
GaugeElement radar_intensity_knob = needle(25248, {26, 30}, {11, 11}, 0x83, by(intensity_knob), kNoTable, 0);
GaugeElement* const RADAR_LAYERS[] = {
    &radar_lower_lines, &radar_middle_lines, &radar_bezel,       &radar_panel_light, &radar_intensity_1,
    &radar_intensity_2, &radar_intensity_3,  &radar_intensity_4, &radar_intensity_5, &radar_upper_lines,
    &radar_placard,     &radar_lines_knob,   &radar_intensity_knob, nullptr};

// The intensity overlays, darkest first.
GaugeElement* const INTENSITY_OVERLAYS[] = {&radar_intensity_1, &radar_intensity_2, &radar_intensity_3,
                                            &radar_intensity_4, &radar_intensity_5};


// ---- radar mouse list --------------------------------------------------------------------------------

std::int32_t intensity_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t intensity_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t range_lines_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t range_lines_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);

const Tooltip INTENSITY_TIP = tip("Weather Radar Intensity Control");
const Tooltip RANGE_LINES_TIP = tip("Range Lines Intensity Control");
const Tooltip RADAR_TIP = tip("Weather Radar");

// clang-format off
const MouseRect RADAR_MOUSE[] = {
    whole_gauge(),
    parent_region({13, 17, 26, 26}),
    tooltip(INTENSITY_TIP),
        area({0, 0, 13, 26}, CURSOR_DOWN, MOUSE_LEFT_PRESS, intensity_down),
        area({13, 0, 13, 26}, CURSOR_UP, MOUSE_LEFT_PRESS, intensity_up),
    end_region(),
    parent_region({127, 17, 26, 26}),
    tooltip(RANGE_LINES_TIP),
        area({0, 0, 13, 26}, CURSOR_DOWN, MOUSE_LEFT_PRESS, range_lines_down),
        area({13, 0, 13, 26}, CURSOR_UP, MOUSE_LEFT_PRESS, range_lines_up),
    end_region(),
    parent_region({17, 53, 128, 88}),
    tooltip(RADAR_TIP),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- radar callbacks ---------------------------------------------------------------------------------

// What every echo sprite shows in one frame. The first sprite callback after the gauge's
// pre-update works it out for all 284 of them, from one reading of the position tokens;
// the others look theirs up.
struct EchoPicture {
    double texture_x;
    double texture_y;
    bool shown;
};
std::array<EchoPicture, ECHO_SPRITES> light_pictures;
std::array<EchoPicture, ECHO_SPRITES> heavy_pictures;

std::int32_t whole_modulo(std::int32_t value, std::int32_t modulus) { return ((value % modulus) + modulus) % modulus; }

// The east-west travel the texture scrolls by. A longitude step above 350 degrees is a
// crossing of the date line.
void count_east_travel(double lat, double lon) {
    if (!std::isfinite(lon)) return;
    if (RADAR_EAST_TRAVEL == 0.0 && RADAR_PREV_LON == 0.0) {
        RADAR_EAST_TRAVEL = lon;
    } else if (lon != RADAR_PREV_LON) {
        double step = lon - RADAR_PREV_LON;
        if (step > 350.0) step -= 360.0;
        if (step < -350.0) step += 360.0;
        double travel = RADAR_EAST_TRAVEL + std::cos(ins_geometry::lat_radians(lat)) * step;
        if (std::isfinite(travel)) RADAR_EAST_TRAVEL = travel;
    }
    RADAR_PREV_LON = lon;
}

// Odd levels take the left half of the texture, even ones the right; levels 0, 1, 2, 5 and
// 6 the upper half, 3, 4, 7 and 8 the lower. A sprite shows while its band holds the level
// and the display shows echoes at all.
EchoPicture echo_picture(std::int32_t level, bool upper_band, std::int32_t scroll_x, std::int32_t scroll_y,
                         bool echoes_shown) {
    double base_y = (level - 1) % 4 < 2 ? -128.0 : 384.0;
    bool in_band = upper_band ? level > 4 : level >= 1 && level <= 4;
    return EchoPicture{static_cast<double>(scroll_x + ((level - 1) % 2 == 0 ? -96 : 32)), (base_y - scroll_y) / 4.0,
                       in_band && echoes_shown};
}

void paint_echo_pictures() {
    double lat = read_token(latitude);
    double lon = read_token(longitude) / LONGITUDE_UNITS_PER_DEGREE;
    count_east_travel(lat, lon);
    std::int32_t travelled = host_int(RADAR_EAST_TRAVEL * TEXTURE_UNITS_PER_RANGE * NM_PER_DEGREE);
    std::int32_t scroll_x = whole_modulo(host_int(travelled / RADAR_RANGE), 64);
    double north = lat * TEXTURE_ROWS * NM_PER_DEGREE / (LATITUDE_UNITS_PER_DEGREE * RADAR_RANGE);
    std::int32_t scroll_y = whole_modulo(host_int(north), TEXTURE_ROWS);
    bool echoes_shown = RADAR_SELECTOR >= RADAR_SELECTOR_20 && RADAR_INTENSITY != 0 && FSUIPC_LINKED != 0;
    for (std::size_t i = 0; i < DISPLAY_CELLS.size(); ++i) {
        std::int32_t level = RADAR_LEVEL[DISPLAY_CELLS[i]];
        for (std::size_t band = 0; band < 2; ++band) {
            light_pictures[2 * i + band] = echo_picture(level % 10, band == 1, scroll_x, scroll_y, echoes_shown);
            heavy_pictures[2 * i + band] = echo_picture(level / 10, band == 1, scroll_x, scroll_y, echoes_shown);
        }
    }
    echo_pictures_due = false;
}

const EchoPicture& picture_of(const GaugeElement* sprite) {
    if (echo_pictures_due) paint_echo_pictures();
    const GaugeElement* light = radar_light_echoes.data();
    if (sprite >= light && sprite < light + ECHO_SPRITES) return light_pictures[static_cast<std::size_t>(sprite - light)];
    return heavy_pictures[static_cast<std::size_t>(sprite - radar_heavy_echoes.data())];
}

double echo_texture_x(GaugeElement* sprite) { return picture_of(sprite).texture_x; }

double echo_texture_y(GaugeElement* sprite) {
    const EchoPicture& picture = picture_of(sprite);
    set_element_shown(sprite, picture.shown);
    return picture.texture_y;
}

bool range_lines_on() { return RADAR_SELECTOR > RADAR_SELECTOR_OFF && RANGE_LINES_INTENSITY > 0 && FSUIPC_LINKED != 0; }

// Range lines fainter than the echoes lie under them, a little fainter between the light
// and the heavy echoes, as bright or brighter over them.
double relative_range_lines() {
    std::int32_t image = RANGE_LINES_INTENSITY + 5 - RADAR_INTENSITY;
    return image < 0 ? 0 : (image > RANGE_LINE_IMAGES - 1 ? RANGE_LINE_IMAGES - 1 : image);
}

double lower_range_lines(GaugeElement* element) {
    set_element_shown(element, range_lines_on() && RANGE_LINES_INTENSITY < RADAR_INTENSITY - 2);
    return relative_range_lines();
}

double middle_range_lines(GaugeElement* element) {
    set_element_shown(element, range_lines_on() && RADAR_INTENSITY - 2 <= RANGE_LINES_INTENSITY &&
                                   RANGE_LINES_INTENSITY < RADAR_INTENSITY);
    return relative_range_lines();
}

double upper_range_lines(GaugeElement* element) {
    set_element_shown(element, range_lines_on() && RANGE_LINES_INTENSITY >= RADAR_INTENSITY);
    return RANGE_LINES_INTENSITY - 1;
}

// The display's panel lighting, and the one intensity overlay that dims the screen.
double panel_light_overlay(GaugeElement* element) {
    set_element_shown(element, element->channels[CHANNEL_ICON].token.value != 0.0);
    for (int k = 0; k < static_cast<int>(std::size(INTENSITY_OVERLAYS)); ++k)
        set_element_shown(INTENSITY_OVERLAYS[k], FSUIPC_LINKED != 0 && RADAR_INTENSITY == k + 1);
    return 0.0;
}

double unserviceable_placard(GaugeElement* element) {
    set_element_shown(element, FSUIPC_LINKED == 0);
    return 0.0;
}

double range_lines_knob(GaugeElement*) { return RANGE_LINES_INTENSITY * 40.0 - 120.0; }
double intensity_knob(GaugeElement*) { return RADAR_INTENSITY * 40.0 - 120.0; }

std::int32_t intensity_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (RADAR_INTENSITY > 0) --RADAR_INTENSITY;
    return 0;
}

std::int32_t intensity_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (RADAR_INTENSITY < HIGHEST_INTENSITY) ++RADAR_INTENSITY;
    return 0;
}

std::int32_t range_lines_down(std::int32_t, std::int32_t, std::uint32_t) {
    if (RANGE_LINES_INTENSITY > 0) --RANGE_LINES_INTENSITY;
    return 0;
}

std::int32_t range_lines_up(std::int32_t, std::int32_t, std::uint32_t) {
    if (RANGE_LINES_INTENSITY < HIGHEST_INTENSITY) ++RANGE_LINES_INTENSITY;
    return 0;
}

void radar_range(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    echo_pictures_due = true;
    RADAR_RANGE = RADAR_SELECTOR == RADAR_SELECTOR_150 ? 150.0 : (RADAR_SELECTOR == RADAR_SELECTOR_50 ? 50.0 : 20.0);
}

}  // namespace

GaugeHeader gauge_radar = make_gauge("radar", &radar_background, RADAR_MOUSE, radar_range, 166);
