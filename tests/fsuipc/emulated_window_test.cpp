// The FSUIPC window as the emulated simulator installs it.
#include <gtest/gtest.h>

#include <cstring>

#include "emulated/emulated.h"
#include "fsuipc_window.h"
#include "platform/fsuipc.h"

namespace {

class EmulatedWindow : public testing::Test {
   protected:
    void SetUp() override { emulated::reset(); }
    // The link is closed while the emulated system that carries it is still installed.
    void TearDown() override {
        fsuipc_close();
        emulated::uninstall();
    }
    // The ground elevation depends on latitude alone, so the test can work it out: latitude 30
    // gives 300.
    fsuipc_host::FsuipcWindow window{[](double lat, double) { return lat * 10.0; }};
};

TEST_F(EmulatedWindow, AnswersTheLink) {
    ASSERT_NE(fsuipc_host::install_emulated(window), 0u);
    std::uint32_t result = 99;
    // Either simulator version will do: if asking for 7 is refused, the link is still closed and 8
    // can be tried. result holds the code of the last attempt.
    ASSERT_TRUE(fsuipc_open(7, &result) || fsuipc_open(8, &result));
    EXPECT_EQ(result, FSUIPC_OK);

    double lat = 30.0, lon = 179.99;
    std::uint32_t zero = 0;
    fsuipc_write(0xCC10, 8, &lat, &result);
    fsuipc_write(0xCC18, 8, &lon, &result);
    fsuipc_write(0xCC08, 4, "    ", &result);
    fsuipc_write(0xCC04, 4, &zero, &result);
    // The four writes are only queued until this call sends them in one exchange.
    ASSERT_TRUE(fsuipc_process(&result));
    // The read starts at 0xCC00, so the latitude written to 0xCC10 comes back at byte 0x10 of the
    // record.
    std::uint8_t record[1024] = {};
    fsuipc_read(0xCC00, sizeof record, record, &result);
    ASSERT_TRUE(fsuipc_process(&result));
    double got_lat, got_lon;
    std::int32_t ground;
    std::memcpy(&got_lat, record + 0x10, 8);
    std::memcpy(&got_lon, record + 0x18, 8);
    std::memcpy(&ground, record + 0x20, 4);
    EXPECT_EQ(got_lat, lat);
    EXPECT_EQ(got_lon, lon);
    // The elevation is fixed point with 16 fraction bits: 30.0 * 10.0 = 300, stored as 300 *
    // 65536.
    EXPECT_EQ(ground, 300 * 65536);

    // A window that stops answering costs nine time-outs and their waits of simulated time.
    window.set_fault(fsuipc_host::Fault::never_answers);
    std::uint64_t before = emulated::now_ms();
    fsuipc_read(0xCC00, sizeof record, record, &result);
    EXPECT_FALSE(fsuipc_process(&result));
    EXPECT_EQ(result, FSUIPC_TIMED_OUT);
    // Each try costs a 2000 ms time-out and a 100 ms wait, so nine take 18900 ms.
    EXPECT_EQ(emulated::now_ms() - before, 9u * 2100u);
}

TEST_F(EmulatedWindow, AbsentCreatesNoWindow) {
    window.set_fault(fsuipc_host::Fault::absent);
    EXPECT_EQ(fsuipc_host::install_emulated(window), 0u);
    std::uint32_t result = 99;
    EXPECT_FALSE(fsuipc_open(8, &result));
    EXPECT_EQ(result, FSUIPC_NO_WINDOW);
}

}  // namespace
