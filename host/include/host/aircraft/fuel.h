// The fuel tanks: what the engines burn is drawn from all tanks in proportion.
#pragma once

#include <array>

namespace host {

struct Aircraft;

struct FuelState {
    std::array<double, 3> fuel_gallons{3000.0, 3000.0, 2000.0};  // tokens 303, 304, 305
    double fuel_lb_per_gallon = 6.7;
};

void step_fuel(Aircraft& aircraft, double dt);

}  // namespace host
