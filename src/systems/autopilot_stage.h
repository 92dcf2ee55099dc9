// Autopilot functions of the systems tick: stage 6.
#pragma once

void autopilot_stage();
