// What a scenario reads and checks: `until`, `read` and `expect` in their forms, each with
// the check of its arguments and what it does when it runs.
#include <cmath>

#include "scenario_internals.h"

namespace host {

namespace {

// The limit of an until line that gives no seconds of its own, in simulated time.
constexpr double kDefaultUntilSeconds = 600.0;

// For words that a check has already accepted; the result of whole() is not looked at. The range
// fits an int, so the cast keeps the value.
int whole_int(const std::string& text) {
    long long value = 0;
    whole(text, value, -1000000, 1000000000);
    return static_cast<int>(value);
}

// The highest channel is one below ELEMENT_CHANNELS, so the result can index an element's values.
int channel_of(const std::string& text) {
    long long channel = 0;
    whole(text, channel, 0, ELEMENT_CHANNELS - 1);
    return static_cast<int>(channel);
}

// The word above or below of an `until` line.
std::size_t until_direction_word(const Words& w) { return w[1] == "element" ? 5 : 3; }

// The part of an `until` line after what it waits for: above|below VALUE [SECONDS].
std::string check_until_condition(const Words& w) {
    // The word is 3 for token and state, as in until state NAME above 5, and 5 for element, where
    // gauge, path and channel come first.
    std::size_t k = until_direction_word(w);
    if (w[k] != "above" && w[k] != "below") return "until takes above or below: " + w[k];
    std::string wrong = number_argument(w, k + 1, "value");
    if (!wrong.empty()) return wrong;
    double seconds = 0.0;
    // The seconds are optional. Zero is refused, and the upper bound keeps the frame limit worked
    // out in run_until finite.
    if (w.size() > k + 2 && !(number(w[k + 2], seconds) && seconds > 0.0 && seconds <= 1e6))
        return "seconds must be a number above 0 and at most 1000000: " + w[k + 2];
    return "";
}

// Returns an empty string for a known operation and otherwise the text of the error, as the other
// argument checks do.
std::string sound_operation_argument(const Words& w, std::size_t k) {
    static const char* const operations[] = {"load", "play", "stop", "volume", "position", "release"};
    for (const char* operation : operations)
        if (w[k] == operation) return "";
    return "sound operation must be load, play, stop, volume, position or release";
}

// A newline ends a line and does not begin another: "a\nb\n" gives two lines, and so does "a\nb".
// An empty line in the middle is kept, and empty text gives no lines. A carriage return stays part
// of its line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // The last line may lack its newline; it then runs to the end of the text, and the step
        // past it ends the loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

// ---- until

std::string check_until_token(const Words& w) {
    std::string wrong = served_token_argument(w, 2);
    // The first error wins, so the condition is looked at only once the token is known to be good.
    return wrong.empty() ? check_until_condition(w) : wrong;
}

std::string check_until_state(const Words& w) {
    std::string wrong = state_argument(w, 2);
    return wrong.empty() ? check_until_condition(w) : wrong;
}

std::string check_until_element(const Words& w) {
    std::string wrong = channel_argument(w, 4);
    return wrong.empty() ? check_until_condition(w) : wrong;
}

// Accepts nothing: the answer is an error whatever the words are, and it lists the forms that
// until does take.
std::string refuse_until_form(const Words&) { return "until takes token N, state NAME or element GAUGE PATH CHANNEL"; }

// Runs frames until the value is above (below) the number, for at most the given simulated
// seconds; checked before every frame, so a condition that holds runs none.
bool run_until(Runner& r, const Words& w) {
    Simulator& simulator = r.simulator;
    std::size_t k = until_direction_word(w);
    double wanted = 0.0, seconds = kDefaultUntilSeconds;
    long long which = 0;  // the token number or the channel
    number(w[k + 1], wanted);
    if (w.size() > k + 2) number(w[k + 2], seconds);
    // The pointer is used without a test because check_until_token has already refused a token
    // that cannot be looked up.
    if (w[1] == "token") which = token_of(w[2])->number;
    if (w[1] == "element") whole(w[4], which, 0, 2);
    // Looked up once, before the frames run. It stays null for tokens and elements, which is how
    // the reading below tells a state from an element.
    const StateField* field = w[1] == "state" ? find_field(w[2]) : nullptr;
    bool above = w[k] == "above";
    std::string error;
    double v = 0.0;
    // Reads the awaited value afresh on each call. A failed element lookup fills error, gives 0
    // and is not tried again.
    auto value = [&]() {
        if (w[1] == "token") return simulator.token_value(static_cast<std::int32_t>(which));
        if (field != nullptr) return field->get(simulator.aircraft());
        double element = 0.0;
        if (error.empty()) simulator.element_value(w[2], w[3], static_cast<int>(which), element, error);
        return element;
    };
    // Both comparisons are strict: a value equal to the number is neither above nor below it.
    auto reached = [&](double now) { return above ? now > wanted : now < wanted; };
    // Rounded up, so a time shorter than one frame still allows one.
    auto limit = static_cast<std::uint64_t>(std::ceil(seconds * kFramesPerSecond));
    std::uint64_t frames = 0;
    v = value();
    while (error.empty() && !reached(v) && frames < limit) {
        // One frame at a time, so the run stops at the first frame that meets the condition and
        // later lines see the simulator just there.
        simulator.run_frames(1);
        ++frames;
        v = value();
    }
    // Tested before the condition: a failed lookup reads as 0, which would otherwise satisfy a
    // line such as below 5.
    if (!error.empty()) return r.fail(2, error);
    bool ok = reached(v);
    if (Trace* t = r.trace("until")) {
        t->field("line", r.line).field("name", w[2]).field("value", v);
        t->field("frames", static_cast<std::int64_t>(frames)).field("ok", ok).end();
    }
    if (ok) return true;
    std::string what;
    // Puts the words from the form up to the number back together, for example element GAUGE PATH
    // 0 above 5. A time limit is left out here because the message gives the seconds itself.
    for (std::size_t j = 1; j <= k + 1; ++j) what += (j > 1 ? " " : "") + w[j];
    return r.fail(1, "expected " + what + " within " + json_number(seconds) + " seconds, it is " + json_number(v));
}

// ---- read

std::string check_read_element(const Words& w) { return w.size() > 4 ? channel_argument(w, 4) : ""; }

// Only X and Y are checked here; whether the gauge exists is found out when the line runs.
std::string check_read_tooltip(const Words& w) {
    std::string wrong = whole_argument(w, 3, "x");
    return wrong.empty() ? whole_argument(w, 4, "y") : wrong;
}

std::string check_read_token(const Words& w) { return served_token_argument(w, 2); }

std::string check_read_state(const Words& w) { return state_argument(w, 2); }

std::string refuse_read_form(const Words&) { return "read takes element, drawn, tooltip, token or state"; }

// Without a channel word the first channel, 0, is read. The value goes to the trace only, yet an
// unknown element still fails the scenario when tracing is off.
bool run_read_element(Runner& r, const Words& w) {
    int channel = w.size() > 4 ? channel_of(w[4]) : 0;
    double value = 0.0;
    std::string error;
    if (!r.simulator.element_value(w[2], w[3], channel, value, error)) return r.fail(2, error);
    if (Trace* t = r.trace("element"))
        t->field("gauge", w[2]).field("path", w[3]).field("channel", static_cast<std::int64_t>(channel)).field("value", value).end();
    return true;
}

// The text is fetched even with tracing off, so a tooltip that cannot be read fails the line
// either way.
bool run_read_tooltip(Runner& r, const Words& w) {
    std::string text, error;
    if (!r.simulator.tooltip_at(w[2], whole_int(w[3]), whole_int(w[4]), text, error)) return r.fail(2, error);
    if (Trace* t = r.trace("tooltip")) t->field("gauge", w[2]).field("text", text).end();
    return true;
}

bool run_read_token(Runner& r, const Words& w) {
    // Relies on check_read_token having accepted the word, since the looked-up token is used
    // without a null test.
    std::int32_t token = token_of(w[2])->number;
    double value = r.simulator.token_value(token);
    if (Trace* t = r.trace("token")) t->field("token", static_cast<std::int64_t>(token)).field("value", value).end();
    return true;
}

bool run_read_state(Runner& r, const Words& w) {
    // Relies on check_read_state in the same way: the field must exist by the time the line runs.
    double value = find_field(w[2])->get(r.simulator.aircraft());
    if (Trace* t = r.trace("state")) t->field("name", w[2]).field("value", value).end();
    return true;
}

// ---- expect

std::string check_expect_element(const Words& w) {
    // Each further check runs only while nothing is wrong, so the message names the first bad
    // word.
    std::string wrong = channel_argument(w, 4);
    if (wrong.empty()) wrong = number_argument(w, 5, "value");
    if (wrong.empty() && w.size() > 6) wrong = number_argument(w, 6, "tolerance");
    return wrong;
}

// VALUE [TOLERANCE] at w[3] of `expect token` and `expect state`.
std::string check_expected_value(const Words& w) {
    std::string wrong = number_argument(w, 3, "value");
    if (wrong.empty() && w.size() > 4) wrong = number_argument(w, 4, "tolerance");
    return wrong;
}

std::string check_expect_token(const Words& w) {
    std::string wrong = served_token_argument(w, 2);
    return wrong.empty() ? check_expected_value(w) : wrong;
}

std::string check_expect_state(const Words& w) {
    std::string wrong = state_argument(w, 2);
    return wrong.empty() ? check_expected_value(w) : wrong;
}

std::string check_expect_tooltip(const Words& w) { return check_read_tooltip(w); }

std::string check_expect_key(const Words& w) { return key_event_argument(w, 2); }

// expect sound FILE OP | volume N | looping yes|no | requested N [since MARK]
std::string check_expect_sound(const Words& w) {
    // Also the answer for any words that match none of the forms below.
    const char* forms = "expect sound FILE OP, FILE volume N, FILE looping yes|no or FILE requested N [since MARK]";
    long long number = 0;
    // The number of words tells an operation from a state: FILE volume asks whether the volume was
    // set since the last mark, while FILE volume -500 asks what it is now.
    if (w.size() == 4) return sound_operation_argument(w, 3);
    if (w[3] == "volume" && w.size() == 5)
        return whole(w[4], number, -10000, 0) ? "" : "volume must be a whole number from -10000 to 0: " + w[4];
    if (w[3] == "looping" && w.size() == 5) return w[4] == "yes" || w[4] == "no" ? "" : "looping takes yes or no: " + w[4];
    // Five words count from the last mark, seven from a named one. That the named mark exists is
    // checked by parse_scenario, which knows the earlier lines.
    if (w[3] == "requested" && (w.size() == 5 || (w.size() == 7 && w[5] == "since")))
        return whole(w[4], number, 0, 1000000000) ? "" : "requests must be a whole number 0 or more: " + w[4];
    return forms;
}

// Only operations can be denied; there is no negative form for volume, looping or requested.
std::string check_expect_no_sound(const Words& w) { return sound_operation_argument(w, 3); }

std::string check_expect_file(const Words& w) {
    // Returned when the word after the name is none of the checks handled below.
    const char* forms = "expect file NAME exists|missing|bytes N|contains TEXT|lines N|line N TEXT";
    std::string wrong = run_file_error(w[2], false);
    if (!wrong.empty()) return wrong;
    const std::string& check = w[3];
    // The count leaves out the first word: expect file a.txt exists has 3, contains TEXT makes it
    // 4 and line N TEXT makes it 5.
    if (check == "exists" || check == "missing") return count_error(w, 3, 3);
    if (check == "contains") return count_error(w, 4, 4);
    if (check == "bytes" || check == "lines") {
        wrong = count_error(w, 4, 4);
        return wrong.empty() ? whole_argument(w, 4, check.c_str()) : wrong;
    }
    if (check == "line") {
        wrong = count_error(w, 5, 5);
        if (!wrong.empty()) return wrong;
        long long line = 0;
        // Lines are numbered from 1, so 0 is refused here.
        return whole(w[4], line, 1, 1000000000) ? "" : "line must be a whole number 1 or more: " + w[4];
    }
    return forms;
}

std::string check_expect_window(const Words& w) {
    std::string wrong = whole_argument(w, 2, "window");
    if (!wrong.empty()) return wrong;
    return w[3] == "open" || w[3] == "closed" ? "" : "expect window takes open or closed";
}

// Accepts nothing. The size is tested first because a bare expect has no second word to quote.
std::string refuse_expect_form(const Words& w) {
    return w.size() < 2 ? "expect needs what to check" : "cannot expect " + w[1];
}

// An element that cannot be read gives code 2; a value out of tolerance gives code 1 through
// expect_value.
bool run_expect_element(Runner& r, const Words& w) {
    double wanted = 0.0, tolerance = 0.0, value = 0.0;
    number(w[5], wanted);
    if (w.size() > 6) number(w[6], tolerance);
    std::string error;
    if (!r.simulator.element_value(w[2], w[3], channel_of(w[4]), value, error)) return r.fail(2, error);
    return r.expect_value("element", w[2] + " " + w[3] + " channel " + w[4], value, wanted, tolerance);
}

// Serves both expect token and expect state, whose words stand at the same places. The second word
// picks the source of the value and also appears in the message.
bool run_expect_value(Runner& r, const Words& w) {
    double wanted = 0.0, tolerance = 0.0;
    number(w[3], wanted);
    if (w.size() > 4) number(w[4], tolerance);
    double value = w[1] == "token" ? r.simulator.token_value(token_of(w[2])->number)
                                   : find_field(w[2])->get(r.simulator.aircraft());
    return r.expect_value(w[1].c_str(), w[2], value, wanted, tolerance);
}

bool run_expect_tooltip(Runner& r, const Words& w) {
    std::string text, error;
    if (!r.simulator.tooltip_at(w[2], whole_int(w[3]), whole_int(w[4]), text, error)) return r.fail(2, error);
    // The whole text must match exactly, including case and spaces.
    bool ok = text == w[5];
    if (Trace* t = r.trace("expect")) t->field("line", r.line).field("what", "tooltip").field("text", text).field("ok", ok).end();
    return ok || r.fail(1, "expected tooltip \"" + w[5] + "\", it is \"" + text + "\"");
}

// Serves the positive and the negative form: for key the event must appear in the log since the
// last mark, for the other it must not.
bool run_expect_key(Runner& r, const Words& w) {
    const std::string& what = w[1];
    std::uint32_t event = 0;
    long long value = 0;
    key_event_of(w[2], event);
    // Without a value word, the event counts whatever value it was sent with.
    bool any_value = w.size() < 4;
    // The range covers signed and unsigned 32-bit numbers, because the log holds unsigned values:
    // -1 is cast to 4294967295 and matches an event sent with either spelling.
    if (!any_value) whole(w[3], value, -2147483648LL, 0xFFFFFFFF);
    bool seen = false;
    const auto& log = r.simulator.key_events();
    // key_mark is a position in the log, so events before it are passed over. A log shorter than
    // the mark gives no match.
    for (std::size_t k = r.key_mark; k < log.size(); ++k)
        if (log[k].event == event && (any_value || log[k].value == static_cast<std::uint32_t>(value))) seen = true;
    bool ok = what == "key" ? seen : !seen;
    if (Trace* t = r.trace("expect")) t->field("line", r.line).field("what", what).field("name", w[2]).field("ok", ok).end();
    if (ok) return true;
    return r.fail(1, what == "key" ? "expected key event " + w[2] + (any_value ? "" : " with value " + w[3]) + " since the last mark"
                                   : "key event " + w[2] + " was sent since the last mark");
}

namespace {

// The last volume set on a buffer of the file; a sound whose volume was never set plays at full volume.
std::int64_t volume_of(const Simulator& simulator, const std::string& file) {
    const auto& log = simulator.sounds();
    // Walked from the newest record back, so the first hit is the volume in force: after -500 and
    // then -200 it gives -200. The last mark plays no part, since a volume set earlier still
    // holds.
    for (auto record = log.rbegin(); record != log.rend(); ++record)
        if (record->file == file && record->op == "volume") return record->number;
    return 0;
}

// Handles volume, looping and requested, which compare a number with the present state instead of
// looking for an operation in the log.
bool expect_sound_state(Runner& r, const Words& w) {
    const auto& requests = r.simulator.sound_requests();
    auto requested = requests.find(w[2]);
    long long wanted = 0;
    std::int64_t actual = 0;
    std::string described = w[3] + " " + w[4];
    if (w[3] == "volume") {
        whole(w[4], wanted, -10000, 0);
        actual = volume_of(r.simulator, w[2]);
    } else if (w[3] == "looping") {
        // A sound that was never requested fails for looping no as well as for looping yes, as
        // there is no request to take the answer from.
        if (requested == requests.end()) return r.fail(1, "expected sound " + w[2] + " looping " + w[4] + ", it was never requested to play");
        // Yes becomes 1 and no becomes 0, to compare with the looping flag of the latest request.
        wanted = w[4] == "yes";
        actual = requested->second.last_looping;
    } else {
        // What is left is requested, since check_expect_sound lets no other word through.
        whole(w[4], wanted, 0, 1000000000);
        std::uint64_t now = requested != requests.end() ? requested->second.count : 0;
        // Indexing marks with an unknown name would add an empty mark and count from zero;
        // parse_scenario has refused such names by then.
        const auto& at_mark = w.size() > 5 ? r.marks[w[6]].requests : r.requests_at_mark;
        // With 5 requests at the mark and 7 now the result is 2. If the panel was started again
        // and the count is now 3, the older 5 no longer applies, so 0 is subtracted and the result
        // is 3. A sound not yet requested at the mark also counts from 0.
        auto before = at_mark.find(w[2]);
        // Counts start again with a new start of the panel.
        std::uint64_t then = before != at_mark.end() && before->second.count <= now ? before->second.count : 0;
        described += w.size() > 5 ? " since " + w[6] : " since the last mark";
        actual = static_cast<std::int64_t>(now - then);
    }
    bool ok = actual == wanted;
    // The field is named after the property asked for, so volume, looping and requested each
    // appear under their own word.
    if (Trace* t = r.trace("expect"))
        t->field("line", r.line).field("what", "sound").field("name", w[2]).field(w[3], actual).field("ok", ok).end();
    auto shown = [&](std::int64_t value) { return w[3] == "looping" ? std::string(value ? "yes" : "no") : std::to_string(value); };
    return ok || r.fail(1, "expected sound " + w[2] + " " + described + ", it is " + shown(actual));
}

}  // namespace

bool run_expect_sound(Runner& r, const Words& w) {
    const std::string& what = w[1];
    // More than four words means a state; exactly four name an operation to be looked for since
    // the last mark.
    if (w.size() > 4) return expect_sound_state(r, w);
    bool seen = false;
    const auto& log = r.simulator.sounds();
    for (std::size_t k = r.sound_mark; k < log.size(); ++k)
        if (log[k].file == w[2] && log[k].op == w[3]) seen = true;
    // The same search answers both forms: sound wants a match, the negative form wants none.
    bool ok = what == "sound" ? seen : !seen;
    if (Trace* t = r.trace("expect")) t->field("line", r.line).field("what", what).field("name", w[2]).field("ok", ok).end();
    if (ok) return true;
    return r.fail(1, what == "sound" ? "expected sound " + w[2] + " " + w[3] + " since the last mark"
                                     : "sound " + w[2] + " " + w[3] + " happened since the last mark");
}

bool run_expect_file(Runner& r, const Words& w) {
    Simulator& simulator = r.simulator;
    // Scanning first puts the files the module has written into the trace before the expectation
    // about them.
    simulator.scan_files();
    std::string text;
    // Right once the module has stopped and the host has left the run folder; before that, a
    // relative run folder would be applied twice.
    std::string path = simulator.run_path(w[2]);
    // While the module runs in its run folder, that folder is the current one.
    bool exists = read_text_file(simulator.running() && !r.options.run_dir.empty() ? w[2] : path, text);
    const std::string& check = w[3];
    long long wanted = 0;
    // For contains the word is text and not a number; the conversion then has no effect on the
    // outcome, as only bytes, lines and line use the result.
    if (w.size() > 4) whole(w[4], wanted, -1000000, 1000000000);
    bool ok = false;
    std::string detail;
    // Exactly one of these cases applies, because check_expect_file has refused any other word.
    if (check == "exists") ok = exists;
    if (check == "missing") ok = !exists;
    if (check == "bytes") {
        // A missing file fails even when 0 bytes are wanted, so an empty file and an absent one
        // stay distinct.
        ok = exists && static_cast<long long>(text.size()) == wanted;
        detail = exists ? " (it has " + std::to_string(text.size()) + ")" : " (it does not exist)";
    }
    if (check == "contains") ok = exists && text.find(w[4]) != std::string::npos;
    if (check == "lines" || check == "line") {
        std::vector<std::string> lines = lines_of(text);
        if (check == "lines") {
            ok = exists && static_cast<long long>(lines.size()) == wanted;
            detail = exists ? " (it has " + std::to_string(lines.size()) + ")" : " (it does not exist)";
        } else {
            bool present = exists && wanted >= 1 && wanted <= static_cast<long long>(lines.size());
            ok = present && lines[static_cast<std::size_t>(wanted - 1)] == w[5];
            detail = present ? " (it is \"" + lines[static_cast<std::size_t>(wanted - 1)] + "\")" : " (there is no such line)";
        }
    }
    if (Trace* t = r.trace("expect")) t->field("line", r.line).field("what", "file").field("name", w[2]).field("ok", ok).end();
    std::string described = check + (w.size() > 4 ? " " + w[4] : "") + (w.size() > 5 ? " \"" + w[5] + "\"" : "");
    return ok || r.fail(1, "expected file " + w[2] + " " + described + detail);
}

bool run_expect_window(Runner& r, const Words& w) {
    int number = whole_int(w[2]);
    // The window is found by its configured number, which need not be its place in the list.
    for (const PanelWindowState& window : r.simulator.windows()) {
        if (window.config.number != number) continue;
        bool ok = window.open == (w[3] == "open");
        if (Trace* t = r.trace("expect")) t->field("line", r.line).field("what", "window").field("name", w[2]).field("ok", ok).end();
        return ok || r.fail(1, "expected window " + w[2] + " " + w[3] + ", it is " + (window.open ? "open" : "closed"));
    }
    // An unknown number is a mistake in the scenario, code 2, so expect window N closed does not
    // pass for a window the panel does not have.
    return r.fail(2, "the panel has no window " + w[2]);
}

}  // namespace host
