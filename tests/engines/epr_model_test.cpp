// The EPR model against the figures of its two characteristics: both branches at 60 % N1,
// full N1 at rest, the airspeed and Mach corrections, the engine types and the engine that
// a token selects.
#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "engines/epr.h"

namespace engines_test {
namespace {

constexpr int kCorrectedN1Engine1 = 626;
constexpr int kAugmentationEngine1 = 632;
constexpr int kAugmentationEngine2 = 651;

// The corrections scale the ratio's excess over 1; at rest the turbojet loses 6.9 % of it
// and the turbofan gains 3 %.
double corrected(double ratio, double factor) { return 1 + (ratio - 1) * factor; }
constexpr double kTurbojetAtRest = 0.931;
constexpr double kTurbofanAtRest = 1.03;

class EprModel : public Engines {
   protected:
    double epr(double n1_pct, int type, double airspeed_kt = 0, double mach = 0, int token = kCorrectedN1Engine1) {
        this->token(61) = airspeed_kt;
        this->token(64) = mach * 20480;
        return epr_model(n1_pct, token, type);
    }
};

TEST_F(EprModel, CharacteristicsAtRest) {
    const struct {
        const char* what;
        int type;
        double n1_pct;
        double expected;
        double tolerance;
    } cases[] = {
        // 60 % is the low branch of either curve; the high branch takes over just above it.
        {"turbojet low branch at 0.6", 2, 60, corrected(1.2928, kTurbojetAtRest), 1e-4},
        {"turbojet high branch above 0.6", 2, 60.001, corrected(1.2920, kTurbojetAtRest), 1e-4},
        {"turbofan low branch at 0.6", 5, 60, corrected(1.1482, kTurbofanAtRest), 1e-4},
        {"turbofan high branch above 0.6", 5, 60.001, corrected(1.1494, kTurbofanAtRest), 1e-4},
        {"turbojet at full N1", 2, 100, corrected(2.685, kTurbojetAtRest), 1e-3},
        {"turbofan at full N1", 5, 100, corrected(1.631, kTurbofanAtRest), 1e-3},
        {"no thrust", 5, 0, 1.0, 1e-9},
    };
    for (const auto& c : cases) EXPECT_NEAR(epr(c.n1_pct, c.type), c.expected, c.tolerance) << c.what;
}

TEST_F(EprModel, AirspeedLowersTheTurbojetRatioAndRaisesTheTurbofanRatio) {
    // At full N1 the Mach correction has nothing to act on (1 - e is 0).
    const struct {
        int type;
        double airspeed_kt;
        double factor;
    } cases[] = {
        {2, 0, kTurbojetAtRest},
        {2, 60, 1 - 0.069 * std::exp(-1.0)},
        {2, 600, 1 - 0.069 * std::exp(-10.0)},
        {5, 0, kTurbofanAtRest},
        {5, 140, 1 + std::exp(-1.0) * 0.31},
        {5, 1400, 1 + std::exp(-10.0) * 2.83},
    };
    for (const auto& c : cases) {
        double ratio_at_rest = epr(100, c.type);
        double ratio = epr(100, c.type, c.airspeed_kt, 0.8);
        double factor = c.type == 2 ? kTurbojetAtRest : kTurbofanAtRest;
        EXPECT_NEAR(ratio - 1, (ratio_at_rest - 1) / factor * c.factor, 1e-9) << c.type << " at " << c.airspeed_kt;
    }
}

TEST_F(EprModel, MachTakesTheUnusedShareOfN1OffTheRatio) {
    for (int type : {2, 5}) {
        double at_rest = epr(50, type);
        EXPECT_NEAR(epr(50, type, 0, 0.5) - 1, (at_rest - 1) * 0.75, 1e-9) << type;
        EXPECT_NEAR(epr(50, type, 0, 1.0) - 1, (at_rest - 1) * 0.5, 1e-9) << type;
    }
}

TEST_F(EprModel, TypeOneDiffersFromTypesTwoToFourWhichAgree) {
    token(kAugmentationEngine1) = 0;
    for (double n1 : {30.0, 60.0, 85.0, 100.0}) {
        double type_2 = epr(n1, 2, 250, 0.6);
        EXPECT_DOUBLE_EQ(epr(n1, 3, 250, 0.6), type_2) << n1;
        EXPECT_DOUBLE_EQ(epr(n1, 4, 250, 0.6), type_2) << n1;
        EXPECT_NEAR(epr(n1, 1, 250, 0.6), corrected(type_2, 0.95), 1e-12) << n1;
    }
    // Water injection boosts only type 1: its N1 counts 3.765 % higher, in the Mach correction too.
    token(kAugmentationEngine1) = 1;
    EXPECT_NEAR(epr(80, 1, 250, 0.6), corrected(epr(80 * 1.03765, 2, 250, 0.6), 0.95), 1e-12);
    EXPECT_DOUBLE_EQ(epr(80, 2, 250, 0.6), epr(80, 3, 250, 0.6));
}

TEST_F(EprModel, EveryTypeOutsideOneToFourIsTheTurbofan) {
    for (int type : {0, -1, 6, 7, std::numeric_limits<int>::max()}) EXPECT_DOUBLE_EQ(epr(90, type), epr(90, 5)) << type;
}

TEST_F(EprModel, TheTokenSelectsTheEngineWhoseAugmentationCounts) {
    token(kAugmentationEngine2) = 1;
    double boosted = epr(80, 1, 0, 0, 645);
    EXPECT_GT(boosted, epr(80, 1, 0, 0, 626));
    EXPECT_DOUBLE_EQ(epr(80, 1, 0, 0, 664), epr(80, 1, 0, 0, 626));
    // A token outside the four engines is engine 1.
    token(kAugmentationEngine2) = 0;
    token(kAugmentationEngine1) = 1;
    for (int token_number : {0, 625, 700, -5}) EXPECT_DOUBLE_EQ(epr(80, 1, 0, 0, token_number), boosted) << token_number;
    EXPECT_EQ(engine_of_corrected_n1_token(683), 3);
    EXPECT_EQ(engine_of_corrected_n1_token(684), 0);
}

TEST_F(EprModel, BrokenReadingsGiveAFiniteRatio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double n1 : {nan, inf, -inf, 1e300})
        for (double airspeed : {nan, -inf, -1e9})
            for (int type : {1, 5}) EXPECT_TRUE(std::isfinite(epr(n1, type, airspeed, nan))) << n1 << " " << airspeed;
}

TEST_F(EprModel, TheTooltipUsesTheSharedEngineTypeAndItsArgumentsToken) {
    TooltipArgument argument{{645, 0, 0.0}, epr_value_tip, nullptr};
    token(kAugmentationEngine2) = 1;
    EXPECT_EQ(EPR_ENGINE_TYPE, 1);  // at load
    EXPECT_DOUBLE_EQ(epr_value_tip(80, &argument, nullptr), epr_model(80, 645, 1));
    EPR_ENGINE_TYPE = 5;
    EXPECT_DOUBLE_EQ(epr_value_tip(80, &argument, nullptr), epr_model(80, 645, 5));
}

}  // namespace
}  // namespace engines_test
