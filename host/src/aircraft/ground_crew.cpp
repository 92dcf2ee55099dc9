/*
 * Gives the words of a ground-crew recording, and follows the air cart by its engine sound:
 * playing that sound is what marks the cart as running.
 */
#include "host/aircraft/ground_crew.h"

#include "host/aircraft.h"

namespace host {

namespace {

constexpr std::string_view AIR_CART_ENGINE = "Arvex_external_aircart.wav";

struct CrewCall {
    std::string_view file;
    const char* words;
};

// As the recordings the build makes say them (tools/make_sounds.sh).
constexpr CrewCall CREW_CALLS[] = {
    {"Arvex_external_elec.wav", "ground power is connected"},
    {"Arvex_cockpit2ground2.wav", "cockpit, ground, go ahead"},
    {"Arvex_external_air_off.wav", "air cart is disconnected"},
    {"Arvex_clear421.wav", "clear to start four, two and one"},
};

}  // namespace

// Needs the exact file name, case included; null for a sound outside the table, such as the cart's
// engine.
const char* ground_crew_call(std::string_view sound_file) {
    for (const CrewCall& call : CREW_CALLS)
        if (call.file == sound_file) return call.words;
    return nullptr;
}

void hear_ground_crew(Aircraft& aircraft, std::string_view sound_file, std::string_view op) {
    if (sound_file != AIR_CART_ENGINE) return;
    // Other operations on the sound leave the flag as it was.
    if (op == "play") aircraft.air_cart_running = true;
    if (op == "stop" || op == "release") aircraft.air_cart_running = false;
}

}  // namespace host
