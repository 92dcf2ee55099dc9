// THROTTLE_QUAD, the pedestal between the pilots: four thrust levers with their reverse
// levers, the four fuel levers of the engine start, the speed-brake lever, the flap lever
// and the two indicators of token 783. The levers are drawn from the host's lever
// positions; a drag or click sends the host the key event of the lever.
#include "engines/throttle_quadrant.h"

#include <algorithm>
#include <cstdint>

#include "engines/engine_start.h"
#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "resources/bitmaps.h"

GaugeElement* QUADRANT_ROOT;

namespace {

// Full forward thrust, 16383, lifts a lever about 135 pixels. Full reverse, -4096, lowers it about
// 34.
constexpr double LEVER_PIXELS_PER_UNIT = -0.00823;  // thrust levers move up with forward thrust
// The indicator callback returns -1 to 1, so these are the largest shifts in pixels to either side
// of the rest position.
constexpr double INDICATOR_PIXELS_FAR = 290;
constexpr double INDICATOR_PIXELS_NEAR = 192;
// The full handle travel of 16383 moves the flap knob about 229 pixels, and the speed-brake knob
// about 98 with the factor below.
constexpr double FLAP_KNOB_PIXELS_PER_UNIT = 0.014;
constexpr double SPEED_BRAKE_PIXELS_PER_UNIT = 0.006;
constexpr std::uint32_t HELD = MOUSE_LEFT_PRESS | MOUSE_MOVE;  // the lever functions read the pointer

// Flap handle positions of the detents between the top and the bottom one.
constexpr std::uint32_t FLAPS_10 = 3275;
// Neighbouring detents are 3276 units apart, a fifth of the handle travel, which moves the knob
// about 46 pixels. The click areas have nearly the same spacing. The top and bottom positions use
// key events of their own.
constexpr std::uint32_t FLAPS_15 = 6551;
constexpr std::uint32_t FLAPS_25 = 9827;
constexpr std::uint32_t FLAPS_35 = 13103;
constexpr std::uint32_t SPEED_BRAKE_FULL = 16383;

MODULE_VAR spoilers_armed = {TOKEN_SPOILERS_ARMED, 0, 0.0};
MODULE_VAR on_ground = {TOKEN_ON_GROUND, 0, 0.0};

double forward_grip(GaugeElement* element);
double reverse_lever(GaugeElement* element);
double thrust_lever(GaugeElement* element);
double lever_handle(GaugeElement* element);
double indicator(GaugeElement* element);
template <int Engine>
double fuel_lever(GaugeElement* element);
template <int Engine>
std::int32_t fuel_lever_pulled(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
template <std::uint32_t Position>
std::int32_t flap_detent(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t speed_brake_down(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t speed_brake_armed(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
std::int32_t speed_brake_up(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
template <std::uint32_t KeyEvent>
std::int32_t thrust_lever_dragged(std::int32_t x, std::int32_t y, std::uint32_t event_bits);
void quadrant_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

constexpr ValueChannel lever_y(ValueChannel channel) { return scaled(channel, LEVER_PIXELS_PER_UNIT); }
// X is fixed and the lever token sits in the Y channel, which is where lever_token looks for it.
// The callback returns host lever units and the channel's scale turns them into pixels, so a
// callback must not scale by itself.
constexpr GaugeElement lever_slider(std::int32_t bitmap, Point position, ElementCallback callback, int engine) {
    return slider(bitmap, position, 0x4003, fixed(), lever_y(by(callback, token_thrust_lever(engine))));
}
constexpr GaugeElement fuel_lever_icon(Point position, ElementCallback callback, int engine) {
    return icon(9216, 2, position, 0x4003, by(callback, token_mixture_lever(engine)));
}

// ---- THROTTLE_QUAD elements, in drawing order ---------------------------------------------------------

extern GaugeElement* const THROTTLE_QUAD_LAYERS[];
GaugeElement quad_background = static_image(9360, {0, 0}, 0x1, THROTTLE_QUAD_LAYERS);
// Both indicators show the same token, but this one is listed first and so lies behind the levers,
// while the near one is drawn over them. At a value of 1 they shift 290 and 192 pixels.
GaugeElement quad_indicator_far =
    slider(9296, {82, 130}, 0x4003, fixed(), scaled(by(indicator, TOKEN_QUADRANT_INDICATOR), INDICATOR_PIXELS_FAR));
// The reverse lever and the grip of one engine share the same x position and the same token. Their
// callbacks show one or the other according to the sign of the lever position.
GaugeElement quad_reverse_lever_4 = lever_slider(9280, {350, 102}, reverse_lever, 3);
GaugeElement quad_reverse_lever_3 = lever_slider(9280, {294, 102}, reverse_lever, 2);
GaugeElement quad_reverse_lever_2 = lever_slider(9280, {238, 102}, reverse_lever, 1);
GaugeElement quad_reverse_lever_1 = lever_slider(9280, {182, 102}, reverse_lever, 0);
GaugeElement quad_grip_4 = lever_slider(9264, {350, 83}, forward_grip, 3);
GaugeElement quad_grip_3 = lever_slider(9264, {294, 81}, forward_grip, 2);
GaugeElement quad_grip_2 = lever_slider(9264, {238, 83}, forward_grip, 1);
GaugeElement quad_grip_1 = lever_slider(9264, {182, 80}, forward_grip, 0);
GaugeElement quad_thrust_lever_4 = lever_slider(9248, {348, 167}, thrust_lever, 3);
GaugeElement quad_thrust_lever_3 = lever_slider(9248, {292, 165}, thrust_lever, 2);
GaugeElement quad_thrust_lever_2 = lever_slider(9248, {236, 167}, thrust_lever, 1);
GaugeElement quad_thrust_lever_1 = lever_slider(9248, {180, 164}, thrust_lever, 0);
GaugeElement quad_unused_plate = static_image(9232, {180, 20}, 0x4003 | ELEMENT_HIDDEN);
GaugeElement quad_fuel_lever_4 = fuel_lever_icon({360, 238}, fuel_lever<3>, 3);
GaugeElement quad_fuel_lever_3 = fuel_lever_icon({314, 238}, fuel_lever<2>, 2);
GaugeElement quad_fuel_lever_2 = fuel_lever_icon({221, 238}, fuel_lever<1>, 1);
GaugeElement quad_fuel_lever_1 = fuel_lever_icon({175, 238}, fuel_lever<0>, 0);
GaugeElement quad_indicator_near =
    slider(9344, {15, 84}, 0x4003, fixed(), scaled(by(indicator, TOKEN_QUADRANT_INDICATOR), INDICATOR_PIXELS_NEAR));
GaugeElement quad_flap_knob =
    slider(9312, {560, 15}, 0x4003, fixed(), scaled(by(lever_handle, TOKEN_FLAP_HANDLE), FLAP_KNOB_PIXELS_PER_UNIT));
GaugeElement quad_speed_brake_knob = slider(9328, {441, 3}, 0x4003, fixed(),
                                            scaled(by(lever_handle, TOKEN_SPEED_BRAKE_HANDLE), SPEED_BRAKE_PIXELS_PER_UNIT));
GaugeElement* const THROTTLE_QUAD_LAYERS[] = {
    &quad_indicator_far, &quad_reverse_lever_4, &quad_reverse_lever_3, &quad_reverse_lever_2, &quad_reverse_lever_1,
    &quad_grip_4,        &quad_grip_3,          &quad_grip_2,          &quad_grip_1,          &quad_thrust_lever_4,
    &quad_thrust_lever_3, &quad_thrust_lever_2, &quad_thrust_lever_1,  &quad_unused_plate,    &quad_fuel_lever_4,
    &quad_fuel_lever_3,  &quad_fuel_lever_2,    &quad_fuel_lever_1,    &quad_indicator_near,  &quad_flap_knob,
    &quad_speed_brake_knob, nullptr};

// ---- THROTTLE_QUAD mouse list ------------------------------------------------------------------------

// clang-format off
const MouseRect THROTTLE_QUAD_MOUSE[] = {
    whole_gauge(),
    area({175, 235, 34, 138}, CURSOR_HAND, MOUSE_LEFT_PRESS, fuel_lever_pulled<0>),
    area({219, 235, 34, 138}, CURSOR_HAND, MOUSE_LEFT_PRESS, fuel_lever_pulled<1>),
    area({315, 235, 34, 138}, CURSOR_HAND, MOUSE_LEFT_PRESS, fuel_lever_pulled<2>),
    area({357, 235, 34, 138}, CURSOR_HAND, MOUSE_LEFT_PRESS, fuel_lever_pulled<3>),
    key_area({515, 36, 80, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, KEY_FLAPS_UP),
    area({515, 87, 80, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, flap_detent<FLAPS_10>),
    area({515, 134, 80, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, flap_detent<FLAPS_15>),
    area({515, 176, 80, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, flap_detent<FLAPS_25>),
    area({515, 223, 80, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, flap_detent<FLAPS_35>),
    key_area({515, 268, 80, 40}, CURSOR_HAND, MOUSE_LEFT_PRESS, KEY_FLAPS_FULL),
    area({427, 1, 70, 15}, CURSOR_HAND, HELD, speed_brake_down),
    area({427, 16, 70, 40}, CURSOR_HAND, HELD, speed_brake_armed),
    area({427, 57, 70, 60}, CURSOR_HAND, HELD, speed_brake_up),
    area({182, -142, 30, 380}, CURSOR_HAND, HELD, thrust_lever_dragged<key_thrust_lever_set(0)>),
    area({233, -142, 30, 380}, CURSOR_HAND, HELD, thrust_lever_dragged<key_thrust_lever_set(1)>),
    area({264, -142, 30, 380}, CURSOR_HAND, HELD, thrust_lever_dragged<KEY_THRUST_LEVERS_SET>),
    area({296, -142, 30, 380}, CURSOR_HAND, HELD, thrust_lever_dragged<key_thrust_lever_set(2)>),
    area({343, -142, 30, 380}, CURSOR_HAND, HELD, thrust_lever_dragged<key_thrust_lever_set(3)>),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- THROTTLE_QUAD callbacks ----------------------------------------------------------------------------

double lever_token(const GaugeElement* element) { return element->channels[CHANNEL_Y].token.value; }
// Keeps the drawn lever within the same ends that thrust_lever_at uses, so a host reading outside
// them can't push the picture off its track.
double lever_in_travel(double position) { return host_clamp(position, THRUST_LEVER_FULL_REVERSE, THRUST_LEVER_FULL); }

// The grip shows in the forward range, the reverse lever in the reverse range; a lever at
// exactly -1 shows neither.
double forward_grip(GaugeElement* element) {
    double position = lever_token(element);
    // The callback sets the visibility itself, so it has to run for a hidden grip too, or the grip
    // would not come back when the lever moves forward again. The position is returned in either
    // case.
    set_element_shown(element, position > -1);
    return lever_in_travel(position);
}

double reverse_lever(GaugeElement* element) {
    double position = lever_token(element);
    set_element_shown(element, position < -1);
    return lever_in_travel(position);
}

// The lever itself stays at idle through the reverse range.
double thrust_lever(GaugeElement* element) { return host_clamp(lever_token(element), 0, THRUST_LEVER_FULL); }

// Readings below 0 leave the knob at the top of its track. The flap and speed-brake knobs share
// this function because both handles run from 0 to 16383.
double lever_handle(GaugeElement* element) { return host_clamp(lever_token(element), 0, 16383); }

double indicator(GaugeElement* element) { return host_clamp(lever_token(element), -1, 1); }

template <int Engine>
double fuel_lever(GaugeElement*) {
    // The picture follows the start model's lever and not the host's mixture lever, so it shows
    // what the engine start works with.
    return FUEL_LEVER_OPEN[Engine];
}

template <int Engine>
std::int32_t fuel_lever_pulled(std::int32_t, std::int32_t, std::uint32_t) {
    fuel_lever_click(Engine);
    return 0;
}

template <std::uint32_t Position>
std::int32_t flap_detent(std::int32_t, std::int32_t, std::uint32_t) {
    // The detent is a template argument because a mouse callback receives only the pointer and the
    // event bits. The knob moves once the host's flap handle token changes, not through this
    // click.
    trigger_key_event(KEY_FLAP_HANDLE_SET, Position);
    return 0;
}

// Sent even with the speed brake already retracted.
std::int32_t speed_brake_down(std::int32_t, std::int32_t, std::uint32_t) {
    // Two events, because the other two areas set two things: this one takes back the arming, the
    // next one the raised position.
    trigger_key_event(KEY_SPOILERS_ARM_OFF, 0);
    trigger_key_event(KEY_SPOILERS_RETRACT, 0);
    return 0;
}

std::int32_t speed_brake_armed(std::int32_t, std::int32_t, std::uint32_t) {
    // The area also fires on pointer movement while held, so the event may be sent many times. It
    // sets the armed state and does not toggle it, so repeats change nothing.
    trigger_key_event(KEY_SPOILERS_ARM_ON, 0);
    return 0;
}

std::int32_t speed_brake_up(std::int32_t, std::int32_t, std::uint32_t) {
    // There are no positions in between: dragging down the slot passes from retracted through
    // armed straight to full.
    trigger_key_event(KEY_SPEED_BRAKE_SET, SPEED_BRAKE_FULL);
    return 0;
}

template <std::uint32_t KeyEvent>
std::int32_t thrust_lever_dragged(std::int32_t, std::int32_t y, std::uint32_t) {
    std::int32_t height = quadrant_height();
    // With a height of 0, thrust_lever_at would give full thrust for y = 0 and full reverse for a
    // y below it, so a drag is dropped until the background's height is known.
    if (height <= 0) return 0;
    std::int32_t position = thrust_lever_at(y, height);
    // A reverse position is negative, and the cast keeps its bit pattern in the unsigned event
    // value: -4000 is sent as 4294963296.
    trigger_key_event(KeyEvent, static_cast<std::uint32_t>(position));
    return 0;
}

void quadrant_services(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == SERVICE_PRE_INITIALIZE) {
        quadrant_start_pre_initialize();
        // The drag callbacks receive no gauge pointer, so the root is kept here for
        // quadrant_height.
        QUADRANT_ROOT = gauge != nullptr ? gauge->root : nullptr;
        // Both variables start at 0.0, so without these lookups the test below could not succeed.
        lookup_var(spoilers_armed);
        lookup_var(on_ground);
        // Disarms spoilers found armed when the panel starts on the ground. The event is a toggle,
        // so sending it without the armed test would arm spoilers that were not.
        if (spoilers_armed.value == 1.0 && on_ground.value == 1.0) trigger_key_event(KEY_SPOILERS_ARM_TOGGLE, 0);
    } else if (service == SERVICE_PRE_UPDATE) {
        quadrant_start_pre_update();
    }
}

}  // namespace

void throttle_quadrant_reset() { QUADRANT_ROOT = nullptr; }

// The initializer runs while the module loads, before a gauge can be set up, so the root starts
// out null.
const bool THROTTLE_QUADRANT_LOADED = reset_at_load(throttle_quadrant_reset);

std::int32_t quadrant_height() {
    // A null root and a bitmap that isn't found both end as height 0, the value that makes
    // thrust_lever_dragged do nothing.
    const BitmapInfo* background = QUADRANT_ROOT != nullptr ? find_bitmap(QUADRANT_ROOT->bitmap) : nullptr;
    return background != nullptr ? background->height : 0;
}

// Pointer heights up to about 0.3765 H give full forward thrust, H / 2 gives 11000 and H
// gives -4000. A pointer dragged above the top of the quadrant (y <= -H) stays at full
// forward thrust.
std::int32_t thrust_lever_at(std::int32_t y, std::int32_t height) {
    // The product below outgrows 32 bits once the difference passes 47721, and the sum could
    // overflow for extreme pointer values, so both are widened first.
    std::int64_t h = height, pointer = y;
    // At y = -H the divisor would be 0, and above that it would turn negative and flip the lever
    // towards reverse.
    if (h + pointer <= 0) return THRUST_LEVER_FULL;
    // The curve is steeper near the top, so a pixel there changes thrust more than one lower down.
    // With H = 400, y = 200 gives 200 * 45000 / 600 - 4000 = 11000 and y = 300 gives 2428. Zero
    // falls at about 0.837 H, near y = 335. At y = 100 the result is 23000, which the clamp below
    // cuts to 16383.
    std::int64_t position = (h - pointer) * 45000 / (h + pointer) - 4000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, THRUST_LEVER_FULL_REVERSE, THRUST_LEVER_FULL));
}

GaugeHeader gauge_THROTTLE_QUAD = make_gauge("THROTTLE_QUAD", &quad_background, THROTTLE_QUAD_MOUSE, quadrant_services);
