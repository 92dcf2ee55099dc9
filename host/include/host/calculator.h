// The calculator expressions the host understands: the simulation rate and the second
// ADF's radial and frequency. Any other expression answers 0.
#pragma once

#include "host/aircraft.h"

namespace host {

// True (and the value in `result`) for an expression the host knows; false and 0 otherwise.
bool evaluate_calculator(const Aircraft& aircraft, const char* expression, double* result);

}  // namespace host
