// TAT and LOWOILPRESS4: the temperature pointer's stops and tooltip, the lamps lit by low
// oil pressure only while there is power.
#include <limits>

#include "instrument_fixture.h"

namespace engines_test {
namespace {

using EngineCondition = Instruments;

// The token carries degrees Celsius divided by 256. The pointer takes that figure as it stands,
// while the tooltip shows whole degrees.
constexpr int TOTAL_AIR_TEMPERATURE = 350;
constexpr int oil_pressure(int k) { return 148 + 35 * k; }

TEST_F(EngineCondition, TatPointerStopsAtMinus51Point2TheTooltipDoesNot) {
    const struct {
        double celsius;
        double pointer;
        const char* tip;
    } cases[] = {
        {-70, -0.2, "Total Air Temperature (-70 \u00b0C)"},
        {-51.2, -0.2, "Total Air Temperature (-51 \u00b0C)"},
        {15, 15 / 256.0, "Total Air Temperature (15 \u00b0C)"},
        {76.8, 0.3, "Total Air Temperature (76 \u00b0C)"},
        {99, 0.3, "Total Air Temperature (99 \u00b0C)"},
    };
    GaugeHeader& tat = gauge("TAT");
    for (const auto& c : cases) {
        token(TOTAL_AIR_TEMPERATURE) = c.celsius / 256;
        EXPECT_NEAR(layer(tat, 1), c.pointer, 1e-12) << c.celsius;
        EXPECT_EQ(tip(tat), c.tip);
    }
    // A reading that is not a number must rest the pointer at the lower stop, not pass through to
    // the host.
    token(TOTAL_AIR_TEMPERATURE) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(layer(tat, 1), -0.2);
}

// A lamp layer gives 0 when lit and -1 when dark. 3500 itself is dark, as are a broken reading and
// zero pressure without power.
TEST_F(EngineCondition, LowOilPressureLampsLightBelow3500WithPower) {
    const struct {
        double pressure;
        int power;
        double lamp;
    } cases[] = {
        {3499.9, 1, 0}, {0, 1, 0}, {3500, 1, -1}, {6000, 1, -1}, {0, 0, -1},
        {std::numeric_limits<double>::quiet_NaN(), 1, -1},
    };
    GaugeHeader& lamps = gauge("LOWOILPRESS4");
    for (int k = 0; k < ENGINE_COUNT; ++k) {
        for (const auto& c : cases) {
            // The other engines stay at 6000, so a lamp wired to the wrong engine's token fails
            // the check.
            for (int other = 0; other < ENGINE_COUNT; ++other) token(oil_pressure(other)) = other == k ? c.pressure : 6000;
            ELEC_POWER = c.power;
            for (int lamp = 0; lamp < ENGINE_COUNT; ++lamp)
                EXPECT_EQ(layer(lamps, lamp), lamp == k ? c.lamp : -1) << "engine " << k << " at " << c.pressure;
        }
    }
}

}  // namespace
}  // namespace engines_test
