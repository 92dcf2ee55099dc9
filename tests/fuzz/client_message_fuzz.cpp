// The lines a live page sends, on arbitrary bytes: a line is read into a verb with
// arguments in their ranges, or refused with a reason; nothing longer than the limit is read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "live/client_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    live::ClientMessage message;
    std::string why;
    if (!live::parse_client_message(text, message, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (size > live::kMaxMessageBytes || message.word.size() > 64) std::abort();
    for (int number : message.numbers)
        if (number < -(1 << 20) || number > (1 << 20)) std::abort();
    return 0;
}
