// Shared pieces of the host tests: a simulator set up on a panel written by the test
// itself, in a temporary folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/panel_config.h"
#include "host/simulator.h"
#include "support/temporary_folder.h"

namespace host_test {

inline host::PanelConfig panel_from(const std::string& text) {
    host::PanelConfig panel;
    std::string error;
    EXPECT_TRUE(host::parse_panel_config(text, "test panel.cfg", panel, error)) << error;
    return panel;
}

// One visible window with the given gauge lines.
inline std::string one_window(const std::string& gauges) {
    return "[Window00]\nsize_mm=800,600\nvisible=1\n" + gauges;
}

inline host::SimulatorOptions options_in(const TemporaryFolder& dir, const std::string& module) {
    host::SimulatorOptions options;
    options.module_path = module;
    options.run_dir = dir.file("run");
    host::apply_preset(options.aircraft, "cruise");
    return options;
}

// The module copied to a folder of its own: a fresh instance with the state it has at load.
inline std::string fresh_module(const TemporaryFolder& dir, const std::string& name) {
    std::filesystem::create_directories(dir.file(name));
    std::string copy = dir.file(name + "/libflightdeck.so");
    std::filesystem::copy_file(MODULE_LIBRARY, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

inline int count_events(const host::Simulator& sim, std::uint32_t event) {
    int n = 0;
    for (const host::KeyEventRecord& record : sim.key_events()) n += record.event == event ? 1 : 0;
    return n;
}

}  // namespace host_test
