// The ground crew as the simulator hears them: their interphone calls traced as messages in
// the words the shipped recordings speak, the air cart running while its engine is heard.
#include <fstream>
#include <regex>
#include <sstream>

#include "host/aircraft.h"
#include "host_support.h"

namespace {

// The crew's calls and the air cart's engine, each a short sound of its own, so that the
// simulator tells the buffers apart by their data; the module finds no other sound.
void write_crew_sounds(const std::string& folder) {
    const char* const files[] = {"Arvex_external_elec.wav", "Arvex_cockpit2ground2.wav", "Arvex_external_air_off.wav",
                                 "Arvex_clear421.wav", "Arvex_external_aircart.wav"};
    std::filesystem::create_directories(folder);
    char tone = 1;
    for (const char* file : files) {
        std::string samples(200, tone++);
        // 8-bit mono PCM at 11025 Hz: "fmt " then "data".
        std::string fmt("\x01\x00\x01\x00\x11\x2b\x00\x00\x11\x2b\x00\x00\x01\x00\x08\x00", 16);
        auto u32 = [](std::size_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        };
        std::string chunks = "fmt " + u32(fmt.size()) + fmt + "data" + u32(samples.size()) + samples;
        std::ofstream(folder + "/" + file, std::ios::binary) << "RIFF" << u32(chunks.size() + 4) << "WAVE" << chunks;
    }
}

void click(host::Simulator& sim, const char* gauge, int x, int y) {
    std::string error;
    ASSERT_TRUE(sim.press(gauge, x, y, error)) << error;
    sim.release();
}

TEST(GroundCrew, CallsAreTracedAsMessagesAndTheAirCartRunsWhileHeard) {
    TemporaryFolder dir{"host_test"};
    write_crew_sounds(dir.file("Sound"));
    host::Trace trace;
    trace.keep_in_memory(true);
    host::SimulatorOptions options = host_test::options_in(dir, host_test::fresh_module(dir, "m"));
    host::apply_preset(options.aircraft, "cold");
    options.sound_dir = dir.file("Sound");
    options.trace = &trace;
    host::Simulator sim;
    std::string error;
    ASSERT_TRUE(sim.start(options,
                          host_test::panel_from(host_test::one_window(
                              "gauge00=flightdeck!FLOOD_SW, 0, 0\ngauge01=flightdeck!BATTERYSW, 100, 0\n"
                              "gauge02=flightdeck!MECH_CALL, 200, 0\n")),
                          error))
        << error;
    auto said = [&](const char* words) {
        return trace.text().find(std::string(R"("type":"message","from":"ground crew","text":")") + words + "\"") !=
               std::string::npos;
    };

    click(sim, "BATTERYSW", 12, 50);
    sim.run_frames(2);
    click(sim, "MECH_CALL", 18, 18);
    EXPECT_TRUE(said("ground power is connected"));
    sim.run_frames(60);
    click(sim, "MECH_CALL", 18, 18);
    EXPECT_TRUE(said("cockpit, ground, go ahead"));
    sim.run_frames(300);
    EXPECT_FALSE(sim.aircraft().air_cart_running);
    sim.run_frames(20);
    EXPECT_TRUE(sim.aircraft().air_cart_running);

    click(sim, "MECH_CALL", 18, 18);
    EXPECT_TRUE(said("air cart is disconnected"));
    EXPECT_FALSE(sim.aircraft().air_cart_running);
    click(sim, "MECH_CALL", 18, 18);
    EXPECT_TRUE(said("clear to start four, two and one"));
    sim.shutdown();
}

// The words the trace gives each call are the ones its recording speaks.
TEST(GroundCrew, WordsAreTheRecordingsWords) {
    std::ifstream script(SOURCE_ROOT "/tools/make_sounds.sh");
    std::stringstream text;
    text << script.rdbuf();
    const std::regex spoken(R"re(speak (\S+\.wav) \S+ "([^"]*)")re");
    int calls = 0;
    std::string all = text.str();
    for (std::sregex_iterator m(all.begin(), all.end(), spoken), end; m != end; ++m) {
        const char* words = host::ground_crew_call((*m)[1].str());
        if (words == nullptr) continue;
        ++calls;
        EXPECT_EQ(words, (*m)[2].str()) << (*m)[1];
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(host::ground_crew_call("Arvex_pullup.wav"), nullptr);
    EXPECT_EQ(host::ground_crew_call("Arvex_external_aircart.wav"), nullptr);
}

}  // namespace
