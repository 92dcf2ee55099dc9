// The module's sound files in their load order, each buffer by its SoundId.
#include <gtest/gtest.h>

#include <iterator>

#include "resources/sounds.h"

namespace {

// clang-format off
const struct {
    // Its numeric value must equal the row's position, counted from 0: SOUND_GEAR_RUMBLE is 0,
    // SOUND_CLICK is 3 and SOUND_GLIDESLOPE, the last, is 37. Rows therefore can't be sorted or
    // grouped differently.
    SoundId id;
    // Compared character by character, so the mix of ".wav" and ".WAV" matters. Positions 12 and
    // 14 name the same file on purpose: each of the two alert ids has a buffer of its own.
    const char* path;
} LOAD_ORDER[] = {
    {SOUND_GEAR_RUMBLE,        ".\\Sound\\Pelk_A320_Gear_Sound.wav"},
    {SOUND_GEAR_AIRFLOW,       ".\\Sound\\Pelk_A320_gear_1.wav"},
    {SOUND_INS_WAYPOINT,       ".\\Sound\\Arvex_inswaypoint.wav"},
    {SOUND_CLICK,              ".\\Sound\\Arvex_click.wav"},
    {SOUND_PULL_UP,            ".\\Sound\\Arvex_pullup.wav"},
    {SOUND_SINK_RATE,          ".\\Sound\\Arvex_sinkrate.wav"},
    {SOUND_TERRAIN,            ".\\Sound\\Arvex_terrain.wav"},
    {SOUND_DONT_SINK,          ".\\Sound\\Arvex_dontsink.wav"},
    {SOUND_TOO_LOW_TERRAIN,    ".\\Sound\\Arvex_toolowterrain.wav"},
    {SOUND_TOO_LOW_GEAR,       ".\\Sound\\Arvex_toolowgear.wav"},
    {SOUND_TOO_LOW_FLAPS,      ".\\Sound\\Arvex_toolowflaps.wav"},
    {SOUND_TRIM,               ".\\Sound\\Arvex_Trim_Sound.WAV"},
    {SOUND_ALT_ALERT,          ".\\Sound\\Arvex_altwarn.wav"},
    {SOUND_BIG_SWITCH_CLICK,   ".\\Sound\\Arvex_Pelk_bigswitch_click.wav"},
    {SOUND_ALT_ALERT_60,       ".\\Sound\\Arvex_altwarn.wav"},
    {SOUND_FUEL_LEVER,         ".\\Sound\\ARVEX_HGHB_SPUP.wav"},
    {SOUND_TAKEOFF_WARNING,    ".\\Sound\\ARVEX_towarn.wav"},
    {SOUND_STICK_SHAKER,       ".\\Sound\\Arvex_stkshkr.wav"},
    {SOUND_CHIME,              ".\\Sound\\Arvex_chime.wav"},
    {SOUND_CALLOUT_2500,       ".\\Sound\\M7_2500.WAV"},
    {SOUND_CALLOUT_1000,       ".\\Sound\\M7_1000.WAV"},
    {SOUND_CALLOUT_500,        ".\\Sound\\M7_500.WAV"},
    {SOUND_CALLOUT_100,        ".\\Sound\\M7_100.WAV"},
    {SOUND_CALLOUT_50,         ".\\Sound\\M7_50.WAV"},
    {SOUND_CALLOUT_40,         ".\\Sound\\M7_40.WAV"},
    {SOUND_CALLOUT_30,         ".\\Sound\\M7_30.WAV"},
    {SOUND_CALLOUT_20,         ".\\Sound\\M7_20.WAV"},
    {SOUND_CALLOUT_10,         ".\\Sound\\M7_10.WAV"},
    {SOUND_CALLOUT_MINIMUMS,   ".\\Sound\\M7_MIN.WAV"},
    {SOUND_OVERSPEED,          ".\\Sound\\Arvex_overspeed.wav"},
    {SOUND_EXTERNAL_ELEC,      ".\\Sound\\Arvex_external_elec.wav"},
    {SOUND_AIR_CART,           ".\\Sound\\Arvex_external_aircart.wav"},
    {SOUND_COCKPIT_TO_GROUND,  ".\\Sound\\Arvex_cockpit2ground2.wav"},
    {SOUND_EXTERNAL_AIR_OFF,   ".\\Sound\\Arvex_external_air_off.wav"},
    {SOUND_CLEAR_ENGINE,       ".\\Sound\\Arvex_clear421.wav"},
    {SOUND_DING_DONG,          ".\\Sound\\Arvex_RP_ding_dong.wav"},
    {SOUND_INVERTERS,          ".\\Sound\\Arvex_inverters.wav"},
    {SOUND_GLIDESLOPE,         ".\\Sound\\Arvex_glideslope.wav"},
};
// clang-format on

TEST(SoundTable, ThirtyEightBuffersInLoadOrder) {
    // Stops the test on a mismatch, since the loop uses one index for both tables and would
    // otherwise read past the end of the shorter one. A new sound needs a row here at the position
    // it has in SOUND_FILES.
    ASSERT_EQ(std::size(LOAD_ORDER), SOUND_FILES.size());
    for (std::size_t position = 0; position < std::size(LOAD_ORDER); ++position) {
        // An id inserted in the middle of the enumeration shifts the later ones, so failures are
        // reported from that position on; the first one shows where the order broke. Messages
        // count buffers from 1, so position 0 is reported as buffer 1.
        EXPECT_EQ(LOAD_ORDER[position].id, static_cast<SoundId>(position)) << "buffer " << position + 1;
        // Compares the text of the two paths, not their addresses.
        EXPECT_STREQ(SOUND_FILES[position], LOAD_ORDER[position].path) << "buffer " << position + 1;
    }
}

}  // namespace
