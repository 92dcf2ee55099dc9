// Names of the cases of value-parameterised tests: the case as gtest prints it (its own
// operator<< or PrintTo, which gives its description), with every character a test name
// cannot hold turned into '_' and a sign before a number into "minus". Test names then read
// as the case they run, never as an index or a dump of the case's bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    static bool letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string printed = ::testing::PrintToString(info.param);
        std::string name;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            char c = printed[i];
            bool sign = c == '-' && (i == 0 || !letter_or_digit(printed[i - 1])) && i + 1 < printed.size() &&
                        printed[i + 1] >= '0' && printed[i + 1] <= '9';
            if (letter_or_digit(c)) {
                name += c;
            } else if (sign) {
                name += "minus_";
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        return name.empty() ? "case_" + std::to_string(info.index) : name;
    }
};
