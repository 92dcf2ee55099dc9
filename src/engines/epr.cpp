#include "engines/epr.h"

#include <cmath>

#include "engines/engine_start.h"
#include "frame/convert.h"
#include "frame/reset.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

std::int32_t EPR_ENGINE_TYPE;

namespace {

constexpr double AUGMENTATION_BOOST = 1.03765;  // water injection on a type 1 engine
constexpr double TYPE_1_SCALE = 0.95;
constexpr double HIGH_BRANCH_FROM = 0.6;        // fraction of full N1; exactly 0.6 is the low branch
constexpr double MACH_UNITS = 20480;

MODULE_VAR mach = {TOKEN_MACH, 0, 0.0};
MODULE_VAR airspeed = {TOKEN_AIRSPEED, 0, 0.0};
MODULE_VAR augmentation[ENGINE_COUNT] = {{token_augmentation(0), 0, 0.0}, {token_augmentation(1), 0, 0.0},
                                         {token_augmentation(2), 0, 0.0}, {token_augmentation(3), 0, 0.0}};

bool turbojet(std::int32_t engine_type) { return engine_type >= 1 && engine_type <= 4; }

// The characteristics' polynomials in Horner form: every EPR pointer and drum evaluates one
// each frame, and the powers of e would cost the most of the frame.
double turbojet_ratio(double e) {
    if (e > HIGH_BRANCH_FROM) return ((((219.57 * e - 923.25) * e + 1517.9) * e - 1216.3) * e + 477.23) * e - 72.465;
    return ((1.5 * e - 0.09) * e + 0.00199) * e + 1;
}

double turbofan_ratio(double e) {
    if (e > HIGH_BRANCH_FROM)
        return ((((-103.0806 * e + 424.1909) * e - 684.8311) * e + 543.9285) * e - 212.1895) * e + 33.6128;
    return ((0.84342 * e - 0.11667) * e + 0.01342) * e + 1;
}

// Corrections scale the ratio's excess over 1.
double scaled_excess(double ratio, double factor) { return (ratio - 1) * factor + 1; }

}  // namespace

void epr_reset() { EPR_ENGINE_TYPE = 1; }

const bool EPR_LOADED = reset_at_load(epr_reset);

int engine_of_corrected_n1_token(std::int32_t token) {
    for (int k = 0; k < ENGINE_COUNT; ++k)
        if (token == token_corrected_n1(k)) return k;
    return 0;
}

// Broken readings are held at the ends of what an engine can show, so the ratio stays finite.
double epr_model(double n1_pct, std::int32_t token, std::int32_t engine_type) {
    double e = host_clamp(n1_pct, 0.0, 150.0) / 100;
    double mach_number = host_clamp(read_token(mach) / MACH_UNITS, 0.0, 5.0);
    double airspeed_kt = host_clamp(read_token(airspeed), 0.0, 2000.0);
    double p;
    if (turbojet(engine_type)) {
        if (engine_type == 1 && read_token(augmentation[engine_of_corrected_n1_token(token)]) != 0.0)
            e *= AUGMENTATION_BOOST;
        p = turbojet_ratio(e);
        p = scaled_excess(p, 1 - 0.069 * std::exp(-airspeed_kt / 60));
        p = scaled_excess(p, 1 - (1 - e) * mach_number);
        if (engine_type == 1) p = scaled_excess(p, TYPE_1_SCALE);
    } else {
        p = turbofan_ratio(e);
        p = scaled_excess(p, 1 + std::exp(-airspeed_kt / 140) * (0.002 * airspeed_kt + 0.03));
        p = scaled_excess(p, 1 - (1 - e) * mach_number);
    }
    return p;
}

double epr_value_tip(double n1_pct, const TooltipArgument* argument, GaugeHeader*) {
    return epr_model(n1_pct, argument != nullptr ? argument->token.token : 0, EPR_ENGINE_TYPE);
}
