// After its start the module allocates nothing: the whole panel runs ten simulated minutes
// of a flight (frames, systems ticks, clicks on every mouse area, tooltips) while every
// allocation of the process is counted, except inside calls into the emulated back end:
// the simulator's side.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "emulated/emulated.h"
#include "frame/lifecycle.h"
#include "instruments/radar_panel.h"
#include "os/os.h"
#include "platform/sound.h"
#include "support/allocation_counter.h"
#include "support/panel_driver.h"
#include "support/temporary_folder.h"
#include "systems/systems.h"

namespace {

constexpr int kFramesPerSecond = 18;

long plays_started(SoundId id) {
    long plays = 0;
    for (const emulated::BufferInfo& buffer : emulated::sound_buffers())
        if (buffer.handle == SOUNDS[id].buffer) plays = static_cast<long>(buffer.plays_started);
    return plays;
}

// One flight, second by second: engine start on the ground, take-off roll with the flaps
// up (take-off warning), climb, cruise with the radar on, a turn, a power failure, then an
// approach over rising ground with the gear up (ground proximity warnings, callouts) to a
// landing. Every 30 s every mouse area of every gauge is clicked, every 10 s every tooltip
// is read.
void fly_ten_minutes(panel::Driver& driver) {
    panel::Aircraft& a = driver.aircraft;
    for (int second = 0; second < 600; ++second) {
        a.engines_running = second >= 20;
        a.fuel_flow_pph = second < 60 ? 1200.0 : 6000.0;
        a.thrust_lever = second >= 60 && second < 300 ? 12000.0 : 3000.0;
        a.flaps = second < 60 ? 4096.0 : (second < 110 ? 0.0 : (second > 480 ? 12288.0 : 0.0));
        if (second >= 60 && second < 100) a.airspeed_kt = (second - 60) * 4.0;
        a.on_ground = second < 100 || second >= 590;
        if (second == 100) a.vertical_speed_fpm = 3000.0;
        if (second == 110) a.gear = 0.0;
        if (second >= 100 && second < 300) {
            a.airspeed_kt = 250.0;
            a.mach = 0.5;
        }
        if (second == 300) {
            a.vertical_speed_fpm = 0.0;
            a.airspeed_kt = 320.0;
            a.mach = 0.8;
        }
        a.bank_deg = second >= 330 && second < 360 ? 25.0 : 0.0;
        a.heading_deg = second >= 330 && second < 360 ? 90.0 + (second - 330) * 3.0 : a.heading_deg;
        a.battery = !(second >= 400 && second < 410);
        // The radar swept through its ranges in the cruise, off otherwise.
        RADAR_SELECTOR = second < 300 || second >= 420 ? RADAR_SELECTOR_OFF : RADAR_SELECTOR_20 + (second - 300) / 40;
        RADAR_TILT = second >= 400 && second < 420 ? -10 : 0;
        if (second == 420) {
            a.vertical_speed_fpm = -4000.0;
            a.airspeed_kt = 220.0;
            a.mach = 0.35;
        }
        if (second >= 420) a.ground_ft = (second - 420) * 30.0;
        if (second == 540) {
            a.gear = 16384.0;
            a.vertical_speed_fpm = -1500.0;
            a.airspeed_kt = 150.0;
        }
        a.pitch_deg = a.vertical_speed_fpm > 0.0 ? 8.0 : (a.vertical_speed_fpm < 0.0 ? -3.0 : 2.0);
        driver.token(41) = second >= 540 ? 60.0 : 0.0;  // below the glideslope on the approach
        driver.token(44) = second >= 540 ? 1.0 : 0.0;
        driver.token(103) = second >= 100 && second < 300 ? 1.0 : 0.0;  // the autopilot flies the climb
        if (second % 30 == 15) driver.click_every_area();
        if (second % 10 == 5) driver.hover_every_tooltip();
        driver.frames(kFramesPerSecond);
    }
    RADAR_SELECTOR = RADAR_SELECTOR_OFF;
    RADAR_TILT = 0;
}

// What the module could call without a new or a malloc of its own: the C library's
// allocating functions, and the OS stand-ins' shared library calling them.
TEST(AllocationCounter, SeesAllocationsInsideTheCLibraryAndTheSharedLibrary) {
    TemporaryFolder folder;
    ASSERT_TRUE(folder.ok());
    std::string path = folder.file("counted.txt");

    allocation_counter::start();
    char* copy = strdup("a copy made by the C library");
    EXPECT_EQ(allocation_counter::stop(), 1) << "strdup";
    std::free(copy);

    allocation_counter::start();
    std::FILE* written = std::fopen(path.c_str(), "w");
    EXPECT_GE(allocation_counter::stop(), 1) << "fopen";
    ASSERT_NE(written, nullptr);
    std::fclose(written);

    allocation_counter::start();
    std::FILE* read = os::open_file(path.c_str(), "r");
    EXPECT_GE(allocation_counter::stop(), 1) << "os::open_file";
    ASSERT_NE(read, nullptr);
    std::fclose(read);
}

class NoAllocationAfterStart : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        ASSERT_TRUE(panel::write_sound_files());
    }
    TemporaryWorkingDirectory folder_;
};

TEST_F(NoAllocationAfterStart, TheCounterSeesAnAllocationOfTheModulesSide) {
    panel::Driver driver;
    driver.start();
    // The back end's own allocations (its call log, its play records) are the simulator's.
    allocation_counter::start(&panel::in_back_end);
    void* volatile memory = std::malloc(16);
    std::free(memory);
    driver.click_every_area();  // sounds played: the back end allocates, uncounted
    driver.frame();
    EXPECT_EQ(allocation_counter::stop(), 1);
    driver.stop();
}

TEST_F(NoAllocationAfterStart, TenMinutesOfTheWholePanel) {
    panel::Driver driver;
    driver.set_parameters("FLOOD_SW", "1");  // water injection fitted
    driver.set_parameters("GPWS", "2");      // radio-altitude callouts
    driver.set_parameters("AUTOPILOT1", "1");  // INS fitted
    driver.set_parameters("OLD_EPR1", "1");  // the turbojet's engine type
    driver.set_parameters("EPR2", "5");      // the turbofan's
    driver.set_parameters("N2E3", "3");      // dial faces
    driver.set_parameters("EGT4", "2");
    driver.set_parameters("FFFU1", "2");     // the turbojet's fuel flow face
    driver.set_parameters("TOGGLE7", "1");   // the INS fitted
    driver.start();
    ASSERT_EQ(emulated::sound_buffers().size(), static_cast<std::size_t>(SOUND_COUNT));
    ASSERT_EQ(FSUIPC_LINKED, 1);  // the weather requests of the radar go through the host's window
    double fuel_before = FUEL_USED[0];

    allocation_counter::start(&panel::in_back_end);
    fly_ten_minutes(driver);
    EXPECT_EQ(allocation_counter::stop(), 0);
    // The flight did reach the module: frames, ticks, clicks and sounds.
    EXPECT_EQ(driver.frame_count(), 600L * kFramesPerSecond);
    EXPECT_GT(FUEL_USED[0], fuel_before);
    EXPECT_GT(plays_started(SOUND_CLICK), 0);
    EXPECT_GT(plays_started(SOUND_TAKEOFF_WARNING), 0);
    EXPECT_GT(driver.key_event_total(), 0);
    EXPECT_NE(RADAR_LAST_REQ_LAT, RADAR_NO_REQUEST);  // the radar asked for weather
    driver.stop();
}

}  // namespace
