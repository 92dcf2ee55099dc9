// ins, the INS control/display unit: two seven-segment displays with their hemisphere
// indicators, the data selector, the waypoint thumbwheel with the FROM/TO window, the keypad,
// HOLD, REMOTE, INSERT and WPT CHG, the ALRT, BAT and WARN lamps, AUTO/MAN and TEST.
#include <initializer_list>

#include "frame/elements.h"
#include "frame/gauges.h"
#include "navigation/ins.h"
#include "navigation/ins_cdu.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

namespace {

// Declared ahead because the elements below are initialised with these callbacks, while their
// bodies need the readout defined after the mouse list. display_update fills that readout; the
// others return parts of it or of other shared state.
double label_overlay(GaugeElement* element);
double selector_knob(GaugeElement* element);
double lit_knob(GaugeElement* element);
double north_south(GaugeElement* element);
double east_west(GaugeElement* element);
double thumbwheel(GaugeElement* element);
double from_digit(GaugeElement* element);
double to_digit(GaugeElement* element);
double auto_man_switch(GaugeElement* element);
// An element callback is a plain function that takes the element, so the digit's column is fixed
// at compile time, with one instantiation per column.
template <int K>
double left_digit(GaugeElement* element);
template <int K>
double right_digit(GaugeElement* element);
void display_update(GaugeHeader* gauge, std::int32_t service, std::uintptr_t datum);

// The digit strip holds 15 glyphs, blank (-1) to R (13), one 20-pixel cell each.
constexpr Range GLYPHS{INS_GLYPH_BLANK, INS_GLYPH_R};
// The value, -1 to 13, picks the glyph; ranged carries both ends of the strip along with the
// callback.
constexpr ValueChannel glyph(ElementCallback callback) { return ranged(by(callback), GLYPHS); }
constexpr std::uint32_t LAYER = 0x4003;
// Lamps and marks start hidden and display_update shows them through LAMP_ELEMENTS and
// MARK_ELEMENTS, so a new one also needs a row there or it stays dark.
constexpr std::uint32_t LAMP = 0x7 | ELEMENT_HIDDEN;
constexpr std::uint32_t MARK = LAYER | ELEMENT_HIDDEN;

// ---- ins elements, in drawing order -----------------------------------------------------------------

extern GaugeElement* const INS_LAYERS[];
// Elements point at their layer lists and the lists point back at elements, so the lists must be
// declared before they are filled. extern makes that possible, since a const array otherwise needs
// its contents at once.
extern GaugeElement* const INS_KNOB_LAYERS[];
extern GaugeElement* const INS_THUMBWHEEL_LAYERS[];
// Root of the tree: the background carries the label overlay and the knob, the knob carries the
// displays, lamps, thumbwheel and switch, and the thumbwheel carries its lit twin.
GaugeElement ins_background = static_image(28160, {0, 0}, 0x1, INS_LAYERS);
GaugeElement ins_label_overlay = icon(28800, 1, {0, 140}, LAYER, by(label_overlay));
GaugeElement ins_knob = icon(28240, 8, {10, 218}, LAYER, by(selector_knob), INS_KNOB_LAYERS);
GaugeElement* const INS_LAYERS[] = {&ins_label_overlay, &ins_knob, nullptr};

// Shares place and index with ins_knob; unless the panel lights read 1 its callback returns -1,
// which is none of its eight icons.
GaugeElement ins_lit_knob = icon(29008, 8, {10, 218}, LAYER, by(lit_knob));
GaugeElement ins_insert_lamp = static_image(28672, {130, 84}, LAMP);
// The digits share one strip image and stand 26 pixels apart, from x = 20 to 124 here and from 178
// to 308 on the right display.
GaugeElement ins_l1 = moving_image(28176, {20, 20}, LAYER, glyph(left_digit<0>), fixed());
GaugeElement ins_l2 = moving_image(28176, {46, 20}, LAYER, glyph(left_digit<1>), fixed());
GaugeElement ins_l3 = moving_image(28176, {72, 20}, LAYER, glyph(left_digit<2>), fixed());
GaugeElement ins_l4 = moving_image(28176, {98, 20}, LAYER, glyph(left_digit<3>), fixed());
GaugeElement ins_l5 = moving_image(28176, {124, 20}, LAYER, glyph(left_digit<4>), fixed());
// Degree marks exist after the second and fifth digits here, and after the third and sixth on the
// right, so that a display can be divided in more than one way; ins_mark_shown picks which appear.
GaugeElement ins_degree_l5 = static_image(28256, {144, 22}, MARK);
GaugeElement ins_north_south = icon(28192, 4, {160, 18}, LAYER, by(north_south));
GaugeElement ins_r1 = moving_image(28176, {178, 20}, LAYER, glyph(right_digit<0>), fixed());
GaugeElement ins_r2 = moving_image(28176, {204, 20}, LAYER, glyph(right_digit<1>), fixed());
GaugeElement ins_r3 = moving_image(28176, {230, 20}, LAYER, glyph(right_digit<2>), fixed());
GaugeElement ins_r4 = moving_image(28176, {256, 20}, LAYER, glyph(right_digit<3>), fixed());
GaugeElement ins_r5 = moving_image(28176, {282, 20}, LAYER, glyph(right_digit<4>), fixed());
GaugeElement ins_r6 = moving_image(28176, {308, 20}, LAYER, glyph(right_digit<5>), fixed());
GaugeElement ins_degree_r6 = static_image(28256, {328, 22}, MARK);
GaugeElement ins_east_west = icon(28208, 4, {344, 18}, LAYER, by(east_west));
GaugeElement ins_degree_l2 = static_image(28256, {66, 22}, MARK);
GaugeElement ins_degree_r3 = static_image(28256, {250, 22}, MARK);
GaugeElement ins_point_l4 = static_image(28272, {118, 48}, MARK);
GaugeElement ins_point_r5 = static_image(28272, {302, 48}, MARK);
// The ten wheel positions go in the second channel, where the digits use the first, so this strip
// moves along the other axis.
GaugeElement ins_waypoint_wheel = moving_image(28288, {60, 146}, LAYER, fixed(), ranged(by(thumbwheel), {0, 9}),
                                           INS_THUMBWHEEL_LAYERS);
GaugeElement ins_from = moving_image(28176, {144, 150}, LAYER, glyph(from_digit), fixed());
GaugeElement ins_to = moving_image(28176, {168, 150}, LAYER, glyph(to_digit), fixed());
GaugeElement ins_waypoint_change_lamp = static_image(28688, {154, 206}, LAMP);
GaugeElement ins_point_l3 = static_image(28272, {92, 48}, MARK);
GaugeElement ins_alert_lamp = static_image(28704, {206, 84}, LAMP);
GaugeElement ins_bat_lamp = static_image(28720, {258, 84}, LAMP);
GaugeElement ins_auto_man = icon(28736, 2, {120, 342}, LAYER, by(auto_man_switch));
GaugeElement ins_warn_lamp = static_image(28752, {310, 84}, LAMP);
GaugeElement ins_hold_lamp = static_image(28768, {24, 84}, LAMP);
GaugeElement ins_remote_lamp = static_image(28784, {76, 84}, LAMP);
// An element also has to be listed here to take part in the drawing, and nullptr has to stay last
// because it marks the end of the list.
GaugeElement* const INS_KNOB_LAYERS[] = {
    &ins_lit_knob,    &ins_insert_lamp, &ins_l1,         &ins_l2,          &ins_l3,
    &ins_l4,          &ins_l5,          &ins_degree_l5,  &ins_north_south, &ins_r1,
    &ins_r2,          &ins_r3,          &ins_r4,         &ins_r5,          &ins_r6,
    &ins_degree_r6,   &ins_east_west,   &ins_degree_l2,  &ins_degree_r3,   &ins_point_l4,
    &ins_point_r5,    &ins_waypoint_wheel,  &ins_from,       &ins_to,          &ins_waypoint_change_lamp,
    &ins_point_l3,    &ins_alert_lamp,  &ins_bat_lamp,   &ins_auto_man,    &ins_warn_lamp,
    &ins_hold_lamp,   &ins_remote_lamp, nullptr,
};

// The luminous thumbwheel, shown with the panel lights.
GaugeElement ins_lit_waypoint_wheel = moving_image(28290, {60, 146}, LAYER | ELEMENT_HIDDEN, fixed(),
                                               ranged(by(thumbwheel), {0, 9}));
GaugeElement* const INS_THUMBWHEEL_LAYERS[] = {&ins_lit_waypoint_wheel, nullptr};

GaugeElement* const LEFT_DIGITS[] = {&ins_l1, &ins_l2, &ins_l3, &ins_l4, &ins_l5};
GaugeElement* const RIGHT_DIGITS[] = {&ins_r1, &ins_r2, &ins_r3, &ins_r4, &ins_r5, &ins_r6};

// Ties a mark to its picture, so that the rule for showing it stays in ins_mark_shown. Rows carry
// their own key and may stand in any order.
struct MarkElement {
    InsMark mark;
    GaugeElement* element;
};
const MarkElement MARK_ELEMENTS[] = {
    {INS_MARK_DEGREE_L2, &ins_degree_l2}, {INS_MARK_DEGREE_R3, &ins_degree_r3}, {INS_MARK_DEGREE_L5, &ins_degree_l5},
    {INS_MARK_DEGREE_R6, &ins_degree_r6}, {INS_MARK_POINT_L3, &ins_point_l3},   {INS_MARK_POINT_L4, &ins_point_l4},
    {INS_MARK_POINT_R5, &ins_point_r5},
};

// The same pairing for the lamps, decided by ins_lamp_lit.
struct LampElement {
    InsLamp lamp;
    GaugeElement* element;
};
const LampElement LAMP_ELEMENTS[] = {
    {INS_LAMP_INSERT, &ins_insert_lamp}, {INS_LAMP_WPT_CHG, &ins_waypoint_change_lamp},
    {INS_LAMP_ALERT, &ins_alert_lamp},   {INS_LAMP_BAT, &ins_bat_lamp},
    {INS_LAMP_WARN, &ins_warn_lamp},     {INS_LAMP_HOLD, &ins_hold_lamp},
    {INS_LAMP_REMOTE, &ins_remote_lamp},
};

// ---- ins mouse list ---------------------------------------------------------------------------------

template <std::int32_t PAGE>
std::int32_t select(std::int32_t, std::int32_t, std::uint32_t) {
    // Not gated by ins_keys_live, unlike the keys below, so the knob can be turned while the keys
    // are dead.
    ins_select_page(PAGE);
    return 0;
}

// Turns a key function without arguments into a mouse callback. The key is a template argument
// because the callback's own parameters do not say which key was hit. While the keys are dead the
// click is dropped.
template <void (*KEY)()>
std::int32_t live_key(std::int32_t, std::int32_t, std::uint32_t) {
    if (ins_keys_live()) KEY();
    return 0;
}

template <std::int32_t DIGIT>
std::int32_t digit_key(std::int32_t, std::int32_t, std::uint32_t) {
    if (ins_keys_live()) ins_key_digit(DIGIT);
    return 0;
}

// STEP is -1 or 1 in the mouse list; what happens at the ends of the wheel is left to
// ins_thumbwheel.
template <std::int32_t STEP>
std::int32_t thumbwheel_step(std::int32_t, std::int32_t, std::uint32_t) {
    if (ins_keys_live()) ins_thumbwheel(STEP);
    return 0;
}

template <bool AUTOMATIC>
std::int32_t switching(std::int32_t, std::int32_t, std::uint32_t) {
    ins_waypoint_switching(AUTOMATIC);
    return 0;
}

// Called for press and release alike: the press bit gives true for a press and false for a
// release, so ins_test_button can tell holding from letting go.
std::int32_t test_button(std::int32_t, std::int32_t, std::uint32_t event_bits) {
    if (ins_keys_live()) ins_test_button((event_bits & MOUSE_LEFT_PRESS) != 0);
    return 0;
}

const Tooltip DISPLAY_TIP = tip("INS LED display");
const Tooltip MODE_SWITCH_TIP = tip("INS Mode Switch");
const Tooltip HOLD_TIP = tip("Hold key");
const Tooltip REMOTE_TIP = tip("Remote Transfer (not used)");
const Tooltip INSERT_TIP = tip("Insert Data");
const Tooltip ALERT_TIP = tip("Alert Light");
const Tooltip BATTERY_TIP = tip("Battery Light");
const Tooltip WARNING_TIP = tip("INS Warning Light");
const Tooltip PREVIOUS_TIP = tip("Previous Waypoint");
const Tooltip NEXT_TIP = tip("Next Waypoint");
const Tooltip CHANGE_LEG_TIP = tip("Change Leg");
const Tooltip KEYPAD_TIP = tip("INS Computer Keypad");
const Tooltip AUTO_TIP = tip("Automatic Waypoint Switching");
const Tooltip MANUAL_TIP = tip("Manual Waypoint Switching");
const Tooltip TEST_TIP = tip("INS Test Button");

// Without MOUSE_REPEAT, holding a key enters one digit. In the list below, area rectangles count
// from their parent_region: key 5 at {52, 54} in the keypad at {206, 146} lies at {258, 200} on
// the gauge. A parent_region needs its own end_region, and the last end_region closes whole_gauge.
constexpr std::uint32_t PRESS = MOUSE_LEFT_PRESS;

// clang-format off
const MouseRect INS_MOUSE[] = {
    whole_gauge(),
    parent_region({0, 0, 368, 80}), tooltip(DISPLAY_TIP), end_region(),
    parent_region({0, 210, 150, 100}), tooltip(MODE_SWITCH_TIP),
        area({16, 6, 44, 26}, CURSOR_HAND, PRESS, select<INS_PAGE_POS>),
        area({60, 0, 34, 36}, CURSOR_HAND, PRESS, select<INS_PAGE_WPT>),
        area({0, 66, 44, 34}, CURSOR_HAND, PRESS, select<INS_PAGE_HDG_DA>),
        area({94, 8, 56, 28}, CURSOR_HAND, PRESS, select<INS_PAGE_DIS_TIME>),
        area({0, 32, 54, 34}, CURSOR_HAND, PRESS, select<INS_PAGE_XTK_TKE>),
        area({94, 36, 56, 24}, CURSOR_HAND, PRESS, select<INS_PAGE_WIND>),
        area({94, 60, 56, 38}, CURSOR_HAND, PRESS, select<INS_PAGE_DSTRK_STS>),
    end_region(),
    parent_region({12, 310, 56, 34}), tooltip(MODE_SWITCH_TIP),
        area({0, 0, 56, 34}, CURSOR_HAND, PRESS, select<INS_PAGE_TK_GS>),
    end_region(),
    parent_region({24, 84, 46, 48}), tooltip(HOLD_TIP),
        area({0, 0, 46, 48}, CURSOR_HAND, PRESS, live_key<ins_key_hold>),
    end_region(),
    parent_region({76, 84, 46, 48}), tooltip(REMOTE_TIP), end_region(),
    parent_region({130, 84, 68, 48}), tooltip(INSERT_TIP),
        area({0, 0, 68, 48}, CURSOR_HAND, PRESS, live_key<ins_key_insert>),
    end_region(),
    parent_region({206, 84, 46, 48}), tooltip(ALERT_TIP), end_region(),
    parent_region({258, 84, 52, 48}), tooltip(BATTERY_TIP), end_region(),
    parent_region({310, 84, 52, 48}), tooltip(WARNING_TIP), end_region(),
    parent_region({20, 146, 46, 46}), tooltip(PREVIOUS_TIP),
        area({0, 0, 46, 46}, CURSOR_DOWN, PRESS, thumbwheel_step<-1>),
    end_region(),
    parent_region({66, 146, 46, 46}), tooltip(NEXT_TIP),
        area({0, 0, 46, 46}, CURSOR_UP, PRESS, thumbwheel_step<1>),
    end_region(),
    parent_region({154, 206, 46, 48}), tooltip(CHANGE_LEG_TIP),
        area({0, 0, 46, 48}, CURSOR_HAND, PRESS, live_key<ins_key_waypoint_change>),
    end_region(),
    parent_region({206, 146, 156, 216}), tooltip(KEYPAD_TIP),
        area({0, 0, 46, 48}, CURSOR_HAND, PRESS, digit_key<1>),
        area({52, 0, 46, 48}, CURSOR_HAND, PRESS, digit_key<2>),
        area({104, 0, 46, 48}, CURSOR_HAND, PRESS, digit_key<3>),
        area({0, 54, 46, 48}, CURSOR_HAND, PRESS, digit_key<4>),
        area({52, 54, 46, 48}, CURSOR_HAND, PRESS, digit_key<5>),
        area({104, 54, 46, 48}, CURSOR_HAND, PRESS, digit_key<6>),
        area({0, 108, 46, 48}, CURSOR_HAND, PRESS, digit_key<7>),
        area({52, 108, 46, 48}, CURSOR_HAND, PRESS, digit_key<8>),
        area({104, 108, 46, 48}, CURSOR_HAND, PRESS, digit_key<9>),
        area({0, 162, 46, 48}, CURSOR_HAND, PRESS, digit_key<0>),
        area({70, 162, 80, 48}, CURSOR_HAND, PRESS, live_key<ins_key_clear>),
    end_region(),
    parent_region({120, 320, 40, 24}), tooltip(AUTO_TIP),
        area({0, 0, 40, 24}, CURSOR_HAND, PRESS, switching<true>),
    end_region(),
    parent_region({160, 320, 40, 24}), tooltip(MANUAL_TIP),
        area({0, 0, 40, 24}, CURSOR_HAND, PRESS, switching<false>),
    end_region(),
    parent_region({130, 344, 60, 40}), tooltip(TEST_TIP),
        area({0, 0, 40, 24}, CURSOR_HAND, PRESS | MOUSE_LEFT_RELEASE, test_button),
    end_region(),
    end_region(),
    end_of_list(),
};
// clang-format on

// ---- ins callbacks ----------------------------------------------------------------------------------

// Refreshed by the pre-update; the display reads the tick count, the INS power, the panel
// lights and the wind speed, the present position and speeds come from the computer.
MODULE_VAR ticks = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR aircraft_lat = {TOKEN_LATITUDE, 0, 0.0};
MODULE_VAR aircraft_lon = {TOKEN_LONGITUDE, 0, 0.0};
MODULE_VAR outside_temperature = {TOKEN_OUTSIDE_AIR_TEMPERATURE, 0, 0.0};
MODULE_VAR ground_velocity = {TOKEN_GROUND_VELOCITY, 0, 0.0};
MODULE_VAR ins_power = {TOKEN_INS_POWER, 0, 0.0};
MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS, 0, 0.0};
MODULE_VAR wind_speed = {TOKEN_WIND_SPEED, 0, 0.0};

// What the displays show this frame, worked out once in the pre-update.
struct Readout {
    InsLeftDisplay left;
    InsRightDisplay right;
    InsLegWindow legs;
};
// Until the first pre-update, -1 selects the blank glyph for the digits and the leg window.
Readout shown = {{{-1, -1, -1, -1, -1}, 0}, {{-1, -1, -1, -1, -1, -1}, 0}, {-1, -1}};

double label_overlay(GaugeElement*) { return panel_lights.value == 1.0 ? 0 : -1; }
// Follows INS_SELECTOR rather than INS_PAGE, so the knob stays put while the entry page is up.
double selector_knob(GaugeElement*) { return INS_SELECTOR; }
double lit_knob(GaugeElement*) { return panel_lights.value == 1.0 ? INS_SELECTOR : -1; }
double north_south(GaugeElement*) { return shown.left.north_south; }
double east_west(GaugeElement*) { return shown.right.east_west; }
double thumbwheel(GaugeElement*) { return INS_WPT_SELECTED; }
double from_digit(GaugeElement*) { return shown.legs.from; }
double to_digit(GaugeElement*) { return shown.legs.to; }
// Anything but 1 draws the MAN position, matching the test the computer makes before it switches
// legs.
double auto_man_switch(GaugeElement*) { return INS_AUTO_SWITCH == 1 ? 1 : 0; }

template <int K>
double left_digit(GaugeElement*) {
    // Reads the copy made in the pre-update, so the digits of one frame come from the same
    // calculation.
    return shown.left.digit[K];
}

template <int K>
double right_digit(GaugeElement*) {
    return shown.right.digit[K];
}

// Prepares the frame before it is drawn: refreshes the variables, settles the page, computes the
// readout, then shows or hides elements. The order matters, since the readout is built from the
// refreshed values.
void display_update(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (service != SERVICE_PRE_UPDATE) return;
    for (MODULE_VAR* var : {&ticks, &aircraft_lat, &aircraft_lon, &outside_temperature, &ground_velocity, &ins_power,
                            &panel_lights, &wind_speed})
        lookup_var(*var);
    // An entry in progress keeps its page; otherwise the page follows the knob, so a turn of the
    // selector takes effect here.
    if (INS_PAGE != INS_PAGE_ENTRY) INS_PAGE = INS_SELECTOR;

    // One set of inputs serves digits, marks and lamps, so that they agree on tick count and power
    // within the frame.
    InsDisplayInputs in = {ticks.value, ins_power.value, wind_speed.value};
    shown.left = ins_left_display(in);
    shown.right = ins_right_display(in);
    shown.legs = ins_leg_window(in);

    // A dark display hides the digits, hemisphere letters and leg window together. Marks and lamps
    // are not covered by this flag; their own functions get the same inputs and decide.
    bool lit = !ins_display_dark(in);
    for (GaugeElement* digit : LEFT_DIGITS) set_element_shown(digit, lit);
    for (GaugeElement* digit : RIGHT_DIGITS) set_element_shown(digit, lit);
    for (GaugeElement* element : {&ins_north_south, &ins_east_west, &ins_from, &ins_to})
        set_element_shown(element, lit);
    for (const MarkElement& m : MARK_ELEMENTS) set_element_shown(m.element, ins_mark_shown(m.mark, in));
    for (const LampElement& l : LAMP_ELEMENTS) set_element_shown(l.element, ins_lamp_lit(l.lamp, in));
    // One wheel replaces the other, as both show the same number at the same place. Any non-zero
    // value counts as lit here, while the label overlay and lit knob need exactly 1.
    bool panel_lit = panel_lights.value != 0.0;
    set_element_shown(&ins_waypoint_wheel, !panel_lit);
    set_element_shown(&ins_lit_waypoint_wheel, panel_lit);
}

}  // namespace

// The background brings in the whole element tree. display_update has to be passed as well, or the
// lamps, marks and lit wheel would stay hidden and the digits blank.
GaugeHeader gauge_ins = make_gauge("ins", &ins_background, INS_MOUSE, display_update, 368);
