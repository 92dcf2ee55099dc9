/*
 * Derives readable names for tokens and key events from the descriptions in their tables, and
 * finds entries by those names in any letter case. Each table gets one Names object, built on
 * first use, which holds the names in table order and a map from name to entry. The map points
 * into the table and the reverse lookup relies on an entry's place in it, so the tables must stay
 * put once the names exist.
 */
#include "host/table_names.h"

#include <map>
#include <strings.h>
#include <vector>

namespace host {

namespace {

// Each run of other characters becomes one underscore, with none at either end: "Fuel (left)"
// gives FUEL_LEFT.
std::string upper_words(const char* text) {
    std::string name;
    for (const char* c = text; *c != 0; ++c) {
        bool letter_or_digit = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (letter_or_digit) {
            name += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

struct CaseInsensitive {
    bool operator()(std::string_view a, std::string_view b) const {
        // Compares the common length first; on a tie the shorter name sorts first, so ALT comes
        // before ALTITUDE.
        int order = strncasecmp(a.data(), b.data(), std::min(a.size(), b.size()));
        return order != 0 ? order < 0 : a.size() < b.size();
    }
};

// Names for the entries of one table, in its order. A description several entries share
// belongs to an engine block: those entries carry their engine.
template <typename Entry>
struct Names {
    std::vector<std::string> by_entry;
    std::map<std::string, const Entry*, CaseInsensitive> by_name;

    Names(const std::vector<Entry>& entries, const char* Entry::*description) {
        std::map<std::string, int> uses;
        // Counted in a pass of its own, because the first entry of a shared description must
        // already know that others follow.
        for (const Entry& entry : entries) ++uses[upper_words(entry.*description)];
        for (const Entry& entry : entries) {
            std::string name = upper_words(entry.*description);
            // Engines count from 0 in the table and from 1 in names: engine 0 gets _ENGINE_1.
            if (uses[name] > 1) name += "_ENGINE_" + std::to_string(entry.engine + 1);
            by_entry.push_back(name);
            // emplace keeps the first entry if a name still occurs twice.
            by_name.emplace(name, &entry);
        }
    }
    const Entry* find(std::string_view name) const {
        auto found = by_name.find(std::string(name));
        return found != by_name.end() ? found->second : nullptr;
    }
};

const Names<TokenInfo>& token_names() {
    static const Names<TokenInfo> names(token_table(), &TokenInfo::quantity);
    return names;
}

const Names<KeyEventInfo>& key_event_names() {
    static const Names<KeyEventInfo> names(key_event_table(), &KeyEventInfo::name);
    return names;
}

}  // namespace

const std::string& token_name(const TokenInfo& token) {
    // The index is the distance from the table's start, so token must be an element of the table
    // itself, not a copy.
    return token_names().by_entry[static_cast<std::size_t>(&token - token_table().data())];
}

const TokenInfo* find_token_named(std::string_view name) { return token_names().find(name); }

const std::string& key_event_name(const KeyEventInfo& event) {
    return key_event_names().by_entry[static_cast<std::size_t>(&event - key_event_table().data())];
}

const KeyEventInfo* find_key_event_named(std::string_view name) { return key_event_names().find(name); }

}  // namespace host
