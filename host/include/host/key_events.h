// The host key-event table: every key event the gauge module sends or names in a mouse
// area, with what it does to the aircraft model. The one place an event gets its effect;
// an event listed without an effect is recorded in the trace and otherwise ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "host/aircraft.h"

namespace host {

struct KeyEventInfo {
    std::uint32_t event;
    const char* name;
    int engine;  // 0..3 for per-engine events, 0 otherwise
    // Null: no effect yet.
    void (*apply)(Aircraft& aircraft, int engine, std::int32_t value);
    // Panel window (section number of panel.cfg) that the event opens or closes, or -1.
    int toggles_window;
};

const std::vector<KeyEventInfo>& key_event_table();
const KeyEventInfo* find_key_event(std::uint32_t event);

// Applies the event to the aircraft (window toggles are the caller's). Returns the entry,
// or null for an event the table does not know.
const KeyEventInfo* apply_key_event(Aircraft& aircraft, std::uint32_t event, std::uint32_t value);

}  // namespace host
