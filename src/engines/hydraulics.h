// The hydraulic and air brake pressure gauges: AIRBRAKE_PRESS, HYDBRAKE_PRESS, HYDSYS_PRESS
// and HYDSPLR_PRESS. The engine-driven pumps give pressure as the engines turn, so the
// pressures follow the N2 the engine instruments show (START_N2), not the host.
#pragma once

#include <cstdint>

// The pressures as the needles last computed them, psi, for the tooltips.
extern double AIRBRAKE_PRESSURE;
extern std::int32_t HYD_SYSTEM_PRESSURE;
extern double HYD_SPOILER_PRESSURE;
// The brake accumulator holds its charge: 3000 psi, never changed.
extern std::int32_t HYD_BRAKE_PRESSURE;
void hydraulics_reset();
