// The ground crew at the aircraft, as the simulator knows them: by what the cockpit hears.
// The gauge module runs the crew (the ground technician call of its overhead panel); their
// calls on the interphone and the engine of their air cart are the module's sounds. The
// simulator keeps what they say, for the trace, and whether the air cart runs.
#pragma once

#include <string_view>

namespace host {

struct Aircraft;

struct GroundCrewState {
    bool air_cart_running = false;  // its engine is heard at the aircraft
};

// What the crew say in one of their recorded calls, or null for any other sound.
const char* ground_crew_call(std::string_view sound_file);

// A sound operation the simulator heard ("play", "stop", "release"): the air cart runs from
// a start of its engine's sound until that sound stops or is released.
void hear_ground_crew(Aircraft& aircraft, std::string_view sound_file, std::string_view op);

}  // namespace host
