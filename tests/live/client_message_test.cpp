// The lines the live page sends: the good ones read into their verb and arguments, every
// other one refused with the reason the log gives.
#include <gtest/gtest.h>

#include "live/client_message.h"
#include "support/case_names.h"

namespace {

// Refused rows stop after the reason and take the defaults for the rest. Numbers a verb does not
// use stay 0, so "token 128" expects {128, 0, 0}.
struct MessageCase {
    const char* name;
    // A std::string and not a C string, because the NulInside row has a zero byte in the middle;
    // its length of 10 is given so that the "x" behind it is kept.
    std::string text;
    const char* refused;  // a part of the reason, or null when the line is good
    live::Verb verb = live::Verb::release;
    std::array<int, 3> numbers{};
    const char* word = "";
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// The limits are tried from both sides or just past them: 1048576 is read while 99999999 is
// refused. A word of 65 letters breaks only the word limit, as its line has 69 bytes; with 300
// letters both limits are broken and the line's is the one reported. The rate stays text, "0.25",
// in the word.
const MessageCase kCases[] = {
    {"Press", "press 3 196 -40", nullptr, live::Verb::press, {3, 196, -40}},
    {"Move", "move -5 1048576", nullptr, live::Verb::move, {-5, 1048576, 0}},
    {"Release", "release", nullptr, live::Verb::release},
    {"Hover", "hover 0 85 205", nullptr, live::Verb::hover, {0, 85, 205}},
    {"Key", "key throttle_increase", nullptr, live::Verb::key, {}, "throttle_increase"},
    {"Window", "window 3 open", nullptr, live::Verb::window, {3, 0, 0}, "open"},
    {"Scenario", "scenario turbofan/demo", nullptr, live::Verb::scenario, {}, "turbofan/demo"},
    {"Rate", "rate 0.25", nullptr, live::Verb::rate, {}, "0.25"},
    {"Token", "token 128", nullptr, live::Verb::token, {128, 0, 0}},
    {"Empty", "", "an empty message"},
    {"UnknownVerb", "fly away", "unknown verb"},
    {"TooFewArguments", "press 0 1", "press takes 3 arguments"},
    {"TooManyArguments", "release now", "release takes 0 arguments"},
    {"DoubleBlank", "press  0 1 1", "not single blanks"},
    {"TrailingBlank", "pause ", "not single blanks"},
    {"Tab", "press\t0 1 1", "a character that is not"},
    {"NotAscii", "key \xc3\xa9", "a character that is not"},
    {"NulInside", std::string("key gear\0x", 10), "a character that is not"},
    {"NotANumber", "press 0 x 1", "argument 2 is not a whole number"},
    {"NumberWithTail", "token 12a", "argument 1 is not a whole number"},
    {"NumberTooLarge", "press 0 99999999 1", "argument 2 is not a whole number"},
    {"NumberBeyondInt", "token 99999999999999999999", "argument 1 is not a whole number"},
    {"WordTooLong", "key " + std::string(65, 'a'), "a word longer than 64"},
    {"LineTooLong", "key " + std::string(300, 'a'), "longer than 200 bytes"},
};

class ClientMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ClientMessage, ReadsTheLineOrSaysWhyNot) {
    const MessageCase& c = GetParam();
    live::ClientMessage message;
    std::string why;
    bool read = live::parse_client_message(c.text, message, why);
    // Refused lines are checked by a part of the reason only, and what is left in the message is
    // not looked at.
    if (c.refused != nullptr) {
        EXPECT_FALSE(read);
        EXPECT_NE(why.find(c.refused), std::string::npos) << why;
        return;
    }
    // Stops here on a refusal, so the fields of an unread message are not compared.
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(message.verb, c.verb);
    EXPECT_EQ(message.numbers, c.numbers);
    EXPECT_EQ(message.word, c.word);
}

INSTANTIATE_TEST_SUITE_P(Lines, ClientMessage, testing::ValuesIn(kCases), CaseName());

}  // namespace
