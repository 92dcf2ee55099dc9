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

// The upper limit for the rows that catch every remaining line of a verb: any count passes, so the
// row's own check gets to explain the forms.
constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();
constexpr long long kMaxFrames = 100000000;

// Only validates: the parsed count is dropped, and run_frames and run_ticks parse the word again
// with the same limits.
std::string check_count(const Words& w) {
    long long count = 0;
    return whole(w[1], count, 0, kMaxFrames) ? "" : "count must be a whole number from 0 to 100000000: " + w[1];
}

// Reports the first wrong coordinate only. It reads w[k] and w[k + 1], so the table row must
// demand at least that many arguments.
std::string check_x_y(const Words& w, std::size_t k) {
    std::string wrong = whole_argument(w, k, "x");
    return wrong.empty() ? whole_argument(w, k + 1, "y") : wrong;
}

// Ignores whether the parse succeeded, so callers rely on the line's check having passed. The
// limits handed to whole() lie inside a 32-bit int, which keeps the cast from losing digits.
int whole_int(const std::string& text) {
    long long value = 0;
    whole(text, value, -1000000, 1000000000);
    return static_cast<int>(value);
}

// ---- setting up

bool run_panel(Runner& r, const Words& w) {
    // The file is read only when the line runs, so a missing or faulty one ends the run here with
    // code 2 instead of being caught by check_line. have_panel is set only after a good read.
    std::string error;
    if (!read_panel_config(r.path_of(w[1]), r.panel, error)) return r.fail(2, error);
    r.have_panel = true;
    return true;
}

bool run_sound_folder(Runner& r, const Words& w) {
    r.options.sound_dir = r.path_of(w[1]);
    return true;
}

// Tries the preset on a throwaway aircraft, so the name is tested by the same function that
// applies it later and the runner stays untouched.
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

// Before the start: the window the panel starts with. While it runs: what the window does
// from now on (a link lost in flight).
bool run_fsuipc(Runner& r, const Words& w) {
    // One verb, two effects: a running simulator takes the mode at once and its answer becomes the
    // result of the line, while before the start the mode is only noted in the options.
    if (r.simulator.running()) return r.simulator.set_fsuipc_fault(w[1]);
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

// write-file NAME [mode MODE] TEXT, MODE in octal as chmod takes it (0444, 644).
bool file_mode(const std::string& text, int& mode) {
    // Each octal digit multiplies what came before by 8: "0444" goes 0, 4, 36, 292, and "644"
    // gives 420. Four digits at most keep the result at 4095 or less. After a false return, mode
    // may hold a partial value.
    if (text.empty() || text.size() > 4) return false;
    mode = 0;
    for (char c : text) {
        if (c < '0' || c > '7') return false;
        mode = mode * 8 + (c - '0');
    }
    return true;
}

// The row admits two to four arguments, so w has 3, 4 or 5 words. Three is NAME TEXT and needs
// only the name check; four fits neither form and is refused; five must have "mode" as its third
// word. The size is tested before w[3] is read.
std::string check_write_file(const Words& w) {
    std::string wrong = run_file_error(w[1], true);
    if (!wrong.empty() || w.size() == 3) return wrong;
    int mode = 0;
    if (w.size() != 5 || w[2] != "mode") return "write-file takes NAME [mode MODE] TEXT";
    return file_mode(w[3], mode) ? "" : "mode must be octal permission bits such as 0444 or 0644: " + w[3];
}

// Nothing is written yet: the file joins a list in the options. The text is the last word in both
// forms, so w.back() serves with and without a mode. Without one, mode stays -1.
bool run_write_file(Runner& r, const Words& w) {
    SimulatorOptions::SeedFile seed{w[1], w.back(), -1};
    if (w.size() == 5) file_mode(w[3], seed.mode);
    r.options.seed_files.push_back(seed);
    return true;
}

// navaid RECORD...: one station or airport of the radio world, as a line of its file;
// navaids FILE: every record of a file. Both add to the world the host ships.
std::string check_navaid(const Words& w) {
    // The record starts after the verb, so that word is cut off before parsing. Running the same
    // parser here and in run_navaid reports a malformed record at check time; only a refusal by
    // add_world_record is left for the run.
    WorldRecord record;
    std::string error;
    Words fields(w.begin() + 1, w.end());
    return read_world_record(fields, "navaid", record, error) ? "" : error;
}

bool run_navaid(Runner& r, const Words& w) {
    // Works on a copy, because the current world is held by a shared pointer and others may hold
    // it too. The copy replaces it only once the record has gone in. With no world set, the copy
    // starts empty.
    auto world = std::make_shared<RadioWorld>(r.options.aircraft.world ? *r.options.aircraft.world : RadioWorld{});
    WorldRecord record;
    std::string error;
    Words fields(w.begin() + 1, w.end());
    if (!read_world_record(fields, "navaid", record, error) || !add_world_record(*world, record, error))
        return r.fail(2, error);
    r.options.aircraft.world = world;
    return true;
}

bool run_navaids(Runner& r, const Words& w) {
    // Copies first as run_navaid does: a file that fails partway leaves the earlier world in
    // place, without half of its records.
    auto world = std::make_shared<RadioWorld>(r.options.aircraft.world ? *r.options.aircraft.world : RadioWorld{});
    std::string error;
    if (!read_world_file(*world, r.path_of(w[1]), error)) return r.fail(2, error);
    r.options.aircraft.world = world;
    return true;
}

// ---- before or after the start


void trace_hold(Runner& r, const char* type, const char* what, const std::string& name, const double* value) {
    // Shared by hold and release. A release passes a null value, and its trace line then has no
    // value field. Without a trace nothing is written, and the verb still takes effect.
    Trace* t = r.trace(type);
    if (t == nullptr) return;
    t->field("line", r.line).field("what", what).field("name", name);
    if (value != nullptr) t->field("value", *value);
    t->end();
}

// Serves both `set token` and `hold token`: w[1] is the form, so the token is w[2] and the value
// w[3].
std::string check_token_value(const Words& w) {
    std::string wrong = served_token_argument(w, 2);
    return wrong.empty() ? number_argument(w, 3, "value") : wrong;
}

// Through the aircraft model where it keeps the token and can hold the value; otherwise
// (a derived token, a flag set to 2, a course beyond 360) the token answers the value until
// it is released. A held token stays held, at the new value.
bool run_set_token(Runner& r, const Words& w) {
    double value = 0.0, held = 0.0;
    number(w[3], value);
    const TokenInfo* token = token_of(w[2]);
    // A token that is already held skips the model and goes straight to hold_token, which keeps it
    // held at the new value.
    if (token->write != nullptr && !r.simulator.held_token(token->number, held)) {
        Aircraft& aircraft = aircraft_of(r);
        token->write(aircraft, token->engine, value);
        // Derived quantities are brought up to date before the read back, as the token may be
        // computed from them.
        update_derived(aircraft);
        double kept = token->read(aircraft, token->engine);
        // The write counts as kept when the read back agrees to one part in 1e9, with a floor of
        // 1e-9 for small values: 30000 may differ by 0.00003. A flag written as 2 that reads back
        // as 1 is off by 1, so the code goes on to hold the token.
        if (std::fabs(kept - value) <= 1e-9 * std::max(1.0, std::fabs(value))) return true;
    }
    r.simulator.hold_token(token->number, value);
    trace_hold(r, "hold", "token", std::to_string(token->number), &value);
    return true;
}

bool run_hold_token(Runner& r, const Words& w) {
    double value = 0.0;
    number(w[3], value);
    const TokenInfo* token = token_of(w[2]);
    r.simulator.hold_token(token->number, value);
    trace_hold(r, "hold", "token", std::to_string(token->number), &value);
    return true;
}

std::string check_hold_state(const Words& w) {
    std::string wrong = state_argument(w, 1);
    if (!wrong.empty()) return wrong;
    // This dereference depends on the order: state_argument has to turn down unknown names first,
    // since find_field returns null for them.
    if (find_field(w[1])->set == nullptr) return w[1] + " is derived and cannot be held";
    return number_argument(w, 2, "value");
}

bool run_hold_state(Runner& r, const Words& w) {
    double value = 0.0;
    number(w[2], value);
    const StateField* field = find_field(w[1]);
    // Before the start the value also goes into the aircraft the panel will start with, so it is
    // there from the beginning. The hold itself is registered in both cases.
    if (!r.simulator.running()) {
        field->set(r.options.aircraft, value);
        update_derived(r.options.aircraft);
    }
    r.simulator.hold_state(field->name, field->set, value);
    trace_hold(r, "hold", "state", field->name, &value);
    return true;
}

std::string check_release_token(const Words& w) { return served_token_argument(w, 2); }

bool run_release_token(Runner& r, const Words& w) {
    const TokenInfo* token = token_of(w[2]);
    r.simulator.release_token(token->number);
    trace_hold(r, "release", "token", std::to_string(token->number), nullptr);
    return true;
}

std::string check_release_state(const Words& w) { return state_argument(w, 1); }

bool run_release_state(Runner& r, const Words& w) {
    r.simulator.release_state(find_field(w[1])->name);
    trace_hold(r, "release", "state", w[1], nullptr);
    return true;
}

std::string check_set_state(const Words& w) {
    // Unknown and read-only names get separate messages. Passing here is what lets run_set_state
    // use the field and its setter without testing either for null.
    const StateField* field = find_field(w[1]);
    if (field == nullptr) return "unknown aircraft state " + w[1];
    if (field->set == nullptr) return w[1] + " cannot be set";
    return number_argument(w, 2, "value");
}

bool run_set_state(Runner& r, const Words& w) {
    double value = 0.0;
    number(w[2], value);
    const StateField* field = find_field(w[1]);
    // Before the start this is the aircraft in the options, so the value becomes part of the
    // starting state; afterwards it is the live one.
    Aircraft& aircraft = aircraft_of(r);
    field->set(aircraft, value);
    update_derived(aircraft);
    // A held quantity stays held, at the new value.
    if (r.simulator.release_state(field->name)) r.simulator.hold_state(field->name, field->set, value);
    return true;
}

bool run_stop(Runner& r, const Words&) {
    // Must be asked before shutdown(), after which the simulator no longer counts as running. The
    // flag never goes back to false here, so a second stop keeps it, and a stop before any start
    // leaves it unset.
    r.stopped = r.stopped || r.simulator.running();
    r.simulator.shutdown();
    return true;
}

// ---- the running panel

bool run_start(Runner&, const Words&) { return true; }

// The name is optional: the size test comes first, so w[1] is not touched when it is missing.
std::string check_mark(const Words& w) {
    return w.size() < 2 || plain_name(w[1]) ? "" : "mark name must be letters, digits, - and _ (at most 64): " + w[1];
}

// A mark is a position in each log: with 12 key events logged, key_mark becomes 12 and the events
// from index 12 on are the later ones. A bare mark moves only the latest position; a named one
// also stores a copy, replacing any earlier mark of that name. Only named marks are traced.
bool run_mark(Runner& r, const Words& w) {
    r.key_mark = r.simulator.key_events().size();
    r.sound_mark = r.simulator.sounds().size();
    r.requests_at_mark = r.simulator.sound_requests();
    if (w.size() < 2) return true;
    r.marks[w[1]] = {r.key_mark, r.sound_mark, r.requests_at_mark};
    if (Trace* t = r.trace("mark")) t->field("line", r.line).field("name", w[1]).end();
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
    // A tick is 55 ms, so 20 ticks advance 1100 ms. The cast comes before the multiplication
    // because the largest count gives 5500000000, more than 32 bits hold.
    r.simulator.advance_ms(static_cast<std::uint64_t>(count) * 55);
    return true;
}

std::string check_seconds(const Words& w) {
    // Both ends of the range are allowed. Refusing negative numbers matters because run_seconds
    // converts to an unsigned count of milliseconds.
    double seconds = 0.0;
    return number(w[1], seconds) && seconds >= 0.0 && seconds <= 1e7 ? ""
                                                                      : "seconds must be a number from 0 to 10000000: " + w[1];
}

bool run_seconds(Runner& r, const Words& w) {
    double seconds = 0.0;
    number(w[1], seconds);
    // Rounds to the nearest millisecond instead of cutting off: 0.0556 s becomes 56 ms, and 0.0004
    // s advances by 0.
    r.simulator.advance_ms(static_cast<std::uint64_t>(std::llround(seconds * 1000.0)));
    return true;
}

std::string check_press(const Words& w) { return check_x_y(w, 2); }

// The common first step of press, click and hold. When the simulator refuses, the right side of ||
// ends the run with its message and yields false, so the result is right either way.
bool press(Runner& r, const Words& w) {
    std::string error;
    return r.simulator.press(w[1], whole_int(w[2]), whole_int(w[3]), error) || r.fail(2, error);
}

bool run_press(Runner& r, const Words& w) { return press(r, w); }

// Press and release follow each other with no frames run between them. A failed press returns
// early and releases nothing.
bool run_click(Runner& r, const Words& w) {
    if (!press(r, w)) return false;
    r.simulator.release();
    return true;
}

// The coordinates are w[2] and w[3], and the number of frames is w[4]. Rows without a form are
// told apart by count, so four arguments lead here and two to check_hold_state.
std::string check_hold(const Words& w) {
    std::string wrong = check_x_y(w, 2);
    if (!wrong.empty()) return wrong;
    long long frames = 0;
    return whole(w[4], frames, 0, kMaxFrames) ? "" : "frames must be a whole number: " + w[4];
}

// The button stays down for exactly the given number of frames. With 0 frames the sequence is the
// same as a click.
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

// The value may be written signed or unsigned, as both ranges of 32 bits are accepted; the cast
// makes -1 and 4294967295 the same value, 0xFFFFFFFF. Without a value the event is sent with 0.
bool run_key(Runner& r, const Words& w) {
    std::uint32_t event = 0;
    long long value = 0;
    key_event_of(w[1], event);
    if (w.size() > 2) whole(w[2], value, -2147483648LL, 0xFFFFFFFF);
    r.simulator.send_key_event(event, static_cast<std::uint32_t>(value));
    return true;
}

// Only the exact words open and close pass, which is why run_window can treat everything that is
// not "open" as close.
std::string check_window(const Words& w) {
    std::string wrong = whole_argument(w, 1, "window");
    if (!wrong.empty()) return wrong;
    return w[2] == "open" || w[2] == "close" ? "" : "window takes open or close";
}

bool run_window(Runner& r, const Words& w) {
    std::string error;
    return r.simulator.set_window_open(whole_int(w[1]), w[2] == "open", error) || r.fail(2, error);
}

// The trace line is written before the hook is called, so whatever the hook traces comes after it.
// The hook is optional.
bool run_phase(Runner& r, const Words& w) {
    if (Trace* t = r.trace("phase")) t->field("line", r.line).field("text", w[1]).end();
    if (r.hooks.phase) r.hooks.phase(r.simulator, w[1]);
    return true;
}

}  // namespace

// Compares plain character ranges, so the answer does not depend on the locale. Dots and slashes
// are excluded, which keeps a name used for a file to a single path part. Empty names and names
// over 64 characters fail.
bool plain_name(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

namespace {

// Render names become file names.
std::string check_render(const Words& w) {
    return plain_name(w[1]) ? "" : "render name must be letters, digits, - and _ (at most 64): " + w[1];
}

// The caption falls back to the name. Without a render hook the line succeeds and leaves only its
// trace line; a hook that returns false ends the run with code 2 and its message.
bool run_render(Runner& r, const Words& w) {
    const std::string& caption = w.size() > 2 ? w[2] : w[1];
    if (Trace* t = r.trace("render")) t->field("line", r.line).field("name", w[1]).field("caption", caption).end();
    std::string error;
    return !r.hooks.render || r.hooks.render(r.simulator, w[1], caption, error) || r.fail(2, error);
}

// Rows of a verb with forms come before the verb's rows without one, which take the rest;
// rows without a form tell their lines apart by the number of arguments.
const Command kCommands[] = {
    {"panel", nullptr, 1, 1, Stage::setup, nullptr, run_panel},
    {"sound-folder", nullptr, 1, 1, Stage::setup, nullptr, run_sound_folder},
    {"preset", nullptr, 1, 1, Stage::setup, check_preset, run_preset},
    {"fsuipc", nullptr, 1, 1, Stage::any, check_fsuipc, run_fsuipc},
    {"fsuipc-version", nullptr, 1, 1, Stage::setup, check_fsuipc_version, run_fsuipc_version},
    {"newer-host", nullptr, 0, 0, Stage::setup, nullptr, run_newer_host},
    {"no-sound-device", nullptr, 0, 0, Stage::setup, nullptr, run_no_sound_device},
    {"write-file", nullptr, 2, 4, Stage::setup, check_write_file, run_write_file},
    {"navaid", nullptr, 5, 9, Stage::setup, check_navaid, run_navaid},
    {"navaids", nullptr, 1, 1, Stage::setup, nullptr, run_navaids},

    {"set", "token", 3, 3, Stage::any, check_token_value, run_set_token},
    {"set", nullptr, 2, 2, Stage::any, check_set_state, run_set_state},
    {"hold", "token", 3, 3, Stage::any, check_token_value, run_hold_token},
    {"hold", nullptr, 2, 2, Stage::any, check_hold_state, run_hold_state},
    {"release", "token", 2, 2, Stage::any, check_release_token, run_release_token},
    {"release", nullptr, 1, 1, Stage::any, check_release_state, run_release_state},
    {"stop", nullptr, 0, 0, Stage::any, nullptr, run_stop},

    {"weather", "clear", 1, 1, Stage::any, nullptr, run_weather_clear},
    {"weather", "layer", 5, 6, Stage::any, check_weather_layer, run_weather_layer},
    {"weather", "cell", 5, 5, Stage::any, check_weather_cell, run_weather_cell},
    {"weather", "line", 8, 8, Stage::any, check_weather_line, run_weather_line},
    {"weather", nullptr, 0, kAnyCount, Stage::any, refuse_weather_form, nullptr},
    {"terrain", "flat", 2, 2, Stage::any, check_terrain_flat, run_terrain_flat},
    {"terrain", "hills", 1, 1, Stage::any, nullptr, run_terrain_hills},
    {"terrain", "ridge", 7, 7, Stage::any, check_terrain_ridge, run_terrain_ridge},
    {"terrain", nullptr, 0, kAnyCount, Stage::any, refuse_terrain_form, nullptr},

    {"start", nullptr, 0, 0, Stage::running, nullptr, run_start},
    {"mark", nullptr, 0, 1, Stage::running, check_mark, run_mark},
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
    {"read", "drawn", 3, 3, Stage::running, nullptr, run_read_drawn},
    {"read", nullptr, 0, kAnyCount, Stage::running, refuse_read_form, nullptr},

    {"expect", "element", 5, 6, Stage::running, check_expect_element, run_expect_element},
    {"expect", "token", 3, 4, Stage::running, check_expect_token, run_expect_value},
    {"expect", "state", 3, 4, Stage::running, check_expect_state, run_expect_value},
    {"expect", "tooltip", 5, 5, Stage::running, check_expect_tooltip, run_expect_tooltip},
    {"expect", "key", 2, 3, Stage::running, check_expect_key, run_expect_key},
    {"expect", "no-key", 2, 3, Stage::running, check_expect_key, run_expect_key},
    {"expect", "sound", 3, 6, Stage::running, check_expect_sound, run_expect_sound},
    {"expect", "no-sound", 3, 3, Stage::running, check_expect_no_sound, run_expect_sound},
    {"expect", "file", 3, 5, Stage::files_after_stop, check_expect_file, run_expect_file},
    {"expect", "needle", 5, 7, Stage::running, check_expect_needle, run_expect_needle},
    {"expect", "slider", 6, 7, Stage::running, check_expect_slider, run_expect_slider},
    {"expect", "icon", 4, 4, Stage::running, check_expect_icon, run_expect_icon},
    {"expect", "hidden", 3, 3, Stage::running, nullptr, run_expect_hidden},
    {"expect", "shown", 3, 3, Stage::running, nullptr, run_expect_hidden},
    {"expect", "cursor", 5, 5, Stage::running, check_expect_cursor, run_expect_cursor},
    {"expect", "window", 3, 3, Stage::running, check_expect_window, run_expect_window},
    {"expect", nullptr, 0, kAnyCount, Stage::running, refuse_expect_form, nullptr},
};

}  // namespace

namespace {

// The verb itself is not counted. w must not be empty, because the unsigned subtraction would wrap
// around; check_line turns empty lines away first.
bool count_fits(const Command& command, const Words& w) {
    return w.size() - 1 >= command.min_args && w.size() - 1 <= command.max_args;
}

// "hold takes 2 or 4 arguments": the counts of every row of the verb without a form.
std::string counts_of_verb(const Words& w) {
    // Sorting puts the counts in rising order whatever the order of the rows: for `release` the
    // rows give 1 and 0, and the text reads "0 or 1". A row with a range, such as `render`, reads
    // "1 to 2".
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const Command& command : kCommands)
        if (w[0] == command.verb && command.form == nullptr) ranges.emplace_back(command.min_args, command.max_args);
    std::sort(ranges.begin(), ranges.end());
    std::string counts;
    for (const auto& [lowest, highest] : ranges) {
        counts += (counts.empty() ? "" : " or ") + std::to_string(lowest);
        if (highest != lowest) counts += " to " + std::to_string(highest);
    }
    return w[0] + " takes " + counts + " arguments";
}

}  // namespace

Aircraft& aircraft_of(Runner& r) { return r.simulator.running() ? r.simulator.aircraft() : r.options.aircraft; }

// A matching form wins at once, whatever the count, so that a wrong count is reported for that
// form. Otherwise the first formless row whose count fits is taken: `hold` with two arguments is
// the state row, with four the mouse row. With three, neither fits, and the first formless row
// comes back so that the verb is still known.
const Command* find_command(const Words& w) {
    const Command* without_form = nullptr;
    for (const Command& command : kCommands) {
        if (w[0] != command.verb) continue;
        if (command.form != nullptr) {
            // The size test guards w[1] on a line that is only the verb.
            if (w.size() > 1 && w[1] == command.form) return &command;
        } else if (count_fits(command, w)) {
            return &command;
        } else if (without_form == nullptr) {
            without_form = &command;
        }
    }
    return without_form;
}

std::string check_line(const Words& w) {
    if (w.empty()) return "empty line";
    const Command* command = find_command(w);
    if (command == nullptr) return "unknown command " + w[0];
    // Reached with a formless row that does not fit only through the fallback of find_command. The
    // message then lists the counts of all the formless rows, as naming one row's count would
    // mislead.
    if (command->form == nullptr && !count_fits(*command, w)) return counts_of_verb(w);
    // The count is settled before the row's own check runs. The check functions rely on this: they
    // index w up to the row's minimum without testing its size, so lowering a minimum in the table
    // means looking at its check and run functions too.
    std::string wrong = count_error(w, command->min_args, command->max_args);
    if (wrong.empty() && command->check != nullptr) wrong = command->check(w);
    return wrong;
}

}  // namespace host
