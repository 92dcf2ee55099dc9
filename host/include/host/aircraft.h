// The aircraft the emulated simulator flies: the least model that closes the loops the
// gauge module relies on. Position integrates from heading, airspeed and wind; altitude
// from vertical speed; the autopilot turns to the heading bug, holds the vertical speed and
// levels at the target altitude; engines start, light and spool from the starter and the
// mixture; switches and lights hold what their key events set. Everything is a plain
// function of the state and the time step: no wall clock, no randomness.
//
// Each system keeps its state in a record of its own (host/aircraft/) with its step; the
// aircraft is all of those records, so the token and key-event tables reach a system's state
// as a member of the aircraft, and step() runs the systems in a written order.
#pragma once

#include "host/aircraft/airframe.h"
#include "host/aircraft/autopilot.h"
#include "host/aircraft/electrics.h"
#include "host/aircraft/engines.h"
#include "host/aircraft/flight.h"
#include "host/aircraft/fuel.h"
#include "host/aircraft/ground_crew.h"
#include "host/aircraft/radios.h"
#include "host/aircraft/simulation.h"
#include "host/aircraft/water_injection.h"
#include "host/aircraft/terrain.h"

namespace host {

struct Aircraft : SimulationState,
                  FlightState,
                  EngineState,
                  FuelState,
                  AirframeState,
                  ElectricsState,
                  RadioState,
                  AutopilotState,
                  GroundCrewState,
                  WaterInjectionState,
                  TerrainState {};

// A ready-to-fly state: "cruise" (airborne, engines running, power on), "ground" (on the
// ground, engines running, parking brake set) or "cold" (on the ground, everything off).
// Returns false for an unknown name.
bool apply_preset(Aircraft& aircraft, const char* name);

// Counts one host frame and advances the model by the simulated time a frame of
// `frame_seconds` takes at the simulation rate.
void step(Aircraft& aircraft, double frame_seconds);

}  // namespace host
