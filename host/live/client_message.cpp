/*
 * Splits one text line into words, finds the verb's row in a table and reads the arguments by the
 * shape that row gives. Each refusal returns false at the first mismatch with the reason in `why`.
 * Only the length, the characters, the argument count and the number range are checked, so what a
 * word says is left for the caller to judge.
 */
#include "live/client_message.h"

#include <charconv>
#include <vector>

namespace live {

namespace {

// Window pixels and token numbers: nothing a panel has lies beyond this.
constexpr int kLargestNumber = 1 << 20;
constexpr std::size_t kLongestWord = 64;

struct VerbRow {
    const char* name;
    Verb verb;
    const char* arguments;  // one letter each: N a whole number, W a word
};

// A shape may hold at most three N, the size of ClientMessage::numbers, and one W, since a second
// word would overwrite the first.
const VerbRow kVerbs[] = {
    {"press", Verb::press, "NNN"}, {"move", Verb::move, "NN"},         {"release", Verb::release, ""},
    {"hover", Verb::hover, "NNN"}, {"key", Verb::key, "W"},            {"window", Verb::window, "NW"},
    {"preset", Verb::preset, "W"}, {"scenario", Verb::scenario, "W"},  {"pause", Verb::pause, ""},
    {"rate", Verb::rate, "W"},     {"sound", Verb::sound, "W"},        {"token", Verb::token, "N"},
};

bool word_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
}

// The whole word has to be read: "12.5" stops at the point and is refused, as is "+3", since
// from_chars takes no plus sign. Negative numbers down to -1048576 pass.
bool whole_number(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= -kLargestNumber &&
           value <= kLargestNumber;
}

}  // namespace

bool parse_client_message(std::string_view text, ClientMessage& message, std::string& why) {
    if (text.size() > kMaxMessageBytes) {
        why = "longer than " + std::to_string(kMaxMessageBytes) + " bytes";
        return false;
    }
    if (text.empty()) {
        why = "an empty message";
        return false;
    }
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Runs one step past the last character, so the end of the text closes the last word as a
    // blank would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') {
            if (!word_character(text[i])) {
                why = "a character that is not a letter, digit or one of _-./";
                return false;
            }
            continue;
        }
        // An empty word means a leading, trailing or doubled blank: in "key " the word after the
        // blank starts and ends at 4.
        if (i == start) {
            why = "not single blanks between words";
            return false;
        }
        words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    const VerbRow* row = nullptr;
    for (const VerbRow& candidate : kVerbs)
        if (words[0] == candidate.name) row = &candidate;
    if (row == nullptr) {
        why = "unknown verb";
        return false;
    }
    std::string_view shape = row->arguments;
    if (words.size() != shape.size() + 1) {
        why = std::string(row->name) + " takes " + std::to_string(shape.size()) + " arguments";
        return false;
    }
    // Clears what an earlier parse left; a bad argument further on returns false with the message
    // partly filled.
    message = ClientMessage{};
    message.verb = row->verb;
    std::size_t next_number = 0;
    for (std::size_t k = 0; k < shape.size(); ++k) {
        std::string_view word = words[k + 1];
        if (shape[k] == 'N') {
            if (!whole_number(word, message.numbers[next_number++])) {
                why = std::string(row->name) + ": argument " + std::to_string(k + 1) + " is not a whole number";
                return false;
            }
        } else if (word.size() > kLongestWord) {
            why = std::string(row->name) + ": a word longer than " + std::to_string(kLongestWord) + " characters";
            return false;
        } else {
            message.word = word;
        }
    }
    return true;
}

}  // namespace live
