// Scenarios: a line-based script that sets up the aircraft, runs the panel, uses the mouse
// and checks what the module shows and does (docs/scenarios.md describes the format).
#pragma once

#include <functional>
#include <memory>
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

// What a running scenario hands out beyond its trace: `phase` lines as progress and `render`
// lines as pictures of the panel. Either may be empty: the line then only writes its trace.
struct ScenarioHooks {
    std::function<void(Simulator& simulator, const std::string& text)> phase;
    // Draws the panel as it stands after the last frame under `name`; false (with `error`)
    // ends the run with exit code 2.
    std::function<bool(Simulator& simulator, const std::string& name, const std::string& caption, std::string& error)>
        render;
};

// Runs the scenario. `base` gives the module path, the sound and run folders and the
// trace; the scenario's own lines set the rest.
ScenarioResult run_scenario(const Scenario& scenario, const SimulatorOptions& base, const ScenarioHooks& hooks = {});

struct Runner;

// A scenario run line by line, its simulator left running after the last line for whoever
// flies on: run_scenario in steps. The scenario and the hooks must outlive it.
class ScenarioPlay {
public:
    ScenarioPlay(const Scenario& scenario, const SimulatorOptions& base, const ScenarioHooks& hooks);
    ~ScenarioPlay();
    ScenarioPlay(const ScenarioPlay&) = delete;
    ScenarioPlay& operator=(const ScenarioPlay&) = delete;

    // Runs the next line; false when there was none left, a line ended the run or the
    // simulator was interrupted.
    bool step();
    bool finished() const { return finished_; }
    const ScenarioResult& result() const;
    // The line to run next (1-based line of the file), 0 when finished.
    int next_line() const;
    Simulator& simulator();
    // The panel configuration the scenario named ("" before its panel line).
    const std::string& panel_path() const;
    // Starts the scenario's panel again when a line stopped it; false with the reason in
    // result() when it cannot start.
    bool keep_running();

private:
    std::unique_ptr<Runner> runner_;
    std::size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace host
