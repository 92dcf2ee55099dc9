#include "host/aircraft.h"
#include "model_math.h"

namespace host {

void step_airframe(Aircraft& aircraft, double dt) {
    aircraft.flaps = model::approach(aircraft.flaps, model::clamp(aircraft.flap_handle, 0.0, 16383.0), 16383.0 / 20.0 * dt);
    for (double& leg : aircraft.gear)
        leg = model::approach(leg, aircraft.gear_down_handle ? 16383.0 : 0.0, 16383.0 / 8.0 * dt);
}

}  // namespace host
