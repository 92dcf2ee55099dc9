// The demo flight end to end: what it leaves in its output folder (panel pictures, contact
// sheet, cockpit audio, trace) and that the pictures show what the frame loop evaluated.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string output;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t little32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The simulated time (ms) of the first trace line that has every one of the texts, or -1.
long long first_time(const std::vector<std::string>& trace, const std::vector<std::string>& texts) {
    for (const std::string& line : trace) {
        bool all = true;
        for (const std::string& text : texts) all = all && line.find(text) != std::string::npos;
        if (all) return std::atoll(line.c_str() + std::strlen("{\"t\":"));
    }
    return -1;
}

long long voice_started(const std::vector<std::string>& trace, const std::string& file) {
    return first_time(trace, {"\"type\":\"sound\"", "\"op\":\"play\"", "\"file\":\"" + file + "\""});
}

// Red minus green at a point of a panel picture: a lit red lamp shows far more red.
int redness(const fs::path& png, int x, int y) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    int result = -1000;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, 4);
        result = static_cast<int>((pixel >> 16) & 0xFF) - static_cast<int>((pixel >> 8) & 0xFF);
    }
    cairo_surface_destroy(surface);
    return result;
}

// What the flight leaves, one aspect per function: the flight is flown once.
void says_where_everything_is(const Outcome& run, const fs::path& out, const std::vector<std::string>& trace) {
    for (const char* said : {"] engine start", "] take-off", "picture 09 pull-up",
                             "panel pictures: ", "contact sheet:  ", "cockpit audio:  ", "trace:          "})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
    EXPECT_NE(run.output.find((out / "contact-sheet.png").string()), std::string::npos) << run.output;
    EXPECT_EQ(first_time(trace, {"\"ok\":false"}), -1) << "a check of the flight failed";
}

void draws_every_moment_and_the_contact_sheet(const fs::path& out) {
    const char* moments[] = {"01-cold-and-dark", "02-engine-start", "03-engines-running",    "04-take-off-roll",
                             "05-climb",         "06-cruise",       "07-storm-gap",          "08-sink-rate",
                             "09-pull-up",       "10-glideslope",   "11-outer-marker",       "12-approach-1000ft",
                             "13-minimums",      "14-landed",       "15-radar-unserviceable"};
    // the overhead panel, 720 x 380, and the throttle quadrant, 840 x 400, open until the engines run
    const std::size_t start_moments = 3;
    for (const char* moment : moments) {
        fs::path png = out / "panels" / (std::string(moment) + "-window00.png");
        std::string bytes = read_file(png);
        ASSERT_GT(bytes.size(), 24u) << png;
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << png;
        // IHDR: the window's size from the panel configuration, 1600 x 900
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]) << 8 | static_cast<std::uint8_t>(bytes[19]), 1600) << png;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[22]) << 8 | static_cast<std::uint8_t>(bytes[23]), 900) << png;
    }
    // the autopilot panel, 600 x 153, and the radar and INS window, 720 x 420, open from the start
    const struct {
        const char* window;
        int width, height;
    } also_open[] = {{"-window04.png", 600, 153}, {"-window06.png", 720, 420}};
    for (const char* moment : moments) {
        for (const auto& window : also_open) {
            std::string bytes = read_file(out / "panels" / (std::string(moment) + window.window));
            ASSERT_GT(bytes.size(), 24u) << moment << window.window;
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]) << 8 | static_cast<std::uint8_t>(bytes[19]), window.width)
                << moment << window.window;
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[22]) << 8 | static_cast<std::uint8_t>(bytes[23]), window.height)
                << moment << window.window;
        }
    }
    const struct {
        const char* window;
        int width, height;
    } start_windows[] = {{"-window02.png", 720, 380}, {"-window03.png", 840, 400}};
    for (std::size_t moment = 0; moment < std::size(moments); ++moment) {
        for (const auto& window : start_windows) {
            std::string bytes = read_file(out / "panels" / (std::string(moments[moment]) + window.window));
            if (moment >= start_moments) {
                EXPECT_TRUE(bytes.empty()) << moments[moment] << window.window << " drawn after the start";
                continue;
            }
            ASSERT_GT(bytes.size(), 24u) << moments[moment] << window.window;
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]) << 8 | static_cast<std::uint8_t>(bytes[19]), window.width)
                << moments[moment] << window.window;
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[22]) << 8 | static_cast<std::uint8_t>(bytes[23]), window.height)
                << moments[moment] << window.window;
        }
    }
    // Four engines running: the crew's look round the flight deck, the radio panel and the
    // standby compass opened beside them by their toggle knobs where the module places gauges.
    std::size_t looked_round = 0;
    for (const char* window : {"01", "05"})
        looked_round += fs::exists(out / "panels" / (std::string("03-engines-running-window") + window + ".png"));
    EXPECT_TRUE(fs::exists(out / "panels" / "03-engines-running-window01.png"));
    // The radio panel, 950 x 220, opened again by its knob in the cruise for the approach.
    std::size_t with_radios = 0;
    for (std::size_t k = 5; k < std::size(moments); ++k) {
        std::string bytes = read_file(out / "panels" / (std::string(moments[k]) + "-window01.png"));
        ASSERT_GT(bytes.size(), 24u) << moments[k];
        ++with_radios;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]) << 8 | static_cast<std::uint8_t>(bytes[19]), 950) << moments[k];
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[22]) << 8 | static_cast<std::uint8_t>(bytes[23]), 220) << moments[k];
    }
    std::size_t pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(out / "panels")) pictures += entry.is_regular_file();
    EXPECT_EQ(pictures, 3 * std::size(moments) + 2 * start_moments + looked_round + with_radios)
        << "the main window, the autopilot panel and the radar and INS window; the overhead panel and the quadrant "
           "until the engines run; the others open once, the radio panel from the cruise on";
    std::string sheet = read_file(out / "contact-sheet.png");
    ASSERT_GT(sheet.size(), 24u);
    EXPECT_EQ(sheet.substr(1, 3), "PNG");
}

void pictures_show_the_values_of_the_frame_loop(const fs::path& out) {
    // The GPWS light (placed at 840,180, 40 x 40) is lit red during PULL UP and dark in cruise.
    int lit = redness(out / "panels" / "09-pull-up-window00.png", 860, 200);
    int dark = redness(out / "panels" / "06-cruise-window00.png", 860, 200);
    EXPECT_GT(lit, dark + 60) << "lit " << lit << ", dark " << dark;
}

// Each engine lit by the module's start model, about 19 s after its fuel lever was clicked open,
// in the order of the start: 3 on the air cart, then 4, 2 and 1 on its bleed air. Nothing
// but the module sends the starter and fuel events: the crew only clicks.
void engines_started_by_the_mouse(const std::vector<std::string>& trace) {
    for (const char* crew_event : {"\"name\":\"host starter engage\"", "\"name\":\"mixture full rich\""})
        EXPECT_EQ(first_time(trace, {crew_event, "\"source\":\"user\""}), -1) << crew_event;
    long long previous = 0;
    for (const char* fuel_on : {"0x101C9", "0x101CE", "0x101C4", "0x101BF"}) {
        long long lit = first_time(trace, {"\"type\":\"key\"", fuel_on, "\"source\":\"module\""});
        EXPECT_GT(lit, previous) << fuel_on;
        long long lever = -1;
        for (const std::string& line : trace) {
            if (line.find("\"gauge\":\"THROTTLE_QUAD\"") == std::string::npos ||
                line.find("\"type\":\"mouse\"") == std::string::npos)
                continue;
            long long at = std::atoll(line.c_str() + std::strlen("{\"t\":"));
            if (at < lit) lever = at;
        }
        EXPECT_NEAR(static_cast<double>(lit - lever), 19000.0, 200.0) << fuel_on;
        previous = lit;
    }
}

void trace_has_the_warnings_then_the_callouts(const std::vector<std::string>& trace) {
    long long sink_rate = voice_started(trace, "Arvex_sinkrate.wav");
    long long pull_up = voice_started(trace, "Arvex_pullup.wav");
    ASSERT_GT(sink_rate, 0);
    long long alerter = voice_started(trace, "Arvex_altwarn.wav");
    EXPECT_GT(alerter, 0) << "the alerter's tone on the climb";
    EXPECT_LT(alerter, sink_rate);
    EXPECT_GT(pull_up, sink_rate);
    long long previous = 0;
    for (const char* callout : {"M7_2500.WAV", "M7_1000.WAV", "M7_500.WAV", "M7_MIN.WAV", "M7_100.WAV", "M7_50.WAV",
                                "M7_40.WAV", "M7_30.WAV", "M7_20.WAV", "M7_10.WAV"}) {
        long long at = voice_started(trace, callout);
        EXPECT_GT(at, previous) << callout;
        previous = at;
    }
    EXPECT_EQ(voice_started(trace, "Arvex_terrain.wav"), -1);
    EXPECT_EQ(voice_started(trace, "ARVEX_towarn.wav"), -1) << "the take-off is flown in take-off configuration";
    EXPECT_GT(voice_started(trace, "Pelk_A320_Gear_Sound.wav"), 0) << "the gear rumbles on the runway";
}

void cockpit_audio_lasts_the_flight_and_is_heard(const fs::path& out, const std::vector<std::string>& trace) {
    std::string wav = read_file(out / "cockpit-audio.wav");
    ASSERT_GT(wav.size(), 44u);
    ASSERT_EQ(wav.substr(0, 4), "RIFF");
    ASSERT_EQ(little32(wav, 24), 22050u);
    ASSERT_EQ(static_cast<int>(wav[22]), 2);
    std::size_t bytes = std::min<std::size_t>(little32(wav, 40), wav.size() - 44);
    long long stopped = first_time(trace, {"\"type\":\"stop\""});
    ASSERT_GT(stopped, 0);
    EXPECT_NEAR(static_cast<double>(bytes) / (22050.0 * 4), stopped / 1000.0, 1.0);

    // Loud where the voices speak: the second after SINK RATE starts.
    std::size_t from = 44 + static_cast<std::size_t>(voice_started(trace, "Arvex_sinkrate.wav")) * 22050 / 1000 * 4;
    int loudest = 0;
    for (std::size_t at = from; at + 2 <= wav.size() && at < from + 22050 * 4; at += 2) {
        auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[at]) | static_cast<std::uint8_t>(wav[at + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(loudest, 2000);
}

TEST(DemoFlight, LeavesPicturesContactSheetAudioAndTraceInItsOutputFolder) {
    TemporaryFolder folder("demo_test");
    ASSERT_TRUE(folder.ok());
    const fs::path& dir = folder.path();
    fs::path out = dir / "out";
    std::string command = std::string(FLIGHTSIM) + " demo --out " + out.string() + " --module " + MODULE_LIBRARY +
                          " --sound " + SOUND_DIR + " --bitmaps " + BITMAP_DIR + " --run-dir " +
                          (dir / "run").string() + " 2>&1";
    Outcome run;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
        int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::vector<std::string> trace;
    std::ifstream in(out / "trace.jsonl");
    for (std::string line; std::getline(in, line);) trace.push_back(line);

    EXPECT_EQ(run.code, 0) << run.output;
    says_where_everything_is(run, out, trace);
    draws_every_moment_and_the_contact_sheet(out);
    pictures_show_the_values_of_the_frame_loop(out);
    engines_started_by_the_mouse(trace);
    trace_has_the_warnings_then_the_callouts(trace);
    cockpit_audio_lasts_the_flight_and_is_heard(out, trace);
}

}  // namespace
