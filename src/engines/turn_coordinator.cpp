// TC, the turn coordinator: the turn needle (electric, parked without power), the
// inclinometer ball and the instrument's flag window.
#include "frame/convert.h"
#include "frame/elements.h"
#include "platform/host_tokens.h"
#include "systems/systems.h"

namespace {

constexpr double TURN_NEEDLE_LIMIT = 900;
constexpr double BALL_PIXELS_PER_UNIT = 0.554688;
constexpr std::int32_t TURN_COORDINATOR_SIZE = 83;

// The {0, 0} entry ends the list; with_failures attaches it to the needle alone, not to the ball
// or the flag.
const FailureEntry TURN_COORDINATOR_FAILURE[] = {{18, 1}, {0, 0}};

double turn_needle(GaugeElement* element);

// The third column is the turn value, and its ends match TURN_NEEDLE_LIMIT, so a clamped value
// never falls outside the table. The points mirror each other about x = 150, where the value is 0.
const NonlinearityEntry TURN_SCALE_POINTS[] = {
    {70, 50, -900}, {114, 35, -546}, {150, 30, 0}, {186, 35, 546}, {230, 50, 900},
};
constexpr Table TURN_DIAL = scale(TURN_SCALE_POINTS);

// ---- TC elements, in drawing order ------------------------------------------------------------------

extern GaugeElement* const TC_LAYERS[];
GaugeElement tc_face = static_image(18256, {0, 0}, 0x1, TC_LAYERS);
GaugeElement tc_needle =
    with_failures(needle(18272, {148, 160}, {16, 17}, 0x4083, by(turn_needle, TOKEN_TURN_RATE), TURN_DIAL, 6),
                  TURN_COORDINATOR_FAILURE);
// Moves sideways only, as the y channel is fixed at 0. A token value of 100 shifts the ball by
// about 55.5 pixels.
GaugeElement tc_ball = slider(18288, {140, 206}, 0x4003, scaled(token(TOKEN_SLIP_BALL), BALL_PIXELS_PER_UNIT), fixed());
GaugeElement tc_flag = icon(18304, 1, {220, 117}, 0x4003, token(TOKEN_TURN_FLAG));
GaugeElement* const TC_LAYERS[] = {&tc_needle, &tc_ball, &tc_flag, nullptr};

const MouseRect TC_MOUSE[] = {
    whole_gauge(),
    end_region(),
    end_of_list(),
};

// ---- TC callbacks -----------------------------------------------------------------------------------

double turn_needle(GaugeElement* element) {
    // 0 is the middle point of TURN_DIAL, so an unpowered needle stands centred whatever the token
    // says.
    if (ELEC_POWER == 0) return 0;
    // A rate of 1200 is shown as 900, and NaN goes to the low end, -900.
    return host_clamp(element->channels[CHANNEL_NEEDLE].token.value, -TURN_NEEDLE_LIMIT, TURN_NEEDLE_LIMIT);
}

}  // namespace

GaugeHeader gauge_TC = make_gauge("TC", &tc_face, TC_MOUSE, nullptr, TURN_COORDINATOR_SIZE);
