// An approach from 3000 ft with gear and landing flaps down, callouts enabled and a decision
// height of 200 ft, descending at 800 ft/min except for a dive at 3850 ft/min from 350 m to
// 300 m. The trace lists, with the radio altitude in whole metres, each voice as it starts
// (callouts) or starts and stops (looping warnings) and the decision-height light.
#include "gpws_fixture.h"

#include <string>
#include <vector>

namespace gpws_test {
namespace {

const char* voice_name(SoundId id) {
    switch (id) {
        case SOUND_PULL_UP: return "PULL UP";
        case SOUND_SINK_RATE: return "SINK RATE";
        case SOUND_TERRAIN: return "TERRAIN";
        case SOUND_DONT_SINK: return "DON'T SINK";
        case SOUND_TOO_LOW_TERRAIN: return "TOO LOW TERRAIN";
        case SOUND_TOO_LOW_GEAR: return "TOO LOW GEAR";
        case SOUND_TOO_LOW_FLAPS: return "TOO LOW FLAPS";
        case SOUND_CALLOUT_2500: return "2500";
        case SOUND_CALLOUT_1000: return "1000";
        case SOUND_CALLOUT_500: return "500";
        case SOUND_CALLOUT_100: return "100";
        case SOUND_CALLOUT_50: return "50";
        case SOUND_CALLOUT_40: return "40";
        case SOUND_CALLOUT_30: return "30";
        case SOUND_CALLOUT_20: return "20";
        case SOUND_CALLOUT_10: return "10";
        case SOUND_CALLOUT_MINIMUMS: return "MINIMUMS";
        default: return "other";
    }
}

class Approach : public Host {
protected:
    std::vector<std::string> fly() {
        gauge_GPWS.parameters = "2";
        service(gauge_GPWS, SERVICE_INSTALL);
        gauge_GPWS.parameters = nullptr;
        service(gauge_GPWS, SERVICE_CONNECT);
        for (int i = 0; i < 20; ++i) click(gauge_RADALT1, 1);  // DH 200 ft

        const double terrain = 100;  // metres
        double ra = 914.4;
        token(332) = 16383;
        token(329) = 16383;
        token(61) = 140;
        token(64) = 4300;

        std::vector<std::string> trace;
        bool was_playing[SOUND_COUNT] = {};
        bool dh_light = false;
        while (ra > 2) {
            double vs = ra <= 350 && ra > 300 ? -5000 : -1040;  // m/s x 256
            ra += vs / 256 / 18;
            token(614) = ra;
            token(73) = ra + terrain;
            token(65) = vs;
            frame(gauge_GPWS);
            frame(gauge_RADALT1);
            frame(gauge_DH_WARN);
            next_tick();

            std::string at = " at " + std::to_string(static_cast<int>(ra));
            for (int id = 0; id < SOUND_COUNT; ++id) {
                const fake::Buffer& v = voice(static_cast<SoundId>(id));
                const char* name = voice_name(static_cast<SoundId>(id));
                if (v.playing && !was_playing[id]) trace.push_back(name + std::string(v.looping ? " on" : "") + at);
                if (!v.playing && was_playing[id]) trace.push_back(name + std::string(" off") + at);
                if (!v.looping) finish(static_cast<SoundId>(id));  // callouts are short
                was_playing[id] = voice(static_cast<SoundId>(id)).playing;
            }
            bool lit = evaluate(element(gauge_DH_WARN, 1)) == 0;
            if (lit != dh_light) trace.push_back(std::string(lit ? "DH light on" : "DH light off") + at);
            dh_light = lit;
        }
        return trace;
    }
};

TEST_F(Approach, CalloutsInOrderAndTheDiveWarningsWhereTheEnvelopeSays) {
    const std::vector<std::string> expected = {
        "2500 at 764",
        // The dive starts below 350 m: SINK RATE at once (it holds below 528 m at this rate),
        // PULL UP takes over below 318.6 m, and both end as the dive ends at 300 m.
        "SINK RATE on at 348",
        "PULL UP on at 318",
        "SINK RATE off at 318",
        "1000 at 307",
        "PULL UP off at 298",  // the first update after the dive step that passed 300 m
        "500 at 155",
        "MINIMUMS at 60",  // below 60.96 m, in the same update as the light (below 61 m)
        "DH light on at 60",
        "100 at 33",
        "50 at 18",
        "40 at 15",
        "30 at 12",
        "20 at 8",
        "10 at 5",
    };
    EXPECT_EQ(fly(), expected);
}

}  // namespace
}  // namespace gpws_test
