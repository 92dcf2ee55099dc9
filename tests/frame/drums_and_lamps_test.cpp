// The drum and lamp helpers give a defined reading for every input a gauge can hand them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/drums.h"
#include "frame/lamps.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// 3000000007.25 lies above the int32 range, so its digit cannot be taken by way of a 32-bit
// integer. Negative values, NaN and both infinities read 0.0.
TEST(UnitsDrum, TheUnitsDigitWithItsFractionOrZero) {
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.0, 0.0},    {3.45, 3.45}, {19.5, 9.5},         {1013.25, 3.25}, {3000000007.25, 7.25}, {-3.5, 0.0},
        {-1e300, 0.0}, {-0.0, 0.0},  {std::nan(""), 0.0}, {kInf, 0.0},     {-kInf, 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(units_drum(c.value), c.expected, 1e-9) << c.value;
    // Neighbouring doubles near 1e300 are far more than ten apart, so no particular digit is
    // expected, only a reading in [0, 10).
    double huge = units_drum(1e300);
    EXPECT_GE(huge, 0.0);
    EXPECT_LT(huge, 10.0);
}

TEST(DrumDigit, TenTimesTheDigitOfItsPlace) {
    // For 1234 at place 100, 1234 / 100 = 12 ends in 2, which gives 20. A negative reading, or a
    // place of zero or less, gives 0.
    const struct {
        std::int32_t reading;
        std::int32_t place;
        double jumping;
        double rolling;
    } cases[] = {
        {1234, 100, 20, 20},  // 1234 tenths: the tens drum of 123.4 shows 2
        {1299, 100, 20, 29},  // ... and rolls on toward 3 while the units drum shows 9.9
        {1234, 1000, 10, 10}, {kMax, 1000000000, 20, 20}, {-1234, 100, 0, 0}, {kMin, 100, 0, 0},
        {1234, 0, 0, 0},      {1234, -100, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drum_digit(c.reading, c.place), c.jumping) << c.reading << " at " << c.place;
        EXPECT_EQ(rolling_drum_digit(c.reading, c.place), c.rolling) << c.reading << " at " << c.place;
    }
}

TEST(TickPhase, AlwaysAPhaseOfThePeriod) {
    // Ticks beyond int32 count as its nearest limit: 2147483647 % 108 = 91, while -2147483648 %
    // 108 = -92 is lifted by 108 to 16. The last row needs the period checked before the remainder
    // is taken, because INT32_MIN % -1 overflows.
    const struct {
        double ticks;
        std::int32_t period;
        std::int32_t expected;
    } cases[] = {
        {5, 12, 5},
        {29.9, 12, 5},
        {-1, 12, 11},
        {std::nan(""), 12, 0},
        {1e300, 108, kMax % 108},
        {-1e300, 108, 108 + kMin % 108},
        {7, 1, 0},
        {7, 0, 0},
        {7, -5, 0},
        {-2147483648.0, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(tick_phase(c.ticks, c.period), c.expected) << c.ticks << " / " << c.period;
}

}  // namespace
