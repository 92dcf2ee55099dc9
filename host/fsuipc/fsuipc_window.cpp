/*
 * Answers requests that a client leaves in shared memory, using a table of 64 KiB of offsets. A
 * registered message brings an atom that names the memory; its records are served in place, in
 * order, and a chosen fault may then spoil the reply. Writing to the weather request area only
 * marks a request as pending, and the next read that touches the weather record builds it from
 * terrain, clouds and storms. A client therefore has to write the position before it reads the
 * weather, in the same exchange or an earlier one.
 */
#include "fsuipc_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace fsuipc_host {
namespace {

// One past the last offset: reads from here on give 0 and writes stop.
constexpr std::uint32_t kOffsetSpace = 0x10000;
constexpr std::uint32_t kFsuipcVersion = 0x3304;
constexpr std::uint32_t kSimulatorVersion = 0x3308;
constexpr std::uint32_t kClientId = 0x330A;
constexpr std::uint32_t kVersionsEnd = 0x330C;
constexpr std::uint32_t kWeatherRecord = 0xCC00;
constexpr std::uint32_t kRequestFirst = 0xCC04;
constexpr std::uint32_t kRequestEnd = 0xCC20;  // request word, station, latitude, longitude
// These count from the start of the weather record: the latitude lies at 0xCC00 + 0x10 = 0xCC10,
// inside the request range above.
constexpr std::uint32_t kRecordLat = 0x10;
constexpr std::uint32_t kRecordLon = 0x18;
constexpr std::uint32_t kRecordGround = 0x20;
constexpr std::uint32_t kRecordLayers = 0x280;
constexpr std::uint32_t kLayerBytes = 16;

constexpr std::uint32_t kRead = 1;
constexpr std::uint32_t kWrite = 2;
constexpr std::uint32_t kEnd = 0;
constexpr std::uint32_t kCorruptIdentifier = 7;
constexpr std::uint32_t kCorruptCount = 0xFFFFFF00;
constexpr std::uint32_t kCorruptDestination = 0xDEADBEEF;

constexpr double kSquareDeg = 0.5;
constexpr double kScatteredLatLimit = 60.0;
constexpr std::uint16_t kStormBase = 600;

// Data of any length may precede a record, so its fields can be unaligned; memcpy reads them where
// a pointer cast could not.
std::uint32_t get32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}
void put32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, 4); }
void put16(std::uint8_t* at, std::uint16_t value) { std::memcpy(at, &value, 2); }
void put_double(std::uint8_t* at, double value) { std::memcpy(at, &value, 8); }
double get_double(const std::uint8_t* at) {
    double value;
    std::memcpy(&value, at, 8);
    return value;
}

// Both ranges leave out their end, and 64 bits keep first + bytes from wrapping. From 0xCC00, 8
// bytes reach the request range at 0xCC04 but 4 bytes do not.
bool overlaps(std::uint64_t first, std::uint64_t bytes, std::uint64_t range_first, std::uint64_t range_end) {
    return bytes != 0 && first < range_end && first + bytes > range_first;
}

// Gives -180 up to but not including 180: 190 becomes -170, -190 becomes 170 and 180 becomes -180.
double wrap_lon(double lon) {
    double wrapped = std::fmod(lon + 180.0, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    return wrapped - 180.0;
}

// Treats the area as flat, with 60 nautical miles to a degree and longitude narrowed by the cosine
// of the mean latitude. Wrapping makes 179.9 and -179.9 lie 0.2 degrees apart.
double distance_nm(double lat, double lon, double centre_lat, double centre_lon) {
    double north = (lat - centre_lat) * 60.0;
    double east = wrap_lon(lon - centre_lon) * 60.0 * std::cos((lat + centre_lat) * 0.5 * std::numbers::pi / 180.0);
    return std::sqrt(north * north + east * east);
}

// NaN fails the comparison and gives 0; the upper limit is needed because converting a double out
// of range is undefined.
std::uint16_t metres16(double metres) {
    if (!(metres > 0)) return 0;
    return metres >= 65535.0 ? std::uint16_t{65535} : static_cast<std::uint16_t>(metres);
}

// The rings nest, so layers add up towards the centre: at 0.3 of the radius there are three, at
// 0.5 two, at 0.8 one. A top of 10000 m gives layers up to 10000, 7500 and 5000 m. The first test
// also keeps a zero radius out of the division.
void add_storm_rings(const StormCell& storm, double lat, double lon, std::vector<CloudLayer>& layers) {
    if (!(storm.radius_nm > 0)) return;
    double fraction = distance_nm(lat, lon, storm.lat_deg, storm.lon_deg) / storm.radius_nm;
    if (!(fraction < 1.0)) return;
    if (fraction < 0.4) layers.push_back({kStormBase, metres16(storm.top_m), 8, kCloudCumulonimbus, 5});
    if (fraction < 0.7) layers.push_back({kStormBase, metres16(storm.top_m * 0.75), 6, kCloudCumulonimbus, 3});
    layers.push_back({kStormBase, metres16(storm.top_m * 0.5), 3, kCloudCumulonimbus, 1});
}

// The SplitMix64 mixing step: the same input gives the same result, so a square keeps its storm
// between calls, while neighbouring squares get unrelated values.
std::uint64_t mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// Maps one of the four 16-bit pieces of the hash, 0 to 3, to a number from 0 to 1, both included.
double unit(std::uint64_t hash, int which) { return static_cast<double>((hash >> (which * 16)) & 0xFFFF) / 65535.0; }

// The scattered cell of half-degree square (row, column), if that square has one.
bool scattered_storm(std::int64_t row, std::int64_t column, StormCell* storm) {
    const std::int64_t columns = static_cast<std::int64_t>(360.0 / kSquareDeg);
    // There are 720 columns; -1 becomes 719 and 720 becomes 0, so both sides of the date line find
    // the same squares.
    column = ((column % columns) + columns) % columns;
    std::uint64_t hash = mix(static_cast<std::uint64_t>(row) * 1000003ull + static_cast<std::uint64_t>(column));
    // About one square in four has a cell. The test uses the lowest bits, so position and radius
    // take pieces 1 to 3 and the top takes a fresh hash.
    if (hash % 4 != 0) return false;
    // Keeps the centre between 0.2 and 0.8 of the square: row 80 gives latitudes from 40.1 to
    // 40.4.
    storm->lat_deg = (static_cast<double>(row) + 0.2 + 0.6 * unit(hash, 1)) * kSquareDeg;
    storm->lon_deg = wrap_lon((static_cast<double>(column) + 0.2 + 0.6 * unit(hash, 2)) * kSquareDeg);
    storm->radius_nm = 4.0 + 8.0 * unit(hash, 3);
    storm->top_m = 6000.0 + 7000.0 * unit(mix(hash), 0);
    return true;
}

}  // namespace

// Fair weather comes first, then the placed storms, then the scattered ones. The list is cut to
// kLayerSlots, so with too many layers the later ones are lost.
std::vector<CloudLayer> layers_at(const WeatherField& field, double lat, double lon) {
    std::vector<CloudLayer> layers = field.fair_weather;
    // A client can ask for any bit pattern as a position. Such a one gets fair weather alone, as
    // NaN cannot be turned into a row or column.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0) {
        layers.resize(std::min<std::size_t>(layers.size(), kLayerSlots));
        return layers;
    }
    lon = wrap_lon(lon);
    for (const StormCell& storm : field.storms) add_storm_rings(storm, lat, lon, layers);
    if (field.scattered_storms && std::fabs(lat) < kScatteredLatLimit) {
        auto row = static_cast<std::int64_t>(std::floor(lat / kSquareDeg));
        auto column = static_cast<std::int64_t>(std::floor(lon / kSquareDeg));
        // A cell reaches 12 nautical miles at most. Rows are 30 high and columns narrow to about
        // 15 near 60 degrees, so this block holds each cell that can reach the point.
        for (std::int64_t r = row - 1; r <= row + 1; ++r)
            for (std::int64_t c = column - 2; c <= column + 2; ++c) {
                StormCell storm;
                if (scattered_storm(r, c, &storm)) add_storm_rings(storm, lat, lon, layers);
            }
    }
    if (layers.size() > kLayerSlots) layers.resize(kLayerSlots);
    return layers;
}

std::array<std::uint8_t, kRecordBytes> weather_record(const WeatherField& field, const Terrain& terrain, double lat,
                                                      double lon) {
    std::array<std::uint8_t, kRecordBytes> record{};
    put_double(&record[kRecordLat], lat);
    put_double(&record[kRecordLon], lon);

    double ground = terrain ? terrain(lat, lon) : 0.0;
    // The ground height is stored as fixed point with 16 fraction bits: 100.5 becomes 6586368.
    // Values beyond 32 bits are held at the limits, and a height that is not finite becomes 0.
    double scaled = std::isfinite(ground) ? ground * 65536.0 : 0.0;
    std::int32_t elevation = 0;
    if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        elevation = std::numeric_limits<std::int32_t>::max();
    else if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        elevation = std::numeric_limits<std::int32_t>::min();
    else
        elevation = static_cast<std::int32_t>(scaled);
    std::memcpy(&record[kRecordGround], &elevation, 4);

    std::vector<CloudLayer> layers = layers_at(field, lat, lon);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // layers_at returns no more than kLayerSlots layers, which bounds this index; unused slots
        // stay zero. The top is stored ahead of the base.
        std::uint8_t* layer = &record[kRecordLayers + kLayerBytes * i];
        put16(layer + 0, layers[i].top_m);
        put16(layer + 2, layers[i].base_m);
        layer[6] = layers[i].coverage;
        layer[7] = layers[i].type;
        layer[13] = layers[i].precipitation;
    }
    return record;
}

const FaultName* find_fault(std::string_view name) {
    for (const FaultName& entry : kFaultNames)
        if (name == entry.name) return &entry;
    return nullptr;
}

FsuipcWindow::FsuipcWindow(Terrain terrain, WeatherField weather)
    : terrain_(std::move(terrain)), weather_(std::move(weather)) {}

double FsuipcWindow::requested_lat() const { return get_double(&offsets_[kWeatherRecord + kRecordLat]); }
double FsuipcWindow::requested_lon() const { return get_double(&offsets_[kWeatherRecord + kRecordLon]); }
std::uint32_t FsuipcWindow::client_id() const { return client_id_; }

// Other messages count as handled, with reply 0. The test for 0 keeps message 0 from matching if
// registering the name yields 0.
bool FsuipcWindow::handle_message(std::uint32_t message, std::uintptr_t first, std::intptr_t, std::uintptr_t* reply) {
    if (message == 0 || message != os::register_window_message("FsasmLib:IPC")) {
        *reply = 0;
        return true;
    }
    return answer(first, reply);
}

bool FsuipcWindow::answer(std::uintptr_t atom, std::uintptr_t* reply) {
    // Returning false means no reply at all, unlike the true with reply 0 that a bad request gets
    // below; the exchange is not counted either.
    if (fault_ == Fault::never_answers || fault_ == Fault::absent) return false;
    ++exchanges_;
    *reply = 0;

    char name[256];
    // Atoms have 16 bits; without the range test the cast would cut a larger value down to some
    // other atom.
    if (atom == 0 || atom > 0xFFFF || !os::global_atom_name(static_cast<os::Atom>(atom), name, sizeof name))
        return true;
    os::SharedMemory handle = os::open_shared_memory(name);
    if (handle == 0) return true;
    auto* memory = static_cast<std::uint8_t*>(os::map_shared_memory(handle));
    std::size_t size = os::shared_memory_size(handle);
    if (memory != nullptr) {
        // corrupt relies on the lengths walk has checked, so it runs only after success. If walk
        // fails the reply stays 0, though records before the bad one have already taken effect.
        if (walk(memory, size)) {
            corrupt(memory, size);
            *reply = fault_ == Fault::reply_not_one ? 0 : 1;
        }
        os::unmap_shared_memory(memory);
    }
    os::close_shared_memory(handle);
    return true;
}

bool FsuipcWindow::walk(std::uint8_t* memory, std::size_t size) {
    std::uint32_t fsuipc = fault_ == Fault::fsuipc_too_old ? 0x19980004u : fsuipc_version_;
    std::uint32_t signature = fault_ == Fault::not_the_simulator ? 0u : 0xFADEu;
    // Set anew for each exchange because the values depend on the fault. The second word holds the
    // signature in its upper half and the simulator version in its lower half.
    put32(&offsets_[kFsuipcVersion], fsuipc);
    put32(&offsets_[kSimulatorVersion], signature << 16 | simulator_version_);

    std::size_t at = 0;
    // size is unsigned, so it is tested first: size - 4 would wrap for a smaller block.
    while (size >= 4 && at <= size - 4) {
        std::uint32_t identifier = get32(memory + at);
        if (identifier == kEnd) return true;
        // A read header has one field more than a write header, the destination. Another
        // identifier gets 0 and ends the walk as malformed.
        std::size_t header = identifier == kRead ? 16 : identifier == kWrite ? 12 : 0;
        if (header == 0 || size - at < header) return false;
        std::uint32_t offset = get32(memory + at + 4);
        std::uint32_t bytes = get32(memory + at + 8);
        // Compared by subtraction, which cannot wrap after the header test, whereas adding a huge
        // count could.
        if (bytes > size - at - header) return false;
        if (identifier == kRead)
            serve_read(offset, memory + at + header, bytes);
        else
            take_write(offset, memory + at + header, bytes);
        at += header + bytes;
    }
    return false;
}

void FsuipcWindow::serve_read(std::uint32_t offset, std::uint8_t* room, std::uint32_t bytes) {
    // The record is rebuilt once per request; further reads return the stored bytes until the
    // request area is written again.
    if (request_pending_ && overlaps(offset, bytes, kWeatherRecord, kWeatherRecord + kRecordBytes)) {
        std::array<std::uint8_t, kRecordBytes> record =
            weather_record(weather_, terrain_, requested_lat(), requested_lon());
        // The request word and the station stay as the client wrote them.
        std::memcpy(&record[kRequestFirst - kWeatherRecord], &offsets_[kRequestFirst], 8);
        std::memcpy(&offsets_[kWeatherRecord], record.data(), kRecordBytes);
        request_pending_ = false;
    }
    for (std::uint32_t i = 0; i < bytes; ++i) {
        std::uint64_t at = std::uint64_t{offset} + i;
        room[i] = at < kOffsetSpace ? offsets_[at] : 0;
    }
}

void FsuipcWindow::take_write(std::uint32_t offset, const std::uint8_t* data, std::uint32_t bytes) {
    // The loop below skips this offset, so client_id_ is where the id is kept. A write of another
    // length is not taken as an id.
    if (offset == kClientId && bytes == 2) {
        std::uint16_t id;
        std::memcpy(&id, data, 2);
        client_id_ = id;
    }
    if (overlaps(offset, bytes, kRequestFirst, kRequestEnd)) request_pending_ = true;
    for (std::uint32_t i = 0; i < bytes; ++i) {
        std::uint64_t at = std::uint64_t{offset} + i;
        if (at >= kOffsetSpace) break;
        // Skips instead of stopping, so a longer write across the versions still stores the bytes
        // on either side.
        if (at >= kFsuipcVersion && at < kVersionsEnd) continue;  // read-only
        offsets_[at] = data[i];
    }
}

void FsuipcWindow::corrupt(std::uint8_t* memory, std::size_t size) const {
    if (fault_ != Fault::corrupt_identifiers && fault_ != Fault::corrupt_counts &&
        fault_ != Fault::corrupt_destinations && fault_ != Fault::corrupt_data)
        return;
    // Positions first: rewriting a record as it is passed would derail the walk.
    std::vector<std::size_t> positions;
    std::size_t at = 0;
    while (size >= 4 && at <= size - 4) {
        std::uint32_t identifier = get32(memory + at);
        if (identifier != kRead && identifier != kWrite) break;
        positions.push_back(at);
        at += (identifier == kRead ? 16 : 12) + get32(memory + at + 8);  // checked by the walk
    }
    for (std::size_t position : positions) {
        std::uint8_t* record = memory + position;
        bool read = get32(record) == kRead;
        switch (fault_) {
            case Fault::corrupt_identifiers:
                put32(record, kCorruptIdentifier);
                break;
            case Fault::corrupt_counts:
                put32(record + 8, kCorruptCount);
                break;
            case Fault::corrupt_destinations:
                if (read) put32(record + 12, kCorruptDestination);
                break;
            case Fault::corrupt_data:
                // Only a read brings data back to the client. Flipping all bits makes each byte
                // differ: 0x12 becomes 0xED.
                if (read)
                    for (std::uint32_t i = 0, n = get32(record + 8); i < n; ++i) record[16 + i] ^= 0xFF;
                break;
            default:
                break;
        }
    }
}

}  // namespace fsuipc_host
