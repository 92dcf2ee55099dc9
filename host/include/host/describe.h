// Listings for people who write scenarios and panels: what the host serves and accepts.
#pragma once

#include <string>
#include <vector>

namespace host {

// Every served token: number, scenario name, unit, and whether the aircraft model derives it.
std::string describe_tokens();
// Every key event the host knows: number, scenario name and what it does.
std::string describe_key_events();
// The warnings of a start as a person reads them: the panel lines naming gauges the module
// does not have yet in one line (each is in the trace with its line number), the others one
// line each.
std::vector<std::string> warning_lines(const std::vector<std::string>& warnings);

}  // namespace host
