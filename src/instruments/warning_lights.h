// The warning lights of the instrument panel (OVRSPD_WARN, ALT_WARN, SPOILERS_EXT) and the
// stabilizer trim clacker (TRIM_SOUND).
#pragma once

#include <cstdint>

// The whole trim position (host token 318) last sampled in an even clock second, and the
// one sampled every sixth host tick.
extern std::int32_t TRIM_REFERENCE;
extern std::int32_t TRIM_SAMPLE;
void trim_sound_reset();
