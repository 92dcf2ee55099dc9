// What the parts of the emulated back end share among themselves.
#pragma once

#include <cstdint>
#include <string>

#include "os/os.h"

namespace emulated::detail {

bool logging();
void append_log(std::string line);
// Records one call; the line is only built while the log is on.
template <typename MakeLine>
void log_call(MakeLine make_line) {
    if (logging()) append_log(make_line());
}
inline void log_call(const char* line) {
    if (logging()) append_log(line);
}
std::string window_name(os::Window window);
bool window_exists(os::Window window);
std::uint64_t& clock();  // the simulated clock, ms

void reset_sound();
void install_sound(os::Backend& backend);

}  // namespace emulated::detail
