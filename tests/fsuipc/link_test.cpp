// The FSUIPC link against a stand-in window system and an honest or hostile peer.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>

#include "fake_system.h"
#include "fsuipc_window.h"
#include "platform/fsuipc.h"
#include "support/case_names.h"

namespace {

using fake::Record;

// Joins the link to an honest window through the fake system. The tests then change one side: the
// system's failures, the window's fault or the whole peer.
class Link : public testing::Test {
   protected:
    void SetUp() override {
        fake::install();
        fake::system().peer = [this](std::uintptr_t atom, std::uintptr_t* reply) { return window.answer(atom, reply); };
    }
    void TearDown() override {
        // Closing here as well lets a test end with the link open without affecting the next one.
        fsuipc_close();
        fake::uninstall();
    }
    // Opens the link and then clears the counts of sends and sleeps, so a test counts only its own
    // exchange. The recorded time-outs and names are kept.
    void open_link() {
        std::uint32_t result = 99;
        ASSERT_TRUE(fsuipc_open(8, &result));
        ASSERT_EQ(result, FSUIPC_OK);
        fake::system().sends = 0;
        fake::system().sleeps.clear();
    }
    // From here on the peer is `peer`, which sees the memory before the reply.
    void answer_with(std::function<void(fake::Memory&)> rewrite, std::uintptr_t reply_value = 1) {
        fake::system().peer = [this, rewrite, reply_value](std::uintptr_t atom, std::uintptr_t* reply) {
            // The window answers first, so the rooms hold real data before rewrite changes the
            // queue. Its own reply value is replaced by reply_value.
            window.answer(atom, reply);
            fake::Memory memory(atom);
            // The records are taken before the rewrite and so show what the link sent, not what
            // the peer made of it.
            seen = fake::records(memory);
            rewrite(memory);
            *reply = reply_value;
            return true;
        };
    }

    fsuipc_host::FsuipcWindow window;
    std::vector<Record> seen;
};

// The counter part of "FsasmLib:IPC:<pid>:<counter>", after checking the rest of the name.
std::uint32_t counter_in(const std::string& name) {
    std::smatch parts;
    // Both numbers are in upper-case hexadecimal, and the first must be this process's own id.
    EXPECT_TRUE(std::regex_match(name, parts, std::regex("FsasmLib:IPC:([0-9A-F]+):([0-9A-F]+)"))) << name;
    if (parts.size() != 3) return 0;
    EXPECT_EQ(std::stoul(parts[1], nullptr, 16), os::current_process_id());
    return static_cast<std::uint32_t>(std::stoul(parts[2], nullptr, 16));
}

bool name_in_use(const std::string& name) {
    os::SharedMemory memory = os::open_shared_memory(name.c_str());
    // The probe's handle is closed at once, because an open handle would itself keep the name in
    // use.
    if (memory != 0) os::close_shared_memory(memory);
    return memory != 0;
}

// Every atom the link added is deleted, and the memory of its name is gone.
void expect_nothing_left_behind() {
    for (const fake::AddedAtom& added : fake::added_atoms) {
        char name[64];
        EXPECT_FALSE(os::global_atom_name(added.atom, name, sizeof name)) << added.name;
        EXPECT_FALSE(name_in_use(added.name)) << added.name;
    }
}

TEST_F(Link, AsksForSeven_UnderEight_LeavesNothingBehind_ThenEightOpensWithTheNextCounter) {
    std::uint32_t result = 99;
    // The window reports version 8, so asking for 7 fails after the handshake, when the atom and
    // the memory already exist and have to be released.
    EXPECT_FALSE(fsuipc_open(7, &result));
    EXPECT_EQ(result, FSUIPC_WRONG_SIMULATOR);
    ASSERT_FALSE(fake::system().names.empty());
    std::string first = fake::system().names.front();
    expect_nothing_left_behind();
    EXPECT_FALSE(fsuipc_read(0x3304, 4, nullptr, &result));
    EXPECT_EQ(result, FSUIPC_NOT_OPEN);

    int sends = fake::system().sends;
    EXPECT_TRUE(fsuipc_open(8, &result));
    EXPECT_EQ(result, FSUIPC_OK);
    std::string second = fake::system().names.back();
    // The failed opening used up its counter too, so the name is not reused for the next attempt.
    EXPECT_EQ(counter_in(second), counter_in(first) + 1);
    EXPECT_TRUE(name_in_use(second));
    // The handshake needs a single exchange when the first answer is good.
    EXPECT_EQ(fake::system().sends, sends + 1);
    EXPECT_EQ(window.client_id(), 1004u);

    EXPECT_FALSE(fsuipc_open(8, &result));
    EXPECT_EQ(result, FSUIPC_ALREADY_OPEN);
    EXPECT_TRUE(name_in_use(second));  // the open link is kept
    fsuipc_close();
    expect_nothing_left_behind();
    fsuipc_close();  // closing twice is harmless
}

// arrange prepares the system and the window before the opening; asked is the simulator version
// requested, where 0 means any.
struct OpenCase {
    const char* name;
    std::function<void(fake::System&, fsuipc_host::FsuipcWindow&)> arrange;
    std::uint32_t asked;
    std::uint32_t expected;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OpenCodes : public Link, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCodes, ResultCode) {
    GetParam().arrange(fake::system(), window);
    std::uint32_t result = 99;
    EXPECT_EQ(fsuipc_open(GetParam().asked, &result), GetParam().expected == FSUIPC_OK);
    EXPECT_EQ(result, GetParam().expected);
    if (result != FSUIPC_OK) {
        // After a failed opening the link must behave as if it had not been opened, and leave no
        // atom or memory behind.
        EXPECT_FALSE(fsuipc_process(&result));
        EXPECT_EQ(result, FSUIPC_NOT_OPEN);
        expect_nothing_left_behind();
    }
}

using fsuipc_host::Fault;
// The cases follow the opening step by step: finding a window, registering the message, making the
// atom and mapping, then the handshake. A version rejected through the FS98 window has a code of
// its own.
const OpenCase kOpenCases[] = {
    {"AnyVersion", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_simulator_version(9); }, 0, FSUIPC_OK},
    {"Fs98WindowOnly",
     [](fake::System& s, fsuipc_host::FsuipcWindow&) {
         // With the first window class missing, the link has to fall back to the FS98 one.
         s.uipc_window = false;
         s.fs98_window = true;
     },
     8, FSUIPC_OK},
    {"NoWindow", [](fake::System& s, fsuipc_host::FsuipcWindow&) { s.uipc_window = false; }, 8, FSUIPC_NO_WINDOW},
    {"RegisterFails", [](fake::System& s, fsuipc_host::FsuipcWindow&) { s.message = 0; }, 8, FSUIPC_REGISTER_FAILED},
    {"AtomRefused", [](fake::System&, fsuipc_host::FsuipcWindow&) { fake::refuse_atom = true; }, 8, FSUIPC_ATOM_FAILED},
    {"MappingRefused", [](fake::System&, fsuipc_host::FsuipcWindow&) { fake::refuse_mapping = true; }, 8,
     FSUIPC_MAP_FAILED},
    {"FsuipcTooOld", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_fault(Fault::fsuipc_too_old); }, 8,
     FSUIPC_VERSION_REJECTED},
    {"NotTheSimulator", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_fault(Fault::not_the_simulator); }, 8,
     FSUIPC_VERSION_REJECTED},
    {"Fs98TooOld",
     [](fake::System& s, fsuipc_host::FsuipcWindow& w) {
         s.uipc_window = false;
         s.fs98_window = true;
         w.set_fault(Fault::fsuipc_too_old);
     },
     8, FSUIPC_FS98_VERSION_REJECTED},
    {"Fs98NotTheSimulator",
     [](fake::System& s, fsuipc_host::FsuipcWindow& w) {
         // Asking for any version does not help here: the peer must still identify itself as the
         // simulator.
         s.uipc_window = false;
         s.fs98_window = true;
         w.set_fault(Fault::not_the_simulator);
     },
     0, FSUIPC_FS98_VERSION_REJECTED},
    {"VersionSixAskedSeven", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_simulator_version(6); }, 7,
     FSUIPC_WRONG_SIMULATOR},
    {"NeverAnswers", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_fault(Fault::never_answers); }, 8,
     FSUIPC_TIMED_OUT},
    {"SendsFailWithError",
     [](fake::System& s, fsuipc_host::FsuipcWindow&) {
         // -1 makes the sends fail without end. The non-zero error code is what separates this
         // result from a time-out.
         s.failing_sends = -1;
         s.send_error = 1400;
     },
     8, FSUIPC_SEND_FAILED},
    {"ReplyNotOne", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_fault(Fault::reply_not_one); }, 8,
     FSUIPC_REPLY_REFUSED},
    {"RecordsRewritten", [](fake::System&, fsuipc_host::FsuipcWindow& w) { w.set_fault(Fault::corrupt_counts); }, 8,
     FSUIPC_REPLY_REFUSED},
};
INSTANTIATE_TEST_SUITE_P(Open, OpenCodes, testing::ValuesIn(kOpenCases), CaseName{});

TEST_F(Link, MemoryOfTheNameAlreadyThere_Gives5_AndLeavesItToItsOwner) {
    // One complete opening reveals the current counter, so the name the next opening will use can
    // be predicted.
    open_link();
    std::uint32_t counter = counter_in(fake::system().names.back());
    fsuipc_close();
    char name[64];
    std::snprintf(name, sizeof name, "FsasmLib:IPC:%X:%X", os::current_process_id(), counter + 1);
    bool existed = true;
    // The test takes that name first, so the link finds memory that it did not create.
    os::SharedMemory squatter = os::create_shared_memory(name, 0x8000, &existed);
    ASSERT_FALSE(existed);

    std::uint32_t result = 99;
    EXPECT_FALSE(fsuipc_open(8, &result));
    EXPECT_EQ(result, FSUIPC_MEMORY_FAILED);
    // The link must give up without removing the other owner's memory; the name disappears only
    // once that owner closes its handle.
    EXPECT_TRUE(name_in_use(name));
    os::close_shared_memory(squatter);
    EXPECT_FALSE(name_in_use(name));
}

// A peer that answers nothing useful for the first `silent` exchanges.
TEST_F(Link, HandshakeRetriesUpToFivePasses_IdentifiesItselfOnlyOnTheFirst) {
    // With 2 silent exchanges the third succeeds; with 5 the handshake runs out of passes and the
    // version is rejected.
    for (int silent : {2, 5}) {
        SCOPED_TRACE(silent);
        fake::install();
        std::vector<std::vector<Record>> exchanges;
        fake::system().peer = [&](std::uintptr_t atom, std::uintptr_t* reply) {
            fake::Memory memory(atom);
            // The queue is recorded before the window answers, so these are the records as the
            // link sent them.
            exchanges.push_back(fake::records(memory));
            *reply = 1;
            // A silent exchange still counts as handled with reply 1, but fills in no data, so the
            // link sees no version and tries again.
            return static_cast<int>(exchanges.size()) > silent ? window.answer(atom, reply) : true;
        };
        std::uint32_t result = 99;
        fsuipc_open(8, &result);
        EXPECT_EQ(result, silent < 5 ? FSUIPC_OK : FSUIPC_VERSION_REJECTED);
        // min(silent + 1, 5) gives 3 exchanges for 2 silent ones and 5 for 5.
        ASSERT_EQ(exchanges.size(), static_cast<std::size_t>(std::min(silent + 1, 5)));
        // The two reads are repeated in each pass, while the 2-byte write to 0x330A belongs to the
        // first pass alone.
        EXPECT_EQ(exchanges[0], (std::vector<Record>{{1, 0x3304, 4}, {1, 0x3308, 4}, {2, 0x330A, 2}}));
        for (std::size_t i = 1; i < exchanges.size(); ++i)
            EXPECT_EQ(exchanges[i], (std::vector<Record>{{1, 0x3304, 4}, {1, 0x3308, 4}}));
        // Every pass waits 100 ms once, including the one that succeeds.
        EXPECT_EQ(fake::system().sleeps, std::vector<std::uint32_t>(exchanges.size(), 100));
        fsuipc_close();
    }
}

TEST_F(Link, NotOpen_Gives9) {
    std::uint32_t result = 99, value = 0;
    EXPECT_FALSE(fsuipc_read(0x3304, 4, &value, &result));
    EXPECT_EQ(result, FSUIPC_NOT_OPEN);
    // result is set back before each call, so a code left by the previous one cannot pass for a
    // fresh answer.
    result = 99;
    EXPECT_FALSE(fsuipc_write(0xCC04, 4, &value, &result));
    EXPECT_EQ(result, FSUIPC_NOT_OPEN);
    result = 99;
    EXPECT_FALSE(fsuipc_process(&result));
    EXPECT_EQ(result, FSUIPC_NOT_OPEN);
    // The refusal happens before anything is sent.
    EXPECT_EQ(fake::system().sends, 0);
}

TEST_F(Link, EmptyQueue_Gives10_SendsNothing) {
    open_link();
    std::uint32_t result = 99;
    EXPECT_FALSE(fsuipc_process(&result));
    EXPECT_EQ(result, FSUIPC_NOTHING_QUEUED);
    EXPECT_EQ(fake::system().sends, 0);
}

struct QueueCase {
    bool read;
    std::uint32_t bytes;
    bool accepted;
};

// Each case after a 4-byte read already queued (20 bytes): the limit counts from there.
TEST_F(Link, QueueLimit_RefusalLeavesTheQueueUnchanged) {
    // The records and a 4-byte end record must fit in 0x7F00 = 32512 bytes. The largest read is
    // 32472 bytes: 20 + 16 + 32472 + 4 = 32512. A write header is 4 bytes shorter, so its limit is
    // 4 bytes higher. The two huge counts would wrap a 32-bit sum and seem to fit.
    const QueueCase cases[] = {
        {true, 0x7F00, false},           {true, 0x7F00 - 20 - 20, true},   {true, 0x7F00 - 20 - 19, false},
        {false, 0x7F00 - 20 - 16, true}, {false, 0x7F00 - 20 - 15, false}, {true, 0xFFFFFFFF, false},
        {false, 0xFFFFFFF0, false},
    };
    open_link();
    // The write of 0xFFFFFFF0 bytes claims far more than this array holds, so it must be refused
    // before any copying.
    static std::array<std::uint8_t, 0x7F00> bytes{};
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::uint32_t result = 99, version = 0;
        // This read comes first in each case and must survive a refusal that follows it.
        ASSERT_TRUE(fsuipc_read(0x3304, 4, &version, &result));
        bool queued = c.read ? fsuipc_read(0x1000, c.bytes, nullptr, &result)
                             : fsuipc_write(0x1000, c.bytes, bytes.data(), &result);
        EXPECT_EQ(queued, c.accepted);
        EXPECT_EQ(result, c.accepted ? FSUIPC_OK : FSUIPC_QUEUE_FULL);
        answer_with([](fake::Memory&) {});
        // Processing also empties the queue, so the next case starts from nothing.
        EXPECT_TRUE(fsuipc_process(&result));
        std::vector<Record> expected{{1, 0x3304, 4}};
        if (c.accepted) expected.push_back({c.read ? 1u : 2u, 0x1000, c.bytes});
        EXPECT_EQ(seen, expected);
        // The first read is still delivered, whether or not the second request was accepted.
        EXPECT_EQ(version, 0x39990000u);
    }
}

TEST_F(Link, WriteCopiesAtOnce_ReadWithoutDestinationOrCountIsSentButNotDelivered) {
    open_link();
    std::uint32_t result = 99;
    double lat = 47.5;
    ASSERT_TRUE(fsuipc_write(0xCC10, 8, &lat, &result));
    // Changed after queueing: the peer must receive 47.5, since the write took its copy at the
    // call.
    lat = -1;
    std::uint32_t untouched = 0xA5A5A5A5;
    ASSERT_TRUE(fsuipc_read(0x3304, 4, nullptr, &result));
    // A count of zero still makes a record of its own, but there is nothing to deliver, so
    // untouched keeps its value.
    ASSERT_TRUE(fsuipc_read(0x3304, 0, &untouched, &result));
    answer_with([](fake::Memory&) {});
    EXPECT_TRUE(fsuipc_process(&result));
    EXPECT_EQ(seen, (std::vector<Record>{{2, 0xCC10, 8}, {1, 0x3304, 4}, {1, 0x3304, 0}}));
    EXPECT_EQ(window.requested_lat(), 47.5);
    EXPECT_EQ(untouched, 0xA5A5A5A5u);
}

// failing_sends is the fake system's count, with -1 for endless failure; sends is how many tries
// the link is expected to make.
struct SendCase {
    int failing_sends;
    std::uint32_t error;
    std::uint32_t expected;
    int sends;
};

TEST_F(Link, NineBlockingSendsWithWaitsBetween) {
    // Eight failures leave the ninth and last try to succeed. When all nine fail, error 0 is
    // reported as a time-out and another error as a failed send.
    const SendCase cases[] = {
        {8, 0, FSUIPC_OK, 9},
        {9, 0, FSUIPC_TIMED_OUT, 9},
        {-1, 1460, FSUIPC_SEND_FAILED, 9},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.failing_sends);
        open_link();
        fake::System& s = fake::system();
        // Set after opening, since the handshake sends messages too and would use up the failures.
        s.failing_sends = c.failing_sends;
        s.send_error = c.error;
        // open_link does not clear the time-outs, so the handshake's own entry is removed here.
        s.timeouts.clear();
        std::uint32_t result = 99, version = 0;
        ASSERT_TRUE(fsuipc_read(0x3304, 4, &version, &result));
        EXPECT_EQ(fsuipc_process(&result), c.expected == FSUIPC_OK);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(s.sends, c.sends);
        EXPECT_EQ(s.timeouts, std::vector<std::uint32_t>(c.sends, 2000));
        // Each failed send is followed by a wait, even the last one: 8 waits when the ninth try
        // succeeds, 9 when none does.
        int failed = c.expected == FSUIPC_OK ? c.sends - 1 : c.sends;
        EXPECT_EQ(s.sleeps, std::vector<std::uint32_t>(failed, 100));
        EXPECT_EQ(version, c.expected == FSUIPC_OK ? 0x39990000u : 0u);
        // The queue is emptied either way.
        s.failing_sends = 0;
        EXPECT_FALSE(fsuipc_process(&result));
        EXPECT_EQ(result, FSUIPC_NOTHING_QUEUED);
        // The link is still open after a failed exchange, and the next case's open_link would be
        // refused without this.
        fsuipc_close();
    }
}

// A destination with guard bytes on both sides.
struct Guarded {
    // The guards are wide enough to catch the largest grown count used below: 24 bytes into the
    // 8-byte middle would run over by 16, the whole of after.
    std::array<std::uint8_t, 16> before;
    std::array<std::uint8_t, 8> bytes;
    std::array<std::uint8_t, 16> after;
};

// The window answers honestly, then rewrite alters the memory and reply is returned, so each case
// departs from a good answer in a known way.
struct HostileCase {
    const char* name;
    std::function<void(fake::Memory&)> rewrite;  // given the records' positions
    std::uintptr_t reply;
    std::uint32_t expected;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class Hostile : public Link, public testing::WithParamInterface<HostileCase> {};

// Queued: a write, then two 8-byte reads; the peer puts 0x11.. and 0x22.. in their rooms.
TEST_P(Hostile, DeliversOnlyWhatWasQueued) {
    open_link();
    Guarded first{}, second{};
    // Everything starts as 0xA5, so any byte written where it should not be stands out.
    for (Guarded* g : {&first, &second}) {
        g->before.fill(0xA5);
        g->bytes.fill(0xA5);
        g->after.fill(0xA5);
    }
    std::uint32_t result = 99, zero = 0;
    ASSERT_TRUE(fsuipc_write(0xCC04, 4, &zero, &result));
    ASSERT_TRUE(fsuipc_read(0xCC10, 8, first.bytes.data(), &result));
    ASSERT_TRUE(fsuipc_read(0xCC18, 8, second.bytes.data(), &result));
    answer_with(
        [](fake::Memory& memory) {
            std::vector<std::size_t> at = fake::positions(memory);
            // A failed ASSERT only leaves this lambda, but it still marks the test as failed and
            // keeps the fills below from using missing positions.
            ASSERT_EQ(at.size(), 3u);
            // The room of a read starts after its 16-byte header.
            std::memset(memory.bytes + at[1] + 16, 0x11, 8);
            std::memset(memory.bytes + at[2] + 16, 0x22, 8);
            GetParam().rewrite(memory);
        },
        GetParam().reply);
    EXPECT_EQ(fsuipc_process(&result), GetParam().expected == FSUIPC_OK);
    EXPECT_EQ(result, GetParam().expected);

    // Delivery is all or nothing: when one record is wrong, the intact read must not be delivered
    // either.
    std::uint8_t first_fill = GetParam().expected == FSUIPC_OK ? 0x11 : 0xA5;
    std::uint8_t second_fill = GetParam().expected == FSUIPC_OK ? 0x22 : 0xA5;
    for (std::uint8_t b : first.bytes) EXPECT_EQ(b, first_fill);
    for (std::uint8_t b : second.bytes) EXPECT_EQ(b, second_fill);
    for (const Guarded* g : {&first, &second}) {
        for (std::uint8_t b : g->before) EXPECT_EQ(b, 0xA5);
        for (std::uint8_t b : g->after) EXPECT_EQ(b, 0xA5);
    }
    // The link is still good for the next exchange.
    fake::system().peer = [this](std::uintptr_t atom, std::uintptr_t* reply) { return window.answer(atom, reply); };
    std::uint32_t version = 0;
    // The refused exchange must have emptied the queue and left the link open, so a single honest
    // read works again.
    ASSERT_TRUE(fsuipc_read(0x3304, 4, &version, &result));
    EXPECT_TRUE(fsuipc_process(&result));
    EXPECT_EQ(version, 0x39990000u);
}

// Record positions: write at 0 (16 bytes), first read at 16 (24 bytes), second at 40, end at 64.
const HostileCase kHostileCases[] = {
    {"Honest", [](fake::Memory&) {}, 1, FSUIPC_OK},
    {"ReplyZero", [](fake::Memory&) {}, 0, FSUIPC_REPLY_REFUSED},
    {"ReplyTwo", [](fake::Memory&) {}, 2, FSUIPC_REPLY_REFUSED},
    {"DestinationsPointElsewhere",
     [](fake::Memory& m) {
         // The destination word is at byte 12 of a read record. The link has to deliver by what it
         // queued itself, so changing it has no effect.
         m.put32(16 + 12, 0x1000);
         m.put32(40 + 12, 0xFFFFFFFF);
     },
     1, FSUIPC_OK},
    {"EndRecordScribbled", [](fake::Memory& m) { m.put32(64, 0x12345678); }, 1, FSUIPC_OK},
    {"HugeCount", [](fake::Memory& m) { m.put32(40 + 8, 0xFFFFFFF0); }, 1, FSUIPC_REPLY_REFUSED},
    {"CountGrownAndDestinationMoved",
     [](fake::Memory& m) {
         // A count of 24 would move the following record from 40 to 16 + 16 + 24 = 56 and have 24
         // bytes copied into an 8-byte destination.
         m.put32(16 + 8, 24);
         m.put32(16 + 12, 0x40);
     },
     1, FSUIPC_REPLY_REFUSED},
    {"CountShrunk", [](fake::Memory& m) { m.put32(40 + 8, 4); }, 1, FSUIPC_REPLY_REFUSED},
    {"ReadTurnedWrite", [](fake::Memory& m) { m.put32(16, 2); }, 1, FSUIPC_REPLY_REFUSED},
    {"WriteTurnedRead", [](fake::Memory& m) { m.put32(0, 1); }, 1, FSUIPC_REPLY_REFUSED},
    {"EarlyEnd", [](fake::Memory& m) { m.put32(40, 0); }, 1, FSUIPC_REPLY_REFUSED},
    {"UnknownIdentifier", [](fake::Memory& m) { m.put32(16, 9); }, 1, FSUIPC_REPLY_REFUSED},
    {"OffsetChanged", [](fake::Memory& m) { m.put32(40 + 4, 0xCC20); }, 1, FSUIPC_REPLY_REFUSED},
    {"EverythingFilled", [](fake::Memory& m) { std::memset(m.bytes, 0xFF, m.size); }, 1, FSUIPC_REPLY_REFUSED},
};
// CaseName turns each case into the test's suffix, so a failure names the row it came from.
INSTANTIATE_TEST_SUITE_P(Reply, Hostile, testing::ValuesIn(kHostileCases), CaseName{});

}  // namespace
