// The host's panel services as the rest of the module uses them. The PANELS pointer the
// host wrote into ImportTable is read here and nowhere else; with no host every operation
// does nothing and a token keeps the value it had.
#pragma once

#include <cstdint>

#include "gauge/gauge.h"

// Refreshes the token's value from the host.
void lookup_var(MODULE_VAR& var);
// Refreshes and returns the token's value.
double read_token(MODULE_VAR& var);
void trigger_key_event(std::uint32_t event, std::uint32_t value = 0);
// The numeric result of a calculator expression; 0 when there is no host.
double execute_calculator_code(const char* expression);

void element_list_query(GaugeElement* root);
void element_list_install(GaugeElement* root, std::uintptr_t argument);
void element_list_initialize(GaugeElement* root);
void element_list_update(GaugeElement* root);
void element_list_generate(GaugeElement* root, std::uintptr_t argument);
void element_list_plot(GaugeElement* root);
void element_list_kill(GaugeElement* root);
