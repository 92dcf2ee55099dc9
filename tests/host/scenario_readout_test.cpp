// What a scenario reads of a picture, on the probe module: each line passes, fails its
// expectation (exit code 1) or cannot run (exit code 2), with the message naming the line.
#include <string>

#include "host/scenario.h"
#include "host_support.h"

namespace {

// Runs short scenarios against the probe gauge and checks what they report about the drawn
// picture. Lines of a case are appended to a fixed opening that loads the panel, sets 100 kt and
// draws a frame; the text is then parsed and run, and the exit code and message are compared. The
// last test sends the same kind of reading to a trace and looks for the records there.
struct Case {
    const char* lines;  // after the panel, at 100 kt
    int exit_code;
    const char* message;  // "" when it passes
};

// The slider moves half a pixel a knot along x; its y callback returns no number.
const Case kCases[] = {
    {"expect slider PROBE 2 offset 50 0", 0, ""},
    {"expect slider PROBE 2 offset 49 0 0.5", 1, "x.scenario:4: expected slider PROBE 2 offset at 49,0 +- 0.5, it is at 50,0"},
    {"hold airspeed 120\nframes 1\nexpect slider PROBE 2 offset 60 0", 0, ""},
    {"expect hidden PROBE 2/0\nexpect shown PROBE 2\nexpect shown PROBE root", 0, ""},
    {"expect shown PROBE 2/0", 1, "x.scenario:4: expected element 2/0 of PROBE to be shown, it is hidden"},
    {"expect needle PROBE 0 angle 100\nexpect needle PROBE 0 angle -260\nexpect needle PROBE 0 angle 460", 0, ""},
    {"expect needle PROBE 0 angle 90 5", 1, "x.scenario:4: expected needle PROBE 0 angle to be 90 +- 5, it is 100"},
    {"expect needle PROBE 0 tip 1 1", 2, "x.scenario:4: bitmap 0 of the needle is not in the module's bitmaps"},
    {"expect needle PROBE 1 angle 0", 2, "x.scenario:4: element 1 of PROBE is an icon, not a needle"},
    {"expect needle PROBE 7 angle 0", 2, "x.scenario:4: gauge PROBE has no element 7"},
    {"expect icon PROBE 1 none", 0, ""},
    {"expect icon PROBE 1 0", 1, "x.scenario:4: expected icon PROBE 1 to draw 0, it draws none"},
    {"expect cursor PROBE 3 3 hand\nexpect cursor PROBE 47 47 up\nexpect cursor PROBE 90 90 none", 0, ""},
    {"expect cursor PROBE 90 90 hand", 1, "x.scenario:4: expected cursor hand over PROBE 90,90, it is none"},
    {"expect cursor NOWHERE 1 1 hand", 2, "x.scenario:4: no gauge NOWHERE on the panel"},
};

// The expected values follow from the airspeed: at 100 kt the slider stands at 50 and after
// holding 120 kt at 60. Needle angles are compared around the circle, so 100, -260 and 460 are the
// same angle.
TEST(ScenarioReadout, WhatThePictureShows) {
    TemporaryFolder dir{"host_test"};
    std::string panel = dir.write("panel.cfg", host_test::one_window("gauge00=probe_gauges!PROBE, 0, 0\n"));
    for (const Case& c : kCases) {
        std::string text = "panel " + panel + "\nset airspeed 100\nframes 1\n" + c.lines + "\n";
        host::Scenario scenario;
        std::string error;
        // The cases with errors still have to parse: their failures belong to the run, and a parse
        // error would mean the case tests something else.
        ASSERT_TRUE(host::parse_scenario(text, dir.file("x.scenario"), scenario, error)) << error;
        // A new run for every case, so an airspeed held in one does not carry into the next.
        host::ScenarioResult result = host::run_scenario(scenario, host_test::options_in(dir, PROBE_LIBRARY));
        EXPECT_EQ(result.exit_code, c.exit_code) << c.lines << "\n" << result.message;
        // An empty message is found in any text, so passing cases are judged by their exit code
        // alone.
        EXPECT_NE(result.message.find(c.message), std::string::npos) << c.lines << "\n" << result.message;
    }
}

// Reading never fails on what it finds: a hidden element and an icon that draws nothing, reported
// as -1, are traced and the run still exits with 0.
TEST(ScenarioReadout, ReadDrawnTracesWhatEachKindShows) {
    TemporaryFolder dir{"host_test"};
    std::string panel = dir.write("panel.cfg", host_test::one_window("gauge00=probe_gauges!PROBE, 0, 0\n"));
    std::string text = "panel " + panel + "\nset airspeed 100\nframes 1\nread drawn PROBE 2\nread drawn PROBE 1\n"
                       "read drawn PROBE 2/0\n";
    host::Scenario scenario;
    std::string error;
    ASSERT_TRUE(host::parse_scenario(text, dir.file("x.scenario"), scenario, error)) << error;
    host::Trace trace;
    // Keeps the records in memory so that they can be searched through text() after the run.
    trace.keep_in_memory(true);
    host::SimulatorOptions options = host_test::options_in(dir, PROBE_LIBRARY);
    // The options hold a plain pointer, so the trace has to outlive the run.
    options.trace = &trace;
    ASSERT_EQ(host::run_scenario(scenario, options).exit_code, 0);
    // The fragments are searched from the start each time, so their order in the trace is not
    // checked.
    for (const char* line : {R"("type":"drawn","gauge":"PROBE","path":"2","kind":"slider","hidden":false,"offset_x":50,"offset_y":0})",
                             R"("path":"1","kind":"icon","hidden":false,"icon":-1})",
                             R"("path":"2/0","kind":"static image","hidden":true})"})
        EXPECT_NE(trace.text().find(line), std::string::npos) << line << "\n" << trace.text();
}

}  // namespace
