// What the scenario's files share: the words of a line and their checks, the named aircraft
// state, the runner of a scenario and the one table of verbs.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario.h"
#include "host/tokens.h"

namespace host {

using Words = std::vector<std::string>;  // the verb, then its arguments

// ---- words and numbers (scenario_words.cpp)

// Blank-separated words, "quoted text" as one word, '#' to the end of the line a comment.
bool split_words(std::string_view line, Words& words, std::string& error);
// Decimal, or 0x hexadecimal up to 32 bits; finite only.
bool number(const std::string& text, double& value);
bool whole(const std::string& text, long long& value, long long lowest, long long highest);

// The checks of one argument w[k]: "" when it is good, else what is wrong with it.
std::string count_error(const Words& w, std::size_t lowest, std::size_t highest);
std::string whole_argument(const Words& w, std::size_t k, const char* what);
std::string number_argument(const Words& w, std::size_t k, const char* what);
std::string channel_argument(const Words& w, std::size_t k);
std::string served_token_argument(const Words& w, std::size_t k);
std::string state_argument(const Words& w, std::size_t k);
// A key event at w[k], and its value at w[k + 1] when the line goes on.
std::string key_event_argument(const Words& w, std::size_t k);
// A token by its number or its name (`flightsim tokens`); null when the host serves none.
const TokenInfo* token_of(const std::string& word);
// A key event by its number (0x10000 or more) or its name (`flightsim keys`); false when
// the word is neither.
bool key_event_of(const std::string& word, std::uint32_t& event);
// A file of the module's working folder as a scenario names it; `writing` keeps it out of
// the sound folder.
std::string run_file_error(const std::string& name, bool writing);

// ---- named aircraft state (scenario_state.cpp)

struct StateField {
    const char* name;
    double (*get)(const Aircraft&);
    void (*set)(Aircraft&, double);  // null: derived, read only
};
const StateField* find_field(const std::string& name);

// ---- running (scenario.cpp)

struct Runner {
    const Scenario& scenario;
    const ScenarioHooks& hooks;
    SimulatorOptions options;
    Simulator simulator;
    PanelConfig panel;
    bool have_panel = false;
    std::size_t key_mark = 0;
    std::size_t sound_mark = 0;
    int line = 0;
    ScenarioResult result;
    bool stopped = false;  // the panel ran and was stopped: files stay to be checked
    // `mark NAME`: where the logs stood, and the play requests counted so far.
    struct Mark {
        std::size_t keys = 0;
        std::size_t sounds = 0;
        std::map<std::string, Simulator::SoundRequests> requests;
    };
    std::map<std::string, Mark> marks;
    std::map<std::string, Simulator::SoundRequests> requests_at_mark;  // at the last mark

    bool run(const ScenarioLine& line);
    // Ends the run with `code` and the message at the current line; returns false.
    bool fail(int code, const std::string& message);
    // A trace line of the given type begun, or null when there is no trace.
    Trace* trace(const char* type);
    std::string path_of(const std::string& relative) const;
    bool ensure_started();
    bool expect_value(const char* what, const std::string& name, double actual, double wanted, double tolerance);
};

// ---- the verbs (scenario_verbs.cpp; reads and expectations in scenario_expect.cpp)

// When a line may run.
enum class Stage {
    setup,             // before the panel starts
    any,               // before or after, without starting the panel
    running,           // starts the panel first when it is not running
    files_after_stop,  // running, but after a stop it looks at the files left without a restart
};

struct Command {
    const char* verb;
    const char* form;  // the first argument this row is for; null: the verb's other lines
    std::size_t min_args, max_args;  // after the verb, a form included
    Stage stage;
    std::string (*check)(const Words& w);  // beyond the count; null: nothing more to check
    bool (*run)(Runner& runner, const Words& w);  // null: the row only explains the forms
};

// The aircraft of the running panel, or the one it will start with.
Aircraft& aircraft_of(Runner& r);

// ---- the world (scenario_weather.cpp): the clouds FSUIPC reports and the ground

bool run_weather_clear(Runner& runner, const Words& w);
std::string check_weather_layer(const Words& w);
bool run_weather_layer(Runner& runner, const Words& w);
std::string check_weather_cell(const Words& w);
bool run_weather_cell(Runner& runner, const Words& w);
std::string check_weather_line(const Words& w);
bool run_weather_line(Runner& runner, const Words& w);
std::string refuse_weather_form(const Words& w);
std::string check_terrain_flat(const Words& w);
bool run_terrain_flat(Runner& runner, const Words& w);
bool run_terrain_hills(Runner& runner, const Words& w);
std::string check_terrain_ridge(const Words& w);
bool run_terrain_ridge(Runner& runner, const Words& w);
std::string refuse_terrain_form(const Words& w);

// The row a line belongs to, or null for an unknown verb.
const Command* find_command(const Words& w);
// "" when the line can run, else what is wrong with it.
std::string check_line(const Words& w);

std::string check_until_token(const Words& w);
std::string check_until_state(const Words& w);
std::string check_until_element(const Words& w);
std::string refuse_until_form(const Words& w);
bool run_until(Runner& runner, const Words& w);

std::string check_read_element(const Words& w);
std::string check_read_tooltip(const Words& w);
std::string check_read_token(const Words& w);
std::string check_read_state(const Words& w);
std::string refuse_read_form(const Words& w);
bool run_read_element(Runner& runner, const Words& w);
bool run_read_tooltip(Runner& runner, const Words& w);
bool run_read_token(Runner& runner, const Words& w);
bool run_read_state(Runner& runner, const Words& w);

std::string check_expect_element(const Words& w);
std::string check_expect_token(const Words& w);
std::string check_expect_state(const Words& w);
std::string check_expect_tooltip(const Words& w);
std::string check_expect_key(const Words& w);
std::string check_expect_sound(const Words& w);
std::string check_expect_no_sound(const Words& w);
// Letters, digits, '-' and '_': names of render lines and marks.
bool plain_name(const std::string& name);
std::string check_expect_file(const Words& w);
std::string check_expect_window(const Words& w);
std::string refuse_expect_form(const Words& w);
bool run_expect_element(Runner& runner, const Words& w);
bool run_expect_value(Runner& runner, const Words& w);
bool run_expect_tooltip(Runner& runner, const Words& w);
bool run_expect_key(Runner& runner, const Words& w);
bool run_expect_sound(Runner& runner, const Words& w);
bool run_expect_file(Runner& runner, const Words& w);
bool run_expect_window(Runner& runner, const Words& w);

// What a picture shows (scenario_drawn.cpp)
std::string check_expect_needle(const Words& w);
std::string check_expect_slider(const Words& w);
std::string check_expect_icon(const Words& w);
std::string check_expect_cursor(const Words& w);
bool run_read_drawn(Runner& runner, const Words& w);
bool run_expect_needle(Runner& runner, const Words& w);
bool run_expect_slider(Runner& runner, const Words& w);
bool run_expect_icon(Runner& runner, const Words& w);
bool run_expect_hidden(Runner& runner, const Words& w);
bool run_expect_cursor(Runner& runner, const Words& w);

}  // namespace host
