// TAT, the total air temperature gauge, and LOWOILPRESS4, the four low-oil-pressure lamps.
#include "frame/convert.h"
#include "frame/elements.h"
#include "platform/host_tokens.h"
#include "systems/systems.h"

namespace {

// ---- TAT elements, in drawing order: face, pointer --------------------------------------------------------

constexpr double TAT_UNITS_PER_C = 1.0 / 256;
// The pointer stops at -51.2 degrees C although the dial is marked down to -70.
constexpr double TAT_POINTER_LOWEST = -0.2;
// Equals 76.8 degrees C (0.3 x 256), which lies past the last dial point at +50.
constexpr double TAT_POINTER_HIGHEST = 0.3;

// The callbacks are declared ahead because the element and tooltip initialisers below take their
// addresses; the bodies follow at the end of the namespace.
double tat_pointer(GaugeElement* element);
double tat_tip(double tat_256, const TooltipArgument* argument, GaugeHeader* gauge);
double low_oil_pressure_lamp(GaugeElement* element);

// -70 to +50 degrees C in steps of 20, in the token's unit.
const NonlinearityEntry TAT_SCALE_POINTS[] = {
    {59, 248, -0.273438}, {19, 152, -0.195313}, {59, 56, -0.117188}, {154, 17, -0.039062},
    {247, 57, 0.039063},  {284, 151, 0.117188}, {247, 247, 0.195313},
};
// Each point pairs a pixel position with a token value, and values must keep rising by 20 / 256 =
// 0.078125 to match the dial marks. For instance, +10 degrees C is 10 / 256 = 0.039063.
constexpr Table TAT_DIAL = scale(TAT_SCALE_POINTS);

extern GaugeElement* const TAT_LAYERS[];
GaugeElement tat_background = static_image(8272, {0, 0}, 0x1, TAT_LAYERS);
GaugeElement tat_face = static_image(8288, {0, 0}, 0x4003);
GaugeElement tat_needle = needle(8304, {152, 152}, {-35, 6}, 0x4083, by(tat_pointer, TOKEN_TOTAL_AIR_TEMPERATURE), TAT_DIAL, 1);
// The face comes before the needle so that the pointer is drawn over it.
GaugeElement* const TAT_LAYERS[] = {&tat_face, &tat_needle, nullptr};

// The tooltip takes the token itself, not the pointer's clamped value. At -0.25 the needle rests
// at -0.2, or -51.2 degrees C, while the tooltip gets -64.
TooltipArgument TAT_TIP_ARGUMENTS[] = {tip_number(TOKEN_TOTAL_AIR_TEMPERATURE, tat_tip)};
const Tooltip TAT_TIP = tip("Total Air Temperature (%1!d! \u00b0C)", TAT_TIP_ARGUMENTS);

const MouseRect TAT_MOUSE[] = {whole_gauge(), tooltip(TAT_TIP), end_region(), end_of_list()};

// ---- LOWOILPRESS4 elements, in drawing order: the lamps of engines 1 to 4 -------------------------------

constexpr double LOW_OIL_PRESSURE_BELOW = 3500;

extern GaugeElement* const LOWOILPRESS4_LAYERS[];
GaugeElement low_oil_background = static_image(8704, {0, 0}, 0x1, LOWOILPRESS4_LAYERS);
// The token index counts from 0, so lamp 1 reads token_oil_pressure(0). The four lamps share one
// callback, which tells them apart only by the token in the element it is given.
GaugeElement low_oil_lamp_1 = icon(8720, 1, {1, 1}, 0x7, by(low_oil_pressure_lamp, token_oil_pressure(0)));
GaugeElement low_oil_lamp_2 = icon(8736, 1, {34, 1}, 0x7, by(low_oil_pressure_lamp, token_oil_pressure(1)));
GaugeElement low_oil_lamp_3 = icon(8752, 1, {71, 1}, 0x7, by(low_oil_pressure_lamp, token_oil_pressure(2)));
GaugeElement low_oil_lamp_4 = icon(8768, 1, {104, 1}, 0x7, by(low_oil_pressure_lamp, token_oil_pressure(3)));
GaugeElement* const LOWOILPRESS4_LAYERS[] = {&low_oil_lamp_1, &low_oil_lamp_2, &low_oil_lamp_3, &low_oil_lamp_4,
                                             nullptr};

const MouseRect LOWOILPRESS4_MOUSE[] = {
    whole_gauge(),
    cursor_area({0, 0, 135, 30}, CURSOR_ARROW),
    end_region(),
    end_of_list(),
};

// ---- callbacks --------------------------------------------------------------------------------------------

double tat_pointer(GaugeElement* element) {
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value, TAT_POINTER_LOWEST, TAT_POINTER_HIGHEST);
}

// Dividing by 1/256 multiplies by 256: a token value of 0.0625 gives 16 degrees C.
double tat_tip(double tat_256, const TooltipArgument*, GaugeHeader*) { return tat_256 / TAT_UNITS_PER_C; }

// The comparison is strict: 3499 lights the lamp and 3500 does not. Whether the engine runs is not
// checked, so a stopped engine with low pressure also shows its lamp. ELEC_POWER must be exactly
// 1, otherwise the result is -1 and the lamp stays dark whatever the pressure.
double low_oil_pressure_lamp(GaugeElement* element) {
    bool low = element->channels[CHANNEL_ICON].token.value < LOW_OIL_PRESSURE_BELOW;
    return low && ELEC_POWER == 1 ? 0 : -1;
}

}  // namespace

GaugeHeader gauge_TAT = make_gauge("TAT", &tat_background, TAT_MOUSE, nullptr);
GaugeHeader gauge_LOWOILPRESS4 = make_gauge("LOWOILPRESS4", &low_oil_background, LOWOILPRESS4_MOUSE, nullptr);
