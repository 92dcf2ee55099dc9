// The start-air duct: pressure from the ground air cart or, with the cart away, from the
// bleed air of engine 3. Engine 3 is started on the cart, the others on engine 3.
#pragma once

// Start-air duct pressure, psi; a start needs more than 28. Written by STARTER_PRESS alone.
extern double DUCT_PRESSURE;

void start_air_reset();

// The duct pressure for this frame (STARTER_PRESS's pre-update). A state that no rule
// covers keeps the pressure of the previous frame.
void update_duct_pressure();
