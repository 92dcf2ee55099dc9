/*
 * Answers a few fixed expressions from the aircraft's state. The text is compared whole, not
 * parsed, so a change of case or spacing makes it unknown.
 */
#include "host/calculator.h"

#include <cstring>

namespace host {

bool evaluate_calculator(const Aircraft& aircraft, const char* expression, double* result) {
    double value = 0.0;
    bool known = true;
    if (expression == nullptr) {
        known = false;
    } else if (std::strcmp(expression, "(P:SIMULATION RATE, number)") == 0) {
        value = aircraft.simulation_rate;
    } else if (std::strcmp(expression, "(A:ADF RADIAL:2,degrees)") == 0) {
        value = aircraft.adf2_radial;
    } else if (std::strcmp(expression, "(A:ADF ACTIVE FREQUENCY:2, KHz)") == 0) {
        value = aircraft.adf2_khz;
    } else {
        known = false;
    }
    // Written for unknown expressions too, as 0.
    if (result != nullptr) *result = value;
    return known;
}

}  // namespace host
