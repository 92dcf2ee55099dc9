// The values a test pins: aircraft quantities put back after every step of the model, and
// tokens answered with a fixed value in place of the model's.
#include <algorithm>

#include "simulator_internals.h"

namespace host {

void Simulator::hold_state(const std::string& name, void (*set)(Aircraft&, double), double value) {
    release_state(name);
    held_states_.push_back({name, set, value});
    apply_held_state();
}

bool Simulator::release_state(const std::string& name) {
    auto held = std::find_if(held_states_.begin(), held_states_.end(), [&](const HeldState& h) { return h.name == name; });
    if (held == held_states_.end()) return false;
    held_states_.erase(held);
    return true;
}

void Simulator::hold_token(std::int32_t number, double value) {
    release_token(number);
    held_tokens_.emplace_back(number, value);
}

bool Simulator::release_token(std::int32_t number) {
    auto held = std::find_if(held_tokens_.begin(), held_tokens_.end(), [&](const auto& h) { return h.first == number; });
    if (held == held_tokens_.end()) return false;
    held_tokens_.erase(held);
    return true;
}

void Simulator::apply_held_state() {
    if (held_states_.empty()) return;
    for (const HeldState& held : held_states_) held.set(aircraft_, held.value);
    update_derived(aircraft_);
}

bool Simulator::held_token(std::int32_t number, double& value) const {
    for (const auto& [token, held] : held_tokens_) {
        if (token == number) {
            value = held;
            return true;
        }
    }
    return false;
}

}  // namespace host
