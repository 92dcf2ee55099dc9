// flightsim: the emulated simulator on the command line.
//
//   flightsim                          the self-check flight on the shipped turbofan panel
//   flightsim run SCENARIO [options]   runs a scenario, writes its trace
//   flightsim fly PANEL SECONDS [options]
//                                      runs a panel headless for simulated seconds
//   flightsim list PANEL [--module PATH]
//                                      prints the placed gauges and their mouse areas
// Options: --module PATH, --sound DIR, --run-dir DIR, --trace FILE, --wav FILE,
//          --fsuipc MODE, --preset cruise|ground|cold
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host/simulator.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: flightsim                         run the self-check flight on the shipped turbofan panel\n"
    "       flightsim run SCENARIO [options]  run a scenario and write its trace\n"
    "       flightsim fly PANEL SECONDS [options]\n"
    "                                         run a panel headless for SECONDS of simulated time\n"
    "       flightsim list PANEL [--module PATH]\n"
    "                                         print the placed gauges and their mouse areas\n"
    "options: --module PATH  --sound DIR  --run-dir DIR  --trace FILE  --wav FILE\n"
    "         --fsuipc MODE  --preset cruise|ground|cold\n";

int usage(const std::string& message) {
    std::fprintf(stderr, "flightsim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

fs::path program_folder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> named;
};

bool parse_options(int argc, char** argv, int first, Options& options, std::string& error) {
    static const char* const known[] = {"--module", "--sound", "--run-dir", "--trace", "--wav", "--fsuipc", "--preset"};
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            options.positional.push_back(word);
            continue;
        }
        bool ok = false;
        for (const char* name : known) ok = ok || word == name;
        if (!ok) {
            error = "unknown option " + word;
            return false;
        }
        if (i + 1 >= argc) {
            error = word + " needs a value";
            return false;
        }
        options.named[word] = argv[++i];
    }
    return true;
}

std::string option(const Options& options, const std::string& name, const std::string& fallback) {
    auto found = options.named.find(name);
    return found != options.named.end() ? found->second : fallback;
}

host::SimulatorOptions simulator_options(const Options& options, const std::string& run_name, std::string& trace_path) {
    fs::path bin = program_folder();
    host::SimulatorOptions sim;
    sim.module_path = option(options, "--module", (bin / "libflightdeck.so").string());
    std::string shipped_sound = (fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft" / "Sound").string();
    std::error_code ec;
    sim.sound_dir = option(options, "--sound", fs::is_directory(shipped_sound, ec) ? shipped_sound : "");
    fs::path runs = bin.parent_path() / "run";
    sim.run_dir = option(options, "--run-dir", (runs / run_name).string());
    sim.fsuipc = option(options, "--fsuipc", "none");
    sim.wav_path = option(options, "--wav", "");
    trace_path = option(options, "--trace", (runs / (run_name + ".trace.jsonl")).string());
    return sim;
}

bool open_trace(host::Trace& trace, const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (trace.open_file(path)) return true;
    std::fprintf(stderr, "flightsim: %s: cannot write the trace\n", path.c_str());
    return false;
}

void print_warnings(const std::vector<std::string>& warnings) {
    // Panel lines naming gauges the module does not have yet: one line for all of them (each
    // is in the trace with its line number); other warnings one line each.
    std::string skipped;
    int count = 0;
    for (const std::string& warning : warnings) {
        std::size_t gauge = warning.find(": the module has no gauge ");
        if (gauge == std::string::npos) {
            std::fprintf(stderr, "flightsim: %s\n", warning.c_str());
            continue;
        }
        std::size_t name = gauge + std::strlen(": the module has no gauge ");
        skipped += (count++ == 0 ? "" : " ") + warning.substr(name, warning.find(',', name) - name);
    }
    if (count > 0) std::fprintf(stderr, "flightsim: %d panel lines name gauges the module lacks, skipped: %s\n", count, skipped.c_str());
}

int run_scenario_file(const std::string& path, const Options& options) {
    host::Scenario scenario;
    std::string error;
    if (!host::read_scenario(path, scenario, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    std::string trace_path;
    host::SimulatorOptions sim = simulator_options(options, fs::path(path).stem().string(), trace_path);
    host::Trace trace;
    if (!open_trace(trace, trace_path)) return 2;
    sim.trace = &trace;
    host::ScenarioResult result = host::run_scenario(scenario, sim);
    trace.close();
    print_warnings(result.warnings);
    if (result.exit_code != 0) {
        std::fprintf(stderr, "flightsim: %s\n", result.message.c_str());
    } else {
        std::printf("%s: passed\n", path.c_str());
    }
    std::printf("trace: %s\n", trace_path.c_str());
    return result.exit_code;
}

bool apply_preset_option(const Options& options, host::SimulatorOptions& sim) {
    std::string preset = option(options, "--preset", "cruise");
    if (host::apply_preset(sim.aircraft, preset.c_str())) return true;
    std::fprintf(stderr, "flightsim: unknown preset %s\n", preset.c_str());
    return false;
}

int fly(const Options& options) {
    if (options.positional.size() != 2) return usage("fly takes PANEL and SECONDS");
    char* end = nullptr;
    double seconds = std::strtod(options.positional[1].c_str(), &end);
    if (end == options.positional[1].c_str() || *end != 0 || !(seconds >= 0.0) || seconds > 1e7)
        return usage("SECONDS must be a number of simulated seconds: " + options.positional[1]);
    host::PanelConfig panel;
    std::string error;
    if (!host::read_panel_config(options.positional[0], panel, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    std::string trace_path;
    host::SimulatorOptions sim = simulator_options(options, "fly", trace_path);
    if (!apply_preset_option(options, sim)) return 2;
    host::Trace trace;
    if (!open_trace(trace, trace_path)) return 2;
    sim.trace = &trace;
    host::Simulator simulator;
    if (!simulator.start(sim, panel, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    print_warnings(simulator.warnings());
    simulator.advance_ms(static_cast<std::uint64_t>(seconds * 1000.0));
    simulator.shutdown();
    trace.close();
    std::printf("flew %s for %g simulated seconds\ntrace: %s\n", options.positional[0].c_str(), seconds, trace_path.c_str());
    return 0;
}

int list(const Options& options) {
    if (options.positional.size() != 1) return usage("list takes PANEL");
    host::PanelConfig panel;
    std::string error;
    if (!host::read_panel_config(options.positional[0], panel, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    std::string module_path = option(options, "--module", (program_folder() / "libflightdeck.so").string());
    host::ModuleLibrary module;
    if (!module.load(module_path, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    std::fputs(host::describe_panel(module, panel).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    Options options;
    if (argc < 2) {
        std::string selfcheck = (fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft" / "turbofan" / "selfcheck.scenario").string();
        std::printf("flightsim: self-check flight %s\n", selfcheck.c_str());
        return run_scenario_file(selfcheck, options);
    }
    std::string command = argv[1];
    if (command == "-h" || command == "--help" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parse_options(argc, argv, 2, options, error)) return usage(error);
    if (command == "run") {
        if (options.positional.size() != 1) return usage("run takes one SCENARIO file");
        return run_scenario_file(options.positional[0], options);
    }
    if (command == "fly") return fly(options);
    if (command == "list") return list(options);
    return usage("unknown command " + command);
}
