// Scenario lines that would read the wrong thing or touch files outside the run folder are
// refused before anything runs, with the file and line.
#include <gtest/gtest.h>

#include <string>

#include "host/scenario.h"

namespace {

TEST(ScenarioCheck, ChannelsTokensAndFileNamesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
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
        {"expect window 1 shut\n", "t.scenario:1: expect window takes open or closed"},
        {"expect window x open\n", "t.scenario:1: window must be a whole number"},
    };
    for (const Case& c : cases) {
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(host::parse_scenario(c.text, "t.scenario", scenario, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ScenarioCheck, NamesInsideTheRunFolderAndServedTokensAreAccepted) {
    const char* text =
        "write-file kivdata.ins \"1\"\nwrite-file notes/./a.txt \"2\"\nwrite-file sound/a.txt \"3\"\n"
        "expect file notes/a.txt exists\nexpect file Sound/Arvex_click.wav exists\n"
        "read element FLOOD_SW 0 2\nexpect element FLOOD_SW 0 0 0\nexpect token 60 0\nread token 60\n";
    host::Scenario scenario;
    std::string error;
    EXPECT_TRUE(host::parse_scenario(text, "t.scenario", scenario, error)) << error;
}

}  // namespace
