// Tooltip text from the message-format inserts and the argument callbacks.
#include "host/tooltip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Formats tooltips through host::format_tooltip with stand-alone arguments and callbacks, without
// a gauge. The refresh function writes a value built from refreshed_value and the token, and
// counts its calls in refreshes. Both are shared by the tests, so a test sets the one it relies on
// before formatting.
double refreshed_value = 0.0;
int refreshes = 0;
void refresh(MODULE_VAR* var) {
    ++refreshes;
    var->value = refreshed_value + var->token;  // distinguishes the tokens
}

double halve(double number, const TooltipArgument*, GaugeHeader*) { return number / 2.0; }
const char* knots(double number, const TooltipArgument*, GaugeHeader*) { return number > 100 ? "fast" : "slow"; }
const char* none(double, const TooltipArgument*, GaugeHeader*) { return nullptr; }

// The tooltip points at the caller's arguments, so a refresh may change them for later calls.
std::string format(const char* text, TooltipArgument* arguments, int count) {
    Tooltip tooltip{text, count, arguments};
    return host::format_tooltip(tooltip, nullptr, refresh);
}

TEST(Tooltip, FormatsEveryInsertTheModuleUses) {
    refreshed_value = 1000.0;
    // Argument 1 refreshes to 1005. Argument 2 refreshes to 1001, which halve turns into 500.5.
    // Argument 3 has token 0 and keeps its 7.25, printed as 07 by %.2d.
    TooltipArgument args[] = {{{5, 0, 0.0}, nullptr, nullptr}, {{1, 0, 0.0}, halve, knots}, {{0, 0, 7.25}, nullptr, none}};
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"A (%1!d! %2!s!)", "A (1005 fast)"},
        {"%2!.2f!", "500.50"},
        {"%2!.1f! %2!.3f!", "500.5 500.500"},
        {"Clock (%3!.2d!:%1!.2d!)", "Clock (07:1005)"},
        {"%3!s!|", "|"},          // a null text prints nothing
        {"100%% %1!d!%%", "100% 1005%"},
        {"no inserts", "no inserts"},
    };
    for (const Case& c : cases) EXPECT_EQ(format(c.text, args, 3), c.expected) << c.text;
}

TEST(Tooltip, MalformedInsertsPrintAsWritten) {
    refreshed_value = 0.0;
    TooltipArgument args[] = {{{0, 0, 3.0}, nullptr, nullptr}};
    const char* texts[] = {"%1!q!", "%2!d!", "%1", "%1!d", "%", "%0!d!", "50% off", "%1!.2", "%x!d!"};
    for (const char* text : texts) EXPECT_EQ(format(text, args, 1), text) << text;
    // A null argument array is treated like a missing argument, even with a count of 1.
    EXPECT_EQ(format("%1!d!", nullptr, 1), "%1!d!");
    Tooltip empty{nullptr, 0, nullptr};
    EXPECT_EQ(host::format_tooltip(empty, nullptr, refresh), "");
}

TEST(Tooltip, RefreshesOnlyTokensThatAreSetAndSurvivesBadNumbers) {
    // Earlier formatting may have raised the counter.
    refreshes = 0;
    TooltipArgument args[] = {{{0, 0, std::numeric_limits<double>::quiet_NaN()}, nullptr, nullptr},
                              {{0, 0, 1e300}, nullptr, nullptr},
                              {{0, 0, -std::numeric_limits<double>::infinity()}, nullptr, nullptr}};
    // Not-a-number prints as 0, and values too large for an int stop at its limits.
    EXPECT_EQ(format("%1!d! %2!d! %3!d! %1!.2f!", args, 3), "0 2147483647 -2147483648 0.00");
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
