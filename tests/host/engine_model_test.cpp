// The host's engines as the module's start model meets them: the starter turns a stopped
// engine, fuel lights it once it turns, a lit engine spools to an idle above the N2 at which
// the module hands its instruments to the host, and a cut-off engine runs down.
#include <gtest/gtest.h>

#include "host/aircraft.h"
#include "host/key_events.h"

namespace {

constexpr int kEngine3 = 2;

// Seconds of simulated time at 18 frames a second until `done` holds (at most `limit`).
template <typename Done>
double seconds_until(host::Aircraft& a, Done done, double limit) {
    int frames = 0;
    while (!done() && frames < static_cast<int>(limit * 18)) {
        host::step(a, 1.0 / 18.0);
        ++frames;
    }
    return frames / 18.0;
}

void key(host::Aircraft& a, std::uint32_t event, std::int32_t value = 0) {
    host::apply_key_event(a, event, static_cast<std::uint32_t>(value));
}

class EngineModel : public ::testing::Test {
   protected:
    void SetUp() override { host::apply_preset(a, "cold"); }
    host::Engine& engine() { return a.engines[kEngine3]; }
    host::Aircraft a;
};

TEST_F(EngineModel, StarterTurnsAStoppedEngineTo25PercentAndFuelLightsItOnceItTurns) {
    key(a, 0x101BF + 5 * kEngine3);  // fuel on a standing engine: nothing lights
    seconds_until(a, [] { return false; }, 2);
    EXPECT_FALSE(engine().combustion);
    key(a, 0x101C3 + 5 * kEngine3);
    key(a, 0x102FC + kEngine3);
    EXPECT_NEAR(seconds_until(a, [&] { return engine().n2_pct >= 25.0; }, 60), 12.5, 0.2);
    EXPECT_FALSE(engine().combustion);
    EXPECT_EQ(engine().fuel_flow_pph, 0.0);
    key(a, 0x101BF + 5 * kEngine3);
    host::step(a, 1.0 / 18.0);
    EXPECT_TRUE(engine().combustion);
}

TEST_F(EngineModel, ALitEngineSpoolsToAnIdleAboveTheModulesHandOverAndFollowsItsLever) {
    key(a, 0x102FC + kEngine3);
    seconds_until(a, [&] { return engine().n2_pct >= 25.0; }, 60);
    key(a, 0x101BF + 5 * kEngine3);
    double to_idle = seconds_until(a, [&] { return engine().n2_pct > 63.0; }, 120);
    EXPECT_GT(to_idle, 10.0);  // light-off to idle takes its time
    EXPECT_LT(to_idle, 20.0);
    key(a, 0x10187 + 6 * kEngine3);
    seconds_until(a, [] { return false; }, 20);
    EXPECT_NEAR(engine().n2_pct, 65.0, 0.1);
    EXPECT_GT(engine().egt_c, 300.0);
    EXPECT_NEAR(engine().fuel_flow_pph, 900.0, 10.0);
    EXPECT_LT(engine().n2_pct / 2.4, 28.0);  // idle bleed is not enough to start another engine

    key(a, 0x1011E, 16383);
    double to_full = seconds_until(a, [&] { return engine().n2_pct > 95.0; }, 60);
    EXPECT_GT(to_full, 4.0);
    EXPECT_LT(to_full, 12.0);
    EXPECT_GT(engine().n1_pct, 90.0);
    seconds_until(a, [] { return false; }, 20);
    EXPECT_NEAR(engine().fuel_flow_pph, 9000.0, 50.0);
    EXPECT_NEAR(engine().egt_c, 650.0, 5.0);
}

TEST_F(EngineModel, ACutOffEngineGoesOutAndRunsDownOverHalfAMinute) {
    host::apply_preset(a, "ground");
    key(a, 0x101C3 + 5 * kEngine3);
    host::step(a, 1.0 / 18.0);
    EXPECT_FALSE(engine().combustion);
    EXPECT_EQ(engine().fuel_flow_pph, 0.0);
    double run_down = seconds_until(a, [&] { return engine().n2_pct <= 0.0; }, 120);
    EXPECT_GT(run_down, 20.0);
    EXPECT_LT(run_down, 60.0);
    EXPECT_TRUE(a.engines[0].combustion);
}

TEST_F(EngineModel, OilPressureBuildsWithTheRotorAndPassesTheLowPressureWarningNear49Percent) {
    constexpr double kWarningPsf = 3500.0;  // the low oil pressure lamps light below this
    EXPECT_EQ(engine().oil_pressure_psf, 0.0);
    key(a, 0x102FC + kEngine3);
    seconds_until(a, [&] { return engine().n2_pct >= 25.0; }, 60);
    EXPECT_LT(engine().oil_pressure_psf, kWarningPsf);
    key(a, 0x101BF + 5 * kEngine3);
    seconds_until(a, [&] { return engine().oil_pressure_psf >= kWarningPsf; }, 60);
    EXPECT_GT(engine().n2_pct, 47.0);
    EXPECT_LT(engine().n2_pct, 56.0);  // the pressure lags the rotor by a couple of seconds
    seconds_until(a, [] { return false; }, 30);
    EXPECT_NEAR(engine().oil_pressure_psf, 50.0 * (65.0 / 70.0) * (65.0 / 70.0) * 144.0, 1.0);  // at idle
    key(a, 0x10187 + 6 * kEngine3);
    key(a, 0x1011E, 16383);
    seconds_until(a, [] { return false; }, 30);
    EXPECT_NEAR(engine().oil_pressure_psf, 50.0 * 144.0, 1.0);  // held by the relief valve
    key(a, 0x101C3 + 5 * kEngine3);
    seconds_until(a, [&] { return engine().n2_pct <= 20.0; }, 120);
    EXPECT_LT(engine().oil_pressure_psf, kWarningPsf);
    seconds_until(a, [] { return false; }, 60);
    EXPECT_LT(engine().oil_pressure_psf, 1.0);
}

TEST_F(EngineModel, RunningEnginesOfAPresetHaveTheirOilPressureAtOnce) {
    host::apply_preset(a, "ground");
    for (const host::Engine& e : a.engines) EXPECT_NEAR(e.oil_pressure_psf, 6209.0, 1.0);
}

TEST_F(EngineModel, DryTanksPutEveryEngineOut) {
    host::apply_preset(a, "ground");
    a.fuel_gallons = {0.0, 0.0, 0.0};
    host::step(a, 1.0 / 18.0);
    for (const host::Engine& e : a.engines) EXPECT_FALSE(e.combustion);
}

}  // namespace
