// The thrust reverser lights: lit with the lever in reverse and the engine running (N2 above
// 8000 on the older scale); the in-transit lamp for 24 ticks after each crossing.
#include <limits>
#include <string>
#include <utility>

#include "engine_fixture.h"

namespace engines_test {
namespace {

using Reversers = Engines;

TEST_F(Reversers, OldLampLightsInReverseWithTheEngineRunning) {
    const struct {
        double lever, n2;
        bool lit;
    } cases[] = {
        {-2000, 9000, true}, {-0.5, 8001, true}, {0, 9000, false}, {-2000, 8000, false}, {-2000, 0, false},
    };
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        GaugeHeader& gauge = Engines::gauge(("revold" + std::to_string(k + 1)).c_str());
        for (const auto& c : cases) {
            token(thrust_lever(k)) = c.lever;
            token(n2_16384(k)) = c.n2;
            frame(gauge);
            EXPECT_EQ(!element_hidden(child_of(gauge.root, 0)), c.lit) << k << ": " << c.lever << " " << c.n2;
        }
        token(thrust_lever(k)) = 0;
    }
}

class Reverser60 : public Engines {
   protected:
    // Lamps after one frame at this lever, N2 and tick: (deployed lit, in transit lit).
    std::pair<bool, bool> lamps_at(double lever, double n2, double tick) {
        token(thrust_lever(2)) = lever;
        token(n2_16384(2)) = n2;
        token(1) = tick;
        frame(reverser);
        return {!element_hidden(child_of(reverser.root, 0)), !element_hidden(child_of(reverser.root, 1))};
    }
    GaugeHeader& reverser = gauge("reverser60e3");
};

TEST_F(Reverser60, TransitLampBurns24TicksEachWayTheDeployedLampWhileReverseIsHeld) {
    using Lamps = std::pair<bool, bool>;
    const struct {
        double lever, n2, tick;
        Lamps lamps;
    } steps[] = {
        {0, 9000, 100, {false, false}},
        {-3000, 9000, 110, {false, true}},  // into reverse: in transit
        {-3000, 9000, 134, {false, true}},  // 24 ticks: still
        {-3000, 9000, 135, {true, false}},  // then deployed
        {-3000, 9000, 500, {true, false}},
        {5000, 9000, 510, {false, true}},   // out of reverse: in transit again
        {5000, 9000, 534, {false, true}},
        {5000, 9000, 535, {false, false}},
    };
    for (const auto& s : steps) EXPECT_EQ(lamps_at(s.lever, s.n2, s.tick), s.lamps) << s.tick;
}

TEST_F(Reverser60, WithTheEngineStoppedTheLampsKeepTheirState) {
    lamps_at(-3000, 9000, 100);
    EXPECT_EQ(lamps_at(-3000, 8000, 200), std::make_pair(false, true));  // N2 at 8000 is stopped
    lamps_at(-3000, 9000, 300);
    EXPECT_EQ(lamps_at(0, 7000, 310), std::make_pair(true, false));
    EXPECT_EQ(lamps_at(-3000, 0, 400), std::make_pair(true, false));
}

TEST_F(Reverser60, ALeverInReverseAtTheFirstFrameCountsAsJustEntered) {
    EXPECT_EQ(REVERSER_PREV_LEVER[2], 0);
    EXPECT_EQ(lamps_at(-3000, 9000, 1000), std::make_pair(false, true));
    EXPECT_EQ(REVERSER_TRANSIT_TICK[2], 1000);
    EXPECT_EQ(REVERSER_PREV_LEVER[2], -3000);
    EXPECT_EQ(REVERSER_PREV_LEVER[1], 0);  // each gauge keeps its own
}

TEST_F(Reverser60, BrokenTicksNeitherCrashNorLightTheDeployedLampEarly) {
    lamps_at(-3000, 9000, 2147483647.0 * 4);
    EXPECT_EQ(lamps_at(-3000, 9000, 2147483647.0 * 4), std::make_pair(false, true));
    EXPECT_EQ(lamps_at(-3000, 9000, std::numeric_limits<double>::quiet_NaN()), std::make_pair(false, true));
}

}  // namespace
}  // namespace engines_test
