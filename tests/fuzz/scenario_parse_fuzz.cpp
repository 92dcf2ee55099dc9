// The host's scenario checker on arbitrary text: it either accepts the scenario, keeping
// each non-empty line with its number in order, or refuses it with a message that names the
// file and a line the text has. The same text always gets the same answer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/scenario.h"

namespace {

constexpr const char* kPath = "fuzz.scenario";

// Lines as the checker counts them: one more than the line breaks, unless the text ends
// on one.
int line_count(std::string_view text) {
    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        std::size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Scenario scenario;
    std::string error;
    bool accepted = host::parse_scenario(text, kPath, scenario, error);

    host::Scenario again;
    std::string error_again;
    if (host::parse_scenario(text, kPath, again, error_again) != accepted || error_again != error) std::abort();

    int lines = line_count(text);
    if (!accepted) {
        std::string prefix = std::string(kPath) + ":";
        if (error.rfind(prefix, 0) != 0) std::abort();
        std::size_t digits = error.find(':', prefix.size());
        if (digits == std::string::npos || digits == prefix.size()) std::abort();
        int line = std::atoi(error.c_str() + prefix.size());
        if (line < 1 || line > lines) std::abort();
        return 0;
    }
    int previous = 0;
    for (const host::ScenarioLine& line : scenario.lines) {
        if (line.words.empty() || line.line <= previous || line.line > lines) std::abort();
        previous = line.line;
    }
    return 0;
}
