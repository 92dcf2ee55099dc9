// The keyboard's flying keys: each a host key event the live page sends by name, with the
// keys of the browser's keyboard that press it (KeyboardEvent.key values). The event and its
// value may depend on where the aircraft stands: a throttle step moves the levers from
// where they are, the autopilot key switches the master off when it is on.
#pragma once

#include <cstdint>
#include <span>

#include "host/aircraft.h"

namespace live {

struct KeyPress {
    std::uint32_t event;
    std::uint32_t value;
};

struct FlyingKey {
    const char* name;         // what the page sends: "key throttle_increase"
    const char* keys;         // the keyboard keys, blank-separated
    const char* description;  // for the page's list of keys
    KeyPress (*press)(const host::Aircraft& aircraft);
};

std::span<const FlyingKey> flying_keys();
const FlyingKey* find_flying_key(const char* name);

}  // namespace live
