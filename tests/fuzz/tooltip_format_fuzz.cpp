// The host's tooltip formatter on arbitrary format texts and argument records: inserts of
// any shape, missing arguments, callbacks returning NaN, infinities, huge values or no text.
// Nothing may crash or read beyond the text, and text without inserts comes out unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/tooltip.h"

namespace {

constexpr int kArguments = 4;

double g_token_values[kArguments];
double g_callback_values[kArguments];
const char kLongText[] =
    "a much longer text than any buffer of a formatter holds, repeated to be sure of it: "
    "a much longer text than any buffer of a formatter holds";
const char* const kTexts[] = {"knots", "km/h", "", "%1!d!", kLongText};
constexpr int kTextCount = sizeof kTexts / sizeof kTexts[0];

TooltipArgument g_arguments[kArguments];
int argument_index(const TooltipArgument* argument) { return static_cast<int>(argument - g_arguments); }

void refresh(MODULE_VAR* var) {
    for (int i = 0; i < kArguments; ++i)
        if (&g_arguments[i].token == var) var->value = g_token_values[i];
}
double number(double, const TooltipArgument* argument, GaugeHeader*) {
    return g_callback_values[argument_index(argument)];
}
// One of the texts, or none at all for a value outside their numbers.
const char* text(double, const TooltipArgument* argument, GaugeHeader*) {
    long long which = host::whole_value(g_callback_values[argument_index(argument)]);
    return which >= 0 && which < kTextCount ? kTexts[which] : nullptr;
}

double take_double(const std::uint8_t*& data, std::size_t& size) {
    double value = 0.0;
    std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    int count = data[0] % (kArguments + 1);
    ++data;
    --size;
    for (int i = 0; i < kArguments; ++i) {
        std::uint8_t kind = size > 0 ? *data : 0;
        if (size > 0) ++data, --size;
        g_arguments[i] = TooltipArgument{{(kind & 1) != 0 ? 60 + i : 0, 0, 0.0},
                                         (kind & 2) != 0 ? number : nullptr,
                                         (kind & 4) != 0 ? text : nullptr};
        g_token_values[i] = take_double(data, size);
        g_callback_values[i] = (kind & 8) != 0 ? take_double(data, size) : static_cast<double>(kind >> 4);
    }
    std::string format(reinterpret_cast<const char*>(data), size);  // cut at the first NUL below
    Tooltip tooltip{format.c_str(), count, count > 0 ? g_arguments : nullptr};
    std::string out = host::format_tooltip(tooltip, nullptr, refresh);
    std::string written(format.c_str());
    if (written.find('%') == std::string::npos && out != written) std::abort();
    return 0;
}
