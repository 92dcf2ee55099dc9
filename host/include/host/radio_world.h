// The radio world: the ground stations the aircraft's receivers hear and the airports whose
// ground is flat around them. The host ships a small database (aircraft/navdata/world.nav);
// a scenario adds stations of its own. The format is in docs/scenarios.md.
#pragma once

#include <string>
#include <vector>

namespace host {

struct TerrainState;

enum class StationKind {
    vor,         // VHF omnidirectional range: radials, TO/FROM, RMI bearing
    ndb,         // non-directional beacon: ADF bearing
    localizer,   // ILS localizer: course deviation on its front course
    glideslope,  // ILS glideslope of the localizer of the same ident
    marker       // marker beacon: outer, middle or inner
};

struct Station {
    StationKind kind = StationKind::vor;
    std::string ident;
    double frequency = 0.0;  // MHz (VOR, localizer; a glideslope has its localizer's), kHz (NDB)
    double lat_deg = 0.0;
    double lon_deg = 0.0;
    double elevation_ft = 0.0;
    double range_nm = 0.0;   // 0: markers, heard only in their cone
    bool dme = false;        // a distance-measuring transponder stands with it
    double course_deg = 0.0;  // localizer: the front course, magnetic; glideslope: its angle
    int marker = 0;          // 1 outer, 2 middle, 3 inner
    std::string where;       // "file:line" it came from
};

// A field: the ground lies flat at its elevation within `radius_nm` of its reference point
// and rises back into the hills over as far again.
struct Airport {
    std::string ident;
    double lat_deg = 0.0;
    double lon_deg = 0.0;
    double elevation_ft = 0.0;
    double radius_nm = 0.0;
    std::string where;
};

struct RadioWorld {
    std::vector<Station> stations;
    std::vector<Airport> airports;
};

// One line of the format: a station or an airport.
struct WorldRecord {
    bool is_airport = false;
    Station station;
    Airport airport;
};

// The record of a line's words (its comment removed), `where` naming the line in an error.
// False, with the reason in `error` ("where: ..."), for a line it cannot read.
bool read_world_record(const std::vector<std::string>& words, const std::string& where, WorldRecord& record,
                       std::string& error);
// Adds the record; a glideslope joins the localizer of its ident, which must come first.
bool add_world_record(RadioWorld& world, const WorldRecord& record, std::string& error);

// Every record of a file, added to `world`. Blank lines and `#` comments are skipped.
bool read_world_file(RadioWorld& world, const std::string& path, std::string& error);

// The ground elevation, metres: the terrain, flattened around the world's airports. A null
// world has no airports.
double ground_elevation_m(const TerrainState& terrain, const RadioWorld* world, double lat_deg, double lon_deg);

}  // namespace host
