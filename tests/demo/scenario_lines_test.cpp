// The scenario lines the demo flight is written in: `phase`, `render` and `until`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(ScenarioLines, MalformedLinesAreReportedBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"render\n", "t.scenario:1: render takes 1 to 2 arguments"},
        {"render ../up \"Up\"\n", "t.scenario:1: render name must be letters, digits, - and _"},
        {"render a\nframes 1\nrender a\n", "t.scenario:3: render name a is used twice"},
        {"phase\n", "t.scenario:1: phase takes 1 arguments"},
        {"until token 9999 above 1\n", "t.scenario:1: the host serves no token 9999"},
        {"until state speed above 1\n", "t.scenario:1: unknown aircraft state speed"},
        {"until state airspeed over 1\n", "t.scenario:1: until takes above or below: over"},
        {"until state airspeed above 1 0\n", "t.scenario:1: seconds must be a number above 0 and at most 1000000: 0"},
        {"until state airspeed above 1 2e6\n", "t.scenario:1: seconds must be a number above 0 and at most 1000000: 2e6"},
        {"seconds 1e12\n", "t.scenario:1: seconds must be a number from 0 to 10000000: 1e12"},
        {"frames -1\n", "t.scenario:1: count must be a whole number from 0 to 100000000: -1"},
        {"until element ASI 0 x above 1\n", "t.scenario:1: channel must be 0, 1 or 2: x"},
        {"until element ASI 0 0 above\n", "t.scenario:1: until takes 6 to 7 arguments"},
        {"until weather above 1\n", "t.scenario:1: until takes token N, state NAME or element GAUGE PATH CHANNEL"},
    };
    for (const Case& c : cases) {
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(host::parse_scenario(c.text, "t.scenario", scenario, error)) << c.text;
        // Looks for the expected text anywhere in the error, so wording around it is free to
        // change.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

// Gives each test its own folder with a two-gauge panel, and a run() that takes a scenario as text
// through parsing and into the simulator.
class ScenarioRun : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scenario opens the panel.
        std::ofstream(dir_ / "panel.cfg")
            << "[Window00]\nsize_mm=400,300\nvisible=1\n"
               "gauge00=flightdeck!FLOOD_SW, 0, 0\ngauge01=flightdeck!ASI, 100, 0, 150, 150\n";
    }
    // Parses the text and runs it with the test's hooks. The parse is checked with EXPECT because
    // a gtest ASSERT cannot be used in a function that returns a value; after a parse error the
    // run still goes ahead and the test is marked as failed.
    host::ScenarioResult run(const std::string& text, const host::ScenarioHooks& hooks) {
        host::Scenario scenario;
        std::string error;
        // The scenario text is passed directly and no t.scenario is written; the tests look for
        // this file name in front of the line number in messages.
        EXPECT_TRUE(host::parse_scenario(text, (dir_ / "t.scenario").string(), scenario, error)) << error;
        host::SimulatorOptions options;
        options.module_path = MODULE_LIBRARY;
        options.run_dir = (dir_ / "run").string();
        return host::run_scenario(scenario, options, hooks);
    }
    TemporaryFolder folder_{"scenario_lines"};
    // Has to stay below folder_: members are initialised in the order they are declared, and this
    // reference is taken from the finished folder.
    const fs::path& dir_ = folder_.path();
};

TEST_F(ScenarioRun, UntilStopsAtTheFirstFrameThatReachesTheValueAndFailsWhenNoneDoes) {
    std::vector<std::string> phases;
    struct Picture {
        std::string name, caption;
        double airspeed;
        std::uint64_t frames;
    };
    std::vector<Picture> pictures;
    host::ScenarioHooks hooks;
    hooks.phase = [&](host::Simulator&, const std::string& text) { phases.push_back(text); };
    // Records the speed and the frame count at the moment of the render line, which the checks
    // below compare. Returning true lets the scenario go on.
    hooks.render = [&](host::Simulator& simulator, const std::string& name, const std::string& caption, std::string&) {
        pictures.push_back({name, caption, simulator.aircraft().ias_kt, simulator.frames()});
        return true;
    };
    host::ScenarioResult result = run(
        "panel panel.cfg\npreset ground\nphase \"take-off roll\"\nkey 0x100D8\nkey 0x100A1 16383\n"
        "until state airspeed above 60 120\nrender rolling \"Rolling\"\nuntil state airspeed above 60 1\nrender again\n"
        "until state airspeed above 1000 2\n",
        hooks);
    // A condition not met in time ends with 1, whereas a failing render hook ends with 2 in the
    // test below.
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.message.find("t.scenario:10: expected state airspeed above 1000 within 2 seconds, it is "),
              std::string::npos)
        << result.message;
    EXPECT_EQ(phases, std::vector<std::string>{"take-off roll"});
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "rolling");
    EXPECT_EQ(pictures[0].caption, "Rolling");
    EXPECT_EQ(pictures[1].caption, "again") << "the name stands for a missing caption";
    // The aircraft gains 2.5 kt a second: the first frame above 60 kt, and not one frame more.
    EXPECT_GT(pictures[0].airspeed, 60.0);
    // If the frame before was still at or below 60 kt, this one can be at most one frame's gain
    // above it. The 1e-9 only absorbs rounding.
    EXPECT_LE(pictures[0].airspeed, 60.0 + 2.5 / host::kFramesPerSecond + 1e-9);
    EXPECT_EQ(pictures[1].frames, pictures[0].frames) << "a condition that holds runs no frame";
}

TEST_F(ScenarioRun, ARenderThatFailsEndsTheRun) {
    host::ScenarioHooks hooks;
    // The text the hook leaves in error has to come back in the result's message, behind the file
    // name and the number of the render line, which is 3 here.
    hooks.render = [](host::Simulator&, const std::string&, const std::string&, std::string& error) {
        error = "no room";
        return false;
    };
    host::ScenarioResult result = run("panel panel.cfg\nframes 2\nrender first\nframes 2\n", hooks);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.message.find("t.scenario:3: no room"), std::string::npos) << result.message;
}

}  // namespace
