// The scenario verbs: one row each in the table at the end (a verb with several forms has a
// row per form), each with the check of its arguments and what it does when it runs.
#include <algorithm>
#include <cmath>
#include <limits>

#include "fsuipc_window.h"
#include "host/tokens.h"
#include "scenario_internals.h"

namespace host {

namespace {

constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();
constexpr long long kMaxFrames = 100000000;

std::string check_count(const Words& w) {
    long long count = 0;
    return whole(w[1], count, 0, kMaxFrames) ? "" : "count must be a whole number from 0 to 100000000: " + w[1];
}

std::string check_x_y(const Words& w, std::size_t k) {
    std::string wrong = whole_argument(w, k, "x");
    return wrong.empty() ? whole_argument(w, k + 1, "y") : wrong;
}

int whole_int(const std::string& text) {
    long long value = 0;
    whole(text, value, -1000000, 1000000000);
    return static_cast<int>(value);
}

// ---- setting up

bool run_panel(Runner& r, const Words& w) {
    std::string error;
    if (!read_panel_config(r.path_of(w[1]), r.panel, error)) return r.fail(2, error);
    r.have_panel = true;
    return true;
}

bool run_sound_folder(Runner& r, const Words& w) {
    r.options.sound_dir = r.path_of(w[1]);
    return true;
}

std::string check_preset(const Words& w) {
    Aircraft scratch;
    return apply_preset(scratch, w[1].c_str()) ? "" : "unknown preset " + w[1];
}

bool run_preset(Runner& r, const Words& w) {
    apply_preset(r.options.aircraft, w[1].c_str());
    return true;
}

std::string check_fsuipc(const Words& w) {
    return fsuipc_host::find_fault(w[1]) != nullptr ? "" : "unknown FSUIPC mode " + w[1];
}

bool run_fsuipc(Runner& r, const Words& w) {
    r.options.fsuipc = w[1];
    return true;
}

std::string check_fsuipc_version(const Words& w) { return whole_argument(w, 1, "version"); }

bool run_fsuipc_version(Runner& r, const Words& w) {
    r.options.fsuipc_simulator_version = whole_int(w[1]);
    return true;
}

bool run_newer_host(Runner& r, const Words&) {
    r.options.newer_host = true;
    return true;
}

bool run_no_sound_device(Runner& r, const Words&) {
    r.options.sound_device = false;
    return true;
}

std::string check_write_file(const Words& w) { return run_file_error(w[1], true); }

bool run_write_file(Runner& r, const Words& w) {
    r.options.seed_files.emplace_back(w[1], w[2]);
    return true;
}

// ---- before or after the start

// The aircraft of the running panel, or the one it will start with.
Aircraft& aircraft_of(Runner& r) { return r.simulator.running() ? r.simulator.aircraft() : r.options.aircraft; }

std::string check_set_token(const Words& w) {
    std::string wrong = served_token_argument(w, 2);
    if (!wrong.empty()) return wrong;
    long long token = 0;
    whole(w[2], token, 0, 1000000);
    if (find_token(static_cast<std::int32_t>(token))->write == nullptr) return "token " + w[2] + " is derived and cannot be set";
    return number_argument(w, 3, "value");
}

bool run_set_token(Runner& r, const Words& w) {
    long long token_number = 0;
    double value = 0.0;
    whole(w[2], token_number, 0, 1000000);
    number(w[3], value);
    Aircraft& aircraft = aircraft_of(r);
    const TokenInfo* token = find_token(static_cast<std::int32_t>(token_number));
    token->write(aircraft, token->engine, value);
    update_derived(aircraft);
    return true;
}

std::string check_set_state(const Words& w) {
    const StateField* field = find_field(w[1]);
    if (field == nullptr) return "unknown aircraft state " + w[1];
    if (field->set == nullptr) return w[1] + " cannot be set";
    return number_argument(w, 2, "value");
}

bool run_set_state(Runner& r, const Words& w) {
    double value = 0.0;
    number(w[2], value);
    Aircraft& aircraft = aircraft_of(r);
    find_field(w[1])->set(aircraft, value);
    update_derived(aircraft);
    return true;
}

bool run_stop(Runner& r, const Words&) {
    r.stopped = r.stopped || r.simulator.running();
    r.simulator.shutdown();
    return true;
}

// ---- the running panel

bool run_start(Runner&, const Words&) { return true; }

bool run_mark(Runner& r, const Words&) {
    r.key_mark = r.simulator.key_events().size();
    r.sound_mark = r.simulator.sounds().size();
    return true;
}

bool run_frames(Runner& r, const Words& w) {
    long long count = 0;
    whole(w[1], count, 0, kMaxFrames);
    r.simulator.run_frames(static_cast<std::uint64_t>(count));
    return true;
}

bool run_ticks(Runner& r, const Words& w) {
    long long count = 0;
    whole(w[1], count, 0, kMaxFrames);
    r.simulator.advance_ms(static_cast<std::uint64_t>(count) * 55);
    return true;
}

std::string check_seconds(const Words& w) {
    double seconds = 0.0;
    return number(w[1], seconds) && seconds >= 0.0 && seconds <= 1e7 ? ""
                                                                      : "seconds must be a number from 0 to 10000000: " + w[1];
}

bool run_seconds(Runner& r, const Words& w) {
    double seconds = 0.0;
    number(w[1], seconds);
    r.simulator.advance_ms(static_cast<std::uint64_t>(std::llround(seconds * 1000.0)));
    return true;
}

std::string check_press(const Words& w) { return check_x_y(w, 2); }

bool press(Runner& r, const Words& w) {
    std::string error;
    return r.simulator.press(w[1], whole_int(w[2]), whole_int(w[3]), error) || r.fail(2, error);
}

bool run_press(Runner& r, const Words& w) { return press(r, w); }

bool run_click(Runner& r, const Words& w) {
    if (!press(r, w)) return false;
    r.simulator.release();
    return true;
}

std::string check_hold(const Words& w) {
    std::string wrong = check_x_y(w, 2);
    if (!wrong.empty()) return wrong;
    long long frames = 0;
    return whole(w[4], frames, 0, kMaxFrames) ? "" : "frames must be a whole number: " + w[4];
}

bool run_hold(Runner& r, const Words& w) {
    if (!press(r, w)) return false;
    long long frames = 0;
    whole(w[4], frames, 0, kMaxFrames);
    r.simulator.run_frames(static_cast<std::uint64_t>(frames));
    r.simulator.release();
    return true;
}

std::string check_move(const Words& w) { return check_x_y(w, 1); }

bool run_move(Runner& r, const Words& w) {
    std::string error;
    return r.simulator.move(whole_int(w[1]), whole_int(w[2]), error) || r.fail(2, error);
}

bool run_release(Runner& r, const Words&) {
    r.simulator.release();
    return true;
}

std::string check_key(const Words& w) { return key_event_argument(w, 1); }

bool run_key(Runner& r, const Words& w) {
    long long event = 0, value = 0;
    whole(w[1], event, 0x10000, 0xFFFFFFFF);
    if (w.size() > 2) whole(w[2], value, -2147483648LL, 0xFFFFFFFF);
    r.simulator.send_key_event(static_cast<std::uint32_t>(event), static_cast<std::uint32_t>(value));
    return true;
}

std::string check_window(const Words& w) {
    std::string wrong = whole_argument(w, 1, "window");
    if (!wrong.empty()) return wrong;
    return w[2] == "open" || w[2] == "close" ? "" : "window takes open or close";
}

bool run_window(Runner& r, const Words& w) {
    std::string error;
    return r.simulator.set_window_open(whole_int(w[1]), w[2] == "open", error) || r.fail(2, error);
}

bool run_phase(Runner& r, const Words& w) {
    if (Trace* t = r.trace("phase")) t->field("line", r.line).field("text", w[1]).end();
    if (r.hooks.phase) r.hooks.phase(r.simulator, w[1]);
    return true;
}

// Render names become file names: letters, digits, '-' and '_' only.
std::string check_render(const Words& w) {
    const std::string& name = w[1];
    bool good = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    return good ? "" : "render name must be letters, digits, - and _ (at most 64): " + name;
}

bool run_render(Runner& r, const Words& w) {
    const std::string& caption = w.size() > 2 ? w[2] : w[1];
    if (Trace* t = r.trace("render")) t->field("line", r.line).field("name", w[1]).field("caption", caption).end();
    std::string error;
    return !r.hooks.render || r.hooks.render(r.simulator, w[1], caption, error) || r.fail(2, error);
}

// Rows of a verb with forms come before the verb's row without one, which takes the rest.
const Command kCommands[] = {
    {"panel", nullptr, 1, 1, Stage::setup, nullptr, run_panel},
    {"sound-folder", nullptr, 1, 1, Stage::setup, nullptr, run_sound_folder},
    {"preset", nullptr, 1, 1, Stage::setup, check_preset, run_preset},
    {"fsuipc", nullptr, 1, 1, Stage::setup, check_fsuipc, run_fsuipc},
    {"fsuipc-version", nullptr, 1, 1, Stage::setup, check_fsuipc_version, run_fsuipc_version},
    {"newer-host", nullptr, 0, 0, Stage::setup, nullptr, run_newer_host},
    {"no-sound-device", nullptr, 0, 0, Stage::setup, nullptr, run_no_sound_device},
    {"write-file", nullptr, 2, 2, Stage::setup, check_write_file, run_write_file},

    {"set", "token", 3, 3, Stage::any, check_set_token, run_set_token},
    {"set", nullptr, 2, 2, Stage::any, check_set_state, run_set_state},
    {"stop", nullptr, 0, 0, Stage::any, nullptr, run_stop},

    {"start", nullptr, 0, 0, Stage::running, nullptr, run_start},
    {"mark", nullptr, 0, 0, Stage::running, nullptr, run_mark},
    {"frames", nullptr, 1, 1, Stage::running, check_count, run_frames},
    {"ticks", nullptr, 1, 1, Stage::running, check_count, run_ticks},
    {"seconds", nullptr, 1, 1, Stage::running, check_seconds, run_seconds},
    {"press", nullptr, 3, 3, Stage::running, check_press, run_press},
    {"click", nullptr, 3, 3, Stage::running, check_press, run_click},
    {"hold", nullptr, 4, 4, Stage::running, check_hold, run_hold},
    {"move", nullptr, 2, 2, Stage::running, check_move, run_move},
    {"release", nullptr, 0, 0, Stage::running, nullptr, run_release},
    {"key", nullptr, 1, 2, Stage::running, check_key, run_key},
    {"window", nullptr, 2, 2, Stage::running, check_window, run_window},
    {"phase", nullptr, 1, 1, Stage::running, nullptr, run_phase},
    {"render", nullptr, 1, 2, Stage::running, check_render, run_render},

    {"until", "token", 4, 5, Stage::running, check_until_token, run_until},
    {"until", "state", 4, 5, Stage::running, check_until_state, run_until},
    {"until", "element", 6, 7, Stage::running, check_until_element, run_until},
    {"until", nullptr, 0, kAnyCount, Stage::running, refuse_until_form, nullptr},

    {"read", "element", 3, 4, Stage::running, check_read_element, run_read_element},
    {"read", "tooltip", 4, 4, Stage::running, check_read_tooltip, run_read_tooltip},
    {"read", "token", 2, 2, Stage::running, check_read_token, run_read_token},
    {"read", "state", 2, 2, Stage::running, check_read_state, run_read_state},
    {"read", nullptr, 0, kAnyCount, Stage::running, refuse_read_form, nullptr},

    {"expect", "element", 5, 6, Stage::running, check_expect_element, run_expect_element},
    {"expect", "token", 3, 4, Stage::running, check_expect_token, run_expect_value},
    {"expect", "state", 3, 4, Stage::running, check_expect_state, run_expect_value},
    {"expect", "tooltip", 5, 5, Stage::running, check_expect_tooltip, run_expect_tooltip},
    {"expect", "key", 2, 3, Stage::running, check_expect_key, run_expect_key},
    {"expect", "no-key", 2, 3, Stage::running, check_expect_key, run_expect_key},
    {"expect", "sound", 3, 3, Stage::running, check_expect_sound, run_expect_sound},
    {"expect", "no-sound", 3, 3, Stage::running, check_expect_sound, run_expect_sound},
    {"expect", "file", 3, 5, Stage::files_after_stop, check_expect_file, run_expect_file},
    {"expect", "window", 3, 3, Stage::running, check_expect_window, run_expect_window},
    {"expect", nullptr, 0, kAnyCount, Stage::running, refuse_expect_form, nullptr},
};

}  // namespace

const Command* find_command(const Words& w) {
    for (const Command& command : kCommands) {
        if (w[0] != command.verb) continue;
        if (command.form == nullptr || (w.size() > 1 && w[1] == command.form)) return &command;
    }
    return nullptr;
}

std::string check_line(const Words& w) {
    if (w.empty()) return "empty line";
    const Command* command = find_command(w);
    if (command == nullptr) return "unknown command " + w[0];
    std::string wrong = count_error(w, command->min_args, command->max_args);
    if (wrong.empty() && command->check != nullptr) wrong = command->check(w);
    return wrong;
}

}  // namespace host
