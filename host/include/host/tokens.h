// The host token table: every host token the gauge module reads, with its quantity and
// unit, served from the aircraft model. The one place a token number gets its meaning.
#pragma once

#include <cstdint>
#include <vector>

#include "host/aircraft.h"

namespace host {

struct TokenInfo {
    std::int32_t number;
    const char* quantity;
    const char* unit;
    int engine;  // 0..3 for the engine blocks, 0 otherwise
    double (*read)(const Aircraft& aircraft, int engine);
    // Null for a derived value that cannot be set.
    void (*write)(Aircraft& aircraft, int engine, double value);
};

// Every served token, in number order.
const std::vector<TokenInfo>& token_table();

// The served tokens by number, built once from the table: a lookup of every frame is one
// array read.
struct TokenIndex {
    static constexpr std::int32_t kNumbers = 1024;  // every served token number is below this
    const TokenInfo* by_number[kNumbers];

    const TokenInfo* find(std::int32_t number) const {
        return number > 0 && number < kNumbers ? by_number[number] : nullptr;
    }
};
const TokenIndex& token_index();

// The entry of a token number, or null when the host does not serve it.
inline const TokenInfo* find_token(std::int32_t number) { return token_index().find(number); }

// Binary-coded decimal helpers of the radio tokens.
std::uint32_t to_bcd(std::uint32_t value);  // 1234 -> 0x1234
std::uint32_t from_bcd(std::uint32_t bcd);  // 0x1234 -> 1234 (digits above 9 count as 9)

}  // namespace host
