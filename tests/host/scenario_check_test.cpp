// Scenario lines that would read the wrong thing or touch files outside the run folder are
// refused before anything runs, with the file and line.
#include <gtest/gtest.h>

#include <string>

#include "host/scenario.h"

namespace {

// Feeds scenario text straight to parse_scenario and checks what it refuses or accepts before a
// run. The first test pairs bad lines with the message they must produce; the second parses one
// text of valid lines close to the refused ones, so that a check made too strict shows up as well.
// The name t.scenario is just the label put in front of messages, since the text comes from
// memory. No scenario is run here, so the files named in the lines are neither written nor read.
TEST(ScenarioCheck, ChannelsTokensAndFileNamesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        // Must occur within the error text; several entries give just the beginning of a longer
        // message. The number after t.scenario: is the line at fault, so a case that opens with a
        // valid "frames 1" expects 2.
        const char* message;
    } cases[] = {
        {"expect element FLOOD_SW 0 7 0\n", "t.scenario:1: channel must be 0, 1 or 2: 7"},
        {"read element FLOOD_SW 0 -1\n", "t.scenario:1: channel must be 0, 1 or 2: -1"},
        {"frames 1\nuntil element FLOOD_SW 0 3 above 0\n", "t.scenario:2: channel must be 0, 1 or 2: 3"},
        {"expect token 9999 0\n", "t.scenario:1: the host serves no token 9999"},
        {"read token 9999\n", "t.scenario:1: the host serves no token 9999"},
        {"set token 9999 1\n", "t.scenario:1: the host serves no token 9999"},
        {"until token 9999 above 1\n", "t.scenario:1: the host serves no token 9999"},
        {"write-file ../x \"text\"\n", "t.scenario:1: file name must be relative and stay inside the run folder: ../x"},
        {"write-file a/../../x \"text\"\n", "t.scenario:1: file name must be relative and stay inside the run folder"},
        {"write-file ..\\x \"text\"\n", "t.scenario:1: file name must be relative and stay inside the run folder"},
        {"write-file /tmp/x \"text\"\n", "t.scenario:1: file name must be relative and stay inside the run folder"},
        {"write-file \"\" \"text\"\n", "t.scenario:1: file name must be relative and stay inside the run folder"},
        {"write-file notes/ \"text\"\n", "t.scenario:1: file name names a folder, not a file: notes/"},
        {"write-file ./Sound/Arvex_click.wav \"text\"\n", "t.scenario:1: Sound is the sound folder"},
        {"frames 1\nexpect file ../kivdata.ins exists\n", "t.scenario:2: file name must be relative and stay inside"},
        {"expect file /etc/passwd contains root\n", "t.scenario:1: file name must be relative and stay inside"},
        {"set token AIRSPEED 1\n", "t.scenario:1: unknown token name AIRSPEED (flightsim tokens lists the names)"},
        {"frames 1\nexpect token N2 0\n", "t.scenario:2: unknown token name N2"},
        {"key GEAR_TOGGLE\n", "t.scenario:1: unknown key event name GEAR_TOGGLE (flightsim keys lists the names)"},
        {"expect no-key 12\n", "t.scenario:1: key event must be a number 0x10000 or more: 12"},
        {"hold tick 5\n", "t.scenario:1: tick is derived and cannot be held"},
        {"frames 1\nexpect sound a.wav requested 1 since takeoff\nmark takeoff\n", "t.scenario:2: no mark takeoff before this line"},
        {"mark two words\n", "t.scenario:1: mark takes 0 to 1 arguments"},
        {"mark a/b\n", "t.scenario:1: mark name must be letters, digits, - and _"},
        {"expect sound a.wav volume 5\n", "t.scenario:1: volume must be a whole number from -10000 to 0: 5"},
        {"expect sound a.wav looping maybe\n", "t.scenario:1: looping takes yes or no: maybe"},
        {"expect sound a.wav playing yes\n", "t.scenario:1: expect sound FILE OP, FILE volume N"},
        {"expect no-sound a.wav volume 0\n", "t.scenario:1: expect takes 3 arguments"},
        {"write-file kivdata.ins mode 0998 \"x\"\n", "t.scenario:1: mode must be octal permission bits such as 0444 or 0644: 0998"},
        {"write-file kivdata.ins mode 0444\n", "t.scenario:1: write-file takes NAME [mode MODE] TEXT"},
        {"write-file kivdata.ins perm 0444 \"x\"\n", "t.scenario:1: write-file takes NAME [mode MODE] TEXT"},
        {"hold ASI 1 2\n", "t.scenario:1: hold takes 2 or 4 arguments"},
        {"release airspeed 1\n", "t.scenario:1: release takes 0 or 1 arguments"},
        {"release speed\n", "t.scenario:1: unknown aircraft state speed"},
        {"hold token 9999 1\n", "t.scenario:1: the host serves no token 9999"},
        {"expect window 1 shut\n", "t.scenario:1: expect window takes open or closed"},
        {"expect window x open\n", "t.scenario:1: window must be a whole number"},
    };
    // Each case gets its own Scenario and error string, so marks or messages from one text cannot
    // affect the next.
    for (const Case& c : cases) {
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(host::parse_scenario(c.text, "t.scenario", scenario, error)) << c.text;
        // A substring search, because some messages go on to quote the offending name or list the
        // choices. When it fails, the whole message is printed.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

// Guards the near side of the limits: channel 2 is the highest accepted, a "." inside a path is
// harmless, and Sound/Arvex_click.wav may be expected to exist although writing the same file is
// refused.
TEST(ScenarioCheck, NamesInsideTheRunFolderAndServedTokensAreAccepted) {
    // Nine lines parsed as one scenario. A single refused line fails the test, and the printed
    // error names that line by its number.
    const char* text =
        "write-file kivdata.ins \"1\"\nwrite-file notes/./a.txt \"2\"\nwrite-file sound/a.txt \"3\"\n"
        "expect file notes/a.txt exists\nexpect file Sound/Arvex_click.wav exists\n"
        "read element FLOOD_SW 0 2\nexpect element FLOOD_SW 0 0 0\nexpect token 60 0\nread token 60\n";
    host::Scenario scenario;
    std::string error;
    EXPECT_TRUE(host::parse_scenario(text, "t.scenario", scenario, error)) << error;
}

}  // namespace
