// The names scenarios give tokens and key events: one entry each, found again by its name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/table_names.h"

namespace {

// Checks that names and table entries map to each other one to one. The first test walks both
// tables, takes each entry's name, and requires it to be new and to lead back to the same entry.
// The second pins sample names to their numbers, including lower-case spellings and engine
// suffixes, and names that must not be found.
TEST(TableNames, EveryTokenAndKeyEventHasANameOfItsOwn) {
    std::set<std::string> names;
    for (const host::TokenInfo& token : host::token_table()) {
        const std::string& name = host::token_name(token);
        EXPECT_TRUE(names.insert(name).second) << "token " << token.number << " shares the name " << name;
        // Compares addresses, so the lookup has to return the table's own entry and not an equal
        // one.
        EXPECT_EQ(host::find_token_named(name), &token) << name;
    }
    // Tokens and key events are looked up separately, so a name may appear in both tables.
    names.clear();
    for (const host::KeyEventInfo& event : host::key_event_table()) {
        const std::string& name = host::key_event_name(event);
        EXPECT_TRUE(names.insert(name).second) << "key event " << event.event << " shares the name " << name;
        EXPECT_EQ(host::find_key_event_named(name), &event) << name;
    }
}

TEST(TableNames, NamesFollowTheTablesWordsAndTheEngine) {
    struct Token {
        const char* name;
        std::int32_t number;
    } tokens[] = {{"INDICATED_AIRSPEED", 61}, {"indicated_airspeed", 61},       {"COURSE_1_OBS", 45},
                  {"N2_ENGINE_3", 663},       {"SCALED_N2_ENGINE_1", 136},      {"MAGNETIC_HEADING", 84},
                  {"HEADING", 81},            {"THRUST_LEVER_POSITION_ENGINE_4", 233}};
    for (const Token& t : tokens) {
        const host::TokenInfo* token = host::find_token_named(t.name);
        // Stops the test on a failed lookup, before the pointer is used.
        ASSERT_NE(token, nullptr) << t.name;
        EXPECT_EQ(token->number, t.number) << t.name;
    }
    struct Event {
        const char* name;
        std::uint32_t event;
    } events[] = {{"GEAR_HANDLE_TOGGLE", 0x10022}, {"MIXTURE_CUT_OFF_ENGINE_1", 0x101C3},
                  {"HOST_STARTER_ENGAGE_ENGINE_2", 0x102FD}, {"autopilot_vertical_speed_hold_set", 0x10243}};
    for (const Event& e : events) {
        const host::KeyEventInfo* event = host::find_key_event_named(e.name);
        ASSERT_NE(event, nullptr) << e.name;
        EXPECT_EQ(event->event, e.event) << e.name;
    }
    // A part of a name is not enough, and a number given as text, such as 61, is not a name.
    for (const char* unknown : {"N2", "GEAR", "", "INDICATED_AIRSPEED_", "61"}) {
        EXPECT_EQ(host::find_token_named(unknown), nullptr) << unknown;
        EXPECT_EQ(host::find_key_event_named(unknown), nullptr) << unknown;
    }
}

}  // namespace
