// flightsim: the emulated simulator on the command line.
//
//   flightsim [demo] [options]         the demo flight on the shipped turbofan panel: panel
//                                      pictures, contact sheet, cockpit audio and trace
//   flightsim selfcheck [options]      the self-check flight on the shipped turbofan panel
//   flightsim run SCENARIO [options]   runs a scenario, writes its trace
//   flightsim fly PANEL SECONDS [options]
//                                      runs a panel headless for simulated seconds
//   flightsim list PANEL [--module PATH]
//                                      prints the placed gauges, their elements and mouse areas
//   flightsim serve [PANEL.cfg | FILE.scenario] [--port N] [--bind ADDRESS] [options]
//                                      flies the panel in real time and serves it to browsers
//   flightsim tokens                   prints the served tokens with their names and units
//   flightsim keys                     prints the known key events with their names and effects
// Options: --module PATH, --sound DIR, --run-dir DIR, --trace FILE, --wav FILE,
//          --fsuipc MODE, --preset cruise|ground|cold, --out DIR, --bitmaps DIR,
//          --port N, --bind ADDRESS, --page DIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo.h"
#include "fsuipc_window.h"
#include "host/describe.h"
#include "host/scenario.h"
#include "host/simulator.h"
#include "live/live_session.h"
#include "resources/bitmaps.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: flightsim [demo] [options]        fly the demo flight on the shipped turbofan panel and write\n"
    "                                         panel pictures, a contact sheet, the cockpit audio and the\n"
    "                                         trace under --out (default: out/demo)\n"
    "       flightsim selfcheck [options]     run the self-check flight on the shipped turbofan panel\n"
    "       flightsim run SCENARIO [options]  run a scenario and write its trace (and, with --out, its pictures)\n"
    "       flightsim fly PANEL SECONDS [options]\n"
    "                                         run a panel headless for SECONDS of simulated time\n"
    "       flightsim list PANEL [--module PATH]\n"
    "                                         print the placed gauges, their elements and mouse areas\n"
    "       flightsim serve [PANEL.cfg | FILE.scenario] [--port N] [--bind ADDRESS] [options]\n"
    "                                         fly the panel (default: the shipped turbofan panel) in real\n"
    "                                         time and serve it to a web browser (docs/live.md)\n"
    "       flightsim tokens                  print the tokens the host serves: number, name, unit\n"
    "       flightsim keys                    print the key events the host knows: number, name, effect\n"
    "options: --module PATH  --sound DIR  --run-dir DIR  --trace FILE  --wav FILE\n"
    "         --fsuipc MODE  --preset cruise|ground|cold  --out DIR  --bitmaps DIR\n"
    "         --port N (8018)  --bind ADDRESS (127.0.0.1)  --page DIR\n";

// Returns the exit code, so a caller can end with `return usage(...)`. Code 2 also stands for
// set-up failures elsewhere in these commands.
int usage(const std::string& message) {
    std::fprintf(stderr, "flightsim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Follows the link Linux keeps to the running executable, so the files beside the program are
// found from whatever folder it was started in. If the link cannot be read, the current folder
// serves.
fs::path program_folder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// The keys of named keep their leading dashes. An option given twice keeps its last value.
struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> named;
};

struct OptionInfo {
    const char* name;
    bool is_path;  // taken from where flightsim started: the host runs the module in its run folder
};

// Parsing looks words up here and kEveryOption is copied from here, so a new option needs a row in
// this table and an entry in the refused list of the commands that have no use for it.
const OptionInfo kOptions[] = {
    {"--module", true}, {"--sound", true},   {"--run-dir", true}, {"--trace", true},   {"--wav", true},
    {"--fsuipc", false}, {"--preset", false}, {"--out", true},     {"--bitmaps", true},
    {"--port", false},   {"--bind", false},   {"--page", true},
};

// Words without leading `--` are collected in order, so options may stand before, between or after
// them: `fly --preset cold panel.cfg 60` leaves panel.cfg and 60 as the positional words.
bool parse_options(int argc, char** argv, int first, Options& options, std::string& error) {
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            options.positional.push_back(word);
            continue;
        }
        const OptionInfo* known = nullptr;
        for (const OptionInfo& info : kOptions)
            if (word == info.name) known = &info;
        if (known == nullptr) {
            error = "unknown option " + word;
            return false;
        }
        // The word after an option is its value even if it starts with `--` itself, so what
        // matters here is that there is one.
        if (i + 1 >= argc) {
            error = word + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        // The mode is looked up now, so a misspelt one ends the program before any file is made or
        // module loaded.
        if (word == "--fsuipc" && fsuipc_host::find_fault(value) == nullptr) {
            error = "unknown FSUIPC mode " + value;
            return false;
        }
        std::error_code ec;
        // An empty value stays empty, because later code tests for that: `--out ""` asks run for
        // no pictures.
        if (known->is_path && !value.empty()) value = fs::absolute(value, ec).lexically_normal().string();
        options.named[word] = value;
    }
    return true;
}

// The fallback serves when the option was not given at all; an option given with an empty value
// returns that empty value.
std::string option(const Options& options, const std::string& name, const std::string& fallback) {
    auto found = options.named.find(name);
    return found != options.named.end() ? found->second : fallback;
}

// Settles the paths the flying commands have in common. The trace path goes out separately because
// the caller opens the trace and puts its pointer into the options. World and preset are left to
// the caller as well.
host::SimulatorOptions simulator_options(const Options& options, const std::string& run_name, std::string& trace_path) {
    fs::path bin = program_folder();
    host::SimulatorOptions sim;
    sim.module_path = option(options, "--module", (bin / "libflightdeck.so").string());
    // The build makes the sounds beside the program; a shipped aircraft/Sound folder serves otherwise.
    std::string built_sound = (bin / "Sound").string();
    std::string shipped_sound = (fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft" / "Sound").string();
    std::error_code ec;
    std::string default_sound = fs::is_directory(built_sound, ec)     ? built_sound
                                : fs::is_directory(shipped_sound, ec) ? shipped_sound
                                                                      : "";
    sim.sound_dir = option(options, "--sound", default_sound);
    // Runs go beside the program's folder: a program in build/bin flying `fly` uses build/run/fly
    // and build/run/fly.trace.jsonl.
    fs::path runs = bin.parent_path() / "run";
    sim.run_dir = option(options, "--run-dir", (runs / run_name).string());
    sim.fsuipc = option(options, "--fsuipc", "none");
    sim.wav_path = option(options, "--wav", "");
    trace_path = option(options, "--trace", (runs / (run_name + ".trace.jsonl")).string());
    return sim;
}

// The stations and airports the host ships; a scenario adds its own to them.
bool with_shipped_world(host::SimulatorOptions& sim) {
    std::string path = (fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft" / "navdata" / "world.nav").string();
    auto world = std::make_shared<host::RadioWorld>();
    std::string error;
    if (!host::read_world_file(*world, path, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return false;
    }
    sim.aircraft.world = world;
    return true;
}

bool open_trace(host::Trace& trace, const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent to make. A failure here needs no message of its own, since
    // opening the file then fails and is reported.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (trace.open_file(path)) return true;
    std::fprintf(stderr, "flightsim: %s: cannot write the trace\n", path.c_str());
    return false;
}

void print_warnings(const std::vector<std::string>& warnings) {
    for (const std::string& line : host::warning_lines(warnings)) std::fprintf(stderr, "flightsim: %s\n", line.c_str());
}

// The progress lines of `phase` when no pictures are drawn.
host::ScenarioHooks progress_only() {
    host::ScenarioHooks hooks;
    hooks.phase = [](host::Simulator& simulator, const std::string& text) {
        std::fprintf(stderr, "flightsim: [%s] %s\n", demo::clock_text(simulator.now_ms()).c_str(), text.c_str());
    };
    return hooks;
}

// The bitmaps are looked for beside the module, so `--module` moves this default too.
std::string default_bitmaps(const host::SimulatorOptions& sim) {
    return (fs::path(sim.module_path).parent_path() / BITMAP_FOLDER).string();
}

// Where `render` lines draw and the contact sheet's title; no folder: they draw nothing.
struct Pictures {
    std::string out_dir;
    std::string title;
};

// Runs a scenario file. With an output folder its `render` lines draw the panel there and
// a contact sheet of them is written at the end.
int run_scenario_file(const std::string& path, const Options& options, const Pictures& pictures,
                      host::SimulatorOptions sim, const std::string& trace_path) {
    const std::string& out_dir = pictures.out_dir;
    host::Scenario scenario;
    std::string error;
    // Faults found before the flight starts end with code 2; after that the scenario's own result
    // decides the code.
    if (!host::read_scenario(path, scenario, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<demo::Recorder> recorder;
    if (!out_dir.empty()) {
        std::string bitmaps = option(options, "--bitmaps", default_bitmaps(sim));
        std::error_code ec;
        // Checked ahead of prepare, which deletes the old pictures: a missing bitmap folder leaves
        // those of the last run in place.
        if (!fs::is_directory(bitmaps, ec)) {
            std::fprintf(stderr, "flightsim: %s: no bitmap folder (the build's artwork target draws it)\n",
                         bitmaps.c_str());
            return 2;
        }
        recorder = std::make_unique<demo::Recorder>(out_dir, bitmaps, true);
        if (!recorder->prepare(error)) {
            std::fprintf(stderr, "flightsim: %s\n", error.c_str());
            return 2;
        }
    }
    host::Trace trace;
    if (!open_trace(trace, trace_path)) return 2;
    // The options carry a plain pointer to this local, so the trace has to stay open and alive
    // until the run is over.
    sim.trace = &trace;
    host::ScenarioResult result = host::run_scenario(scenario, sim, recorder ? recorder->hooks() : progress_only());
    trace.close();
    print_warnings(result.warnings);
    // A failed scenario does not return here: the pictures drawn up to the failure still get their
    // contact sheet, and the paths are printed.
    if (result.exit_code != 0) {
        std::fprintf(stderr, "flightsim: %s\n", result.message.c_str());
    } else {
        std::printf("%s: passed\n", path.c_str());
    }
    // A scenario without a successful `render` line has no moments and so gets no sheet.
    if (recorder && recorder->moments() > 0) {
        std::string sheet = (fs::path(out_dir) / "contact-sheet.png").string();
        if (!recorder->write_sheet(sheet, pictures.title)) {
            std::fprintf(stderr, "flightsim: %s: cannot be written\n", sheet.c_str());
            // The scenario's own failure code is kept ahead of a failure to write the sheet.
            if (result.exit_code == 0) result.exit_code = 2;
        }
        std::printf("panel pictures: %s (%zu)\ncontact sheet:  %s\n", recorder->panels_dir().c_str(),
                    recorder->pictures().size(), sheet.c_str());
    }
    if (!sim.wav_path.empty()) std::printf("cockpit audio:  %s\n", sim.wav_path.c_str());
    std::printf("trace:          %s\n", trace_path.c_str());
    if (recorder) {
        // The recorder and the surfaces it owns are destroyed ahead of the release of the font
        // caches; keep this order.
        recorder.reset();
        demo::release_font_caches();
    }
    return result.exit_code;
}

// The file's stem names the run: storm.scenario gets the run folder storm, the trace
// storm.trace.jsonl and the title "Scenario storm". Two files with the same stem share these
// defaults.
int run_scenario_file(const std::string& path, const Options& options) {
    std::string trace_path;
    std::string name = fs::path(path).stem().string();
    host::SimulatorOptions sim = simulator_options(options, name, trace_path);
    if (!with_shipped_world(sim)) return 2;
    return run_scenario_file(path, options, {option(options, "--out", ""), "Scenario " + name}, sim, trace_path);
}

// The demo flight: everything it makes goes into one output folder.
int run_demo(const Options& given) {
    Options options = given;
    fs::path source(FLIGHTSIM_SOURCE_DIR);
    std::string scenario = (source / "aircraft" / "turbofan" / "demo.scenario").string();
    std::string out_dir = option(options, "--out", (source / "out" / "demo").string());
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    // emplace leaves an existing key alone, so a path given on the command line wins. Both
    // defaults must be in place before simulator_options reads them.
    options.named.emplace("--trace", (fs::path(out_dir) / "trace.jsonl").string());
    options.named.emplace("--wav", (fs::path(out_dir) / "cockpit-audio.wav").string());
    std::string trace_path;
    host::SimulatorOptions sim = simulator_options(options, "demo", trace_path);
    if (!with_shipped_world(sim)) return 2;
    if (sim.sound_dir.empty())
        std::fprintf(stderr, "flightsim: no sound folder (the build's sounds target makes it): the audio is silent\n");
    std::printf("flightsim: demo flight %s\n", scenario.c_str());
    // Standard output may be buffered while the progress lines go to stderr; flushing makes this
    // line appear ahead of them.
    std::fflush(stdout);
    return run_scenario_file(scenario, options, {out_dir, "Demo flight of the turbofan panel"}, sim, trace_path);
}

// Reports an unknown name itself, so the caller just returns its exit code.
bool apply_preset_option(const Options& options, host::SimulatorOptions& sim) {
    std::string preset = option(options, "--preset", "cruise");
    if (host::apply_preset(sim.aircraft, preset.c_str())) return true;
    std::fprintf(stderr, "flightsim: unknown preset %s\n", preset.c_str());
    return false;
}

// Reads two positional words without a check of its own; main has compared their number with the
// command table.
int fly(const Options& options) {
    char* end = nullptr;
    double seconds = std::strtod(options.positional[1].c_str(), &end);
    // The whole word has to be a number: an empty word and "60s" are refused. `!(seconds >= 0.0)`
    // also catches NaN, and the upper limit catches infinity and keeps the milliseconds well
    // within 64 bits.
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
    // The two helpers print their own messages, and the preset is not tried if the world could not
    // be read.
    if (!with_shipped_world(sim) || !apply_preset_option(options, sim)) return 2;
    host::Trace trace;
    if (!open_trace(trace, trace_path)) return 2;
    sim.trace = &trace;
    // Declared after the trace, so on each return it is destroyed before the trace it points to.
    host::Simulator simulator;
    if (!simulator.start(sim, panel, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    print_warnings(simulator.warnings());
    // The fraction of a millisecond is cut off: 1.2345 seconds advance 1234 ms.
    simulator.advance_ms(static_cast<std::uint64_t>(seconds * 1000.0));
    // The simulator is stopped while the trace is still open; closing the trace first would leave
    // it with a closed one.
    simulator.shutdown();
    trace.close();
    std::printf("flew %s for %g simulated seconds\ntrace: %s\n", options.positional[0].c_str(), seconds, trace_path.c_str());
    return 0;
}

// Loads the module to describe its gauges but starts no simulator, so no run folder or trace is
// needed.
int list(const Options& options) {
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

// Goes the same way as `run`, so `--out` draws pictures here too and the defaults are named after
// selfcheck.
int run_selfcheck(const Options& options) {
    std::string selfcheck = (fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft" / "turbofan" / "selfcheck.scenario").string();
    std::printf("flightsim: self-check flight %s\n", selfcheck.c_str());
    return run_scenario_file(selfcheck, options);
}

// The command table demands exactly one positional word, so the index is valid.
int run(const Options& options) { return run_scenario_file(options.positional[0], options); }

// The scenarios the live page offers: those shipped with the aircraft, and the one given.
std::vector<std::pair<std::string, std::string>> offered_scenarios(const std::string& given) {
    std::vector<std::pair<std::string, std::string>> offered;
    fs::path aircraft = fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft";
    std::error_code ec;
    // With an error code a folder that cannot be opened gives no entries instead of an exception.
    // The search goes one folder deep: aircraft/turbofan/demo.scenario is offered as
    // turbofan/demo.
    for (const fs::directory_entry& variant : fs::directory_iterator(aircraft, ec)) {
        if (!variant.is_directory(ec)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(variant.path(), ec))
            if (file.path().extension() == ".scenario")
                offered.emplace_back(variant.path().filename().string() + "/" + file.path().stem().string(),
                                     file.path().string());
    }
    // Directories are listed in no particular order; sorting by label keeps the list the same from
    // start to start.
    std::sort(offered.begin(), offered.end());
    // equivalent compares the files themselves, not the spelling of their paths, so a shipped
    // scenario given by another path is not offered twice.
    bool shipped = std::any_of(offered.begin(), offered.end(), [&](const auto& scenario) {
        return fs::equivalent(scenario.second, given, ec);
    });
    // Inserted after the sort, so the scenario the user gave stands first.
    if (!given.empty() && !shipped) offered.emplace(offered.begin(), fs::path(given).stem().string(), given);
    return offered;
}

// Checks the port, preset and bitmap folder first and opens the trace last, so a mistake in the
// options leaves no trace file behind.
int serve(const Options& options) {
    live::ServerOptions server;
    server.bind = option(options, "--bind", "127.0.0.1");
    std::string port = option(options, "--port", "8018");
    char* end = nullptr;
    long number = std::strtol(port.c_str(), &end, 10);
    // `*end` refuses trailing text such as "80x". A number too large for long comes back as its
    // limit and fails the range test.
    if (port.empty() || *end != 0 || number < 0 || number > 65535) return usage("--port takes a port number, 0 to 65535");
    server.port = static_cast<int>(number);
    fs::path bin = program_folder();
    std::error_code ec;
    std::string built_page = (bin / "live").string();
    // A page folder built beside the program is preferred; otherwise the page comes straight from
    // the source tree.
    server.page_folder = option(options, "--page", fs::is_directory(built_page, ec)
                                                       ? built_page
                                                       : (fs::path(FLIGHTSIM_SOURCE_DIR) / "host" / "live" / "page").string());

    live::SessionOptions session;
    std::string given = options.positional.empty() ? "" : options.positional[0];
    // The extension alone decides: `.scenario` is taken as a scenario and another name as a panel.
    // With no argument both stay empty.
    if (fs::path(given).extension() == ".scenario") {
        session.scenario = given;
    } else if (!given.empty()) {
        session.panel = given;
    }
    // Reached with a scenario as well, so the session has a panel in either case.
    if (session.panel.empty())
        session.panel = (fs::path(FLIGHTSIM_SOURCE_DIR) / "aircraft" / "turbofan" / "panel" / "panel.cfg").string();
    session.preset = option(options, "--preset", "cruise");
    // A throwaway aircraft that only tests the preset's name; the session takes the name, not this
    // aircraft.
    host::Aircraft check;
    if (!host::apply_preset(check, session.preset.c_str())) return usage("unknown preset " + session.preset);
    session.scenarios = offered_scenarios(session.scenario);
    std::string trace_path;
    session.simulator = simulator_options(options, "serve", trace_path);
    session.bitmaps = option(options, "--bitmaps", default_bitmaps(session.simulator));
    if (!fs::is_directory(session.bitmaps, ec)) {
        std::fprintf(stderr, "flightsim: %s: no bitmap folder (the build's artwork target draws it)\n",
                     session.bitmaps.c_str());
        return 2;
    }
    host::Trace trace;
    if (!open_trace(trace, trace_path)) return 2;
    // The trace lives in this function and is closed after live::serve returns, so the pointer
    // holds for the whole session.
    session.simulator.trace = &trace;
    int code = live::serve(session, server);
    trace.close();
    if (code == 0) std::fprintf(stderr, "flightsim: trace: %s\n", trace_path.c_str());
    return code;
}

// Takes the options it does not use because the command table stores functions of one signature.
int tokens(const Options&) {
    std::fputs(host::describe_tokens().c_str(), stdout);
    return 0;
}

int keys(const Options&) {
    std::fputs(host::describe_key_events().c_str(), stdout);
    return 0;
}

// The listings of the host's own tables need no module and no run.
const std::vector<std::string> kEveryOption = [] {
    // Copied from kOptions, so the listings refuse a newly added option without further change.
    std::vector<std::string> names;
    for (const OptionInfo& info : kOptions) names.push_back(info.name);
    return names;
}();

// One row of the command table. main checks the refused options and the number of arguments from
// it, so the functions behind `run` can rely on both.
struct Command {
    const char* name;
    std::size_t arguments;      // besides the options
    // serve has 1 argument of which 1 is optional, so it accepts none or one; fly has 2 and 0, so
    // it needs both.
    std::size_t optional = 0;   // of those, how many may be left out
    const char* takes;          // the message when their count is wrong
    // Options the command has no use for: refused rather than ignored, so that `fly --out DIR`
    // does not quietly draw nothing.
    std::vector<std::string> refused;
    int (*run)(const Options& options);
};

// Options of serve alone; the other flights and list add them to what they refuse.
const std::vector<std::string> kServeOptions = {"--port", "--bind", "--page"};

// The first list is taken by value and extended, so kServeOptions itself stays as it is for the
// next row.
std::vector<std::string> refusing(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// Variables of one file are initialised from top to bottom, so kEveryOption and kServeOptions,
// which the rows copy, must stay defined above this table.
const Command kCommands[] = {
    {"demo", 0, 0, "demo takes no arguments but options", refusing({"--preset"}, kServeOptions), run_demo},
    {"selfcheck", 0, 0, "selfcheck takes no arguments but options", refusing({"--preset"}, kServeOptions), run_selfcheck},
    {"run", 1, 0, "run takes one SCENARIO file", refusing({"--preset"}, kServeOptions), run},
    {"fly", 2, 0, "fly takes PANEL and SECONDS", refusing({"--out", "--bitmaps"}, kServeOptions), fly},
    {"list", 1, 0, "list takes PANEL",
     refusing({"--sound", "--run-dir", "--trace", "--wav", "--fsuipc", "--preset", "--out", "--bitmaps"}, kServeOptions),
     list},
    {"serve", 1, 1, "serve takes at most one PANEL.cfg or FILE.scenario", {"--out", "--wav"}, serve},
    {"tokens", 0, 0, "tokens takes no arguments", kEveryOption, tokens},
    {"keys", 0, 0, "keys takes no arguments", kEveryOption, keys},
};

}  // namespace

// Finds the command, parses the rest and checks it against the table before anything runs; the
// command's result becomes the exit code.
int main(int argc, char** argv) {
    std::string error;
    Options options;
    std::string name = argc < 2 ? "demo" : argv[1];
    // Help is recognised as the first word only; further on, `--help` is an unknown option.
    if (name == "-h" || name == "--help" || name == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // In `flightsim --out DIR` the first word is already an option, so parsing starts at 1 instead
    // of 2. With no words at all the other branch has nothing to parse.
    if (argc >= 2 && name.rfind("--", 0) == 0) {
        name = "demo";  // options of the demo alone
        if (!parse_options(argc, argv, 1, options, error)) return usage(error);
    } else if (!parse_options(argc, argv, 2, options, error)) {
        return usage(error);
    }
    const Command* command = nullptr;
    for (const Command& entry : kCommands)
        if (name == entry.name) command = &entry;
    if (command == nullptr) return usage("unknown command " + name);
    // Tests for presence, so a refused option is reported even if its value is empty.
    for (const std::string& option : command->refused)
        if (options.named.count(option) != 0) return usage(option + " is not an option of " + name);
    // optional is added on the left rather than subtracted on the right, as unsigned subtraction
    // could wrap. `fly panel.cfg` gives 1 + 0 < 2 and prints the row's message.
    if (options.positional.size() > command->arguments ||
        options.positional.size() + command->optional < command->arguments)
        return usage(command->takes);
    return command->run(options);
}
