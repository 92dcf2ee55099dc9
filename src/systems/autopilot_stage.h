// The autopilot stage of the systems tick.
#pragma once

void autopilot_stage();
