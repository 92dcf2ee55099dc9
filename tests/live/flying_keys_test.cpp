// The flying keys send the host's events with values from where the aircraft stands.
#include <gtest/gtest.h>

#include "host/aircraft.h"
#include "host/key_events.h"
#include "live/flying_keys.h"
#include "support/case_names.h"

namespace {

struct KeyCase {
    const char* name;
    const char* key;
    // Puts the aircraft where the row needs it. A plain function pointer, so the lambdas in the
    // table cannot capture anything.
    void (*set_up)(host::Aircraft& aircraft);
    std::uint32_t event;
    std::int32_t value;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// All engines get the same position, so the expected value does not depend on which lever the key
// reads.
void levers_at(host::Aircraft& a, double position) {
    for (host::Engine& engine : a.engines) engine.throttle = position;
}

// A throttle step is 1024: 8000 gives 9024 or 6976, and 16000 would give 17024 but stops at 16383.
// Back from reverse, -3000 goes straight to 0. Flaps move to the next detent in the key's
// direction, so 5000 becomes 6553 or 3277; at either end the value is sent again unchanged. The
// speed brake goes fully out from 0 and fully in from a part setting such as 4000. The autopilot
// key picks between two events by the master switch and sends 0 with both.
const KeyCase kCases[] = {
    {"ThrottleStepsForward", "throttle_increase", [](host::Aircraft& a) { levers_at(a, 8000); }, 0x100A1, 9024},
    {"ThrottleStepsBack", "throttle_decrease", [](host::Aircraft& a) { levers_at(a, 8000); }, 0x100A1, 6976},
    {"ThrottleOutOfReverseToIdle", "throttle_decrease", [](host::Aircraft& a) { levers_at(a, -3000); }, 0x100A1, 0},  // out of reverse to idle
    {"ThrottleStepStopsAtFull", "throttle_increase", [](host::Aircraft& a) { levers_at(a, 16000); }, 0x100A1, 16383},
    {"ThrottleCut", "throttle_cut", [](host::Aircraft& a) { levers_at(a, 12000); }, 0x100A1, 0},
    {"FlapsFromUpToTheFirstDetent", "flaps_extend", [](host::Aircraft& a) { a.flap_handle = 0; }, 0x100A2, 3277},
    {"FlapsFromADetentToTheNext", "flaps_extend", [](host::Aircraft& a) { a.flap_handle = 3277; }, 0x100A2, 6553},
    {"FlapsBetweenDetentsToTheNextDown", "flaps_extend", [](host::Aircraft& a) { a.flap_handle = 5000; }, 0x100A2, 6553},
    {"FlapsBetweenDetentsToTheNextUp", "flaps_retract", [](host::Aircraft& a) { a.flap_handle = 5000; }, 0x100A2, 3277},
    {"FlapsFromTheFirstDetentUp", "flaps_retract", [](host::Aircraft& a) { a.flap_handle = 3277; }, 0x100A2, 0},
    {"FlapsUpStayUp", "flaps_retract", [](host::Aircraft& a) { a.flap_handle = 0; }, 0x100A2, 0},
    {"FlapsFullStayFull", "flaps_extend", [](host::Aircraft& a) { a.flap_handle = 16383; }, 0x100A2, 16383},
    {"SpeedBrakeOut", "speed_brake", [](host::Aircraft& a) { a.spoiler_handle = 0; }, 0x100FA, 16383},
    {"SpeedBrakeIn", "speed_brake", [](host::Aircraft& a) { a.spoiler_handle = 4000; }, 0x100FA, 0},
    {"AutopilotOn", "autopilot", [](host::Aircraft& a) { a.autopilot.master = false; }, 0x10100, 0},
    {"AutopilotOff", "autopilot", [](host::Aircraft& a) { a.autopilot.master = true; }, 0x100FF, 0},
};

class FlyingKey : public testing::TestWithParam<KeyCase> {};

TEST_P(FlyingKey, SendsTheEventForWhereTheAircraftStands) {
    const KeyCase& c = GetParam();
    host::Aircraft aircraft;
    c.set_up(aircraft);
    const live::FlyingKey* key = live::find_flying_key(c.key);
    // The key is dereferenced next, so a name that is not found must end the test here.
    ASSERT_NE(key, nullptr);
    live::KeyPress press = key->press(aircraft);
    EXPECT_EQ(press.event, c.event);
    // Compared as signed, as the table holds it.
    EXPECT_EQ(static_cast<std::int32_t>(press.value), c.value);
}

INSTANTIATE_TEST_SUITE_P(Keys, FlyingKey, testing::ValuesIn(kCases), CaseName());

// Covers keys that have no row in the table. Each is pressed once on a fresh aircraft, so a key
// with two events, such as autopilot, has only the one for that state looked up.
TEST(FlyingKeys, EveryKeySendsAnEventTheHostKnows) {
    host::Aircraft aircraft;
    for (const live::FlyingKey& key : live::flying_keys())
        EXPECT_NE(host::find_key_event(key.press(aircraft).event), nullptr) << key.name;
}

TEST(FlyingKeys, PauseAndTheRateGoThroughTheHostsEvents) {
    host::Aircraft aircraft;
    // The value is passed as 0, since pause and rate are carried by the event alone.
    host::apply_key_event(aircraft, live::find_flying_key("pause")->press(aircraft).event, 0);
    EXPECT_TRUE(aircraft.paused);
    host::apply_key_event(aircraft, live::find_flying_key("rate_faster")->press(aircraft).event, 0);
    EXPECT_EQ(aircraft.simulation_rate, 2.0);
    // Each press is made from the aircraft as the one before left it. Four presses from 2.0 must
    // end exactly on the lower limit and not below it.
    for (int i = 0; i < 4; ++i) host::apply_key_event(aircraft, live::find_flying_key("rate_slower")->press(aircraft).event, 0);
    EXPECT_EQ(aircraft.simulation_rate, host::kSlowestSimulationRate);
}

}  // namespace
