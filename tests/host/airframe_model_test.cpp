// The host's airframe and water injection as the module's instruments meet them: the flaps
// and gear travel on the engine-driven hydraulics, the water injection events augment the
// thrust until the tank runs dry, and the ball shows thrust stronger on one side.
#include <gtest/gtest.h>

#include "host/aircraft.h"
#include "host/key_events.h"
#include "host/tokens.h"

namespace {

// Drives the airframe model with key events and frames of 1/18 s and reads the results back,
// largely as tokens. Engine speed gives pump pressure, which moves the flaps and gear, while
// thrust decides the airspeed and the ball, and water adds to it until the tank is empty. The
// preset decides what a toggle event does: the parking brake starts set in "ground" and the gear
// handle starts up in "cruise", so one event releases the brake or lowers the gear.
constexpr std::uint32_t kGearHandle = 0x10022;
constexpr std::uint32_t kFlapHandleSet = 0x100A2;
constexpr std::uint32_t kParkingBrake = 0x100D8;
constexpr std::uint32_t kAllThrustLevers = 0x100A1;
constexpr std::uint32_t kWaterInjection[4] = {0x10337, 0x10338, 0x10339, 0x1033A};

void key(host::Aircraft& a, std::uint32_t event, std::int32_t value = 0) {
    host::apply_key_event(a, event, static_cast<std::uint32_t>(value));
}

// Adding 0.5 rounds to the nearest frame: 3.2 s is 57.6 frames and becomes 58, where truncation
// would give 57.
void fly(host::Aircraft& a, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 18 + 0.5); ++i) host::step(a, 1.0 / 18.0);
}

// Passes the entry's own engine index, so token 651 reads engine 2 without the caller naming it.
// The number must be in the table, since find_token() returns nullptr for others.
double token(const host::Aircraft& a, std::int32_t number) {
    const host::TokenInfo* served = host::find_token(number);
    return served->read(a, served->engine);
}

host::Aircraft preset(const char* name) {
    host::Aircraft a;
    host::apply_preset(a, name);
    return a;
}

// ---- hydraulics, flaps and gear ------------------------------------------------------------------------

TEST(Hydraulics, PumpsGivePressureAsTheEnginesTurn) {
    const struct {
        double n2_pct;
        // Pressure rises in a straight line between 10 and 25 % N2 and then stays at 3000 psi;
        // 17.5 % is half way, hence 1500.
        double psi;
    } cases[] = {{0, 0}, {10, 0}, {17.5, 1500}, {25, 3000}, {65, 3000}};
    for (const auto& c : cases) {
        host::Aircraft a = preset("cold");
        // One turning engine out of four is enough for full pressure.
        a.engines[1].n2_pct = c.n2_pct;
        EXPECT_DOUBLE_EQ(host::pump_pressure_psi(a), c.psi) << c.n2_pct;
    }
}

TEST(Hydraulics, WithoutPressureTheFlapsStandWithItTheyTravelTheirHandleIn20Seconds) {
    host::Aircraft cold = preset("cold");
    key(cold, kFlapHandleSet, 16383);
    fly(cold, 30);
    EXPECT_EQ(token(cold, 329), 0.0);
    EXPECT_EQ(cold.hydraulic_psi, 0.0);

    host::Aircraft running = preset("ground");
    // Full travel of 16383 in 20 s is about 819 a second, so 6551 takes about 8 s. After 11 s the
    // flaps must stand exactly at the handle, with no overshoot.
    key(running, kFlapHandleSet, 6551);
    fly(running, 1);
    EXPECT_NEAR(token(running, 329), 16383.0 / 20.0, 1.0);
    fly(running, 10);
    EXPECT_EQ(token(running, 329), 6551.0);
}

TEST(Hydraulics, GearLegsLockOneAfterAnotherNoseFirst) {
    host::Aircraft a = preset("cruise");
    ASSERT_EQ(token(a, 331), 0.0);
    key(a, kGearHandle);
    EXPECT_EQ(token(a, 331), 1.0);
    fly(a, 4);
    for (std::int32_t leg : {332, 333, 334}) {
        EXPECT_GT(token(a, leg), 0.0) << leg;  // in transit
        EXPECT_LT(token(a, leg), 16383.0) << leg;
    }
    // The checks bracket the locking times: the nose leg by 7.2 s, the next between 7.2 and 8.2 s,
    // the last between 8.2 and 8.7 s.
    fly(a, 3.2);  // 7.2 s
    EXPECT_EQ(token(a, 332), 16383.0);
    EXPECT_LT(token(a, 333), 16383.0);
    fly(a, 1.0);  // 8.2 s
    EXPECT_EQ(token(a, 333), 16383.0);
    EXPECT_LT(token(a, 334), 16383.0);
    fly(a, 0.5);
    EXPECT_EQ(token(a, 334), 16383.0);
    key(a, kGearHandle);
    fly(a, 9);
    for (std::int32_t leg : {332, 333, 334}) EXPECT_EQ(token(a, leg), 0.0) << leg;
}

TEST(Brakes, TheParkingBrakeHoldsTheAircraftAgainstTakeOffThrust) {
    host::Aircraft a = preset("ground");
    ASSERT_EQ(token(a, 323), 1.0);
    key(a, kAllThrustLevers, 16383);
    fly(a, 20);
    EXPECT_EQ(a.ias_kt, 0.0);
    key(a, kParkingBrake);
    EXPECT_EQ(token(a, 323), 0.0);
    fly(a, 20);
    EXPECT_GT(a.ias_kt, 40.0);
}

// ---- water injection -------------------------------------------------------------------------------------

TEST(WaterInjection, TheEventsAugmentEachEngineAndTheAugmentedThrustIsFaster) {
    host::Aircraft dry = preset("ground");
    host::Aircraft wet = preset("ground");
    // Both aircraft get the same brake release and thrust, so a difference in speed comes from the
    // water alone.
    for (host::Aircraft* a : {&dry, &wet}) {
        key(*a, kParkingBrake);
        key(*a, kAllThrustLevers, 16383);
    }
    key(wet, kWaterInjection[0], 1);
    key(wet, kWaterInjection[3], 1);
    EXPECT_EQ(token(wet, 632), 1.0);
    EXPECT_EQ(token(wet, 651), 0.0);
    EXPECT_EQ(token(wet, 689), 1.0);
    fly(dry, 30);
    fly(wet, 30);
    EXPECT_GT(wet.ias_kt, dry.ias_kt + 3.0);  // two engines of four a tenth stronger
    EXPECT_NEAR(wet.water_lb, host::kWaterTankLb - 2 * host::kWaterFlowLbPerSecond * 30, 1.0);
    key(wet, kWaterInjection[0], 0);
    EXPECT_EQ(token(wet, 632), 0.0);
}

TEST(WaterInjection, AStoppedEngineUsesNoWater) {
    host::Aircraft a = preset("cold");
    key(a, kWaterInjection[1], 1);
    fly(a, 30);
    EXPECT_EQ(token(a, 651), 1.0);  // the simulator's switch stays where it was put
    // Water use depends on a running engine and not on the switch alone, so the tank stays exactly
    // full.
    EXPECT_EQ(a.water_lb, host::kWaterTankLb);
}

TEST(WaterInjection, TheDryTankEndsAugmentationOnEveryEngineAndTheEventsNoLongerStartIt) {
    host::Aircraft a = preset("cruise");
    for (std::uint32_t event : kWaterInjection) key(a, event, 1);
    a.water_lb = 10.0;  // a little over half a second for four engines
    fly(a, 0.5);
    EXPECT_EQ(token(a, 670), 1.0);
    fly(a, 0.2);
    // The level must stop at 0 and not go below it; reaching it clears the switches of all four
    // engines.
    EXPECT_EQ(a.water_lb, 0.0);
    for (std::int32_t engine : {632, 651, 670, 689}) EXPECT_EQ(token(a, engine), 0.0) << engine;
    key(a, kWaterInjection[2], 1);
    EXPECT_EQ(token(a, 670), 0.0);
}

// ---- the ball ---------------------------------------------------------------------------------------------

TEST(SlipBall, ThrustStrongerOnOneSideSlidesTheBallTowardIt) {
    host::Aircraft a = preset("cruise");
    fly(a, 1);
    EXPECT_EQ(token(a, 69), 0.0);
    a.engines[3].mixture = 0.0;  // engine 4 out: the left engines push harder
    fly(a, 30);
    // Negative is left, the side with both engines running, and -127 is the lowest reading
    // allowed.
    EXPECT_LT(token(a, 69), -20.0);
    EXPECT_GE(token(a, 69), -127.0);
    host::Aircraft ground = preset("ground");
    ground.engines[0].mixture = 0.0;
    fly(ground, 30);
    EXPECT_EQ(token(ground, 69), 0.0);
}

}  // namespace
