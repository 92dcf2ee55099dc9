/*
 * Keeps one shared duct pressure through a few overlapping rules, bleed air from engine 3 with the
 * cart away and fixed cart pressures with it connected, where the last rule that applies wins, so
 * a start switch at off overrides the starter's figures.
 */
#include "engines/start_air.h"

#include "engines/engine_start.h"
#include "frame/convert.h"
#include "frame/reset.h"
#include "panels/overhead.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"

double DUCT_PRESSURE;

namespace {

constexpr int BLEED_ENGINE = 2;                 // engine 3
constexpr double BLEED_N2_PER_PSI = 2.4;        // whole percent of N2 per psi
constexpr double CART_PSI = 32;                 // the cart with no start drawing on it
constexpr double CART_PSI_STARTER_AT_REST = 15;  // engine 3's starter engaged, the engine at rest
constexpr double CART_PSI_STARTER_TURNING = 27;
constexpr double STARTER_TURNING_FROM_N2 = 2.5;
constexpr double STARTER_EASES_FROM_N2 = 36;

MODULE_VAR bleed_engine_n2 = {token_n2(BLEED_ENGINE), 0, 0.0};

}  // namespace

void start_air_reset() { DUCT_PRESSURE = 0.0; }

const bool START_AIR_LOADED = reset_at_load(start_air_reset);

void update_duct_pressure() {
    double n2 = read_token(bleed_engine_n2);
    // Whole percent over 2.4: an N2 of 67 gives 27.9 psi and 68 gives 28.3, so 68 is the first to
    // pass the 28 psi a start needs.
    if (AIR_CART == 0) DUCT_PRESSURE = host_int(n2) / BLEED_N2_PER_PSI;
    if (AIR_CART == 1 && STARTER_ENGAGED[BLEED_ENGINE] == 1) {
        double turned = START_N2[BLEED_ENGINE];
        if (turned < STARTER_TURNING_FROM_N2) DUCT_PRESSURE = CART_PSI_STARTER_AT_REST;
        if (turned > STARTER_TURNING_FROM_N2) DUCT_PRESSURE = CART_PSI_STARTER_TURNING;
        if (turned > STARTER_EASES_FROM_N2) DUCT_PRESSURE = CART_PSI;
    }
    if (AIR_CART == 1 && START_SWITCH[BLEED_ENGINE] == START_SWITCH_OFF) DUCT_PRESSURE = CART_PSI;
}
