// What the simulator's own files share and its users do not see.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge.h"
#include "host/simulator.h"
#include "fsuipc_window.h"
#include "wav_files.h"

namespace host {

struct Simulator::Internals {
    std::map<std::uint64_t, std::string> sound_files;  // data hash -> file name
    WavWriter wav;
    std::vector<std::int16_t> mix_samples;  // one second's mix, its room kept from second to second
    std::uint64_t last_mix_ms = 0;
    std::unique_ptr<fsuipc_host::FsuipcWindow> fsuipc;
    os::Window fsuipc_window = 0;  // its window in the emulated back end; 0 while absent
};

// The running simulator, which the panel services and the observed OS back end report to:
// the module's calls carry no pointer back to it. Null while none runs.
extern Simulator* g_active;

// The table handed to the module through ImportTable.
const PANELS& panel_services();

// Puts the observing back end in front of the installed one (the emulated OS), so that the
// module's timers and sound calls reach the trace and the sound log.
void install_observed_backend();

}  // namespace host
