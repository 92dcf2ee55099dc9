// Scenarios: a line-based script that sets up the aircraft, runs the panel, uses the mouse
// and checks what the module shows and does (docs/scenarios.md describes the format).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/simulator.h"

namespace host {

struct ScenarioLine {
    int line = 0;
    std::vector<std::string> words;  // the command and its arguments, quotes removed
};

struct Scenario {
    std::string path;
    std::string folder;  // paths in the scenario are relative to it
    std::vector<ScenarioLine> lines;
};

// Parses and checks every line; on failure `error` reads "<path>:<line>: <what>".
bool parse_scenario(std::string_view text, const std::string& path, Scenario& scenario, std::string& error);
bool read_scenario(const std::string& path, Scenario& scenario, std::string& error);

struct ScenarioResult {
    int exit_code = 0;  // 0 passed, 1 an expectation failed, 2 the scenario could not run
    std::string message;  // "<path>:<line>: ..." when not passed
    std::vector<std::string> warnings;
};

// Runs the scenario. `base` gives the module path, the sound and run folders and the
// trace; the scenario's own lines set the rest.
ScenarioResult run_scenario(const Scenario& scenario, const SimulatorOptions& base);

}  // namespace host
