// The FSUIPC window against the module's link: the handshake at the module's start and
// every fault option. The weather requests of the radar are tested white-box, with the
// radar switched on, in tests/fsuipc.
#include <cstring>

#include "host_support.h"

namespace {

const char* const kPanel = "[Window00]\nvisible=1\ngauge00=flightdeck!FLOOD_SW, 0, 0\n";

struct LinkRun {
    TemporaryFolder dir{"host_test"};
    host::Simulator sim;
    std::uint64_t connected_at = 0;
    std::uint32_t exchanges_at_start = 0;

    explicit LinkRun(const char* fsuipc, int version = 8) {
        host::SimulatorOptions options = host_test::options_in(dir, host_test::fresh_module(dir, "m"));
        options.fsuipc = fsuipc;
        options.fsuipc_simulator_version = version;
        std::string error;
        EXPECT_TRUE(sim.start(options, host_test::panel_from(kPanel), error)) << error;
        connected_at = sim.now_ms();
        exchanges_at_start = sim.fsuipc_status().exchanges;
    }
};

TEST(FsuipcLink, HandshakeAtTheModuleStart) {
    LinkRun run("none");
    host::Simulator::FsuipcStatus status = run.sim.fsuipc_status();
    ASSERT_TRUE(status.present);
    EXPECT_EQ(status.client_id, 1004u);  // the first open pass writes 1004 to 0x330A
    // version 7 asked first and refused by a simulator reporting 8, then 8: one exchange each
    EXPECT_EQ(run.exchanges_at_start, 2u);
    run.sim.advance_ms(10000);
    EXPECT_TRUE(run.sim.running());
}

// Each fault as the module's start meets it: how many exchanges the window answered during
// the two opens, and how long the start blocked the host's thread. The module keeps running.
TEST(FsuipcLink, EveryFaultOptionLeavesTheModuleRunning) {
    struct Case {
        const char* fault;
        int version;
        std::uint32_t exchanges;
        std::uint64_t blocked_at_least_ms;
    } cases[] = {
        {"none", 7, 1, 100},
        {"none", 9, 2, 200},
        {"absent", 8, 0, 0},
        {"too-old", 8, 2, 200},
        {"not-the-simulator", 8, 2, 200},
        {"never-answers", 8, 0, 2 * 9 * 2000},
        {"reply-not-one", 8, 2, 0},
        {"corrupt-identifiers", 8, 2, 0},  // a malformed queue is answered with 0
        {"corrupt-counts", 8, 2, 0},
        {"corrupt-destinations", 8, 2, 200},
        {"corrupt-data", 8, 2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault + std::string(" version ") + std::to_string(c.version));
        LinkRun run(c.fault, c.version);
        EXPECT_EQ(run.exchanges_at_start, c.exchanges);
        EXPECT_GE(run.connected_at, c.blocked_at_least_ms);
        run.sim.advance_ms(5000);
        EXPECT_TRUE(run.sim.running());
        EXPECT_EQ(run.sim.fsuipc_status().present, std::strcmp(c.fault, "absent") != 0);
    }
}

}  // namespace
