// The module's start and stop through FLOOD_SW's connect and disconnect, observed as one
// trace: the emulated back end's call log, with the module's file opens and host token
// reads put in at the place they happened.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "emulated/emulated.h"
#include "frame/gauges.h"
#include "frame/lifecycle.h"
#include "fsuipc_window.h"
#include "navigation/ins.h"
#include "platform/fsuipc.h"
#include "platform/sound.h"
#include "support/fake_host.h"
#include "support/wave_files.h"
#include "systems/systems.h"
#include "systems/tick.h"
#include "systems/weather_radar.h"

extern GaugeHeader gauge_FLOOD_SW;

namespace {

// Entries of the module's own, each with the call-log length at the moment it happened.
struct Mark {
    // The number of back-end calls logged before this entry; trace() puts the line in front of the
    // call with that index.
    std::size_t position;
    std::string line;
};
std::vector<Mark> marks;
// Set only between begin_trace() and trace(), so files opened by the fixture or by the clean-up
// leave no entry.
bool marking = false;

void mark(std::string line) {
    if (marking) marks.push_back({emulated::call_log().size(), std::move(line)});
}

}  // namespace

// Bears the C library's own name and linkage, so calls that bind to this symbol pass through here
// before the real open. The entry is made before the file is opened, so an attempt that fails is
// traced too.
extern "C" std::FILE* fopen(const char* path, const char* mode) {
    using Open = std::FILE* (*)(const char*, const char*);
    // RTLD_NEXT looks past this definition; finding this one again would recurse without end. The
    // static keeps the result, so the lookup is made once.
    static Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    // The save's temporary file bears a name of its writer's own; the trace shows its kind.
    std::string shown = path;
    // The prefix has 12 characters and the ending 4, so a length over 16 means at least one
    // character of writer's name between them. "kivdata.ins.7.tmp" has 17 and is folded;
    // "kivdata.ins.tmp" has 15 and is shown as it is.
    if (shown.rfind("kivdata.ins.", 0) == 0 && shown.size() > 16 && shown.compare(shown.size() - 4, 4, ".tmp") == 0)
        shown = "kivdata.ins.<writer>.tmp";
    if (marking) mark("fopen " + shown + " " + mode);
    return real(path, mode);
}

namespace {

constexpr std::uint32_t kFsuipcVersion = 0x36990000;

// FSUIPC in the host, answering the version handshake as a simulator of version `version`.
void install_fsuipc(std::uint16_t version) {
    // Static, so the window outlives this call; the assignment below gives each test a fresh one.
    static fsuipc_host::FsuipcWindow window;
    window = fsuipc_host::FsuipcWindow();
    window.set_fsuipc_version(kFsuipcVersion);
    window.set_simulator_version(version);
    fsuipc_host::install_emulated(window);
}

class StartStop : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ASSERT_TRUE(write_sound_files());

        emulated::reset();
        main_window_ = emulated::create_window("FS2KMAIN");
        emulated::set_active_window(main_window_);
        lifecycle_state_reset();
        // Token reads are not in the back end's log, so they are marked here and merged in by
        // position.
        host.on_lookup = [](int token) { mark("token " + std::to_string(token)); };
        marks.clear();
    }
    void TearDown() override {
        // module_stop() runs even after a test that has disconnected, so stopping twice must work.
        // It comes before uninstall() because it still goes through the emulated back end.
        marking = false;
        module_stop();
        emulated::uninstall();
    }

    static void connect() { gauge_FLOOD_SW.callback(&gauge_FLOOD_SW, SERVICE_CONNECT, 0); }
    static void disconnect() { gauge_FLOOD_SW.callback(&gauge_FLOOD_SW, SERVICE_DISCONNECT, 0); }

    // The trace from here on, with runs of one kind of call folded into "<call> xN".
    void begin_trace() {
        // Marks hold positions in the call log, so both are emptied together; a mark kept from
        // before would land at a wrong place.
        emulated::clear_call_log();
        marks.clear();
        marking = true;
    }
    // Ends the recording, merges marks and calls in the order they happened, and keeps the lines
    // that start with one of the kinds.
    std::vector<std::string> trace(const std::vector<std::string>& kinds) {
        marking = false;
        std::vector<std::string> merged;
        const auto& log = emulated::call_log();
        std::size_t next_mark = 0;
        // Runs one step past the last call, so marks made after it are placed too. With two calls
        // and marks at 0 and 2, the result is mark, call, call, mark.
        for (std::size_t i = 0; i <= log.size(); ++i) {
            while (next_mark < marks.size() && marks[next_mark].position == i)
                merged.push_back(marks[next_mark++].line);
            if (i < log.size()) merged.push_back(log[i]);
        }
        std::vector<std::string> shown;
        std::string last_kind;
        int run = 0;
        // Rewrites the last shown line once its run is complete. A run above 1 means a line has
        // been shown, so back() is valid even though flush() is also called before the first one.
        auto flush = [&] {
            if (run > 1) shown.back() = last_kind + " x" + std::to_string(run);
        };
        for (const std::string& line : merged) {
            std::string kind = line.substr(0, line.find(' '));
            bool wanted = false;
            // Kinds are prefixes: "release_sound" picks both the buffer and the device releases.
            for (const std::string& k : kinds) wanted = wanted || line.rfind(k, 0) == 0;
            // Skipped lines leave last_kind alone, so an unwanted call between two buffer releases
            // does not split their run.
            if (!wanted) continue;
            // Only the sound buffer calls fold, losing their arguments. Other repeats stay apart,
            // such as the two find_window lines for the two version attempts.
            bool folds = kind == "create_sound_buffer" || kind == "release_sound_buffer";
            if (folds && kind == last_kind) {
                ++run;
                continue;
            }
            flush();
            shown.push_back(folds ? kind : line);
            last_kind = kind;
            run = 1;
        }
        // The last run has no following line to close it.
        flush();
        return shown;
    }

    // Built before SetUp(), so relative paths such as kivdata.ins and SimObjects fall inside this
    // folder. Declared first, it is also destroyed after the host.
    TemporaryWorkingDirectory folder_{"lifecycle"};
    fake::Panels host;
    os::Window main_window_ = 0;
};

const std::vector<std::string> kStartSteps = {
    "fopen", "find_window", "set_timer", "create_sound_device", "create_sound_buffer", "token 304", "token 303"};
const std::vector<std::string> kStopSteps = {"fopen", "find_window", "kill_timer", "release_sound_buffer",
                                             "release_sound_device"};

TEST_F(StartStop, ConnectStartsTheModuleInOrder) {
    install_fsuipc(8);  // a newer simulator: the version 7 open is refused, version 8 opens
    host.token(304) = 1500;
    host.token(303) = 700;
    // Filled with values other than zero, so the zeros checked after the start prove that it
    // cleared them.
    for (int i = 0; i < RADAR_CELL_NUMBERS; ++i) RADAR_ECHO[i] = RADAR_LEVEL[i] = 5;
    for (int i = 0; i < INS_WAYPOINTS; ++i) INS_WPT_LAT[i] = INS_WPT_LON[i] = 12.5;

    begin_trace();
    connect();
    EXPECT_EQ(trace(kStartSteps), (std::vector<std::string>{
                                      "fopen ./SimObjects/Airplanes/c172/aircraft.cfg r",
                                      "find_window UIPCMAIN",  // version 7
                                      "find_window UIPCMAIN",  // version 8
                                      "fopen kivdata.ins r",
                                      "token 304",
                                      "token 303",
                                      "find_window FS2KMAIN",
                                      "set_timer FS2KMAIN 60 55",
                                      "create_sound_device",
                                      "create_sound_buffer x38",
                                  }));

    EXPECT_EQ(FSUIPC_LINKED, 1);
    EXPECT_EQ(FSX_HOST, 0);
    for (int i = 0; i < RADAR_CELL_NUMBERS; ++i) ASSERT_EQ(RADAR_ECHO[i] + RADAR_LEVEL[i], 0) << i;
    for (int i = 0; i < INS_WAYPOINTS; ++i) ASSERT_EQ(INS_WPT_LAT[i] * INS_WPT_LON[i], 0.0) << i;
    // Token 304 goes to index 0 and 303 to index 1; the two different quantities would show a
    // swap.
    EXPECT_EQ(FUEL_TOTALIZER_PREV_QTY[0], 1500);
    EXPECT_EQ(FUEL_TOTALIZER_PREV_QTY[1], 700);
    auto timers = emulated::timers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].window, main_window_);
    EXPECT_EQ(timers[0].procedure, &systems_tick);
    EXPECT_TRUE(emulated::sound_device_exists());
    for (int id = 0; id < SOUND_COUNT; ++id) EXPECT_NE(SOUNDS[id].buffer, 0u) << SOUND_FILES[id];
}

TEST_F(StartStop, DisconnectStopsInReverseOrderAndSavesWhileTheLinkIsStillOpen) {
    install_fsuipc(7);
    connect();
    ASSERT_EQ(FSUIPC_LINKED, 1);

    begin_trace();
    disconnect();
    // The mode "wx" refuses a file that already exists. The save writes under a temporary name,
    // yet kivdata.ins is there afterwards, which the next check relies on.
    EXPECT_EQ(trace(kStopSteps), (std::vector<std::string>{
                                     "find_window FS2KMAIN",
                                     "kill_timer FS2KMAIN 60",
                                     "release_sound_buffer x38",
                                     "release_sound_device",
                                     "fopen kivdata.ins.<writer>.tmp wx",
                                 }));
    EXPECT_TRUE(std::filesystem::exists("kivdata.ins"));
    EXPECT_TRUE(emulated::timers().empty());
    EXPECT_TRUE(emulated::sound_buffers().empty());
    EXPECT_FALSE(emulated::sound_device_exists());
    for (const SoundHandle& sound : SOUNDS) EXPECT_EQ(sound.buffer, 0u);
    // The link is closed last, and then refuses work.
    std::uint32_t result = FSUIPC_OK;
    // The result starts as FSUIPC_OK, so FSUIPC_NOT_OPEN can only have been written by this call.
    EXPECT_FALSE(fsuipc_process(&result));
    EXPECT_EQ(result, FSUIPC_NOT_OPEN);
    EXPECT_EQ(FSUIPC_LINKED, 0);
}

TEST_F(StartStop, TheTickRunsEvery55MillisecondsBetweenConnectAndDisconnect) {
    ELEC_POWER = 0;
    connect();
    // Set after the connect, so only a tick can carry it into ELEC_POWER: nothing at 54 ms, the
    // first tick at 55.
    host.token(364) = 1;
    emulated::advance_ms(54);
    EXPECT_EQ(ELEC_POWER, 0);
    emulated::advance_ms(1);
    EXPECT_EQ(ELEC_POWER, 1);
    disconnect();
    // With the token back at 0, a timer still running would clear ELEC_POWER; 1000 ms would hold
    // 18 ticks.
    host.token(364) = 0;
    emulated::advance_ms(1000);
    EXPECT_EQ(ELEC_POWER, 1);  // no tick after the stop
}

TEST_F(StartStop, SecondConnectRepeatsTheStartAndLeavesOneOfEverything) {
    install_fsuipc(7);
    connect();
    // A copy taken before the second connect, so the old handles can be compared with the new
    // ones.
    auto first_sounds = emulated::sound_buffers();
    std::uint32_t result = FSUIPC_OK;
    begin_trace();
    connect();
    auto steps = trace({"set_timer", "create_sound_device", "create_sound_buffer", "release_sound"});
    EXPECT_EQ(steps,
              (std::vector<std::string>{"set_timer FS2KMAIN 60 55", "release_sound_buffer x38", "release_sound_device",
                                        "create_sound_device", "create_sound_buffer x38"}));
    EXPECT_EQ(FSUIPC_LINKED, 1);  // the open answered "already open" and changed nothing
    // An accepted read shows that the link itself still works, beyond what the flag says.
    EXPECT_TRUE(fsuipc_read(0x3304, 4, nullptr, &result));
    EXPECT_EQ(emulated::timers().size(), 1u);
    auto sounds = emulated::sound_buffers();
    ASSERT_EQ(sounds.size(), 38u);
    for (const auto& earlier : first_sounds)
        for (const auto& now : sounds) EXPECT_NE(earlier.handle, now.handle);

    disconnect();
    EXPECT_TRUE(emulated::sound_buffers().empty());
    EXPECT_FALSE(emulated::sound_device_exists());
}

TEST_F(StartStop, SecondConnectAfterAFailedLinkKeepsItDown) {
    connect();  // no FSUIPC in this host
    ASSERT_EQ(FSUIPC_LINKED, 0);
    connect();
    EXPECT_EQ(FSUIPC_LINKED, 0);
    EXPECT_EQ(emulated::timers().size(), 1u);
}

TEST_F(StartStop, DisconnectWithoutConnectNeverFails) {
    // No connect comes first to clear the waypoints, so the test sets what the save will write.
    for (int i = 0; i < INS_WAYPOINTS; ++i) INS_WPT_LAT[i] = INS_WPT_LON[i] = 0.0;
    begin_trace();
    disconnect();
    // No release lines appear, as no sound was ever created, but the timer is still killed and the
    // file still saved.
    EXPECT_EQ(trace(kStopSteps), (std::vector<std::string>{
                                     "find_window FS2KMAIN",
                                     "kill_timer FS2KMAIN 60",
                                     "fopen kivdata.ins.<writer>.tmp wx",
                                 }));
    EXPECT_TRUE(std::filesystem::exists("kivdata.ins"));
    EXPECT_EQ(FSUIPC_LINKED, 0);
    disconnect();  // and once more
}

TEST_F(StartStop, StartWithoutFsuipcMainWindowOrSoundDeviceStillCompletes) {
    emulated::destroy_window(main_window_);
    emulated::set_sound_device_available(false);
    host.token(304) = 42;
    connect();
    EXPECT_EQ(FSUIPC_LINKED, 0);
    EXPECT_TRUE(emulated::timers().empty());
    // The missing timer and sounds do not cut the start short: the fuel quantity is still taken
    // from its token.
    EXPECT_EQ(FUEL_TOTALIZER_PREV_QTY[0], 42);
    for (const SoundHandle& sound : SOUNDS) EXPECT_EQ(sound.buffer, 0u);
    disconnect();
}

TEST_F(StartStop, NewerHostIsDetectedByItsFolderLayoutAndStaysDetected) {
    connect();
    EXPECT_EQ(FSX_HOST, 0);
    disconnect();
    // The same path the start tries to open for reading, as the trace of the first connect shows.
    std::filesystem::create_directories("SimObjects/Airplanes/c172");
    std::ofstream("SimObjects/Airplanes/c172/aircraft.cfg") << "[fltsim.0]\n";
    connect();
    EXPECT_EQ(FSX_HOST, 1);
    disconnect();
    // With the folder gone, a 1 after the next connect can only be left from the earlier
    // detection.
    std::filesystem::remove_all("SimObjects");
    connect();
    EXPECT_EQ(FSX_HOST, 1);
}

}  // namespace
