#include "host/aircraft.h"

#include <cstring>

#include "model_math.h"

namespace host {

bool apply_preset(Aircraft& aircraft, const char* name) {
    Aircraft fresh;
    fresh.time_of_day_start = aircraft.time_of_day_start;
    static_cast<TerrainState&>(fresh) = aircraft;  // the world stays as the scenario shaped it
    fresh.world = aircraft.world;
    if (std::strcmp(name, "cruise") == 0) {
        fresh.on_ground = false;
        fresh.battery_master = true;
        fresh.avionics_master = true;
        fresh.generator_switch = true;
        fresh.nav_lights = true;
        fresh.beacon = true;
        for (Engine& engine : fresh.engines) {
            engine.throttle = 11000.0;
            engine.mixture = 16384.0;
            settle_running(engine);
        }
    } else if (std::strcmp(name, "ground") == 0 || std::strcmp(name, "cold") == 0) {
        bool running = std::strcmp(name, "ground") == 0;
        fresh.on_ground = true;
        fresh.ias_kt = 0.0;
        fresh.wind_speed_kt = 5.0;
        fresh.parking_brake = true;
        fresh.gear_down_handle = true;
        fresh.gear = {16383.0, 16383.0, 16383.0};
        fresh.battery_master = running;
        fresh.avionics_master = running;
        fresh.generator_switch = running;
        for (Engine& engine : fresh.engines) {
            engine.mixture = running ? 16384.0 : 0.0;
            if (running) settle_running(engine);  // at idle
        }
        fresh.altitude_ft = ground_elevation_m(fresh, fresh.world.get(), fresh.lat_deg, fresh.lon_deg) / model::kMetresPerFoot;
    } else {
        return false;
    }
    aircraft = fresh;
    update_derived(aircraft);
    return true;
}

// The systems in the order they step, each by the frame's simulated time:
// The engines step first: the fuel burnt and the thrust the airspeed follows are this frame's.
// Water injection follows them: an engine that went out this frame uses no water.
// The flaps and gear travel before the airspeed, which their drag holds back.
// The autopilot banks and sets the vertical speed before the aircraft turns and climbs with them.
// Position, ground contact and pitch come after them, from the frame's final speed, heading and climb.
// The receivers come last: they hear the stations from the frame's final position.
void step(Aircraft& aircraft, double frame_seconds) {
    double dt = simulated_step(aircraft, frame_seconds);
    step_simulation(aircraft, dt);
    if (aircraft.paused || !(dt > 0.0)) {
        update_derived(aircraft);
        step_radios(aircraft);
        return;
    }
    step_engines(aircraft, dt);
    step_water_injection(aircraft, dt);
    step_fuel(aircraft, dt);
    step_airframe(aircraft, dt);
    step_airspeed(aircraft, dt);
    steer_by_autopilot(aircraft, dt);
    TurnAndClimb frame = turn_and_climb(aircraft, dt);
    move_over_ground(aircraft, dt, frame);
    step_radios(aircraft);
}

}  // namespace host
