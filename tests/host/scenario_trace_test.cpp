// The trace records what the module does to the machine when it does it: the FSUIPC link
// opened and given up, the sound device created and released, the flight plan file written
// at each stop (even with the same bytes), in the order it happened.
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host_support.h"

namespace {

TEST(ScenarioTrace, LinkSoundDeviceAndWrittenFilesInTheOrderTheyHappen) {
    TemporaryFolder dir{"host_test"};
    std::string text = "panel " SOURCE_ROOT "/aircraft/turbofan/panel/panel.cfg\nframes 5\nwindow 0 close\n"
                       "window 0 open\nframes 5\nstop\n";
    host::Scenario scenario;
    std::string error;
    ASSERT_TRUE(host::parse_scenario(text, dir.file("x.scenario"), scenario, error)) << error;
    host::Trace trace;
    trace.keep_in_memory(true);
    host::SimulatorOptions options = host_test::options_in(dir, MODULE_LIBRARY);
    options.trace = &trace;
    ASSERT_EQ(host::run_scenario(scenario, options).exit_code, 0);
    const std::string& lines = trace.text();
    // Twice over: the window's first opening and its second.
    const std::vector<std::string> in_order = {
        R"("type":"fsuipc","op":"open"})",    R"("type":"sound_device","op":"create"})",
        R"("type":"sound_device","op":"release"})", R"("type":"file","name":"kivdata.ins","bytes":)",
        R"("written":true})",                 R"("type":"fsuipc","op":"close"})",
        R"("type":"window","window":0,"open":false})",
        R"("type":"fsuipc","op":"open"})",    R"("type":"sound_device","op":"create"})",
        R"("type":"sound_device","op":"release"})", R"("type":"file","name":"kivdata.ins","bytes":)",
        R"("written":true})",                 R"("type":"fsuipc","op":"close"})",
        R"("type":"stop")",
    };
    std::size_t at = 0;
    for (const std::string& line : in_order) {
        std::size_t found = lines.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << lines;
        at = found + line.size();
    }
}

}  // namespace
