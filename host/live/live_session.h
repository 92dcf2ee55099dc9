// The live cockpit: the module flown in real time, 18 frames to the second of the wall clock,
// its panel served to browsers by the live server. The simulation rate speeds up the world
// the frames show, not the frames.
//
// Everything the module sees happens on the frame loop's thread, as in the headless runs: a
// flight is a scenario (a panel line, a preset and a start, or a scenario file played line by
// line), and between two frames the loop hands what the pages sent to the simulator, sends
// the pictures and sounds that changed, and waits for the next frame's time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/simulator.h"
#include "live/live_server.h"

namespace live {

struct SessionOptions {
    // Module, sound and run folders and the trace; the session adds its own hooks.
    host::SimulatorOptions simulator;
    std::string panel;     // flown when no scenario is given, and after a preset is chosen
    std::string scenario;  // a scenario file played first; empty: the panel
    std::string preset = "cruise";
    std::string bitmaps;
    // The scenarios the page offers: name, file.
    std::vector<std::pair<std::string, std::string>> scenarios;
};

// Serves the cockpit until SIGINT or SIGTERM, then stops the module (kivdata.ins is saved)
// and the server. Returns the exit code: 0, or 2 when the server or the first flight could
// not start.
int serve(const SessionOptions& session, const ServerOptions& server);

}  // namespace live
