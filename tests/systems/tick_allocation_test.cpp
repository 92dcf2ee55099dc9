// The systems tick allocates no memory: every allocation of the process, operator new and
// the C library's own included, is counted while the tick runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engines/engine_start.h"
#include "frame/lifecycle.h"
#include "support/allocation_counter.h"
#include "support/fake_host.h"
#include "systems/tick.h"
#include "systems/weather_radar.h"

namespace {

void* volatile probe_memory = nullptr;
int* volatile probe_number = nullptr;

TEST(TickAllocation, CountsAnAllocationWhenThereIsOne) {
    allocation_counter::start();
    probe_memory = std::malloc(16);
    probe_number = new int(3);
    EXPECT_EQ(allocation_counter::stop(), 2);
    delete probe_number;
    std::free(probe_memory);
}

TEST(TickAllocation, ManyTicksAllocateNothing) {
    fake::Host host;
    FSUIPC_LINKED = 1;  // every stage's gate open
    RADAR_ON = 1;
    prime_fuel_totalizer();
    systems_tick(0, os::kTimerMessage, 60, 0);

    allocation_counter::start();
    for (int i = 0; i < 20000; ++i) {
        // Take-off roll, lift-off and climb, engines lighting, power coming and going.
        host.token(1) = i;
        host.token(604) = i * 0.055;
        host.token(364) = (i / 500) % 2;
        host.token(131) = i > 3000 ? 1 : 0;
        LIGHTOFF_PROGRESS[0] = i < 3000 ? i / 9.0 : 0.0;
        host.token(60) = i < 8000 ? 1 : 0;
        host.token(61) = i < 8000 ? i * 0.02 : 170;
        host.token(128) = i % 3000 < 1500 ? 12000 : 16383;
        host.token(136) = i % 3000 < 1500 ? 12000 : 16000;
        host.token(632) = (i / 40) % 2;  // the simulator's injection coming and going
        WATER_INJECTION = 16 + (i / 700) % 4;
        host.token(329) = (i * 37) % 16384;
        host.token(332) = i < 9000 ? 16384 : 0;
        host.token(638) = 2500 + i % 100;
        host.token(304) = 40000 - i * 0.1;
        systems_tick(0, os::kTimerMessage, 60, 0);
    }
    EXPECT_EQ(allocation_counter::stop(), 0);
    lifecycle_state_reset();
    radar_settings_reset();
}

}  // namespace
