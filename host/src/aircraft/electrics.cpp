/*
 * Reports electrical power as 1 or 0 from battery master and burning engines.
 */
#include "host/aircraft.h"

namespace host {

double electrical_power(const Aircraft& aircraft) {
    if (aircraft.battery_master) return 1.0;
    for (const Engine& engine : aircraft.engines)
        if (engine.combustion) return 1.0;
    return 0.0;
}

}  // namespace host
