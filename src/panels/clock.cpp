// CLOCK, the panel clock: hour, minute and second hands on a 12-hour dial, driven by the
// simulator's clock. Its setting knobs and button are the host's own key events. Installing
// it brings the battery switch into step with the host's battery master.
#include "frame/elements.h"
#include "frame/gauges.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"

namespace {

// The hour hand goes round twice in a day: 13 to 24 stand where 1 to 12 do.
const NonlinearityEntry HOUR_SCALE_POINTS[] = {
    {158, 36, 0},   {213, 52, 1},   {253, 93, 2},   {267, 148, 3},  {254, 205, 4},  {212, 245, 5},  {157, 259, 6},
    {102, 244, 7},  {62, 203, 8},   {47, 147, 9},   {61, 92, 10},   {101, 51, 11},  {158, 36, 12},  {213, 52, 13},
    {253, 93, 14},  {267, 148, 15}, {254, 205, 16}, {212, 245, 17}, {157, 259, 18}, {102, 244, 19}, {62, 203, 20},
    {47, 147, 21},  {61, 92, 22},   {101, 51, 23},  {158, 36, 24},
};
const NonlinearityEntry MINUTE_SCALE_POINTS[] = {{158, 36, 0}, {267, 148, 15}, {157, 259, 30}, {47, 147, 45}};

constexpr Table HOUR_SCALE = scale(HOUR_SCALE_POINTS);
constexpr Table MINUTE_SCALE = scale(MINUTE_SCALE_POINTS);

void clock_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// ---- CLOCK elements, each drawn over the one before --------------------------------------------------

extern GaugeElement* const CLOCK_FACE_LAYER[];
extern GaugeElement* const CLOCK_HOUR_LAYER[];
extern GaugeElement* const CLOCK_MINUTE_LAYER[];
extern GaugeElement* const CLOCK_SECOND_LAYER[];
GaugeElement clock_case = static_image(8960, {0, 0}, 0x1, CLOCK_FACE_LAYER);
GaugeElement clock_face = static_image(8976, {0, 0}, 0x4003, CLOCK_HOUR_LAYER);
GaugeElement clock_hour_hand =
    needle(8992, {154, 148}, {11, 11}, 0x4083, token(TOKEN_CLOCK_HOUR_HAND), HOUR_SCALE, 0, CLOCK_MINUTE_LAYER);
GaugeElement clock_minute_hand =
    needle(9008, {154, 148}, {11, 11}, 0x4083, token(TOKEN_CLOCK_MINUTE_HAND), MINUTE_SCALE, 0, CLOCK_SECOND_LAYER);
GaugeElement clock_second_hand = needle(9024, {154, 148}, {52, 7}, 0x4082, token(TOKEN_CLOCK_SECONDS), MINUTE_SCALE, 0);
GaugeElement* const CLOCK_FACE_LAYER[] = {&clock_face, nullptr};
GaugeElement* const CLOCK_HOUR_LAYER[] = {&clock_hour_hand, nullptr};
GaugeElement* const CLOCK_MINUTE_LAYER[] = {&clock_minute_hand, nullptr};
GaugeElement* const CLOCK_SECOND_LAYER[] = {&clock_second_hand, nullptr};

// ---- CLOCK mouse list ---------------------------------------------------------------------------------

TooltipArgument CLOCK_TIP_ARGUMENTS[] = {
    tip_number(TOKEN_CLOCK_HOURS, TOKEN_VALUE_TIP),
    tip_number(TOKEN_CLOCK_MINUTES, TOKEN_VALUE_TIP),
    tip_number(TOKEN_CLOCK_SECONDS, TOKEN_VALUE_TIP),
};
const Tooltip CLOCK_TIP = tip("Clock (%1!.2d!:%2!.2d!:%3!.2d!)", CLOCK_TIP_ARGUMENTS);

// The case, without its mounting lugs; the knobs' and button's boxes are inside it.
// clang-format off
const MouseRect CLOCK_MOUSE[] = {
    parent_region({1, 13, 270, 257}),
    tooltip(CLOCK_TIP),
    key_area({1, 213, 39, 57}, CURSOR_DOWN, MOUSE_LEFT_PRESS | MOUSE_REPEAT, KEY_CLOCK_KNOB1_DOWN),
    key_area({41, 213, 39, 57}, CURSOR_UP, MOUSE_LEFT_PRESS | MOUSE_REPEAT, KEY_CLOCK_KNOB1_UP),
    key_area({209, 213, 30, 57}, CURSOR_DOWN, MOUSE_LEFT_PRESS | MOUSE_REPEAT, KEY_CLOCK_KNOB2_DOWN),
    key_area({240, 213, 30, 57}, CURSOR_UP, MOUSE_LEFT_PRESS | MOUSE_REPEAT, KEY_CLOCK_KNOB2_UP),
    key_area({202, 13, 51, 48}, CURSOR_HAND, MOUSE_LEFT_PRESS, KEY_CLOCK_BUTTON),
    end_region(),
    end_of_list(),
};
// clang-format on

void clock_services(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service == SERVICE_INSTALL) battery_switch_follow_host();
}

}  // namespace

GaugeHeader gauge_CLOCK = make_gauge("CLOCK", &clock_case, CLOCK_MOUSE, clock_services);
