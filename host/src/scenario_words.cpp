// The words of a scenario line, the numbers in them, and the checks of single arguments.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "host/table_names.h"
#include "scenario_internals.h"

namespace fs = std::filesystem;

namespace host {

// Blanks, tabs and carriage returns separate words, so a line with a Windows ending splits like
// any other. Quotes and backslashes are special only when a word opens with a quote: unquoted a\b
// keeps its backslash. On failure the words found before the open quote stay in words, so callers
// must go by the result.
bool split_words(std::string_view line, Words& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment only where a word could begin; inside a word, as in a#b, it is an
        // ordinary character.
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
                // Inside quotes \n becomes a line break and any other escaped character stands for
                // itself, so a quoted backslash must be doubled.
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
        // Pushed even when empty, so "" passes an empty argument. Text directly after a closing
        // quote begins another word: "a"b gives a and b.
        words.push_back(word);
    }
    return true;
}

// Reads a decimal number or a hexadecimal one with a 0x prefix. The whole text must be used up, so
// 12ft fails, yet value may already hold 12 by then: use it only when the result is true.
bool number(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (*begin == '+') ++begin;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        unsigned long long u = 0;
        auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), u, 16);
        // Hexadecimal input is limited to 32 bits: 0xFFFFFFFF is the highest accepted.
        if (ec != std::errc() || end != text.data() + text.size() || u > 0xFFFFFFFFull) return false;
        value = static_cast<double>(u);
        return true;
    }
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars also reads inf and nan; the isfinite test turns them away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Judges the value, not the spelling: 1e3 and 0x3E8 both give 1000, while 2.5 fails. value is
// written only on success.
bool whole(const std::string& text, long long& value, long long lowest, long long highest) {
    double v = 0.0;
    if (!number(text, v) || v != std::floor(v) || v < static_cast<double>(lowest) || v > static_cast<double>(highest))
        return false;
    value = static_cast<long long>(v);
    return true;
}

// The command word is not counted, so "weather clear" has one argument. w must hold at least that
// word, or the subtraction wraps round.
std::string count_error(const Words& w, std::size_t lowest, std::size_t highest) {
    std::size_t n = w.size() - 1;
    if (n >= lowest && n <= highest) return "";
    return w[0] + " takes " + std::to_string(lowest) + (lowest == highest ? "" : " to " + std::to_string(highest)) +
           " arguments";
}

std::string whole_argument(const Words& w, std::size_t k, const char* what) {
    long long value = 0;
    return whole(w[k], value, -1000000, 1000000000) ? "" : std::string(what) + " must be a whole number: " + w[k];
}

std::string number_argument(const Words& w, std::size_t k, const char* what) {
    double value = 0.0;
    return number(w[k], value) ? "" : std::string(what) + " must be a number: " + w[k];
}

std::string channel_argument(const Words& w, std::size_t k) {
    long long channel = 0;
    return whole(w[k], channel, 0, ELEMENT_CHANNELS - 1) ? "" : "channel must be 0, 1 or 2: " + w[k];
}

// A whole number in range is looked up by number alone and never falls back to the names. The
// limits keep the cast within 32 bits. Null means no such token.
const TokenInfo* token_of(const std::string& word) {
    long long number = 0;
    if (whole(word, number, -1000000, 1000000000)) return find_token(static_cast<std::int32_t>(number));
    return find_token_named(word);
}

std::string served_token_argument(const Words& w, std::size_t k) {
    if (token_of(w[k]) != nullptr) return "";
    double value = 0.0;
    if (number(w[k], value)) return "the host serves no token " + w[k];
    return "unknown token name " + w[k] + " (flightsim tokens lists the names)";
}

std::string state_argument(const Words& w, std::size_t k) {
    return find_field(w[k]) != nullptr ? "" : "unknown aircraft state " + w[k];
}

// A number from 0x10000 up is taken as it stands, without asking whether the table lists it; other
// words must be a listed name. event is left untouched on failure.
bool key_event_of(const std::string& word, std::uint32_t& event) {
    long long number = 0;
    if (whole(word, number, 0x10000, 0xFFFFFFFF)) {
        event = static_cast<std::uint32_t>(number);
        return true;
    }
    const KeyEventInfo* named = find_key_event_named(word);
    if (named != nullptr) event = named->event;
    return named != nullptr;
}

std::string key_event_argument(const Words& w, std::size_t k) {
    long long value = 0;
    std::uint32_t event = 0;
    double number_value = 0.0;
    if (!key_event_of(w[k], event)) {
        if (number(w[k], number_value)) return "key event must be a number 0x10000 or more: " + w[k];
        return "unknown key event name " + w[k] + " (flightsim keys lists the names)";
    }
    // The value after the event is optional. The range spans signed and unsigned 32-bit numbers,
    // so -1 and 4294967295 both pass.
    if (w.size() > k + 1 && !whole(w[k + 1], value, -2147483648LL, 0xFFFFFFFF)) return "value must be a whole number: " + w[k + 1];
    return "";
}

// Relative, and never leaving the folder (a backslash separates too, as in the module's own
// names). Written files stay out of "Sound", the link to the sound folder, which lies elsewhere.
std::string run_file_error(const std::string& name, bool writing) {
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    fs::path path(slashed);
    // Tested on the path as written, before normalising, so a/../b is refused although it would
    // end up inside the folder.
    bool climbs = std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
    if (name.empty() || path.has_root_path() || climbs)
        return "file name must be relative and stay inside the run folder: " + name;
    fs::path normal = path.lexically_normal();
    // A trailing slash, as in logs/, leaves no file name, whereas "." counts as one and needs its
    // own test.
    if (!normal.has_filename() || normal == ".") return "file name names a folder, not a file: " + name;
    // Normalising first means ./Sound/x.wav is recognised as well as Sound/x.wav.
    if (writing && *normal.begin() == "Sound") return "Sound is the sound folder, not a file of the run folder: " + name;
    return "";
}

}  // namespace host
