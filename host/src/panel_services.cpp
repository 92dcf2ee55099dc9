// The panel services: the PANELS table the module calls, and the simulator's answers to it
// (tokens, key events, calculator expressions).
#include <string_view>

#include "host/calculator.h"
#include "host/key_events.h"
#include "host/tokens.h"
#include "host/tooltip.h"
#include "simulator_internals.h"

namespace host {

namespace {

void panels_lookup_var(MODULE_VAR* var) {
    if (var == nullptr) return;
    if (g_active != nullptr)
        g_active->lookup(var);
    else
        var->value = 0.0;
}

void panels_trigger_key_event(std::uint32_t event, std::uint32_t value) {
    if (g_active != nullptr) g_active->key_event(event, value, "module");
}

std::int32_t panels_execute_calculator_code(const char* code, double* number, std::int32_t* integer, const char** text) {
    double result = 0.0;
    bool known = g_active != nullptr && g_active->calculate(code, &result);
    if (number != nullptr) *number = result;
    if (integer != nullptr) *integer = static_cast<std::int32_t>(whole_value(result));
    if (text != nullptr) *text = "";
    return known ? 1 : 0;
}

void element_list_ignored(GaugeElement*) {}
void element_list_ignored_with(GaugeElement*, std::uintptr_t) {}

const PANELS kPanels = {
    panels_lookup_var,        panels_trigger_key_event,  panels_execute_calculator_code,
    element_list_ignored,     element_list_ignored_with, element_list_ignored,
    element_list_ignored,     element_list_ignored_with, element_list_ignored,
    element_list_ignored,
};

}  // namespace

const PANELS& panel_services() { return kPanels; }

// The module's reads of every frame take the first branch: kept small, so that the panel
// service the module calls has it inline.
void Simulator::lookup(MODULE_VAR* var) {
    const TokenInfo* token = tokens_->find(var->token);
    if (token != nullptr && held_tokens_.empty()) {
        var->value = token->read(aircraft_, token->engine);
        return;
    }
    lookup_held_or_unserved(var, token);
}

void Simulator::lookup_held_or_unserved(MODULE_VAR* var, const TokenInfo* token) {
    if (!held_tokens_.empty() && held_token(var->token, var->value)) return;
    if (token != nullptr) {
        var->value = token->read(aircraft_, token->engine);
        return;
    }
    unserved_token(var);
}

void Simulator::unserved_token(MODULE_VAR* var) {
    var->value = 0.0;
    if (unknown_tokens_.insert(var->token).second) {
        if (Trace* t = trace_line("unknown_token")) t->field("token", var->token).end();
    }
}

double Simulator::token_value(std::int32_t number) {
    MODULE_VAR var{number, 0, 0.0};
    lookup(&var);
    return var.value;
}

void Simulator::key_event(std::uint32_t event, std::uint32_t value, const char* source) {
    key_log_.push_back({now_ms(), event, value, source});
    const KeyEventInfo* info = apply_key_event(aircraft_, event, value);
    if (Trace* t = trace_line("key")) {
        t->hex_field("event", event).field("value", static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
        t->field("source", source);
        if (info != nullptr)
            t->field("name", info->name);
        else
            t->field("unknown", true);
        t->end();
    }
    if (info == nullptr) unknown_events_.insert(event);
    if (info != nullptr && info->toggles_window >= 0) {
        // Sent from inside a frame, the toggle waits for the frame's end: no gauge is
        // connected or disconnected while the frame updates the gauges.
        if (in_frame_)
            pending_window_toggles_.push_back(info->toggles_window);
        else
            toggle_window(info->toggles_window);
    }
    update_derived(aircraft_);
}

void Simulator::send_key_event(std::uint32_t event, std::uint32_t value) { key_event(event, value, "user"); }

bool Simulator::calculate(const char* code, double* number) {
    bool known = evaluate_calculator(aircraft_, code, number);
    // An expression the host does not know is reported once; asking again makes no string.
    std::string_view text = code != nullptr ? code : "(null)";
    if (!known && unknown_expressions_.find(text) == unknown_expressions_.end()) {
        unknown_expressions_.emplace(text);
        if (Trace* t = trace_line("unknown_expression")) t->field("code", text).end();
    }
    return known;
}

}  // namespace host
