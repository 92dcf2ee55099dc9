// The names scenarios and listings give the host's tokens and key events: the table's own
// words in upper case with underscores ("indicated airspeed" is INDICATED_AIRSPEED, "gear
// handle toggle" is GEAR_HANDLE_TOGGLE), and for the entries of an engine block the engine
// after them (N2_ENGINE_3, MIXTURE_CUT_OFF_ENGINE_1). Names are looked up in any case.
#pragma once

#include <string>
#include <string_view>

#include "host/key_events.h"
#include "host/tokens.h"

namespace host {

const std::string& token_name(const TokenInfo& token);
const TokenInfo* find_token_named(std::string_view name);

const std::string& key_event_name(const KeyEventInfo& event);
const KeyEventInfo* find_key_event_named(std::string_view name);

}  // namespace host
