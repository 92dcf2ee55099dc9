// The command-line program's errors: a clear message naming the file and line, a non-zero
// exit, never a crash.
#include <sys/wait.h>

#include <cstdio>

#include "host_support.h"

namespace {

// Runs the command-line program as a child process and checks its exit code and printed text. The
// fixture gives each test a temporary folder for small panel and scenario files, and flightsim()
// turns an argument string into an Outcome. In these cases 2 means that the command line or an
// input was refused, 1 that a scenario's expectation failed, and 0 success. Messages are looked
// for as parts of the output, so other text around them does not matter.
struct Outcome {
    int code;
    std::string output;
};

// Goes through the shell, with standard error joined to standard output so that error messages are
// captured. The shell splits the arguments at spaces, so a path among them must have none. If the
// pipe cannot be opened the code stays -1, which no case expects.
Outcome flightsim(const std::string& arguments) {
    std::string command = std::string(FLIGHTSIM) + " " + arguments + " 2>&1";
    Outcome outcome{-1, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.output += buffer;
    int status = pclose(pipe);
    // pclose() returns a wait status, not an exit code. Death by a signal becomes 128 plus its
    // number, so a segmentation fault (11) gives 139 and cannot pass for an expected 1 or 2.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

class Cli : public ::testing::Test {
protected:
    std::string module() const { return std::string(" --module ") + MODULE_LIBRARY; }
    // The option strings begin with a space so that they can follow other arguments directly.
    // module() is separate because list refuses --run-dir.
    std::string run_options() const { return module() + " --run-dir " + dir.file("run") + " --trace " + dir.file("t.jsonl"); }
    TemporaryFolder dir{"host_test"};
};

TEST_F(Cli, ErrorsNameTheFileAndLineAndExitNonZero) {
    std::string panel = dir.write("panel.cfg", "[Window00]\nvisible=1\ngauge00=flightdeck!FLOOD_SW, ten, 0\n");
    std::string bad = dir.write("bad.scenario", "panel panel.cfg\nframes 10\nfrobnicate 3\n");
    std::string failing = dir.write("fail.scenario", "panel panel.cfg\nframes 1\nexpect token 60 1\n");
    std::string missing_panel = dir.write("nopanel.scenario", "panel nowhere.cfg\nframes 1\n");
    std::string good = dir.write("good.cfg", "[Window00]\nvisible=1\ngauge00=flightdeck!FLOOD_SW, 0, 0\n");
    struct Case {
        std::string arguments;
        int code;
        std::string message;
    } cases[] = {
        {"bogus", 2, "unknown command bogus"},
        {"run", 2, "run takes one SCENARIO"},
        {"run " + bad + " --colour red", 2, "unknown option --colour"},
        {"run " + bad + run_options(), 2, "bad.scenario:3: unknown command frobnicate"},
        {"fly " + panel + " 10" + run_options(), 2, "panel.cfg:3: x and y must be whole numbers"},
        {"fly " + panel + " soon" + run_options(), 2, "SECONDS must be a number"},
        {"list " + panel + " --module " + dir.file("nothing.so"), 2, "panel.cfg:3"},
        {"run " + missing_panel + run_options(), 2, "nopanel.scenario:1:"},
        {"run " + failing + run_options(), 2, "panel.cfg:3"},
        {"run " + dir.file("") + run_options(), 2, "cannot be read"},
        {"list " + dir.file("") + module(), 2, "cannot be read"},
        {"fly " + good + " 1 --out " + dir.file("pictures") + run_options(), 2, "--out is not an option of fly"},
        {"list " + good + " --run-dir " + dir.file("run") + module(), 2, "--run-dir is not an option of list"},
        {"fly " + good + " 1 --wav " + dir.file("no-folder/mix.wav") + run_options(), 2, "mix.wav: cannot be written"},
    };
    for (const Case& c : cases) {
        Outcome outcome = flightsim(c.arguments);
        EXPECT_EQ(outcome.code, c.code) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}

TEST_F(Cli, MissingModuleAndFailedExpectation) {
    std::string panel = dir.write("panel.cfg", "[Window00]\nvisible=1\ngauge00=flightdeck!FLOOD_SW, 0, 0\n");
    // With a valid panel the same scenario runs its frame and reaches the expectation, so the code
    // is now 1.
    std::string failing = dir.write("fail.scenario", "panel panel.cfg\nframes 1\nexpect token 60 1\n");
    Outcome missing = flightsim("fly " + panel + " 1 --module " + dir.file("nothing.so") + " --run-dir " + dir.file("r"));
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("nothing.so: no such module file"), std::string::npos) << missing.output;
    Outcome failed = flightsim("run " + failing + run_options());
    EXPECT_EQ(failed.code, 1) << failed.output;
    EXPECT_NE(failed.output.find("fail.scenario:3: expected token 60 to be 1, it is 0"), std::string::npos) << failed.output;
    Outcome listed = flightsim("list " + panel + module());
    EXPECT_EQ(listed.code, 0) << listed.output;
    EXPECT_NE(listed.output.find("FLOOD_SW at 0,0"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("tooltip \"Flood Lighting Switch\""), std::string::npos) << listed.output;
}

// What a scenario writer looks up: element paths with their channels, token and key-event names.
TEST_F(Cli, ListingsShowElementsTokensAndKeyEvents) {
    std::string panel = dir.write("panel.cfg", "[Window00]\nvisible=1\ngauge00=flightdeck!ASI, 0, 0\n");
    // The strings are matched with their exact spacing, so a change of column width breaks them.
    // One that spans a line break also requires the lines to be adjacent: channel 0 directly below
    // element 3.
    struct Case {
        std::string arguments;
        std::vector<std::string> lines;
    } cases[] = {
        {"list " + panel + module(),
         {"    element root: static image, bitmap 4096", "    element 3: needle, bitmap 4112 at 145,141 offset 47,11 table of 14\n"
                                                          "      channel 0 value: token 61 INDICATED_AIRSPEED, callback\n"}},
        {"tokens", {"   61  INDICATED_AIRSPEED                       knots\n", "   64  MACH_NUMBER", "Mach x 20480 (derived)\n",
                    "  663  N2_ENGINE_3 "}},
        {"keys", {"0x10022  GEAR_HANDLE_TOGGLE ", "0x10173  PANEL_WINDOW_1_TOGGLE                    panel window 1 toggle: opens or "
                                                   "closes Window01\n", "0x102FD  HOST_STARTER_ENGAGE_ENGINE_2"}},
        {"tokens --module " + std::string(MODULE_LIBRARY), {"--module is not an option of tokens"}},
    };
    for (const Case& c : cases) {
        // The exit code is not compared here, which lets the refused option in the last row share
        // the loop.
        Outcome outcome = flightsim(c.arguments);
        for (const std::string& line : c.lines)
            EXPECT_NE(outcome.output.find(line), std::string::npos) << c.arguments << " lacks: " << line << "\n" << outcome.output;
    }
}

}  // namespace
