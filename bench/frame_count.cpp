// Runs N host frames of the whole panel (with the systems ticks that fall in them) after the
// module's start, inside run_frames, so that callgrind can count exactly that work:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect=run_frames frame_count N
// (scripts/frame_cost.sh does this and divides by N).
#include <cstdio>
#include <cstdlib>

#include "instruments/radar_panel.h"
#include "support/fake_host.h"
#include "support/panel_driver.h"

extern "C" __attribute__((noinline)) double run_frames(panel::Driver* driver, int count) {
    driver->frames(count);
    return driver->value_sum();
}

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TemporaryWorkingDirectory folder;
    if (!folder.ok() || !panel::write_sound_files()) {
        std::fprintf(stderr, "frame_count: no working folder for the sound files\n");
        return 1;
    }
    panel::Driver driver;
    driver.set_parameters("FLOOD_SW", "1");
    driver.set_parameters("GPWS", "2");
    driver.set_parameters("TOGGLE7", "1");
    panel::cruise(driver.aircraft);
    driver.start();
    RADAR_SELECTOR = RADAR_SELECTOR_50;
    driver.frames(100);
    double sum = run_frames(&driver, count);
    RADAR_SELECTOR = RADAR_SELECTOR_OFF;
    std::printf("frames %d value %g\ngauges", count, sum);
    for (int i = 0; i < driver.gauge_count(); ++i) std::printf(" %s", driver.gauge(i)->name);
    std::printf("\n");
    driver.stop();
    return 0;
}
