/*
 * Checks the emulated windows, timers, messages and call log behind the os calls. The clock moves
 * when a test advances it, sleeps, or waits for a message, so every expected time is exact. Timers
 * are dispatched while advance_ms runs but not during os::sleep_ms. Their callbacks append to the
 * global `firings`, which the fixture clears before each test along with the emulation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulated/emulated.h"

namespace {

// Holds both the emulated clock and the time handed to the callback, so a comparison shows whether
// the two agree. The defaulted operator lets whole vectors be compared.
struct Firing {
    std::uintptr_t id;
    std::uint64_t clock_ms;
    std::uint32_t time_ms;
    bool operator==(const Firing&) const = default;
};
std::vector<Firing> firings;

// The callback gets no pointer to the test, so it writes to the global list.
void record_firing(os::Window, std::uint32_t message, std::uintptr_t id, std::uint32_t time_ms) {
    EXPECT_EQ(message, os::kTimerMessage);
    firings.push_back({id, emulated::now_ms(), time_ms});
}

class Windows : public ::testing::Test {
   protected:
    void SetUp() override {
        emulated::reset();
        firings.clear();
        main = emulated::create_window("FS2KMAIN");
    }
    void TearDown() override { emulated::uninstall(); }
    os::Window main = 0;
};

// The clock stops at each due time on the way instead of jumping to 120, so each firing sees its
// own time. A timer due exactly at the end still fires, as 8 and 7 do at 120.
TEST_F(Windows, TimersFireAtTheirDueTimesInDueOrder) {
    ASSERT_TRUE(os::set_timer(main, 60, 55, record_firing));
    ASSERT_TRUE(os::set_timer(main, 8, 40, record_firing));
    ASSERT_TRUE(os::set_timer(main, 7, 20, record_firing));
    emulated::advance_ms(120);
    // At 40 both 8 and 7 fall due: the one set first fires first.
    std::vector<Firing> expected = {{7, 20, 20},    {8, 40, 40},   {7, 40, 40},  {60, 55, 55},
                                    {7, 60, 60},    {8, 80, 80},   {7, 80, 80},  {7, 100, 100},
                                    {60, 110, 110}, {8, 120, 120}, {7, 120, 120}};
    EXPECT_EQ(firings, expected);
    EXPECT_EQ(emulated::now_ms(), 120u);
}

// Window and id together name a timer, so the second call replaces the first instead of adding
// one. The new period counts from the call: 30 + 100 = 130, and nothing fires at 55.
TEST_F(Windows, SettingAnExistingTimerRestartsIt) {
    ASSERT_TRUE(os::set_timer(main, 60, 55, record_firing));
    emulated::advance_ms(30);
    ASSERT_TRUE(os::set_timer(main, 60, 100, record_firing));
    ASSERT_EQ(emulated::timers().size(), 1u);
    EXPECT_EQ(emulated::timers()[0].next_due_ms, 130u);
    emulated::advance_ms(200);
    EXPECT_EQ(firings, (std::vector<Firing>{{60, 130, 130}, {60, 230, 230}}));
}

TEST_F(Windows, KillAndDestroyStopTimers) {
    os::Window other = emulated::create_window("OTHER");
    ASSERT_TRUE(os::set_timer(main, 60, 55, record_firing));
    // The same id on another window is a separate timer, so killing the one leaves the other.
    ASSERT_TRUE(os::set_timer(other, 60, 55, record_firing));
    EXPECT_FALSE(os::kill_timer(main, 61));
    EXPECT_TRUE(os::kill_timer(main, 60));
    EXPECT_FALSE(os::kill_timer(main, 60));
    emulated::destroy_window(other);
    EXPECT_TRUE(emulated::timers().empty());
    // Neither a destroyed window nor 0 can own a timer.
    EXPECT_FALSE(os::set_timer(other, 1, 55, record_firing));
    EXPECT_FALSE(os::set_timer(0, 1, 55, record_firing));
    emulated::advance_ms(500);
    EXPECT_TRUE(firings.empty());
}

TEST_F(Windows, ATimerMayKillItselfOrStartAnother) {
    static os::Window window;
    window = main;
    // Changes the set of timers while advance_ms is working through it. Timer 1 fires at 10 and
    // removes itself; timer 2 counts from that moment, not from the end of the advance, and fires
    // at 25 and 40.
    auto once = [](os::Window w, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        firings.push_back({id, emulated::now_ms(), 0});
        os::kill_timer(w, id);
        os::set_timer(w, 2, 15, [](os::Window, std::uint32_t, std::uintptr_t i, std::uint32_t) {
            firings.push_back({i, emulated::now_ms(), 0});
        });
    };
    ASSERT_TRUE(os::set_timer(window, 1, 10, once));
    emulated::advance_ms(40);
    EXPECT_EQ(firings, (std::vector<Firing>{{1, 10, 0}, {2, 25, 0}, {2, 40, 0}}));
}

// The due times 55, 110 and 165 pass during the sleep. They give one late firing at 200, and the
// next comes at 220, the fourth multiple of 55, not at 255.
TEST_F(Windows, SleepMovesTheClockWithoutDispatching) {
    ASSERT_TRUE(os::set_timer(main, 60, 55, record_firing));
    os::sleep_ms(200);
    EXPECT_TRUE(firings.empty());
    EXPECT_EQ(emulated::now_ms(), 200u);
    // The missed firings collapse into one, then the timer keeps its grid.
    emulated::advance_ms(30);
    EXPECT_EQ(firings, (std::vector<Firing>{{60, 200, 200}, {60, 220, 220}}));
}

TEST_F(Windows, FindWindowAnswersTheFirstCreatedOfTheClass) {
    os::Window second = emulated::create_window("FS2KMAIN");
    EXPECT_EQ(os::find_window("FS2KMAIN"), main);
    emulated::destroy_window(main);
    // With the first window gone, the search moves on to the next of the same class.
    EXPECT_EQ(os::find_window("FS2KMAIN"), second);
    EXPECT_EQ(os::find_window("UIPCMAIN"), 0u);
    EXPECT_EQ(os::find_window(nullptr), 0u);
    EXPECT_EQ(os::active_window(), 0u);
    emulated::set_active_window(second);
    EXPECT_EQ(os::active_window(), second);
    emulated::destroy_window(second);
    // Destroying the active window leaves none active.
    EXPECT_EQ(os::active_window(), 0u);
}

// The name is compared without regard to case, and the numbers start at 0xC000, where Windows puts
// registered messages. An empty or null name gets 0.
TEST_F(Windows, RegisteredMessagesShareOneNumberPerName) {
    std::uint32_t ipc = os::register_window_message("FsasmLib:IPC");
    EXPECT_GE(ipc, 0xC000u);
    EXPECT_EQ(os::register_window_message("FSASMLIB:IPC"), ipc);
    EXPECT_NE(os::register_window_message("Other"), ipc);
    EXPECT_EQ(os::register_window_message(""), 0u);
    EXPECT_EQ(os::register_window_message(nullptr), 0u);
}

TEST_F(Windows, SendCallsTheHandlerOrTimesOut) {
    os::Window uipc = emulated::create_window("UIPCMAIN");
    std::uintptr_t reply = 0;

    // No handler: the send waits its whole time-out.
    EXPECT_FALSE(os::send_message_timeout(uipc, 0xC000, 1, 2, 2000, &reply));
    EXPECT_EQ(emulated::now_ms(), 2000u);
    // The send failed, yet the last error stays 0.
    EXPECT_EQ(os::last_error(), 0u);

    std::vector<std::uintptr_t> seen;
    bool answer = true;
    emulated::set_message_handler(
        uipc, [&](std::uint32_t message, std::uintptr_t first, std::intptr_t second, std::uintptr_t* out) {
            seen.insert(seen.end(), {message, first, static_cast<std::uintptr_t>(second)});
            *out = 1;
            return answer;
        });
    emulated::set_reply_delay(uipc, 5);
    EXPECT_TRUE(os::send_message_timeout(uipc, 0xC001, 7, 8, 2000, &reply));
    EXPECT_EQ(reply, 1u);
    EXPECT_EQ(seen, (std::vector<std::uintptr_t>{0xC001, 7, 8}));
    EXPECT_EQ(emulated::now_ms(), 2005u);

    answer = false;
    emulated::set_send_error(1460);
    reply = 0;
    EXPECT_FALSE(os::send_message_timeout(uipc, 0xC001, 7, 8, 100, &reply));
    // The handler did write 1, but a failed send does not pass it on to the caller.
    EXPECT_EQ(reply, 0u);
    EXPECT_EQ(os::last_error(), 1460u);
    EXPECT_EQ(emulated::now_ms(), 2105u);

    // An answer slower than the time-out is no answer.
    answer = true;
    emulated::set_reply_delay(uipc, 150);
    EXPECT_FALSE(os::send_message_timeout(uipc, 0xC001, 7, 8, 100, &reply));
    // The clock moves by the time-out of 100, not by the reply delay of 150.
    EXPECT_EQ(emulated::now_ms(), 2205u);

    // A window that does not exist fails at once.
    emulated::destroy_window(uipc);
    EXPECT_FALSE(os::send_message_timeout(uipc, 0xC001, 7, 8, 100, &reply));
    EXPECT_EQ(os::last_error(), 1400u);
    // No waiting this time: the clock stands where the previous send left it.
    EXPECT_EQ(emulated::now_ms(), 2205u);
}

// Runs without the fixture. Once the emulation is uninstalled, the calls answer with 0 or false
// instead of crashing.
TEST(NoBackend, NothingExists) {
    emulated::reset();
    emulated::uninstall();
    EXPECT_EQ(os::find_window("FS2KMAIN"), 0u);
    EXPECT_FALSE(os::set_timer(1, 60, 55, record_firing));
    EXPECT_EQ(os::create_sound_device(), 0u);
}

// Calls that fail are logged too. A known window appears by its class name, an unknown handle such
// as 99 as a number. The message number is written in hexadecimal, its two arguments and the
// time-out in decimal.
TEST_F(Windows, TheCallLogNamesEveryCallInOrder) {
    os::Window uipc = emulated::create_window("UIPCMAIN");
    // Drops whatever was logged so far, so the list starts with the find_window below.
    emulated::clear_call_log();
    os::find_window("FS2KMAIN");
    os::set_timer(main, 60, 55, record_firing);
    os::register_window_message("FsasmLib:IPC");
    std::uintptr_t reply = 0;
    os::send_message_timeout(uipc, 0xC000, 49153, 0, 2000, &reply);
    os::last_error();
    os::sleep_ms(100);
    os::active_window();
    os::kill_timer(main, 60);
    os::kill_timer(99, 60);
    os::SoundDevice device = os::create_sound_device();
    os::set_cooperative_level(device, main, os::kCooperativeNormal);
    os::SoundBufferDescription description{0x100E2, 22050, {1, 1, 22050, 44100, 2, 16}};
    os::SoundBuffer buffer = os::create_sound_buffer(device, description);
    void* first = nullptr;
    std::uint32_t bytes = 0;
    os::lock_sound_buffer(buffer, &first, &bytes, nullptr, nullptr);
    os::unlock_sound_buffer(buffer);
    os::set_sound_buffer_volume(buffer, -300);
    os::play_sound_buffer(buffer, false);
    os::play_sound_buffer(buffer, true);
    os::sound_buffer_status(buffer);
    os::stop_sound_buffer(buffer);
    os::set_sound_buffer_position(buffer, 0);
    os::release_sound_buffer(buffer);
    os::release_sound_device(device);
    std::vector<std::string> expected = {
        "find_window FS2KMAIN",
        "set_timer FS2KMAIN 60 55",
        "register_window_message FsasmLib:IPC",
        "send_message_timeout UIPCMAIN 0xC000 49153 0 2000",
        "last_error",
        "sleep_ms 100",
        "active_window",
        "kill_timer FS2KMAIN 60",
        "kill_timer 99 60",
        "create_sound_device",
        "set_cooperative_level 1",
        "create_sound_buffer 22050",
        "lock_sound_buffer 1",
        "unlock_sound_buffer 1",
        "set_sound_buffer_volume 1 -300",
        "play_sound_buffer 1 once",
        "play_sound_buffer 1 looping",
        "sound_buffer_status 1",
        "stop_sound_buffer 1",
        "set_sound_buffer_position 1 0",
        "release_sound_buffer 1",
        "release_sound_device",
    };
    EXPECT_EQ(emulated::call_log(), expected);
    emulated::set_call_log_enabled(false);
    os::find_window("FS2KMAIN");
    // Switching the log off keeps its entries and adds no new ones.
    EXPECT_EQ(emulated::call_log().size(), expected.size());
}

}  // namespace
