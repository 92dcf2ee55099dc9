// The weather radar on its own: the module's state at its load values, a fake host for the
// tokens and sounds, and weather records built the way FSUIPC lays them out.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/reset.h"
#include "navigation/ins.h"
#include "support/fake_host.h"
#include "systems/weather_radar.h"

namespace radar_test {

using Record = std::array<std::uint8_t, WEATHER_RECORD_BYTES>;

struct Layer {
    std::uint16_t top_m;
    std::uint8_t coverage;
    std::uint8_t type;  // above 3 gives echoes
    std::uint8_t precipitation;
};

constexpr std::uint8_t CUMULONIMBUS = 8;
constexpr std::uint8_t CIRRUS = 1;

inline Record weather_record(double ground_m, const std::vector<Layer>& layers) {
    Record record{};
    auto elevation = static_cast<std::int32_t>(ground_m * 65536.0);
    std::memcpy(&record[0x20], &elevation, 4);
    std::size_t at = 0x280;
    for (const Layer& layer : layers) {
        std::memcpy(&record[at], &layer.top_m, 2);
        record[at + 6] = layer.coverage;
        record[at + 7] = layer.type;
        record[at + 13] = layer.precipitation;
        at += 16;
    }
    return record;
}

// The aircraft as the radar reads it: degrees, metres, degrees of attitude (pitch positive
// nose down, bank positive left wing down, as the host's tokens count them).
struct Aircraft {
    double lat_deg = 47.0;
    double lon_deg = 8.0;
    double altitude_m = 3000.0;
    double heading_deg = 0.0;
    double pitch_deg = 0.0;
    double bank_deg = 0.0;
};

inline void place(fake::Panels& host, const Aircraft& aircraft) {
    host.token(71) = aircraft.lat_deg * INS_LAT_UNITS_PER_DEGREE;
    host.token(72) = aircraft.lon_deg * INS_LON_UNITS_PER_DEGREE;
    host.token(73) = aircraft.altitude_m;
    host.token(77) = aircraft.pitch_deg;
    host.token(79) = aircraft.bank_deg;
    host.token(86) = aircraft.heading_deg;
}

// Every test starts from the module's load values and leaves them behind.
template <typename Host>
class RadarTest : public testing::Test {
   protected:
    void SetUp() override { reset_module_state(); }
    void TearDown() override { reset_module_state(); }
    Host host;
};

}  // namespace radar_test
