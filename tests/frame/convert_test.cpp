/*
 * Checks the conversions from host numbers and parameter strings to integers, and the element
 * helpers that build on them. The conversions are driven by tables that include values out of
 * range. The face and flag tests share one static test gauge, so each has to leave it, and the
 * gauge list, as it found them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/convert.h"
#include "frame/elements.h"
#include "frame/gauges.h"

// Values beyond the 32-bit range stop at its ends and NaN gives 0, where a plain C++ cast would be
// undefined.
TEST(HostInt, TruncatesTowardZeroAndIsDefinedEverywhere) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int32_t expected;
    } cases[] = {
        {0.0, 0},          {0.99, 0},          {-0.99, 0},          {1.0, 1},
        {-1.7, -1},        {2147483647.0, 2147483647},              {2147483648.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},       {-2147483649.0, -2147483647 - 1},
        {1e300, 2147483647},                    {-1e300, -2147483647 - 1},
        {inf, 2147483647}, {-inf, -2147483647 - 1},                 {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host_int(c.value), c.expected) << c.value;
}

// Leading white space and one sign are accepted, and reading stops at the first other character:
// "1.9" gives 1, but "- 5" gives 0 because no digit follows the sign.
TEST(ParseDecimal, StandardConversion) {
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {nullptr, 0}, {"", 0},        {"abc", 0},   {"  7", 7},   {"+3x", 3},  {"-12", -12},
        {"1.9", 1},   {"\t\n 42 ", 42}, {"- 5", 0}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_decimal(c.text), c.expected) << (c.text ? c.text : "(null)");
}

namespace {

GaugeElement face = icon(6240, 6, {0, 0}, 0x3, by(FACE_FROM_PARAMETER));
// The null entry ends the list; child lookups rely on it to know where the children stop.
GaugeElement* const face_layers[] = {&face, nullptr};
GaugeElement face_root = static_image(6224, {0, 0}, 0x1, face_layers);
GaugeHeader face_gauge = make_gauge("FACE_TEST", &face_root, nullptr, ignore_services);

}  // namespace

// Parameters count from 1 and faces from 0, so "6" selects 5, the last of the six. Anything
// outside 1 to 6 falls back to face 0, including the lowest integer, from which 1 cannot be
// subtracted without overflow.
TEST(FaceFromParameter, SelectsFaceFromTheParameterString) {
    // Guarantees an empty slot, so the search below ends inside the array.
    Linkage.gauges[LINKAGE_MAX_GAUGES - 1] = nullptr;
    // Put the test gauge where gauge_of finds it: after the module's own gauges.
    int free_slot = 0;
    while (Linkage.gauges[free_slot] != nullptr) ++free_slot;
    Linkage.gauges[free_slot] = &face_gauge;
    struct Case {
        const char* parameter;
        double expected;
    } cases[] = {{nullptr, 0}, {"", 0}, {"x", 0}, {"1", 0}, {"2", 1}, {" 4", 3}, {"6", 5},
                 {"7", 0},     {"0", 0}, {"-3", 0}, {"-2147483648", 0}};
    for (const Case& c : cases) {
        face_gauge.parameters = c.parameter;
        EXPECT_EQ(FACE_FROM_PARAMETER(&face), c.expected) << (c.parameter ? c.parameter : "(null)");
    }
    Linkage.gauges[free_slot] = nullptr;
}

TEST(HiddenFlag, ShowAndHideReachChildrenThroughTheRoot) {
    GaugeElement* first = child_of(&face_root, 0);
    ASSERT_EQ(first, &face);
    EXPECT_EQ(child_of(&face_root, 1), nullptr);
    EXPECT_EQ(child_of(&face_root, -1), nullptr);
    hide_element(first);
    EXPECT_TRUE(element_hidden(first));
    // Hiding sets one high bit and keeps the low flags 0x3, which showing then restores exactly.
    EXPECT_EQ(first->flags, 0x40000003u);
    show_element(first);
    EXPECT_EQ(first->flags, 0x3u);
    hide_element(nullptr);  // absent children are ignored
    show_element(child_of(&face_root, 5));
}
