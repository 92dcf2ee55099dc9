// The engine pressure ratio model: the host's corrected N1 of one engine turned into the
// EPR the thrust gauges show, with a characteristic for the turbojet engines (types 1 to 4)
// and one for the turbofan engines (every other type), corrected for airspeed and Mach.
#pragma once

#include <cstdint>

#include "gauge/gauge.h"

// The engine type the EPR tooltips use; EPR1 and OLD_EPR1 set it at their pre-initialize.
extern std::int32_t EPR_ENGINE_TYPE;
void epr_reset();

// The engine (0 for engine 1) whose corrected-N1 token this is: 626, 645, 664 or 683;
// any other number selects engine 1.
int engine_of_corrected_n1_token(std::int32_t token);

// The EPR for corrected N1 `n1_pct` of the engine that `token` selects. Refreshes the
// airspeed and Mach tokens, and for type 1 the engine's thrust augmentation token.
double epr_model(double n1_pct, std::int32_t token, std::int32_t engine_type);

// Tooltip callback of every EPR gauge: its argument is the engine's corrected-N1 token;
// the ratio of EPR_ENGINE_TYPE.
double epr_value_tip(double n1_pct, const TooltipArgument* argument, GaugeHeader* gauge);
