#include "host/scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "host/tokens.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// ---- words and numbers ------------------------------------------------------------------

bool split_words(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    word += n == 'n' ? '\n' : n;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool number(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        unsigned long long u = 0;
        auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), u, 16);
        if (ec != std::errc() || end != text.data() + text.size() || u > 0xFFFFFFFFull) return false;
        value = static_cast<double>(u);
        return true;
    }
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool whole(const std::string& text, long long& value, long long lowest, long long highest) {
    double v = 0.0;
    if (!number(text, v) || v != std::floor(v) || v < static_cast<double>(lowest) || v > static_cast<double>(highest))
        return false;
    value = static_cast<long long>(v);
    return true;
}

// ---- named aircraft state -----------------------------------------------------------------

struct StateField {
    const char* name;
    double (*get)(const Aircraft&);
    void (*set)(Aircraft&, double);
};

#define FIELD(name, member) \
    {name, [](const Aircraft& a) { return static_cast<double>(a.member); }, [](Aircraft& a, double v) { a.member = v; }}
#define FLAG(name, member) \
    {name, [](const Aircraft& a) { return a.member ? 1.0 : 0.0; }, [](Aircraft& a, double v) { a.member = v != 0.0; }}

const StateField kFields[] = {
    FIELD("latitude", lat_deg),
    FIELD("longitude", lon_deg),
    FIELD("altitude", altitude_ft),
    FIELD("vertical_speed", vs_fpm),
    FIELD("heading", heading_deg),
    FIELD("bank", bank_deg),
    FIELD("airspeed", ias_kt),
    FIELD("magnetic_variation", magnetic_variation_deg),
    FIELD("wind_direction", wind_dir_deg),
    FIELD("wind_speed", wind_speed_kt),
    FIELD("temperature_deviation", isa_deviation_c),
    FIELD("time_of_day", time_of_day_start),
    FIELD("simulation_rate", simulation_rate),
    FIELD("units", units),
    FIELD("heading_bug", autopilot.heading_bug),
    FIELD("target_altitude", autopilot.altitude_target_ft),
    FIELD("held_vertical_speed", autopilot.vs_target_fpm),
    FIELD("adf2_radial", adf2_radial),
    FLAG("on_ground", on_ground),
    FLAG("paused", paused),
    FLAG("autopilot", autopilot.master),
    FLAG("heading_hold", autopilot.heading_hold),
    FLAG("vertical_speed_hold", autopilot.vs_hold),
    FLAG("altitude_hold", autopilot.altitude_hold),
    FLAG("battery", battery_master),
    FLAG("panel_lights", panel_lights),
    {"tick", [](const Aircraft& a) { return static_cast<double>(a.frames); }, nullptr},
    {"terrain", [](const Aircraft& a) { return a.terrain_m; }, nullptr},
    {"true_airspeed", [](const Aircraft& a) { return a.tas_kt; }, nullptr},
    {"radio_altitude", [](const Aircraft& a) { return std::max(a.altitude_ft - a.terrain_m / 0.3048, 0.0); }, nullptr},
};

#undef FIELD
#undef FLAG

const StateField* find_field(const std::string& name) {
    for (const StateField& field : kFields)
        if (name == field.name) return &field;
    return nullptr;
}

// Render names become file names: letters, digits, '-' and '_' only.
bool render_name(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// A file of the module's working folder as a scenario names it: relative, and never leaving
// the folder (a backslash separates too, as in the module's own names). Written files stay out
// of "Sound", the link to the sound folder, which lies elsewhere. Empty when the name is good.
std::string run_file_error(const std::string& name, bool writing) {
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    fs::path path(slashed);
    bool climbs = std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
    if (name.empty() || path.has_root_path() || climbs)
        return "file name must be relative and stay inside the run folder: " + name;
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() || normal == ".") return "file name names a folder, not a file: " + name;
    if (writing && *normal.begin() == "Sound") return "Sound is the sound folder, not a file of the run folder: " + name;
    return "";
}

constexpr double kDefaultUntilSeconds = 600.0;

const char* const kFsuipcModes[] = {"none", "absent", "too-old", "not-the-simulator", "never-answers", "reply-not-one",
                                    "corrupt-identifiers", "corrupt-counts", "corrupt-destinations", "corrupt-data"};

// ---- the checker: argument shapes of every command -------------------------------------------

std::string check_line(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    std::size_t n = w.size() - 1;
    double d = 0.0;
    long long i = 0;
    auto arity = [&](std::size_t lowest, std::size_t highest) -> std::string {
        if (n < lowest || n > highest) return verb + " takes " + std::to_string(lowest) + (lowest == highest ? "" : " to " + std::to_string(highest)) + " arguments";
        return "";
    };
    auto whole_arg = [&](std::size_t k, const char* what) -> std::string {
        return whole(w[k], i, -1000000, 1000000000) ? "" : std::string(what) + " must be a whole number: " + w[k];
    };
    auto number_arg = [&](std::size_t k, const char* what) -> std::string {
        return number(w[k], d) ? "" : std::string(what) + " must be a number: " + w[k];
    };
    auto channel_arg = [&](std::size_t k) -> std::string {
        return whole(w[k], i, 0, ELEMENT_CHANNELS - 1) ? "" : "channel must be 0, 1 or 2: " + w[k];
    };
    // Leaves the token's number in `i`.
    auto served_token_arg = [&](std::size_t k) -> std::string {
        std::string wrong = whole_arg(k, "token");
        if (!wrong.empty()) return wrong;
        return find_token(static_cast<std::int32_t>(i)) != nullptr ? "" : "the host serves no token " + w[k];
    };
    std::string e;
    if (verb == "panel" || verb == "sound-folder") return arity(1, 1);
    if (verb == "preset") {
        if (!(e = arity(1, 1)).empty()) return e;
        return w[1] == "cruise" || w[1] == "ground" || w[1] == "cold" ? "" : "unknown preset " + w[1];
    }
    if (verb == "fsuipc") {
        if (!(e = arity(1, 1)).empty()) return e;
        for (const char* mode : kFsuipcModes)
            if (w[1] == mode) return "";
        return "unknown FSUIPC mode " + w[1];
    }
    if (verb == "fsuipc-version") return !(e = arity(1, 1)).empty() ? e : whole_arg(1, "version");
    if (verb == "newer-host" || verb == "no-sound-device" || verb == "start" || verb == "stop" || verb == "release" ||
        verb == "mark")
        return arity(0, 0);
    if (verb == "set") {
        if (w.size() >= 2 && w[1] == "token") {
            if (!(e = arity(3, 3)).empty()) return e;
            if (!(e = served_token_arg(2)).empty()) return e;
            if (find_token(static_cast<std::int32_t>(i))->write == nullptr) return "token " + w[2] + " is derived and cannot be set";
            return number_arg(3, "value");
        }
        if (!(e = arity(2, 2)).empty()) return e;
        const StateField* field = find_field(w[1]);
        if (field == nullptr) return "unknown aircraft state " + w[1];
        if (field->set == nullptr) return w[1] + " cannot be set";
        return number_arg(2, "value");
    }
    if (verb == "frames" || verb == "ticks") {
        if (!(e = arity(1, 1)).empty()) return e;
        return whole(w[1], i, 0, 100000000) ? "" : "count must be a whole number from 0 to 100000000: " + w[1];
    }
    if (verb == "seconds") {
        if (!(e = arity(1, 1)).empty()) return e;
        return number(w[1], d) && d >= 0.0 && d <= 1e7 ? "" : "seconds must be a number from 0 to 10000000: " + w[1];
    }
    if (verb == "press" || verb == "click") {
        if (!(e = arity(3, 3)).empty()) return e;
        if (!(e = whole_arg(2, "x")).empty()) return e;
        return whole_arg(3, "y");
    }
    if (verb == "hold") {
        if (!(e = arity(4, 4)).empty()) return e;
        if (!(e = whole_arg(2, "x")).empty() || !(e = whole_arg(3, "y")).empty()) return e;
        return whole(w[4], i, 0, 100000000) ? "" : "frames must be a whole number: " + w[4];
    }
    if (verb == "move") {
        if (!(e = arity(2, 2)).empty()) return e;
        if (!(e = whole_arg(1, "x")).empty()) return e;
        return whole_arg(2, "y");
    }
    if (verb == "key") {
        if (!(e = arity(1, 2)).empty()) return e;
        if (!whole(w[1], i, 0x10000, 0xFFFFFFFF)) return "key event must be a number 0x10000 or more: " + w[1];
        return n == 2 && !whole(w[2], i, -2147483648LL, 0xFFFFFFFF) ? "value must be a whole number: " + w[2] : "";
    }
    if (verb == "window") {
        if (!(e = arity(2, 2)).empty()) return e;
        if (!(e = whole_arg(1, "window")).empty()) return e;
        return w[2] == "open" || w[2] == "close" ? "" : "window takes open or close";
    }
    if (verb == "write-file") return !(e = arity(2, 2)).empty() ? e : run_file_error(w[1], true);
    if (verb == "phase") return arity(1, 1);
    if (verb == "render") {
        if (!(e = arity(1, 2)).empty()) return e;
        return render_name(w[1]) ? "" : "render name must be letters, digits, - and _ (at most 64): " + w[1];
    }
    if (verb == "until") {
        if (n < 1 || (w[1] != "token" && w[1] != "state" && w[1] != "element"))
            return "until takes token N, state NAME or element GAUGE PATH CHANNEL";
        std::size_t k = w[1] == "element" ? 5 : 3;  // the word above or below
        if (!(e = arity(k + 1, k + 2)).empty()) return e;
        if (w[1] == "token") {
            if (!(e = served_token_arg(2)).empty()) return e;
        } else if (w[1] == "state") {
            if (find_field(w[2]) == nullptr) return "unknown aircraft state " + w[2];
        } else if (!(e = channel_arg(4)).empty()) {
            return e;
        }
        if (w[k] != "above" && w[k] != "below") return "until takes above or below: " + w[k];
        if (!(e = number_arg(k + 1, "value")).empty()) return e;
        if (n == k + 2 && !(number(w[k + 2], d) && d > 0.0 && d <= 1e6))
            return "seconds must be a number above 0 and at most 1000000: " + w[k + 2];
        return "";
    }
    if (verb == "read") {
        if (n < 1) return "read takes element, tooltip, token or state";
        if (w[1] == "element") {
            if (!(e = arity(3, 4)).empty()) return e;
            return n == 4 ? channel_arg(4) : "";
        }
        if (w[1] == "tooltip") {
            if (!(e = arity(4, 4)).empty()) return e;
            if (!(e = whole_arg(3, "x")).empty()) return e;
            return whole_arg(4, "y");
        }
        if (w[1] == "token") return !(e = arity(2, 2)).empty() ? e : served_token_arg(2);
        if (w[1] == "state") return !(e = arity(2, 2)).empty() ? e : (find_field(w[2]) ? "" : "unknown aircraft state " + w[2]);
        return "read takes element, tooltip, token or state";
    }
    if (verb == "expect") {
        if (n < 1) return "expect needs what to check";
        const std::string& what = w[1];
        if (what == "element") {
            if (!(e = arity(5, 6)).empty()) return e;
            if (!(e = channel_arg(4)).empty() || !(e = number_arg(5, "value")).empty()) return e;
            return n == 6 ? number_arg(6, "tolerance") : "";
        }
        if (what == "token" || what == "state") {
            if (!(e = arity(3, 4)).empty()) return e;
            if (what == "token" && !(e = served_token_arg(2)).empty()) return e;
            if (what == "state" && find_field(w[2]) == nullptr) return "unknown aircraft state " + w[2];
            if (!(e = number_arg(3, "value")).empty()) return e;
            return n == 4 ? number_arg(4, "tolerance") : "";
        }
        if (what == "tooltip") {
            if (!(e = arity(5, 5)).empty()) return e;
            if (!(e = whole_arg(3, "x")).empty()) return e;
            return whole_arg(4, "y");
        }
        if (what == "key" || what == "no-key") {
            if (!(e = arity(2, 3)).empty()) return e;
            if (!whole(w[2], i, 0x10000, 0xFFFFFFFF)) return "key event must be a number 0x10000 or more: " + w[2];
            return n == 3 && !whole(w[3], i, -2147483648LL, 0xFFFFFFFF) ? "value must be a whole number: " + w[3] : "";
        }
        if (what == "sound" || what == "no-sound") {
            if (!(e = arity(3, 3)).empty()) return e;
            static const char* ops[] = {"play", "stop", "volume", "position", "release"};
            for (const char* op : ops)
                if (w[3] == op) return "";
            return "sound operation must be play, stop, volume, position or release";
        }
        if (what == "file") {
            const char* forms = "expect file NAME exists|missing|bytes N|contains TEXT|lines N|line N TEXT";
            if (n < 3) return forms;
            if (!(e = run_file_error(w[2], false)).empty()) return e;
            if (w[3] == "exists" || w[3] == "missing") return arity(3, 3);
            if (w[3] == "bytes") return !(e = arity(4, 4)).empty() ? e : whole_arg(4, "bytes");
            if (w[3] == "contains") return arity(4, 4);
            if (w[3] == "lines") return !(e = arity(4, 4)).empty() ? e : whole_arg(4, "lines");
            if (w[3] == "line") {
                if (!(e = arity(5, 5)).empty()) return e;
                return whole(w[4], i, 1, 1000000000) ? "" : "line must be a whole number 1 or more: " + w[4];
            }
            return forms;
        }
        return "cannot expect " + what;
    }
    return "unknown command " + verb;
}

// ---- running --------------------------------------------------------------------------------------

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

    std::string where() const { return scenario.path + ":" + std::to_string(line) + ": "; }
    std::string path_of(const std::string& relative) const {
        fs::path p(relative);
        return p.is_absolute() ? relative : (fs::path(scenario.folder) / p).lexically_normal().string();
    }
    bool fail(int code, const std::string& message) {
        result.exit_code = code;
        result.message = where() + message;
        return false;
    }
    Trace* trace(const char* type) {
        if (options.trace == nullptr || !options.trace->enabled()) return nullptr;
        return &options.trace->begin(simulator.now_ms(), simulator.frames(), type);
    }

    bool ensure_started() {
        if (simulator.running()) return true;
        if (!have_panel) return fail(2, "no panel given before the panel is needed (panel FILE)");
        std::string error;
        if (!simulator.start(options, panel, error)) return fail(2, error);
        for (const std::string& warning : simulator.warnings()) result.warnings.push_back(warning);
        return true;
    }

    bool expect_value(const char* what, const std::string& name, double actual, double wanted, double tolerance) {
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

    bool run(const ScenarioLine& l) {
        line = l.line;
        const std::vector<std::string>& w = l.words;
        const std::string& verb = w[0];
        double d = 0.0;
        long long i = 0;
        std::string error;
        bool before_start = !simulator.running();
        auto setup_only = [&]() { return before_start ? true : fail(2, verb + " must come before the panel starts"); };

        if (verb == "panel") {
            if (!setup_only()) return false;
            if (!read_panel_config(path_of(w[1]), panel, error)) return fail(2, error);
            have_panel = true;
            return true;
        }
        if (verb == "sound-folder") {
            if (!setup_only()) return false;
            options.sound_dir = path_of(w[1]);
            return true;
        }
        if (verb == "preset") {
            if (!setup_only()) return false;
            apply_preset(options.aircraft, w[1].c_str());
            return true;
        }
        if (verb == "fsuipc") return setup_only() && (options.fsuipc = w[1], true);
        if (verb == "fsuipc-version") {
            whole(w[1], i, -1000000, 1000000000);
            return setup_only() && (options.fsuipc_simulator_version = static_cast<int>(i), true);
        }
        if (verb == "newer-host") return setup_only() && (options.newer_host = true, true);
        if (verb == "no-sound-device") return setup_only() && (options.sound_device = false, true);
        if (verb == "write-file") {
            if (!setup_only()) return false;
            options.seed_files.emplace_back(w[1], w[2]);
            return true;
        }
        if (verb == "set") {
            Aircraft& a = simulator.running() ? simulator.aircraft() : options.aircraft;
            if (w[1] == "token") {
                whole(w[2], i, 0, 1000000);
                number(w[3], d);
                const TokenInfo* token = find_token(static_cast<std::int32_t>(i));
                token->write(a, token->engine, d);
            } else {
                number(w[2], d);
                find_field(w[1])->set(a, d);
            }
            update_derived(a);
            return true;
        }
        if (verb == "stop") {
            stopped = stopped || simulator.running();
            simulator.shutdown();
            return true;
        }
        // What the module left in its working folder is checked without starting it again.
        if (verb == "expect" && w[1] == "file" && stopped && !simulator.running()) return expect(w);

        if (!ensure_started()) return false;
        if (verb == "start" || verb == "mark") {
            if (verb == "mark") {
                key_mark = simulator.key_events().size();
                sound_mark = simulator.sounds().size();
            }
            return true;
        }
        if (verb == "frames") {
            whole(w[1], i, 0, 100000000);
            simulator.run_frames(static_cast<std::uint64_t>(i));
            return true;
        }
        if (verb == "ticks") {
            whole(w[1], i, 0, 100000000);
            simulator.advance_ms(static_cast<std::uint64_t>(i) * 55);
            return true;
        }
        if (verb == "seconds") {
            number(w[1], d);
            simulator.advance_ms(static_cast<std::uint64_t>(std::llround(d * 1000.0)));
            return true;
        }
        if (verb == "press" || verb == "click" || verb == "hold") {
            long long x = 0, y = 0, frames = 0;
            whole(w[2], x, -1000000, 1000000000);
            whole(w[3], y, -1000000, 1000000000);
            if (!simulator.press(w[1], static_cast<int>(x), static_cast<int>(y), error)) return fail(2, error);
            if (verb == "click") {
                simulator.release();
            } else if (verb == "hold") {
                whole(w[4], frames, 0, 100000000);
                simulator.run_frames(static_cast<std::uint64_t>(frames));
                simulator.release();
            }
            return true;
        }
        if (verb == "move") {
            long long x = 0, y = 0;
            whole(w[1], x, -1000000, 1000000000);
            whole(w[2], y, -1000000, 1000000000);
            return simulator.move(static_cast<int>(x), static_cast<int>(y), error) || fail(2, error);
        }
        if (verb == "release") {
            simulator.release();
            return true;
        }
        if (verb == "key") {
            long long value = 0;
            whole(w[1], i, 0x10000, 0xFFFFFFFF);
            if (w.size() > 2) whole(w[2], value, -2147483648LL, 0xFFFFFFFF);
            simulator.send_key_event(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(value));
            return true;
        }
        if (verb == "window") {
            whole(w[1], i, -1000000, 1000000000);
            return simulator.set_window_open(static_cast<int>(i), w[2] == "open", error) || fail(2, error);
        }
        if (verb == "phase") {
            if (Trace* t = trace("phase")) t->field("line", line).field("text", w[1]).end();
            if (hooks.phase) hooks.phase(simulator, w[1]);
            return true;
        }
        if (verb == "render") {
            const std::string& caption = w.size() > 2 ? w[2] : w[1];
            if (Trace* t = trace("render")) t->field("line", line).field("name", w[1]).field("caption", caption).end();
            return !hooks.render || hooks.render(simulator, w[1], caption, error) || fail(2, error);
        }
        if (verb == "until") return until(w);
        if (verb == "read") return read(w);
        if (verb == "expect") return expect(w);
        return fail(2, "unknown command " + verb);
    }

    // Runs frames until the value is above (below) the number, for at most the given
    // simulated seconds; checked before every frame, so a condition that holds runs none.
    bool until(const std::vector<std::string>& w) {
        std::size_t k = w[1] == "element" ? 5 : 3;
        double wanted = 0.0, seconds = kDefaultUntilSeconds;
        long long which = 0;  // the token number or the channel
        number(w[k + 1], wanted);
        if (w.size() > k + 2) number(w[k + 2], seconds);
        if (w[1] == "token") whole(w[2], which, 0, 1000000);
        if (w[1] == "element") whole(w[4], which, 0, 2);
        const StateField* field = w[1] == "state" ? find_field(w[2]) : nullptr;
        bool above = w[k] == "above";
        std::string error;
        double v = 0.0;
        auto value = [&]() {
            if (w[1] == "token") return simulator.token_value(static_cast<std::int32_t>(which));
            if (field != nullptr) return field->get(simulator.aircraft());
            double element = 0.0;
            if (error.empty()) simulator.element_value(w[2], w[3], static_cast<int>(which), element, error);
            return element;
        };
        auto reached = [&](double now) { return above ? now > wanted : now < wanted; };
        auto limit = static_cast<std::uint64_t>(std::ceil(seconds * kFramesPerSecond));
        std::uint64_t frames = 0;
        v = value();
        while (error.empty() && !reached(v) && frames < limit) {
            simulator.run_frames(1);
            ++frames;
            v = value();
        }
        if (!error.empty()) return fail(2, error);
        bool ok = reached(v);
        if (Trace* t = trace("until")) {
            t->field("line", line).field("name", w[2]).field("value", v);
            t->field("frames", static_cast<std::int64_t>(frames)).field("ok", ok).end();
        }
        if (ok) return true;
        std::string what;
        for (std::size_t j = 1; j <= k + 1; ++j) what += (j > 1 ? " " : "") + w[j];
        return fail(1, "expected " + what + " within " + json_number(seconds) + " seconds, it is " + json_number(v));
    }

    bool read(const std::vector<std::string>& w) {
        std::string error;
        long long x = 0, y = 0, channel = 0;
        if (w[1] == "element") {
            if (w.size() > 4) whole(w[4], channel, 0, 2);
            double value = 0.0;
            if (!simulator.element_value(w[2], w[3], static_cast<int>(channel), value, error)) return fail(2, error);
            if (Trace* t = trace("element")) t->field("gauge", w[2]).field("path", w[3]).field("channel", static_cast<std::int64_t>(channel)).field("value", value).end();
            return true;
        }
        if (w[1] == "tooltip") {
            whole(w[3], x, -1000000, 1000000000);
            whole(w[4], y, -1000000, 1000000000);
            std::string text;
            if (!simulator.tooltip_at(w[2], static_cast<int>(x), static_cast<int>(y), text, error)) return fail(2, error);
            if (Trace* t = trace("tooltip")) t->field("gauge", w[2]).field("text", text).end();
            return true;
        }
        if (w[1] == "token") {
            whole(w[2], x, -1000000, 1000000000);
            double value = simulator.token_value(static_cast<std::int32_t>(x));
            if (Trace* t = trace("token")) t->field("token", static_cast<std::int64_t>(x)).field("value", value).end();
            return true;
        }
        double value = find_field(w[2])->get(simulator.aircraft());
        if (Trace* t = trace("state")) t->field("name", w[2]).field("value", value).end();
        return true;
    }

    bool expect(const std::vector<std::string>& w) {
        const std::string& what = w[1];
        std::string error;
        double wanted = 0.0, tolerance = 0.0;
        long long x = 0, y = 0, channel = 0;
        if (what == "element") {
            whole(w[4], channel, 0, 2);
            number(w[5], wanted);
            if (w.size() > 6) number(w[6], tolerance);
            double value = 0.0;
            if (!simulator.element_value(w[2], w[3], static_cast<int>(channel), value, error)) return fail(2, error);
            return expect_value("element", w[2] + " " + w[3] + " channel " + w[4], value, wanted, tolerance);
        }
        if (what == "token" || what == "state") {
            number(w[3], wanted);
            if (w.size() > 4) number(w[4], tolerance);
            double value = 0.0;
            if (what == "token") {
                whole(w[2], x, -1000000, 1000000000);
                value = simulator.token_value(static_cast<std::int32_t>(x));
            } else {
                value = find_field(w[2])->get(simulator.aircraft());
            }
            return expect_value(what.c_str(), w[2], value, wanted, tolerance);
        }
        if (what == "tooltip") {
            whole(w[3], x, -1000000, 1000000000);
            whole(w[4], y, -1000000, 1000000000);
            std::string text;
            if (!simulator.tooltip_at(w[2], static_cast<int>(x), static_cast<int>(y), text, error)) return fail(2, error);
            bool ok = text == w[5];
            if (Trace* t = trace("expect")) t->field("line", line).field("what", "tooltip").field("text", text).field("ok", ok).end();
            return ok || fail(1, "expected tooltip \"" + w[5] + "\", it is \"" + text + "\"");
        }
        if (what == "key" || what == "no-key") {
            long long event = 0, value = 0;
            whole(w[2], event, 0x10000, 0xFFFFFFFF);
            bool any_value = w.size() < 4;
            if (!any_value) whole(w[3], value, -2147483648LL, 0xFFFFFFFF);
            bool seen = false;
            const auto& log = simulator.key_events();
            for (std::size_t k = key_mark; k < log.size(); ++k)
                if (log[k].event == event && (any_value || log[k].value == static_cast<std::uint32_t>(value))) seen = true;
            bool ok = what == "key" ? seen : !seen;
            if (Trace* t = trace("expect")) t->field("line", line).field("what", what).field("name", w[2]).field("ok", ok).end();
            if (ok) return true;
            return fail(1, what == "key" ? "expected key event " + w[2] + (any_value ? "" : " with value " + w[3]) + " since the last mark"
                                         : "key event " + w[2] + " was sent since the last mark");
        }
        if (what == "sound" || what == "no-sound") {
            bool seen = false;
            const auto& log = simulator.sounds();
            for (std::size_t k = sound_mark; k < log.size(); ++k)
                if (log[k].file == w[2] && log[k].op == w[3]) seen = true;
            bool ok = what == "sound" ? seen : !seen;
            if (Trace* t = trace("expect")) t->field("line", line).field("what", what).field("name", w[2]).field("ok", ok).end();
            if (ok) return true;
            return fail(1, what == "sound" ? "expected sound " + w[2] + " " + w[3] + " since the last mark"
                                           : "sound " + w[2] + " " + w[3] + " happened since the last mark");
        }
        // file
        simulator.scan_files();
        std::string text;
        std::string path = simulator.run_path(w[2]);
        bool exists = read_text_file(simulator.running() && !options.run_dir.empty() ? w[2] : path, text);
        bool ok = false;
        std::string detail;
        if (w[3] == "exists") ok = exists;
        if (w[3] == "missing") ok = !exists;
        if (w[3] == "bytes") {
            whole(w[4], x, -1000000, 1000000000);
            ok = exists && static_cast<long long>(text.size()) == x;
            detail = exists ? " (it has " + std::to_string(text.size()) + ")" : " (it does not exist)";
        }
        if (w[3] == "contains") ok = exists && text.find(w[4]) != std::string::npos;
        if (w[3] == "lines" || w[3] == "line") {
            std::vector<std::string> lines;
            for (std::size_t at = 0; at < text.size();) {
                std::size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                lines.push_back(text.substr(at, end - at));
                at = end + 1;
            }
            whole(w[4], x, -1000000, 1000000000);
            if (w[3] == "lines") {
                ok = exists && static_cast<long long>(lines.size()) == x;
                detail = exists ? " (it has " + std::to_string(lines.size()) + ")" : " (it does not exist)";
            } else {
                bool present = exists && x >= 1 && x <= static_cast<long long>(lines.size());
                ok = present && lines[static_cast<std::size_t>(x - 1)] == w[5];
                detail = present ? " (it is \"" + lines[static_cast<std::size_t>(x - 1)] + "\")" : " (there is no such line)";
            }
        }
        if (Trace* t = trace("expect")) t->field("line", line).field("what", "file").field("name", w[2]).field("ok", ok).end();
        std::string check = w[3] + (w.size() > 4 ? " " + w[4] : "") + (w.size() > 5 ? " \"" + w[5] + "\"" : "");
        return ok || fail(1, "expected file " + w[2] + " " + check + detail);
    }
};

}  // namespace

bool parse_scenario(std::string_view text, const std::string& path, Scenario& scenario, std::string& error) {
    scenario = Scenario{};
    scenario.path = path;
    scenario.folder = fs::path(path).parent_path().string();
    if (scenario.folder.empty()) scenario.folder = ".";
    int number = 0;
    std::set<std::string> renders;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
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
        if (why.empty() && parsed.words[0] == "render" && !renders.insert(parsed.words[1]).second)
            why = "render name " + parsed.words[1] + " is used twice";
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
    Runner runner{scenario, hooks, base, {}, {}, false, 0, 0, 0, {}};
    apply_preset(runner.options.aircraft, "cruise");  // unless the scenario says otherwise
    for (const ScenarioLine& line : scenario.lines)
        if (!runner.run(line)) break;
    runner.simulator.shutdown();
    return runner.result;
}

}  // namespace host
