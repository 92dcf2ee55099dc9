// The battery switch's power rules and the ground crew's sequence: what each move or call
// switches on the host, when ground power and the air cart arrive, and what needs power and
// the ground under the wheels.
#include "overhead_fixture.h"

namespace overhead_test {
namespace {

// Expected key events. The vectors built from these are compared whole, so their order counts too:
// battery, then avionics, then generator.
const fake::KeyEvent BATTERY{KEY_BATTERY_MASTER, 0};
const fake::KeyEvent AVIONICS{KEY_AVIONICS_MASTER, 0};
const fake::KeyEvent GENERATOR{KEY_GENERATOR_SWITCH, 0};

class BatterySwitch : public Overhead {
   protected:
    // Stands in for the host's side of the electrics. The combustion index counts from zero, so 2
    // is engine 3; the disconnect test uses 0 for engine 1.
    void set_host(double battery, double avionics, double generator, double engine_3) {
        token(TOKEN_BATTERY_MASTER) = battery;
        token(TOKEN_AVIONICS_MASTER) = avionics;
        token(TOKEN_GENERATOR_SWITCH) = generator;
        token(token_combustion(2)) = engine_3;
    }
};

// The table holds one rule: if the battery master is already where the move would put it, no key
// goes out, whatever the others read. Otherwise the battery key goes first, followed by avionics
// and generator only where they still differ. With avionics already off, switching the battery off
// sends battery and generator. A running engine suppresses the keys of a move to off, yet the
// switch still moves.
TEST_F(BatterySwitch, MovesSwitchTheHostsPowerAsTheyShould) {
    struct Case {
        const char* what;
        std::int32_t from;
        // Positions run 0 external, 1 off, 2 battery, so TOP lowers the number by one and BOTTOM
        // raises it, stopping at either end.
        int area;
        std::int32_t connected;  // EXT_POWER_CONNECTED
        double battery, avionics, generator, engine_3;
        std::int32_t to;
        std::vector<fake::KeyEvent> keys;
        bool inverters;
        // Connected ground power is not enough: with the master on already, moving up to external
        // leaves this at 0.
        std::int32_t in_use;  // EXT_POWER_IN_USE after the move (1 before it when from external)
    } cases[] = {
        {"battery on", 1, BOTTOM, 0, 0, 0, 0, 0, 2, {BATTERY, AVIONICS, GENERATOR}, true, 0},
        {"battery on, the others on already", 1, BOTTOM, 0, 0, 1, 1, 0, 2, {BATTERY}, true, 0},
        {"battery on, master on already", 1, BOTTOM, 0, 1, 0, 0, 0, 2, {}, false, 0},
        {"external without ground power", 1, TOP, 0, 0, 0, 0, 0, 0, {}, false, 0},
        {"external on ground power", 1, TOP, 1, 0, 0, 0, 0, 0, {BATTERY, AVIONICS, GENERATOR}, true, 1},
        {"external, master on already", 1, TOP, 1, 1, 1, 1, 0, 0, {}, false, 0},
        {"battery off", 2, TOP, 0, 1, 1, 1, 0, 1, {BATTERY, AVIONICS, GENERATOR}, false, 0},
        {"battery off, avionics off already", 2, TOP, 0, 1, 0, 1, 0, 1, {BATTERY, GENERATOR}, false, 0},
        {"battery off with an engine running", 2, TOP, 0, 1, 1, 1, 1, 1, {}, false, 0},
        {"battery off, master off already", 2, TOP, 0, 0, 1, 1, 0, 1, {}, false, 0},
        {"external off", 0, BOTTOM, 1, 1, 1, 1, 0, 1, {BATTERY, AVIONICS, GENERATOR}, false, 0},
        {"external off with an engine running", 0, BOTTOM, 1, 1, 1, 1, 1, 1, {}, false, 0},
        {"beyond battery", 2, BOTTOM, 0, 0, 0, 0, 0, 2, {}, false, 0},
        {"beyond external", 0, TOP, 1, 0, 0, 0, 0, 0, {}, false, 1},
    };
    for (const Case& c : cases) {
        // Starts the case on a fresh host and module state; otherwise switch position, sounds and
        // keys would carry over from the row before.
        SetUp();
        BATTERY_SWITCH = c.from;
        EXT_POWER_CONNECTED = c.connected;
        // Keeps the starting state consistent, so the rows that leave external show the flag being
        // cleared and the one that stays there shows it kept.
        EXT_POWER_IN_USE = c.from == BATTERY_EXTERNAL ? 1 : 0;
        set_host(c.battery, c.avionics, c.generator, c.engine_3);
        std::vector<fake::KeyEvent> keys;
        // The nested calls record sounds and keys from a single click. Clicking once for each
        // record would move the switch twice.
        std::vector<SoundId> sounds = sounds_of([&] { keys = keys_of([&] { click("BATTERYSW", c.area); }); });
        EXPECT_EQ(BATTERY_SWITCH, c.to) << c.what;
        EXPECT_EQ(shown("BATTERYSW"), c.to) << c.what;
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(EXT_POWER_IN_USE, c.in_use) << c.what;
        // The click sound belongs to the movement, not to the power: a move that sends no keys
        // still clicks, and a press beyond either end is silent.
        bool moved = c.to != c.from;
        std::vector<SoundId> expected;
        if (moved) expected.push_back(SOUND_BIG_SWITCH_CLICK);
        if (c.inverters) expected.push_back(SOUND_INVERTERS);
        EXPECT_EQ(sounds, expected) << c.what;
        if (c.inverters) {
            EXPECT_TRUE(sound(SOUND_INVERTERS).looping) << c.what;
        }
    }
}

// A master of 0 puts the switch at off even with ground power in use. A master of 1 picks battery
// or external by the in-use flag and starts the inverters. A reading of 0.5 is neither, so the
// switch stays at its starting 2 and nothing hums.
TEST_F(BatterySwitch, FollowsTheHostsBatteryMaster) {
    struct Case {
        double battery;
        std::int32_t in_use;
        std::int32_t position;
        bool inverters;
    } cases[] = {
        {0, 0, 1, false}, {0, 1, 1, false}, {1, 0, 2, true}, {1, 1, 0, true}, {0.5, 0, 2, false},
    };
    for (const Case& c : cases) {
        SetUp();
        BATTERY_SWITCH = 2;
        EXT_POWER_IN_USE = c.in_use;
        token(TOKEN_BATTERY_MASTER) = c.battery;
        battery_switch_follow_host();
        EXPECT_EQ(BATTERY_SWITCH, c.position) << c.battery << " in use " << c.in_use;
        // The sound must be both running and looping; a single pass of it would not count as the
        // hum.
        EXPECT_EQ(sound(SOUND_INVERTERS).playing && sound(SOUND_INVERTERS).looping, c.inverters) << c.battery;
    }
}

class GroundCrew : public Overhead {
   protected:
    // Time moves only when a test sets it, and the timers are looked at only in this gauge's
    // pre-update, so both steps are needed for anything to arrive.
    void at_tick(double tick) {
        token(TOKEN_TICKS) = tick;
        service("MECH_CALL", SERVICE_PRE_UPDATE);
    }
    double power_light() { return shown("EXTPWR_AVAIL"); }
};

// Ground power is plugged in 48 ticks after the first call, the air cart runs 310 ticks
// after the second.
TEST_F(GroundCrew, GroundPowerAndAirCartArriveOnTime) {
    // The call is made at the fixture's tick 1000, so the plug is due at 1048. Arrival needs a
    // count past the due tick: 1048 itself still reads unconnected, 1049 connected.
    EXPECT_EQ(sounds_of([&] { click("MECH_CALL"); }), std::vector<SoundId>{SOUND_EXTERNAL_ELEC});
    EXPECT_EQ(GROUND_CREW_STATE, 1);
    struct Step {
        double tick;
        std::int32_t connected;
    } plug[] = {{1000, 0}, {1047, 0}, {1048, 0}, {1049, 1}, {1200, 1}};
    for (const Step& step : plug) {
        at_tick(step.tick);
        EXPECT_EQ(EXT_POWER_CONNECTED, step.connected) << step.tick;
        EXPECT_EQ(power_light(), step.connected == 1 ? 0 : -1) << step.tick;
    }

    // Due at 2000 + 310 = 2310, so 2310.5 is already late enough. Had the fraction been kept, the
    // due time would be 2310.7 and that step would fail.
    token(TOKEN_TICKS) = 2000.7;  // whole ticks: the request counts from 2000
    EXPECT_EQ(sounds_of([&] { click("MECH_CALL"); }), std::vector<SoundId>{SOUND_COCKPIT_TO_GROUND});
    EXPECT_EQ(GROUND_CREW_STATE, 2);
    struct CartStep {
        double tick;
        std::int32_t air_cart;
    } cart[] = {{2001, 0}, {2310, 0}, {2310.5, 1}, {2400, 1}};
    for (const CartStep& step : cart) {
        at_tick(step.tick);
        EXPECT_EQ(AIR_CART, step.air_cart) << step.tick;
        EXPECT_EQ(EXT_POWER_CONNECTED, 1) << step.tick;
    }
    EXPECT_TRUE(sound(SOUND_AIR_CART).playing);
    EXPECT_TRUE(sound(SOUND_AIR_CART).looping);
}

// Both waits, due at 1048 and 1310, are long over by tick 5000, but being off the ground holds the
// arrivals back without dropping them. They come at the first update with the wheels down.
TEST_F(GroundCrew, NeitherArrivesOffTheGround) {
    click("MECH_CALL");
    click("MECH_CALL");
    token(TOKEN_ON_GROUND) = 0;
    at_tick(5000);
    EXPECT_EQ(EXT_POWER_CONNECTED, 0);
    EXPECT_EQ(AIR_CART, 0);
    token(TOKEN_ON_GROUND) = 1;
    at_tick(5001);
    EXPECT_EQ(EXT_POWER_CONNECTED, 1);
    EXPECT_EQ(AIR_CART, 1);
}

// The crew answer only a powered interphone on the ground; the third call is always heard.
TEST_F(GroundCrew, CallsNeedPowerAndTheGroundExceptTheDisconnect) {
    struct Case {
        std::int32_t from;
        std::int32_t power;
        // Only a value of exactly 1 counts as on the ground; the row with 2 is refused like the
        // one with 0.
        double on_ground;
        std::int32_t to;
        std::vector<SoundId> sounds;
    } cases[] = {
        {0, 1, 1, 1, {SOUND_EXTERNAL_ELEC}},
        {0, 0, 1, 0, {}},
        {0, 1, 0, 0, {}},
        {0, 1, 2, 0, {}},
        {1, 1, 1, 2, {SOUND_COCKPIT_TO_GROUND}},
        {1, 0, 1, 1, {}},
        {1, 1, 0, 1, {}},
        {2, 0, 0, 3, {}},
        {3, 1, 1, 0, {SOUND_CLEAR_ENGINE}},
        {3, 0, 1, 4, {}},
        {3, 1, 0, 4, {}},
        {4, 1, 1, 0, {}},
        {4, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Sets the stage directly instead of clicking up to it, so no timers are pending and no
        // air cart is present. That is why the disconnect from 2 is silent here.
        GROUND_CREW_STATE = c.from;
        ELEC_POWER = c.power;
        token(TOKEN_ON_GROUND) = c.on_ground;
        // With the switch at external and no engine running, the disconnect would start the
        // sequence over at 0 rather than go on to 3.
        BATTERY_SWITCH = BATTERY_ON;
        EXPECT_EQ(sounds_of([&] { click("MECH_CALL"); }), c.sounds) << "from " << c.from << " power " << c.power;
        EXPECT_EQ(GROUND_CREW_STATE, c.to) << "from " << c.from << " power " << c.power << " ground " << c.on_ground;
    }
}

// The third call takes everything away; standing on ground power alone, the aircraft's
// power goes with it and the sequence starts over.
TEST_F(GroundCrew, DisconnectTakesGroundPowerAndAirCartAway) {
    struct Case {
        const char* what;
        std::int32_t battery_switch;
        double engine_1;
        std::int32_t air_cart;
        std::vector<SoundId> sounds;
        std::vector<fake::KeyEvent> keys;
        std::int32_t state;
    } cases[] = {
        {"on ground power", BATTERY_EXTERNAL, 0, 1, {SOUND_EXTERNAL_AIR_OFF}, {BATTERY}, 0},
        {"on ground power, no air cart yet", BATTERY_EXTERNAL, 0, 0, {}, {BATTERY}, 0},
        {"on ground power with an engine running", BATTERY_EXTERNAL, 1, 1, {SOUND_EXTERNAL_AIR_OFF}, {}, 3},
        {"on battery", BATTERY_ON, 0, 1, {SOUND_EXTERNAL_AIR_OFF}, {}, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        click("MECH_CALL");
        click("MECH_CALL");
        // Both calls were made at tick 1000, so 2000 is past both due times, while 1100 lies
        // between 1048 and 1310: power is connected and the air cart still pending.
        at_tick(c.air_cart == 1 ? 2000 : 1100);
        ASSERT_EQ(EXT_POWER_CONNECTED, 1) << c.what;
        ASSERT_EQ(AIR_CART, c.air_cart) << c.what;
        // Written directly rather than clicked, so that no power keys are sent on the way.
        BATTERY_SWITCH = c.battery_switch;
        EXT_POWER_IN_USE = c.battery_switch == BATTERY_EXTERNAL ? 1 : 0;
        play_looping(SOUND_INVERTERS);
        // Looping on purpose: sounds_of first ends the one-shot sounds, and then the later check
        // that this one was stopped would prove nothing.
        play_looping(SOUND_COCKPIT_TO_GROUND);
        token(token_combustion(0)) = c.engine_1;

        std::vector<fake::KeyEvent> keys;
        std::vector<SoundId> sounds = sounds_of([&] { keys = keys_of([&] { click("MECH_CALL"); }); });
        EXPECT_EQ(sounds, c.sounds) << c.what;
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(GROUND_CREW_STATE, c.state) << c.what;
        EXPECT_EQ(EXT_POWER_CONNECTED, 0) << c.what;
        EXPECT_EQ(EXT_POWER_IN_USE, 0) << c.what;
        EXPECT_EQ(AIR_CART, 0) << c.what;
        EXPECT_FALSE(sound(SOUND_AIR_CART).playing) << c.what;
        EXPECT_FALSE(sound(SOUND_COCKPIT_TO_GROUND).playing) << c.what;
        // The inverters stop only in the rows where the battery key went out; on battery or with
        // an engine running they keep humming.
        EXPECT_EQ(sound(SOUND_INVERTERS).playing, c.keys.empty()) << c.what;

        // The timers went with them: nothing arrives later.
        at_tick(9000);
        // For the row without an air cart this shows its pending arrival at 1310 was cancelled,
        // not just delayed.
        EXPECT_EQ(EXT_POWER_CONNECTED, 0) << c.what;
        EXPECT_EQ(AIR_CART, 0) << c.what;
    }
}

// Ground power connected, the battery switch put up to external: on ground power, and the
// switch shows it after the host's battery master followed.
TEST_F(GroundCrew, BatterySwitchUpPutsTheAircraftOnGroundPower) {
    click("MECH_CALL");
    click("BATTERYSW", TOP);
    EXPECT_EQ(BATTERY_SWITCH, BATTERY_EXTERNAL);
    EXPECT_EQ(EXT_POWER_IN_USE, 0) << "no ground power yet";
    // Back to off first, since a further press upward at external does nothing. The switch has to
    // make the move again once power is there.
    click("BATTERYSW", BOTTOM);

    at_tick(1049);
    std::vector<fake::KeyEvent> keys = keys_of([&] { click("BATTERYSW", TOP); });
    EXPECT_EQ(keys, (std::vector<fake::KeyEvent>{BATTERY, AVIONICS, GENERATOR}));
    EXPECT_EQ(EXT_POWER_IN_USE, 1);
    // The test sets the master itself before following it. With ground power in use, a master of 1
    // must give external, not battery.
    token(TOKEN_BATTERY_MASTER) = 1;
    battery_switch_follow_host();
    EXPECT_EQ(BATTERY_SWITCH, BATTERY_EXTERNAL);
}

}  // namespace
}  // namespace overhead_test
