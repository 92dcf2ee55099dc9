// What the parts of the emulated back end share among themselves.
#pragma once

#include <cstdint>
#include <string>

#include "os/os.h"

namespace emulated::detail {

void log_call(std::string line);
std::string window_name(os::Window window);
bool window_exists(os::Window window);
std::uint64_t& clock();  // the simulated clock, ms

void reset_sound();
void install_sound(os::Backend& backend);

}  // namespace emulated::detail
