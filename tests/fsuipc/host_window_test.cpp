// The emulated simulator's FSUIPC window: against the module's link, and on its own against
// malformed queues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "fake_system.h"
#include "fsuipc_window.h"
#include "platform/fsuipc.h"

namespace {

using fsuipc_host::CloudLayer;
using fsuipc_host::Fault;
using fsuipc_host::FsuipcWindow;
using fsuipc_host::StormCell;
using fsuipc_host::WeatherField;

constexpr double kStormLat = 51.2, kStormLon = -0.4;

WeatherField one_storm() {
    WeatherField field;
    // Without the scattered storms, the layers at a position come from the fair weather and this
    // one cell alone.
    field.scattered_storms = false;
    field.storms = {{kStormLat, kStormLon, 10.0, 12000.0}};
    return field;
}

// The elevation varies with both coordinates, so mixing them up would show: at the storm it is 100
// + 512 - 0.4 = 611.6.
double hills(double lat, double lon) { return 100.0 + 10.0 * lat + lon; }

template <typename T>
T field_at(const std::array<std::uint8_t, 1024>& record, std::size_t at) {
    T value;
    // Copying the bytes avoids reading a wider type through a pointer that may be misaligned for
    // it.
    std::memcpy(&value, &record[at], sizeof value);
    return value;
}

class WindowAgainstLink : public testing::Test {
   protected:
    void SetUp() override { install(); }
    // Kept apart from SetUp so that a test can start again with a fresh system for each case. The
    // window itself is not replaced and keeps its settings, including its fault.
    void install() {
        fake::install();
        fake::system().peer = [this](std::uintptr_t atom, std::uintptr_t* reply) {
            return window.handle_message(fake::kMessage, atom, 0, reply);
        };
    }
    void TearDown() override {
        // The link closes while the fake back end is still there to serve it.
        fsuipc_close();
        fake::uninstall();
    }
    // The module's weather exchange: four writes and a process, then the record read.
    std::uint32_t request(double lat, double lon) {
        std::uint32_t result = 99, zero = 0;
        fsuipc_write(0xCC10, 8, &lat, &result);
        fsuipc_write(0xCC18, 8, &lon, &result);
        fsuipc_write(0xCC08, 4, "    ", &result);
        fsuipc_write(0xCC04, 4, &zero, &result);
        return fsuipc_process(&result) ? result : result;
    }
    std::uint32_t read_record() {
        std::uint32_t result = 99;
        // The fill makes undelivered bytes recognisable: after a refused exchange the record still
        // holds 0xEE.
        record.fill(0xEE);
        fsuipc_read(0xCC00, 1024, record.data(), &result);
        fsuipc_process(&result);
        return result;
    }

    FsuipcWindow window{hills, one_storm()};
    std::array<std::uint8_t, 1024> record{};
};

TEST_F(WindowAgainstLink, Handshake) {
    std::uint32_t result = 99;
    EXPECT_TRUE(fsuipc_open(8, &result));
    EXPECT_EQ(window.client_id(), 1004u);
    EXPECT_EQ(window.exchanges(), 1u);
    fsuipc_close();
    // The window now reports version 9, so asking for 8 fails, while asking for 0 accepts
    // whichever version is there.
    window.set_simulator_version(9);
    EXPECT_FALSE(fsuipc_open(8, &result));
    EXPECT_EQ(result, FSUIPC_WRONG_SIMULATOR);
    EXPECT_TRUE(fsuipc_open(0, &result));
}

TEST_F(WindowAgainstLink, WeatherRecordAtTheRequestedPosition) {
    std::uint32_t result = 99;
    ASSERT_TRUE(fsuipc_open(8, &result));
    ASSERT_EQ(request(kStormLat, kStormLon), FSUIPC_OK);
    ASSERT_EQ(read_record(), FSUIPC_OK);
    EXPECT_EQ(field_at<double>(record, 0x10), kStormLat);
    EXPECT_EQ(field_at<double>(record, 0x18), kStormLon);
    // The expected value is computed as fixed point with 16 fraction bits, and the cast cuts off
    // what lies below them.
    EXPECT_EQ(field_at<std::int32_t>(record, 0x20), static_cast<std::int32_t>(hills(kStormLat, kStormLon) * 65536.0));
    EXPECT_EQ(std::memcmp(&record[8], "    ", 4), 0);

    // At the core: the two fair-weather layers, then the three rings of the storm.
    struct Layer {
        std::uint16_t top;
        std::uint8_t coverage, type, precipitation;
    };
    // The three rings of the storm have tops of 12000, 9000 and 6000, which are the whole, three
    // quarters and half of the cell's 12000. Coverage and precipitation fall from ring to ring,
    // while the type stays 8.
    const Layer expected[] = {{1500, 3, 9, 0}, {9000, 2, 1, 0}, {12000, 8, 8, 5}, {9000, 6, 8, 3}, {6000, 3, 8, 1}};
    for (std::size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        // The 24 slots of 16 bytes start at 0x280 and end at 640 + 384 = 1024, exactly the end of
        // the record.
        std::size_t at = 0x280 + 16 * i;
        // Slots after the last layer must be zero, so nothing stale shows up as cloud.
        Layer want = i < std::size(expected) ? expected[i] : Layer{0, 0, 0, 0};
        EXPECT_EQ(field_at<std::uint16_t>(record, at), want.top);
        EXPECT_EQ(record[at + 6], want.coverage);
        EXPECT_EQ(record[at + 7], want.type);
        EXPECT_EQ(record[at + 13], want.precipitation);
    }

    // Half way out only the outer two rings; the record follows each new request.
    double edge_lat = kStormLat + 5.5 / 60.0;
    ASSERT_EQ(request(edge_lat, kStormLon), FSUIPC_OK);
    ASSERT_EQ(read_record(), FSUIPC_OK);
    EXPECT_EQ(field_at<double>(record, 0x10), edge_lat);
    EXPECT_EQ(field_at<std::uint16_t>(record, 0x280 + 16 * 2), 9000);
    EXPECT_EQ(field_at<std::uint16_t>(record, 0x280 + 16 * 3), 6000);
    // The two remaining rings move up into slots 2 and 3, so slot 4, which held the third ring
    // before, must be empty again.
    EXPECT_EQ(record[0x280 + 16 * 4 + 7], 0);
}

// Each fault is tried at two moments, because some matter only while the link opens. A version
// that is too old is refused at opening, for example, but does not disturb a link that is already
// open.
struct FaultCase {
    Fault fault;
    std::uint32_t open_result;     // opening under the fault
    std::uint32_t process_result;  // the weather read, the fault set after an honest open
};

TEST_F(WindowAgainstLink, FaultOptions) {
    // Corrupt data spoils the version and so fails the opening, yet a later read reports success,
    // since the link cannot tell wrong contents from right ones. Corrupt destinations change
    // nothing at either moment.
    const FaultCase cases[] = {
        {Fault::absent, FSUIPC_NO_WINDOW, FSUIPC_TIMED_OUT},
        {Fault::fsuipc_too_old, FSUIPC_VERSION_REJECTED, FSUIPC_OK},
        {Fault::not_the_simulator, FSUIPC_VERSION_REJECTED, FSUIPC_OK},
        {Fault::never_answers, FSUIPC_TIMED_OUT, FSUIPC_TIMED_OUT},
        {Fault::reply_not_one, FSUIPC_REPLY_REFUSED, FSUIPC_REPLY_REFUSED},
        {Fault::corrupt_identifiers, FSUIPC_REPLY_REFUSED, FSUIPC_REPLY_REFUSED},
        {Fault::corrupt_counts, FSUIPC_REPLY_REFUSED, FSUIPC_REPLY_REFUSED},
        {Fault::corrupt_destinations, FSUIPC_OK, FSUIPC_OK},
        {Fault::corrupt_data, FSUIPC_VERSION_REJECTED, FSUIPC_OK},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The sleeps, sends and peer of the previous case are dropped here; the window's fault is
        // set separately below.
        install();
        fake::system().uipc_window = c.fault != Fault::absent;  // the window the host would not create
        window.set_fault(c.fault);
        std::uint32_t result = 99;
        fsuipc_open(8, &result);
        EXPECT_EQ(result, c.open_result);
        fsuipc_close();

        // The second half starts from a working link even for the absent fault, whose window then
        // exists but stays silent, hence the time-out.
        fake::system().uipc_window = true;
        window.set_fault(Fault::none);
        ASSERT_TRUE(fsuipc_open(8, &result));
        ASSERT_EQ(request(kStormLat, kStormLon), FSUIPC_OK);
        // The request has already gone through honestly, so the fault touches only the read of the
        // record.
        window.set_fault(c.fault);
        EXPECT_EQ(read_record(), c.process_result);
        bool delivered = c.process_result == FSUIPC_OK;
        double lat = field_at<double>(record, 0x10);
        if (!delivered) {
            // Refusal must leave the caller's buffer alone, shown by the fill that read_record put
            // there.
            EXPECT_EQ(record[0x10], 0xEE);
        } else if (c.fault != Fault::corrupt_data) {
            EXPECT_EQ(lat, kStormLat);
        } else {
            // The corrupted bytes arrive inverted: the first layer's type 9 comes back as ~9,
            // which is 0xF6.
            EXPECT_EQ(record[0x280 + 7], static_cast<std::uint8_t>(~9));
        }
        window.set_fault(Fault::none);
        fsuipc_close();
    }
}

// The window on its own, handed queues no client of ours would send.
class MalformedQueue : public testing::Test {
   protected:
    void SetUp() override {
        // The atom and the memory share one name, because the window finds the memory by looking
        // up the atom's name.
        atom = os::global_add_atom("malformed queue");
        bool existed = false;
        handle = os::create_shared_memory("malformed queue", 256, &existed);
        memory = static_cast<std::uint8_t*>(os::map_shared_memory(handle));
    }
    void TearDown() override {
        // The view is unmapped before the handle it came from is closed.
        os::unmap_shared_memory(memory);
        os::close_shared_memory(handle);
        os::global_delete_atom(atom);
    }
    // Writes consecutive 32-bit words from byte position at, the unit in which the record headers
    // are laid out.
    void put(std::size_t at, std::initializer_list<std::uint32_t> words) {
        for (std::uint32_t word : words) {
            std::memcpy(memory + at, &word, 4);
            at += 4;
        }
    }
    std::uintptr_t answer(std::uintptr_t which) {
        std::uintptr_t reply = 99;
        // The message counts as handled even for a malformed queue; the verdict is in the reply, 1
        // for accepted and 0 for refused.
        EXPECT_TRUE(window.answer(which, &reply));
        return reply;
    }
    FsuipcWindow window;
    os::Atom atom = 0;
    os::SharedMemory handle = 0;
    std::uint8_t* memory = nullptr;
};

TEST_F(MalformedQueue, AnsweredWithZeroAndNothingOutside) {
    // A well-formed queue first: a 16-byte read header, 4 bytes of room and a zero end record. It
    // shows that the zeros below come from the malformed parts.
    put(0, {1, 0x3304, 4, 0, 0, 0});
    EXPECT_EQ(answer(atom), 1u);
    put(0, {1, 0x3304, 241});  // the room would end one byte past the memory
    EXPECT_EQ(answer(atom), 0u);
    // In 32 bits, 12 + 0xFFFFFFFF would wrap to 11 and look like a short record, so the length
    // check must not wrap.
    put(0, {2, 0x2000, 0xFFFFFFFF});
    EXPECT_EQ(answer(atom), 0u);
    // Only identifiers 1 and 2 start a record, and 0 ends the queue.
    put(0, {3, 0, 0});
    EXPECT_EQ(answer(atom), 0u);
    put(0, {1, 0x3304, 240});  // fills the memory: no room for the end record
    EXPECT_EQ(answer(atom), 0u);
    // Neither value leads to a shared memory, so there is no queue to answer.
    EXPECT_EQ(answer(0), 0u);
    EXPECT_EQ(answer(0xBEEF), 0u);
}

TEST_F(MalformedQueue, OffsetsBeyondTheSpaceReadAsZero) {
    // The write covers 0xFFF8 to 0x10007, of which only the first 8 bytes lie inside the offset
    // space. It takes 12 + 16 = 28 bytes, so the read record starts at 28 and its room at 44.
    put(0, {2, 0xFFF8, 16, 0x01010101, 0x01010101, 0x01010101, 0x01010101, 1, 0xFFFC, 8, 0, 0xEEEEEEEE, 0xEEEEEEEE, 0});
    EXPECT_EQ(answer(atom), 1u);
    EXPECT_EQ(window.offsets()[0xFFFF], 1);
    std::uint32_t room[2];
    std::memcpy(room, memory + 44, 8);
    // The read at 0xFFFC gets the last four bytes of the space, written just before, and zeros for
    // the four beyond it.
    EXPECT_EQ(room[0], 0x01010101u);
    EXPECT_EQ(room[1], 0u);
}

TEST(WeatherField, DeterministicScatteredStormsAndSaneEdges) {
    WeatherField field;  // scattered storms, fair weather
    int stormy = 0, squares = 0;
    // The grid takes about 2500 points a tenth of a degree apart, starting off the round values.
    for (double lat = 40.05; lat < 45; lat += 0.1)
        for (double lon = 5.05; lon < 10; lon += 0.1) {
            ++squares;
            std::vector<CloudLayer> layers = fsuipc_host::layers_at(field, lat, lon);
            // Asking twice for the same position must give the same number of layers, so the
            // scatter cannot come from a fresh random draw.
            EXPECT_EQ(layers.size(), fsuipc_host::layers_at(field, lat, lon).size());
            if (layers.size() > field.fair_weather.size()) ++stormy;
        }
    EXPECT_GT(stormy, 0);
    // Storms have to occur, but in fewer than half of the squares.
    EXPECT_LT(stormy, squares / 2);

    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Latitudes that are not finite or lie beyond a pole give the fair-weather layers alone.
    for (double lat : {nan, inf, 1e300, -91.0})
        EXPECT_EQ(fsuipc_host::layers_at(field, lat, 0.0).size(), field.fair_weather.size());
    for (double ground : {nan, inf, 1e12, -1e12}) {
        auto record = fsuipc_host::weather_record(
            field, [ground](double, double) { return ground; }, 0.0, 1e300);
        std::int32_t elevation = field_at<std::int32_t>(record, 0x20);
        // 1e12 * 65536 does not fit an int32, so the elevation stops at the limit on its side; a
        // ground that is not finite gives 0.
        EXPECT_EQ(elevation, !std::isfinite(ground) ? 0
                             : ground > 0           ? std::numeric_limits<std::int32_t>::max()
                                                    : std::numeric_limits<std::int32_t>::min());
    }

    WeatherField crowded;
    crowded.scattered_storms = false;
    // Twenty cells on one spot with three rings each would make 60 layers, far more than the 24
    // slots.
    crowded.storms.assign(20, StormCell{0, 0, 5, 9000});
    auto record = fsuipc_host::weather_record(crowded, {}, 0.0, 0.0);
    EXPECT_EQ(record[0x280 + 16 * 23 + 7], fsuipc_host::kCloudCumulonimbus);  // all 24 slots, no more
}

}  // namespace
