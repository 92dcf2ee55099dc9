/*
 * Passes each panel service on to the host's function table, testing the table and then the wanted
 * entry for null before the call.
 */
#include "platform/panels.h"

#include "frame/gauges.h"

namespace {

// Read afresh on each use, never cached, so calls made after the host fills in the pointer reach
// it.
const PANELS* host() { return static_cast<const PANELS*>(ImportTable.panels.pointer); }

}  // namespace

void lookup_var(MODULE_VAR& var) {
    if (host() != nullptr && host()->lookup_var != nullptr) host()->lookup_var(&var);
}

double read_token(MODULE_VAR& var) {
    lookup_var(var);
    return var.value;
}

void trigger_key_event(std::uint32_t event, std::uint32_t value) {
    if (host() != nullptr && host()->trigger_key_event != nullptr) host()->trigger_key_event(event, value);
}

double execute_calculator_code(const char* expression) {
    // Stays 0 too when the table exists but lacks this entry.
    double result = 0.0;
    if (host() != nullptr && host()->execute_calculator_code != nullptr)
        host()->execute_calculator_code(expression, &result, nullptr, nullptr);
    return result;
}

// The argument names both the function defined and the table member it calls, so the spellings
// must match: FORWARD(element_list_plot) defines element_list_plot, which calls
// host()->element_list_plot(root).
#define FORWARD(service)                                                            \
    void service(GaugeElement* root) {                                              \
        if (host() != nullptr && host()->service != nullptr) host()->service(root); \
    }
#define FORWARD_WITH_ARGUMENT(service)                                                                \
    void service(GaugeElement* root, std::uintptr_t argument) {                                       \
        if (host() != nullptr && host()->service != nullptr) host()->service(root, argument);         \
    }
FORWARD(element_list_query)
FORWARD_WITH_ARGUMENT(element_list_install)
FORWARD(element_list_initialize)
FORWARD(element_list_update)
FORWARD_WITH_ARGUMENT(element_list_generate)
FORWARD(element_list_plot)
FORWARD(element_list_kill)
#undef FORWARD
#undef FORWARD_WITH_ARGUMENT
