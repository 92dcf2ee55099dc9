/*
 * Parses scenario text into numbered lines of words, then carries them out one by one against a
 * simulator. Parsing checks each line and stops at the first bad one, so most mistakes surface
 * before anything runs. ScenarioPlay steps through the parsed lines, and the Runner behind it
 * holds what they share: options, panel, marks, simulator and result. Setup lines must come before
 * the panel starts; the first line that needs the panel starts it. A line that fails leaves its
 * exit code and message in the result and ends the play.
 */
#include "host/scenario.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "scenario_internals.h"

namespace fs = std::filesystem;

namespace host {

// Returns false in every case, so a command can write return fail(...). Code 1 is used for an
// expectation that was not met, code 2 for a line that cannot be carried out. The message takes
// its line number from the line that run() stored last.
bool Runner::fail(int code, const std::string& message) {
    result.exit_code = code;
    result.message = scenario.path + ":" + std::to_string(line) + ": " + message;
    return false;
}

// Null when tracing is off, so callers test the pointer first. A caller that gets a trace line
// adds its fields and must finish it with end().
Trace* Runner::trace(const char* type) {
    if (options.trace == nullptr || !options.trace->enabled()) return nullptr;
    return &options.trace->begin(simulator.now_ms(), simulator.frames(), type);
}

// Relative paths count from the scenario's folder, not the current directory: ../p/a.cfg in a
// scenario under tests becomes p/a.cfg.
std::string Runner::path_of(const std::string& relative) const {
    fs::path p(relative);
    return p.is_absolute() ? relative : (fs::path(scenario.folder) / p).lexically_normal().string();
}

// Starts the panel on first need, with the options gathered by then. After a stop the next line
// that needs the panel starts it again, and the warnings of that start are added to the earlier
// ones.
bool Runner::ensure_started() {
    if (simulator.running()) return true;
    if (!have_panel) return fail(2, "no panel given before the panel is needed (panel FILE)");
    std::string error;
    if (!simulator.start(options, panel, error)) return fail(2, error);
    for (const std::string& warning : simulator.warnings()) result.warnings.push_back(warning);
    return true;
}

bool Runner::expect_value(const char* what, const std::string& name, double actual, double wanted, double tolerance) {
    // The bounds are inclusive and a tolerance of 0 asks for equality. A value that is not a
    // number fails, because the comparison is then false.
    bool ok = std::fabs(actual - wanted) <= tolerance;
    if (Trace* t = trace("expect")) {
        t->field("line", line).field("what", what).field("name", name).field("value", actual).field("ok", ok).end();
    }
    if (!ok) {
        return fail(1, std::string("expected ") + what + " " + name + " to be " + json_number(wanted) +
                           (tolerance > 0 ? " +- " + json_number(tolerance) : "") + ", it is " + json_number(actual));
    }
    return true;
}

bool Runner::run(const ScenarioLine& l) {
    line = l.line;
    const Words& w = l.words;
    // Lines that did not come through parse_scenario are checked here.
    std::string wrong = check_line(w);
    if (!wrong.empty()) return fail(2, wrong);
    const Command& command = *find_command(w);
    switch (command.stage) {
        case Stage::setup:
            if (simulator.running()) return fail(2, w[0] + " must come before the panel starts");
            break;
        case Stage::any:
            break;
        case Stage::files_after_stop:
            // What the module left in its working folder is checked without starting it again.
            if (stopped && !simulator.running()) break;
            // Unless the panel ran and was stopped, a file check needs it started like any running
            // command.
            [[fallthrough]];
        case Stage::running:
            if (!ensure_started()) return false;
            break;
    }
    return command.run != nullptr ? command.run(*this, w) : fail(2, "unknown command " + w[0]);
}

bool parse_scenario(std::string_view text, const std::string& path, Scenario& scenario, std::string& error) {
    scenario = Scenario{};
    scenario.path = path;
    scenario.folder = fs::path(path).parent_path().string();
    if (scenario.folder.empty()) scenario.folder = ".";
    int number = 0;
    std::set<std::string> renders, marks;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; adding 1 to npos would wrap to 0 and the loop would
        // never end, so the whole rest is dropped instead.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines count too, so reported numbers match the text.
        ++number;
        ScenarioLine parsed;
        parsed.line = number;
        std::string why;
        if (!split_words(line, parsed.words, why)) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (parsed.words.empty()) continue;
        why = check_line(parsed.words);
        const Words& w = parsed.words;
        if (why.empty() && w[0] == "render" && !renders.insert(w[1]).second) why = "render name " + w[1] + " is used twice";
        // Marks are collected in text order, so since can name only a mark set on an earlier line.
        if (why.empty() && w[0] == "mark" && w.size() > 1) marks.insert(w[1]);
        if (why.empty() && w[0] == "expect" && w.size() == 7 && w[5] == "since" && marks.count(w[6]) == 0)
            why = "no mark " + w[6] + " before this line";
        if (!why.empty()) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        scenario.lines.push_back(std::move(parsed));
    }
    return true;
}

bool read_scenario(const std::string& path, Scenario& scenario, std::string& error) {
    std::string text;
    if (!read_text_file(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    return parse_scenario(text, path, scenario, error);
}

ScenarioResult run_scenario(const Scenario& scenario, const SimulatorOptions& base, const ScenarioHooks& hooks) {
    ScenarioPlay play(scenario, base, hooks);
    // step() returns false at the end, after a failure or on an interrupt; the shutdown follows in
    // all three cases, before the result is copied out.
    while (play.step()) {
    }
    play.simulator().shutdown();
    return play.result();
}

// The initialiser fills Runner's members by position, so a change to their order must be repeated
// here.
ScenarioPlay::ScenarioPlay(const Scenario& scenario, const SimulatorOptions& base, const ScenarioHooks& hooks)
    : runner_(new Runner{scenario, hooks, base, {}, {}, false, 0, 0, 0, {}, false, {}, {}}) {
    apply_preset(runner_->options.aircraft, "cruise");  // unless the scenario says otherwise
}

ScenarioPlay::~ScenarioPlay() = default;

bool ScenarioPlay::step() {
    if (finished_) return false;
    const std::vector<ScenarioLine>& lines = runner_->scenario.lines;
    // The order of the tests matters: the end is checked before the line is read, and next_ moves
    // on even if the line fails. After the last good line step() still returns true; the call
    // after that finds no line and finishes.
    if (next_ >= lines.size() || !runner_->run(lines[next_++]) || runner_->simulator.interrupted()) finished_ = true;
    return !finished_;
}

const ScenarioResult& ScenarioPlay::result() const { return runner_->result; }

// Zero means nothing is left to run; real line numbers start at 1.
int ScenarioPlay::next_line() const {
    const std::vector<ScenarioLine>& lines = runner_->scenario.lines;
    return finished_ || next_ >= lines.size() ? 0 : lines[next_].line;
}

Simulator& ScenarioPlay::simulator() { return runner_->simulator; }

const std::string& ScenarioPlay::panel_path() const { return runner_->panel.path; }

bool ScenarioPlay::keep_running() { return runner_->ensure_started(); }

}  // namespace host
