// Listings for people who write scenarios and panels: what the host serves and accepts.
#pragma once

#include <string>

namespace host {

// Every served token: number, scenario name, unit, and whether the aircraft model derives it.
std::string describe_tokens();
// Every key event the host knows: number, scenario name and what it does.
std::string describe_key_events();

}  // namespace host
