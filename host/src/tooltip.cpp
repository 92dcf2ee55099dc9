/*
 * Produces the text of a tooltip by replacing its numbered inserts with current values.
 * format_tooltip walks the text, and parse_insert splits each insert into argument number, printf
 * flags and conversion. The argument's token is refreshed first, then its callback may turn the
 * value into another number or a string, and snprintf formats the result.
 */
#include "host/tooltip.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

struct Insert {
    int argument = 0;      // 1-based
    std::string flags;     // printf flags and width/precision, without the conversion
    char conversion = 0;   // d i u x X f s
    std::size_t length = 0;  // characters of the insert in the text
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Parses "%N!spec!" at text[0] == '%'. False when it is not a well-formed insert.
bool parse_insert(const char* text, Insert& insert) {
    // Starts after the percent sign. The number may have up to three digits.
    std::size_t i = 1;
    int number = 0;
    while (is_digit(text[i]) && i < 4) number = number * 10 + (text[i++] - '0');
    // Zero is refused because arguments count from 1 and the caller indexes with the number minus
    // 1.
    if (i == 1 || number == 0 || text[i] != '!') return false;
    ++i;
    std::size_t start = i;
    while (text[i] == '-' || text[i] == '+' || text[i] == ' ' || text[i] == '#' || text[i] == '0') ++i;
    for (int n = 0; is_digit(text[i]) && n < 3; ++n) ++i;
    if (text[i] == '.') {
        ++i;
        for (int n = 0; is_digit(text[i]) && n < 3; ++n) ++i;
    }
    char conversion = text[i];
    // strchr also finds the terminating zero of its list, so the end of the text needs the
    // separate test.
    if (std::strchr("diuxXfs", conversion) == nullptr || conversion == 0) return false;
    if (text[i + 1] != '!') return false;
    insert.argument = number;
    insert.flags.assign(text + start, i - start);
    insert.conversion = conversion;
    // Covers everything from the percent sign to the closing mark: for %1!.2f! the conversion is
    // at index 5 and the length is 7.
    insert.length = i + 2;
    return true;
}

// Trailing zeros are dropped, so 2.0 prints as 2.
std::string shortest(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}  // namespace

// Truncates toward zero and clamps to the signed 32-bit range; the checks come first because
// casting NaN or a huge double is undefined.
long long whole_value(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483648LL;
    return static_cast<long long>(std::trunc(value));
}

std::string format_tooltip(const Tooltip& tooltip, GaugeHeader* gauge, TokenRefresh refresh) {
    std::string out;
    const char* text = tooltip.text;
    if (text == nullptr) return out;
    for (std::size_t i = 0; text[i] != 0;) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        Insert insert;
        // On failure only the percent sign is copied; the following passes copy the rest as
        // ordinary characters.
        if (!parse_insert(text + i, insert) || tooltip.arguments == nullptr || insert.argument > tooltip.argument_count) {
            out += text[i++];  // printed as written
            continue;
        }
        TooltipArgument* argument = &tooltip.arguments[insert.argument - 1];
        // Token 0 means there is nothing to refresh, and the value already in the record is used.
        if (argument->token.token != 0 && refresh != nullptr) refresh(&argument->token);
        double number = argument->token.value;
        char buffer[96];
        std::string format = "%" + insert.flags;
        if (insert.conversion == 's') {
            if (argument->text != nullptr) {
                const char* value = argument->text(number, argument, gauge);
                if (value == nullptr) value = "";
                if (insert.flags.empty()) {
                    out += value;
                } else {
                    // snprintf cuts the result to 95 characters, while a string without flags is
                    // appended whole.
                    std::snprintf(buffer, sizeof buffer, (format + "s").c_str(), value);
                    out += buffer;
                }
            } else {
                out += shortest(number);
            }
        } else {
            if (argument->number != nullptr) number = argument->number(number, argument, gauge);
            if (insert.conversion == 'f') {
                std::snprintf(buffer, sizeof buffer, (format + "f").c_str(), std::isfinite(number) ? number : 0.0);
            } else if (insert.conversion == 'd' || insert.conversion == 'i') {
                std::snprintf(buffer, sizeof buffer, (format + "lld").c_str(), whole_value(number));
            } else {
                // Negative numbers wrap to 32 bits, so -1 prints as FFFFFFFF with X.
                auto word = static_cast<unsigned>(static_cast<std::uint32_t>(whole_value(number)));
                std::snprintf(buffer, sizeof buffer, (format + insert.conversion).c_str(), word);
            }
            out += buffer;
        }
        i += insert.length;
    }
    return out;
}

}  // namespace host
