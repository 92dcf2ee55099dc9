// The two airspeed indicators, ASI and ZIRK_ASI, and the speed indices they share.
#include <cstdint>
#include <iterator>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/reset.h"
#include "instruments/air_data.h"
#include "instruments/air_data_tips.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

std::int32_t SPEED_INDEX_MAIN;
std::int32_t SPEED_INDEX1;
std::int32_t SPEED_INDEX2;
std::int32_t SPEED_INDEX3;
std::int32_t SPEED_INDEX4;

void speed_indices_reset() {
    // The chain starts 3 kt apart, so it satisfies the 2 kt gap before the first update.
    SPEED_INDEX_MAIN = 114;
    SPEED_INDEX1 = 100;
    SPEED_INDEX2 = 103;
    SPEED_INDEX3 = 106;
    SPEED_INDEX4 = 109;
}

const bool SPEED_INDICES_LOADED = reset_at_load(speed_indices_reset);

namespace {

// Acting on repeats as well as the press lets a held button keep stepping.
constexpr std::uint32_t HELD_CLICK = MOUSE_LEFT_PRESS | MOUSE_REPEAT;

// ---- speed indices ------------------------------------------------------------------------------------

constexpr std::int32_t INDEX_LOWEST = 40;
// Equals the last mark of both dials.
constexpr std::int32_t INDEX_HIGHEST = 400;
// Limits only the raising knob on ZIRK_ASI. The ASI knob can take the same index up to 400, and
// step_up then leaves it alone here: at 300 a click on ZIRK_ASI changes nothing.
constexpr std::int32_t ZIRK_MAIN_HIGHEST = 250;
constexpr std::int32_t CHAIN_GAP = 2;

// Lowest index first; lower_in_chain walks it downward and push_chain_up upward, so the order of
// the entries is part of the algorithm. The entries point at the shared variables, so both gauges
// work on the same chain.
std::int32_t* const SPEED_CHAIN[] = {&SPEED_INDEX1, &SPEED_INDEX2, &SPEED_INDEX3, &SPEED_INDEX4};
constexpr int CHAIN_LENGTH = static_cast<int>(std::size(SPEED_CHAIN));

// A knob step stops at the knob's limit. An index the chain has pushed beyond that limit
// stays where it is: a raise never lowers it and a lower never raises it.
void step_up(std::int32_t& index, std::int32_t highest) {
    if (index < highest) index += 1;
}
void step_down(std::int32_t& index, std::int32_t lowest) {
    if (index > lowest) index -= 1;
}

// Lowering an index of the chain pushes the indices below it down by 2 each, as far as the
// 2 kt gap is broken; the pushed indices are not held at 40.
void lower_in_chain(const std::int32_t* index) {
    // The index is recognised by its address, not its value; one that is not in the chain, such as
    // SPEED_INDEX_MAIN, is left unchanged.
    int link = 0;
    while (link < CHAIN_LENGTH && SPEED_CHAIN[link] != index) ++link;
    if (link == CHAIN_LENGTH) return;
    std::int32_t before = *SPEED_CHAIN[link];
    *SPEED_CHAIN[link] = before - 1;
    // With 98, 103, 106, 108 a click on the top index gives 107, which is less than 106 + 2, so
    // 106 drops to 104. That breaks the gap to 103, which drops to 101; 98 is still far enough
    // away and the loop ends with 98, 101, 104, 107.
    for (int below = link - 1; below >= 0 && *SPEED_CHAIN[below + 1] < *SPEED_CHAIN[below] + CHAIN_GAP; --below)
        *SPEED_CHAIN[below] -= CHAIN_GAP;
    // The floor is applied to the clicked index alone, after the push. An index at 40 returns to
    // 40, while one that an earlier push left at 37 keeps 37 instead of jumping up to 40.
    if (*SPEED_CHAIN[link] < INDEX_LOWEST) *SPEED_CHAIN[link] = before < INDEX_LOWEST ? before : INDEX_LOWEST;
}

// Every ASI update pushes the chain upward; the pushed indices are not held at 400.
void push_chain_up() {
    // One pass from the bottom is enough, because each index is final before the next is compared
    // with it. From 102, 103, 106, 109 the second becomes 104, which is exactly 2 below 106, so
    // the rest stay.
    for (int link = 0; link + 1 < CHAIN_LENGTH; ++link)
        if (*SPEED_CHAIN[link] > *SPEED_CHAIN[link + 1] - CHAIN_GAP)
            *SPEED_CHAIN[link + 1] = *SPEED_CHAIN[link] + CHAIN_GAP;
}

// The index is a template argument because an element callback receives only its element; each
// instantiation is a separate function bound to one variable.
template <std::int32_t* Index>
double knots(GaugeElement*) {
    return *Index;
}

// The limit is a template argument too, so two gauges can give one index different limits. A raise
// changes only its own index and may close the gap to the next one; push_chain_up restores it at
// the next ASI update, also after a click on ZIRK_ASI.
template <std::int32_t* Index, std::int32_t Highest>
std::int32_t raise_index(std::int32_t, std::int32_t, std::uint32_t) {
    step_up(*Index, Highest);
    return 0;
}
template <std::int32_t* Index, std::int32_t Lowest>
std::int32_t lower_index(std::int32_t, std::int32_t, std::uint32_t) {
    step_down(*Index, Lowest);
    return 0;
}
template <std::int32_t* Index>
std::int32_t lower_chained(std::int32_t, std::int32_t, std::uint32_t) {
    // Passes the address itself, which lower_in_chain looks up in SPEED_CHAIN.
    lower_in_chain(Index);
    return 0;
}

// ---- ASI ------------------------------------------------------------------------------------------------

double maximum_speed(GaugeElement* element);
double asi_speed(GaugeElement* element);
void asi_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// Each entry is a point on the dial face and the speed in knots shown there, in rising order. The
// marks are unevenly spaced: the first 40 kt cover only a few pixels, while 200 to 250 kt sweeps
// about a hundred.
const NonlinearityEntry ASI_SCALE_POINTS[] = {
    {160, 26, 0},    {165, 29, 40},   {183, 35, 60},   {207, 49, 80},  {232, 73, 100}, {251, 109, 120}, {255, 157, 140},
    {235, 202, 160}, {196, 237, 180}, {146, 252, 200}, {48, 212, 250}, {18, 131, 300}, {52, 57, 350},   {118, 23, 400},
};
const NonlinearityEntry ASI_POINTER_SCALE_POINTS[] = {
    {162, 28, 0},    {165, 29, 40},   {183, 35, 60},   {207, 49, 80},  {232, 73, 100}, {251, 109, 120}, {255, 157, 140},
    {235, 202, 160}, {196, 237, 180}, {146, 252, 200}, {48, 212, 250}, {18, 131, 300}, {52, 57, 350},   {118, 23, 400},
};

// The airspeed pointer's own copy of the dial differs only in its first point.
constexpr Table ASI_DIAL = scale(ASI_SCALE_POINTS);
constexpr Table ASI_POINTER_DIAL = scale(ASI_POINTER_SCALE_POINTS);
constexpr Point ASI_HUB{145, 141};

// Declared ahead because the background names its child list, while the list names elements
// defined after the background.
extern GaugeElement* const ASI_LAYERS[];
GaugeElement asi_background = static_image(4096, {9, 0}, 0x1, ASI_LAYERS);
GaugeElement asi_face = static_image(4176, {9, 0}, 0x4003);
// The negative pivot x places the turning point outside the bitmap, so the index mark is carried
// around at a distance from the hub.
GaugeElement asi_main_index = needle(4144, ASI_HUB, {-103, 7}, 0x4003, by(knots<&SPEED_INDEX_MAIN>), ASI_DIAL, 3);
GaugeElement asi_maximum = needle(4128, ASI_HUB, {47, 11}, 0x4083, by(maximum_speed, TOKEN_MAX_AIRSPEED), ASI_DIAL, 3);
GaugeElement asi_pointer = needle(4112, ASI_HUB, {47, 11}, 0x4083, by(asi_speed, TOKEN_AIRSPEED), ASI_POINTER_DIAL, 0);
GaugeElement asi_index4 = needle(4160, ASI_HUB, {-110, 7}, 0x4083, by(knots<&SPEED_INDEX4>), ASI_DIAL, 3);
GaugeElement asi_index3 = needle(4160, ASI_HUB, {-110, 7}, 0x4083, by(knots<&SPEED_INDEX3>), ASI_DIAL, 3);
GaugeElement asi_index2 = needle(4160, ASI_HUB, {-110, 7}, 0x4083, by(knots<&SPEED_INDEX2>), ASI_DIAL, 3);
GaugeElement asi_index1 = needle(4160, ASI_HUB, {-110, 7}, 0x4083, by(knots<&SPEED_INDEX1>), ASI_DIAL, 3);
// The closing null is required: child_of and tree_holds walk the list until they meet it.
GaugeElement* const ASI_LAYERS[] = {&asi_face,   &asi_main_index, &asi_maximum, &asi_pointer, &asi_index4,
                                    &asi_index3, &asi_index2,     &asi_index1,  nullptr};

TooltipArgument ASI_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_AIRSPEED, speed_value_tip),
    tip_text(TOKEN_UNITS, speed_unit_tip),
};
// The numbers in the format refer to positions in ASI_TIP_ARGUMENTS, so the order of the entries
// and the format must change together.
const Tooltip ASI_TIP = tip("Airspeed Indicator (%1!d! %2!s!)", ASI_TIP_ARGUMENTS);

// Each knob is a pair of adjoining areas, the left one lowering and the right one raising: the
// first starts at x 9, is 28 wide and meets its partner at 37. The main index uses the plain
// lower_index because it has no neighbours to push.
const MouseRect ASI_MOUSE[] = {
    whole_gauge(),
    tooltip(ASI_TIP),
    area({9, 214, 28, 57}, CURSOR_DOWN, HELD_CLICK, lower_index<&SPEED_INDEX_MAIN, INDEX_LOWEST>),
    area({37, 214, 28, 57}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX_MAIN, INDEX_HIGHEST>),
    area({193, 5, 20, 40}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX1>),
    area({213, 5, 20, 40}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX1, INDEX_HIGHEST>),
    area({233, 45, 20, 40}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX2>),
    area({253, 45, 20, 40}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX2, INDEX_HIGHEST>),
    area({233, 202, 20, 35}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX3>),
    area({253, 202, 20, 35}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX3, INDEX_HIGHEST>),
    area({193, 237, 20, 35}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX4>),
    area({213, 237, 20, 35}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX4, INDEX_HIGHEST>),
    end_region(),
    end_of_list(),
};

double maximum_speed(GaugeElement* element) {
    // The token counts in 1/128 kt, so 44800 means 350 kt. The clamp keeps the needle within the
    // marks of ASI_DIAL.
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value / 128.0, 0.0, 400.0);
}

double asi_speed(GaugeElement* element) {
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value, 0.0, 400.0);
}

void asi_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // Done before the update so that the index needles read a chain whose gaps are already
    // restored.
    if (service == SERVICE_PRE_UPDATE) push_chain_up();
}

// ---- ZIRK_ASI -------------------------------------------------------------------------------------------

double maximum_speed_disc(GaugeElement* element);
double zirk_speed(GaugeElement* element);
void zirk_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// This dial begins at 40 kt, unlike that of ASI, which is why zirk_speed clamps to 40 and not to
// 0.
const NonlinearityEntry ZIRK_SCALE_POINTS[] = {
    {194, 37, 40},   {215, 45, 60},   {240, 60, 80},  {267, 86, 100}, {288, 127, 120}, {291, 177, 140}, {271, 225, 160},
    {229, 264, 180}, {175, 280, 200}, {66, 239, 250}, {31, 159, 300}, {58, 73, 350},   {135, 33, 400},
};

constexpr Table ZIRK_DIAL = scale(ZIRK_SCALE_POINTS);
constexpr Point ZIRK_HUB{154, 153};

// Refreshed before each draw, read by the maximum-speed disc.
MODULE_VAR zirk_ias = {TOKEN_AIRSPEED, 0, 0.0};
// The disc needs speed and Mach number together, so its channel is given no token and the callback
// reads these two variables instead.
MODULE_VAR zirk_mach = {TOKEN_MACH, 0, 0.0};

extern GaugeElement* const ZIRK_LAYERS[];
GaugeElement zirk_background = static_image(4231, {0, 0}, 0x3, ZIRK_LAYERS);
GaugeElement zirk_disc = rotating_sprite(4232, {8, 6}, {154, 153}, 0x4082, by(maximum_speed_disc), 0.87);
GaugeElement zirk_pointer = needle(4234, ZIRK_HUB, {28, 11}, 0x4083, by(zirk_speed, TOKEN_AIRSPEED), ZIRK_DIAL, 7);
GaugeElement zirk_main_index = needle(4235, ZIRK_HUB, {-107, 10}, 0x4083, by(knots<&SPEED_INDEX_MAIN>), ZIRK_DIAL, 45);
GaugeElement zirk_index4 = needle(4160, ZIRK_HUB, {-120, 7}, 0x4083, by(knots<&SPEED_INDEX4>), ZIRK_DIAL, 3);
GaugeElement zirk_index3 = needle(4160, ZIRK_HUB, {-120, 7}, 0x4083, by(knots<&SPEED_INDEX3>), ZIRK_DIAL, 3);
GaugeElement zirk_index2 = needle(4160, ZIRK_HUB, {-120, 7}, 0x4083, by(knots<&SPEED_INDEX2>), ZIRK_DIAL, 3);
GaugeElement zirk_index1 = needle(4160, ZIRK_HUB, {-120, 7}, 0x4083, by(knots<&SPEED_INDEX1>), ZIRK_DIAL, 3);
GaugeElement* const ZIRK_LAYERS[] = {&zirk_disc,   &zirk_pointer, &zirk_main_index, &zirk_index4,
                                     &zirk_index3, &zirk_index2,  &zirk_index1,     nullptr};

TooltipArgument ZIRK_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_AIRSPEED, speed_value_tip),
    tip_text(TOKEN_UNITS, speed_unit_tip),
    tip_number(TOKEN_MACH, mach_value_tip),
};
const Tooltip ZIRK_TIP = tip("Airspeed Indicator (%1!d! %2!s!, Mach %3!.3f!)", ZIRK_TIP_ARGUMENTS);

const MouseRect ZIRK_MOUSE[] = {
    whole_gauge(),
    tooltip(ZIRK_TIP),
    area({232, 257, 30, 49}, CURSOR_DOWN, HELD_CLICK, lower_index<&SPEED_INDEX_MAIN, INDEX_LOWEST>),
    area({264, 257, 30, 49}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX_MAIN, ZIRK_MAIN_HIGHEST>),
    area({208, 5, 25, 40}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX1>),
    area({233, 5, 25, 40}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX1, INDEX_HIGHEST>),
    area({248, 45, 25, 40}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX2>),
    area({273, 45, 25, 40}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX2, INDEX_HIGHEST>),
    area({248, 202, 25, 35}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX3>),
    area({273, 202, 25, 35}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX3, INDEX_HIGHEST>),
    area({18, 237, 25, 40}, CURSOR_DOWN, HELD_CLICK, lower_chained<&SPEED_INDEX4>),
    area({43, 237, 25, 40}, CURSOR_UP, HELD_CLICK, raise_index<&SPEED_INDEX4, INDEX_HIGHEST>),
    end_region(),
    end_of_list(),
};

// The disc turns to the speed limit set by Mach number above 250 kt and Mach 0.36.
double maximum_speed_disc(GaugeElement*) {
    double airspeed = zirk_ias.value;
    // The factor equals 1/20480, the same scale mach_value_tip uses.
    double mach = zirk_mach.value * 3.2 / 65536.0;
    if (airspeed < 250.0) return 0.0;
    if (mach <= 0.36) return 0.0;
    // Every 0.01 Mach above 0.36 turns the disc 3.6 degrees forward, and speed above 250 kt turns
    // it back, by 106 degrees at 400 kt. At 300 kt and Mach 0.50 that is 50.4 - 35.3, about 15.1
    // degrees. At 340 kt and the same Mach the result would be negative, so the disc stays at 0.
    double rotation = (mach - 0.36) * 360.0 - (airspeed - 250.0) / 150.0 * 106.0;
    return rotation > 0.0 ? rotation : 0.0;
}

double zirk_speed(GaugeElement* element) {
    // Below 40 kt the pointer rests on the lowest mark.
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value, 40.0, 400.0);
}

void zirk_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // Without this refresh both variables would keep their initial 0.0, and maximum_speed_disc
    // would return 0 for good.
    if (service != SERVICE_PRE_DRAW) return;
    lookup_var(zirk_ias);
    lookup_var(zirk_mach);
}

}  // namespace

// The headers stand outside the unnamed namespace because linkage.cpp refers to them by the names
// in gauge_list.h; renaming one means changing its entry there.
GaugeHeader gauge_ASI = make_gauge("ASI", &asi_background, ASI_MOUSE, asi_services);
GaugeHeader gauge_ZIRK_ASI = make_gauge("ZIRK_ASI", &zirk_background, ZIRK_MOUSE, zirk_services);
