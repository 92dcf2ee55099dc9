// Tooltip inserts of the air data instruments in English and metric units.
#include <cmath>
#include <cstring>
#include <ostream>

#include "airdata/gauge_probe.h"
#include "support/case_names.h"

namespace {

// Checks tooltips row by row: the parameterised test sets the host tokens, looks up the gauge's
// tooltip and compares its format text, its argument count and then each insert with the row.
// Numeric and text inserts share one array and are told apart by whether the text pointer is null.
// Two further tests on the base fixture cover the source of the true airspeed figure and the mouse
// areas of the altimeters.
struct Insert {
    double number;     // numeric insert, or
    const char* text;  // text insert
};

struct TipCase {
    const char* gauge;
    double units;  // token 335
    const char* format;
    int count;
    Insert inserts[3];
};
std::ostream& operator<<(std::ostream& out, const TipCase& c) { return out << c.gauge << " units " << c.units; }

// Mach 0.5 gives about 330.58 knots: the root is about 661.16, and the temperature is 15 + 273.16.
// It has to stand ahead of TIP_CASES, which copies the value during initialisation, in order of
// definition.
const double TAS_AT_MACH_HALF = std::sqrt(288.16 * 1517.0) * 0.5;  // 15 degrees C
const char* const ASI_TEXT = "Airspeed Indicator (%1!d! %2!s!)";
const char* const ZIRK_TEXT = "Airspeed Indicator (%1!d! %2!s!, Mach %3!.3f!)";
const char* const TAS_TEXT = "True Airspeed Indicator (%1!d! %2!s!)";
// The closing parenthesis comes with the second insert, as in "ft/m)", so the format ends without
// one.
const char* const VSI_TEXT = "Vertical Speed Indicator (%1!d! %2!s!";
const char* const ALT_TEXT = "Altimeter (%1!.2d! %2!s!";

// Units 0 and 1 expect the same figures where both are listed. A vertical speed of 1280 is 5 m/s,
// and 1280 / 1.30048 gives 984.25 ft/min. The altimeters keep 3500 in both systems and change only
// the unit word.
const TipCase TIP_CASES[] = {
    {"ASI", 0, ASI_TEXT, 2, {{250, nullptr}, {0, "knots"}}},
    {"ASI", 1, ASI_TEXT, 2, {{250, nullptr}, {0, "knots"}}},
    {"ASI", 2, ASI_TEXT, 2, {{250 * 1.852, nullptr}, {0, "km/h"}}},
    {"ZIRK_ASI", 1, ZIRK_TEXT, 3, {{250, nullptr}, {0, "knots"}, {0.5, nullptr}}},
    {"ZIRK_ASI", 2, ZIRK_TEXT, 3, {{250 * 1.852, nullptr}, {0, "km/h"}, {0.5, nullptr}}},
    {"MACH", 1, "Machmeter (%1!.3f! Mach)", 1, {{0.5, nullptr}}},
    {"MACH", 2, "Machmeter (%1!.3f! Mach)", 1, {{0.5, nullptr}}},
    {"TAS", 1, TAS_TEXT, 2, {{TAS_AT_MACH_HALF, nullptr}, {0, "knots"}}},
    {"TAS", 2, TAS_TEXT, 2, {{TAS_AT_MACH_HALF * 1.852, nullptr}, {0, "km/h"}}},
    {"VSI", 0, VSI_TEXT, 2, {{1280 / 1.30048, nullptr}, {0, "ft/m)"}}},
    {"VSI", 1, VSI_TEXT, 2, {{1280 / 1.30048, nullptr}, {0, "ft/m)"}}},
    {"VSI", 2, VSI_TEXT, 2, {{5, nullptr}, {0, "m/s)"}}},
    {"ALT", 1, ALT_TEXT, 2, {{3500, nullptr}, {0, "feet)"}}},
    {"ALT", 2, ALT_TEXT, 2, {{3500, nullptr}, {0, "metres)"}}},
    {"ALT10", 1, ALT_TEXT, 2, {{3500, nullptr}, {0, "feet)"}}},
    {"ALT10", 2, ALT_TEXT, 2, {{3500, nullptr}, {0, "metres)"}}},
};

class AirDataTooltip : public AirData, public ::testing::WithParamInterface<TipCase> {};

TEST_P(AirDataTooltip, InsertsFollowTheUnitsToken) {
    const TipCase& c = GetParam();
    host.token(335) = c.units;
    host.token(61) = 250;
    host.token(64) = 0.5 * 20480;
    host.token(65) = 1280;  // 5 m/s
    host.token(74) = 3500;
    host.token(341) = 15;
    const Tooltip* tip = tooltip_of(gauge_named(c.gauge));
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip->text, c.format);
    // A fatal check, because the loop reads arguments up to this count.
    ASSERT_EQ(tip->argument_count, c.count);
    for (int i = 0; i < c.count; ++i) {
        if (c.inserts[i].text != nullptr)
            EXPECT_STREQ(tip_string(c.gauge, i), c.inserts[i].text) << "insert " << i + 1;
        else
            EXPECT_NEAR(tip_value(c.gauge, i), c.inserts[i].number, 1e-9) << "insert " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AirDataTooltip, ::testing::ValuesIn(TIP_CASES), CaseName{});

// The tooltip computes true airspeed on its own; the drums' TAS_KNOTS does not enter it.
TEST_F(AirData, TasTooltipDoesNotUseTheDrumsAirspeed) {
    // Far from the expected 330.58, so a tooltip that read this variable, or wrote its own result
    // to it, would fail one of the checks below.
    TAS_KNOTS = 123;
    host.token(335) = 1;
    host.token(341) = 15;
    host.token(64) = 0.5 * 20480;
    EXPECT_NEAR(tip_value("TAS", 0), TAS_AT_MACH_HALF, 1e-9);
    EXPECT_EQ(TAS_KNOTS, 123);
}

// The altimeters' key areas: the host sends the pressure-setting events by itself.
TEST_F(AirData, AltimeterAreasCarryThePressureSettingKeys) {
    const struct {
        const char* gauge;
        Box box;
        std::int32_t cursor;
        std::uint32_t key;
    } areas[] = {
        {"ALT", {36, 0, 30, 50}, CURSOR_UP, 0x1015b},
        {"ALT", {5, 0, 30, 50}, CURSOR_DOWN, 0x1015c},
        {"ALT10", {0, 0, 32, 64}, CURSOR_DOWN, 0x1015c},
        {"ALT10", {32, 0, 32, 64}, CURSOR_UP, 0x1015b},
    };
    for (const auto& a : areas) {
        const MouseRect* area = area_at(a.gauge, a.box);
        ASSERT_NE(area, nullptr) << a.gauge;
        EXPECT_EQ(area->cursor, a.cursor) << a.gauge;
        EXPECT_EQ(area->key_event, a.key) << a.gauge;
        EXPECT_EQ(area->event_bits, MOUSE_LEFT_PRESS | MOUSE_REPEAT) << a.gauge;
        // With no function of its own, the area acts through its key event alone.
        EXPECT_EQ(area->function, nullptr) << a.gauge;
    }
}

}  // namespace
