// The emulated simulator's FSUIPC: the window of class "UIPCMAIN" that answers a client's
// "FsasmLib:IPC" message by working through the request records in the shared memory the
// message names, against an offset space of its own.
//
// What it serves:
//   0x3304  4 bytes  FSUIPC version (`fsuipc_version`)
//   0x3308  4 bytes  0xFADE << 16 | simulator version (8 unless set otherwise)
//   0x330A  2 bytes  client identifier, writes accepted
//   0xCC04  4 bytes  weather request word: a write here asks for the weather at the
//                    position written to 0xCC10 (latitude) and 0xCC18 (longitude),
//                    degrees as doubles; 0xCC08 (station, 4 bytes) is kept as written
//   0xCC00  1024     the weather record at the last requested position:
//                    0x10 double latitude, 0x18 double longitude (degrees),
//                    0x20 int32 ground elevation in metres x 65536,
//                    0x280 + 16 i (i = 0 to 23) cloud layer: +0 uint16 top (m),
//                    +2 uint16 base (m), +6 coverage (oktas 0 to 8), +7 cloud type,
//                    +13 precipitation rate (0 to 5); unused layers are all zero
// Any other offset reads as it was last written (0 at first). Everything is little-endian.
//
// Installing it:
//   - with the emulated back end: `install_emulated(window)` creates the "UIPCMAIN" window
//     and sets its message handler to `window.handle_message` (unless the fault is
//     `absent`, which creates no window); remove it with emulated::destroy_window.
//   - anywhere else (a test's own back end): call `handle_message` or `answer` from the
//     back end's send.
//
// The answer works only on the shared memory it opens by the atom's name and checks every
// record against the size of that memory: a malformed queue is answered with 0, never with
// a read or write outside it. All of it is deterministic: the weather is a function of the
// position only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "os/os.h"

namespace fsuipc_host {

constexpr std::uint32_t kRecordBytes = 1024;
constexpr int kLayerSlots = 24;

constexpr std::uint8_t kCloudCirrus = 1;        // never gives a return
constexpr std::uint8_t kCloudCumulonimbus = 8;  // storm cells
constexpr std::uint8_t kCloudStratocumulus = 9;

struct CloudLayer {
    std::uint16_t base_m;
    std::uint16_t top_m;
    std::uint8_t coverage;  // oktas 0 to 8
    std::uint8_t type;
    std::uint8_t precipitation;  // 0 to 5
};

// A storm cell: three concentric rings, the core highest and wettest.
//   inner 40 % of the radius: top `top_m`,        coverage 8, precipitation 5
//   to 70 %:                  top 0.75 x `top_m`, coverage 6, precipitation 3
//   to the radius:            top 0.5 x `top_m`,  coverage 3, precipitation 1
// all of type kCloudCumulonimbus, base 600 m.
struct StormCell {
    double lat_deg;
    double lon_deg;
    double radius_nm;
    double top_m;
};

struct WeatherField {
    std::vector<StormCell> storms;
    // Adds storm cells scattered over the whole globe: in each half-degree square whose
    // position hashes so (about one square in four) one cell of radius 4 to 12 nm and top
    // 6000 to 13000 m.
    bool scattered_storms = true;
    std::vector<CloudLayer> fair_weather = {
        {900, 1500, 3, kCloudStratocumulus, 0},
        {8500, 9000, 2, kCloudCirrus, 0},
    };
};

// Ground elevation in metres at a position in degrees; empty means sea level everywhere.
using Terrain = std::function<double(double lat_deg, double lon_deg)>;

// The cloud layers at a position: fair weather first, then the storm rings that contain it
// (explicit storms, then scattered ones), at most kLayerSlots.
std::vector<CloudLayer> layers_at(const WeatherField& field, double lat_deg, double lon_deg);

// The 1024-byte record as served at 0xCC00 for a position.
std::array<std::uint8_t, kRecordBytes> weather_record(const WeatherField& field, const Terrain& terrain, double lat_deg,
                                                      double lon_deg);

enum class Fault {
    none,
    absent,                // no window at all
    fsuipc_too_old,        // 0x3304 reports 0x19980004
    not_the_simulator,     // the high word of 0x3308 is 0 in place of 0xFADE
    never_answers,         // the handler lets every send time out
    reply_not_one,         // processes the queue, then replies 0
    corrupt_identifiers,   // every record's identifier rewritten to 7 before the reply
    corrupt_counts,        // every record's count rewritten to 0xFFFFFF00 before the reply
    corrupt_destinations,  // every read's destination field rewritten before the reply
    corrupt_data,          // every byte a read returns inverted before the reply
};

// The faults by the names the command line, the scenarios and the simulator's options give them.
struct FaultName {
    const char* name;
    Fault fault;
};
inline constexpr FaultName kFaultNames[] = {
    {"none", Fault::none},
    {"absent", Fault::absent},
    {"too-old", Fault::fsuipc_too_old},
    {"not-the-simulator", Fault::not_the_simulator},
    {"never-answers", Fault::never_answers},
    {"reply-not-one", Fault::reply_not_one},
    {"corrupt-identifiers", Fault::corrupt_identifiers},
    {"corrupt-counts", Fault::corrupt_counts},
    {"corrupt-destinations", Fault::corrupt_destinations},
    {"corrupt-data", Fault::corrupt_data},
};
// The entry of `name`, or null when no fault is called so.
const FaultName* find_fault(std::string_view name);

class FsuipcWindow {
   public:
    explicit FsuipcWindow(Terrain terrain = {}, WeatherField weather = {});

    void set_fault(Fault fault) { fault_ = fault; }
    Fault fault() const { return fault_; }
    void set_simulator_version(std::uint16_t version) { simulator_version_ = version; }
    void set_fsuipc_version(std::uint32_t version) { fsuipc_version_ = version; }
    void set_weather(WeatherField weather) { weather_ = std::move(weather); }
    WeatherField& weather() { return weather_; }
    void set_terrain(Terrain terrain) { terrain_ = std::move(terrain); }

    // The message handler: answers the "FsasmLib:IPC" message (registered through os::) by
    // `answer`, any other message with reply 0. Returns false to let the send time out.
    bool handle_message(std::uint32_t message, std::uintptr_t first, std::intptr_t second, std::uintptr_t* reply);

    // The core: processes the requests in the shared memory named by `atom`. Returns false
    // when no reply is to be given (the fault `never_answers`); otherwise sets `reply` to
    // 1 for a queue processed, 0 for a missing memory or a malformed queue.
    bool answer(std::uintptr_t atom, std::uintptr_t* reply);

    // What the window has seen.
    std::uint32_t exchanges() const { return exchanges_; }  // answers given, 1 or not
    double requested_lat() const;
    double requested_lon() const;
    std::uint32_t client_id() const;  // last 2-byte write to 0x330A
    const std::array<std::uint8_t, 0x10000>& offsets() const { return offsets_; }

   private:
    bool walk(std::uint8_t* memory, std::size_t size);
    void serve_read(std::uint32_t offset, std::uint8_t* room, std::uint32_t bytes);
    void take_write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t bytes);
    void corrupt(std::uint8_t* memory, std::size_t size) const;

    Terrain terrain_;
    WeatherField weather_;
    Fault fault_ = Fault::none;
    std::uint16_t simulator_version_ = 8;
    std::uint32_t fsuipc_version_ = 0x39990000;
    std::uint32_t exchanges_ = 0;
    std::uint32_t client_id_ = 0;
    bool request_pending_ = false;
    std::array<std::uint8_t, 0x10000> offsets_{};
};

// Creates the "UIPCMAIN" window in the emulated back end answered by `window` (which must
// outlive it); 0 when the fault is `absent`. Part of host_fsuipc whenever the emulated
// back end (gauge_os_emulated) is built.
os::Window install_emulated(FsuipcWindow& window);

}  // namespace fsuipc_host
