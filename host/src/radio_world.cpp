/*
 * Reads a radio world of stations and airports from text records, and works out the ground height
 * that the airports give the terrain. Each line of a file is split into words, checked against a
 * table of record shapes, turned into a WorldRecord and then added to the world. Reading a record
 * does not look at the world; adding it does, because a glideslope takes its frequency from a
 * localizer added earlier. The elevation function later uses the airports' position, height and
 * radius to flatten the hills around them.
 */
#include "host/radio_world.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/aircraft.h"

namespace host {

namespace {

// The whole word must be a finite number. errno is cleared first because strtod sets it on a range
// error but does not reset it on success; isfinite refuses "inf" and "nan", which strtod accepts.
bool number(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite(value);
}

// The fields a record kind takes after its kind word, in order; `optional_dme` allows a
// trailing DME word.
struct RecordShape {
    // Compared with the first word of the record exactly, so lower case does not match.
    const char* kind;
    StationKind station;
    // When set, the record is an airport and the station kind in the same row carries no meaning.
    bool airport;
    const char* fields;  // one letter per field: i ident, f frequency, a latitude, o longitude,
                         // e elevation, r range, c course or angle, m marker name, R radius
    bool optional_dme;
    const char* usage;
};

// The letters stand in the order of the words, and their number fixes the length of the record:
// VOR has six, so it takes seven words, or eight with DME. A new letter also needs its case in
// read_world_record.
const RecordShape kShapes[] = {
    {"VOR", StationKind::vor, false, "ifaoer", true, "VOR IDENT MHZ LAT LON ELEV_FT RANGE_NM [DME]"},
    {"NDB", StationKind::ndb, false, "ifaoer", false, "NDB IDENT KHZ LAT LON ELEV_FT RANGE_NM"},
    {"LOC", StationKind::localizer, false, "ifaoerc", true, "LOC IDENT MHZ LAT LON ELEV_FT RANGE_NM COURSE [DME]"},
    {"GS", StationKind::glideslope, false, "iaoec", false, "GS IDENT LAT LON ELEV_FT ANGLE"},
    {"MARKER", StationKind::marker, false, "maoe", false, "MARKER OUTER|MIDDLE|INNER LAT LON ELEV_FT"},
    {"AIRPORT", StationKind::vor, true, "iaoeR", false, "AIRPORT IDENT LAT LON ELEV_FT RADIUS_NM"},
};

// A GS record has no range field, so its station gets this range instead.
constexpr double kGlideslopeRangeNm = 10.0;

bool fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

}  // namespace

// Shape and word count are checked before the record is reset, so those failures leave the
// caller's record untouched. A later failure leaves it partly filled.
bool read_world_record(const std::vector<std::string>& words, const std::string& where, WorldRecord& record,
                       std::string& error) {
    if (words.empty()) return fail(error, where, "an empty record");
    const RecordShape* shape = nullptr;
    for (const RecordShape& s : kShapes)
        if (words[0] == s.kind) shape = &s;
    if (shape == nullptr)
        return fail(error, where, "unknown record " + words[0] + " (VOR, NDB, LOC, GS, MARKER or AIRPORT)");
    std::size_t fields = std::char_traits<char>::length(shape->fields);
    // The extra word counts only if it is exactly "DME"; with any other last word the count check
    // below fails.
    bool with_dme = shape->optional_dme && words.size() == fields + 2 && words.back() == "DME";
    if (words.size() != fields + 1 && !with_dme) return fail(error, where, std::string("expected ") + shape->usage);

    record = WorldRecord{};
    record.is_airport = shape->airport;
    Station& station = record.station;
    // Shared fields are written to both the station and the airport, and is_airport tells the
    // caller which of them to use.
    Airport& airport = record.airport;
    station.kind = shape->station;
    station.dme = with_dme;
    station.where = airport.where = where;
    for (std::size_t k = 0; k < fields; ++k) {
        const std::string& word = words[k + 1];
        char field = shape->fields[k];
        if (field == 'i') {
            station.ident = airport.ident = word;
            continue;
        }
        if (field == 'm') {
            const char* names[] = {"OUTER", "MIDDLE", "INNER"};
            // OUTER, MIDDLE and INNER become 1, 2 and 3; a marker still at 0 afterwards means that
            // no name matched.
            for (int m = 0; m < 3; ++m)
                if (word == names[m]) station.marker = m + 1;
            if (station.marker == 0) return fail(error, where, "a marker is OUTER, MIDDLE or INNER: " + word);
            continue;
        }
        double value = 0.0;
        if (!number(word, value)) return fail(error, where, "not a number: " + word);
        switch (field) {
            case 'f':
                if (!(value > 0.0)) return fail(error, where, "the frequency must be above 0: " + word);
                station.frequency = value;
                break;
            case 'a':
                if (value < -90.0 || value > 90.0) return fail(error, where, "latitude beyond 90 degrees: " + word);
                station.lat_deg = airport.lat_deg = value;
                break;
            case 'o':
                if (value < -180.0 || value > 360.0) return fail(error, where, "longitude out of range: " + word);
                // Both ways of writing longitude are accepted and brought to -180 to 180: 270
                // becomes -90, while 180 stays as it is.
                station.lon_deg = airport.lon_deg = value > 180.0 ? value - 360.0 : value;
                break;
            case 'e': station.elevation_ft = airport.elevation_ft = value; break;
            case 'r':
                if (!(value > 0.0)) return fail(error, where, "the range must be above 0 nm: " + word);
                station.range_nm = value;
                break;
            case 'R':
                if (!(value > 0.0)) return fail(error, where, "the radius must be above 0 nm: " + word);
                airport.radius_nm = value;
                break;
            case 'c':
                // The same field holds a glideslope's angle and a localizer's course, so the
                // allowed range depends on the kind.
                if (station.kind == StationKind::glideslope && !(value > 0.0 && value < 10.0))
                    return fail(error, where, "a glideslope angle lies between 0 and 10 degrees: " + word);
                if (station.kind == StationKind::localizer && (value < 0.0 || value > 360.0))
                    return fail(error, where, "a course lies between 0 and 360 degrees: " + word);
                station.course_deg = value;
                break;
        }
    }
    if (station.kind == StationKind::glideslope) station.range_nm = kGlideslopeRangeNm;
    return true;
}

// Airports and stations go to separate lists. A glideslope without its localizer fails before
// anything is added.
bool add_world_record(RadioWorld& world, const WorldRecord& record, std::string& error) {
    if (record.is_airport) {
        world.airports.push_back(record.airport);
        return true;
    }
    Station station = record.station;
    if (station.kind == StationKind::glideslope) {
        const Station* localizer = nullptr;
        // The search runs to the end, so among localizers with the same ident the one added last
        // is taken.
        for (const Station& s : world.stations)
            if (s.kind == StationKind::localizer && s.ident == station.ident) localizer = &s;
        if (localizer == nullptr)
            return fail(error, station.where, "no localizer " + station.ident + " before this glideslope");
        station.frequency = localizer->frequency;
    }
    world.stations.push_back(station);
    return true;
}

// Records are added as they are read, so after a failure the world keeps those from the lines
// before it.
bool read_world_file(RadioWorld& world, const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the radio world";
        return false;
    }
    std::string line;
    // Blank and comment lines are counted too, which keeps the number in an error message equal to
    // the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t comment = line.find('#');
        // A comment may also follow a record on its line; the words before it are still read.
        if (comment != std::string::npos) line.erase(comment);
        std::istringstream words_of(line);
        std::vector<std::string> words;
        for (std::string word; words_of >> word;) words.push_back(word);
        if (words.empty()) continue;
        WorldRecord record;
        if (!read_world_record(words, path + ":" + std::to_string(number), record, error) ||
            !add_world_record(world, record, error))
            return false;
    }
    return true;
}

// Without a world the answer is the bare terrain. Inside an airport's radius the ground is level
// at the field's elevation, and over one more radius it blends into the hills.
double ground_elevation_m(const TerrainState& terrain, const RadioWorld* world, double lat_deg, double lon_deg) {
    double hills = terrain_elevation_m(terrain, lat_deg, lon_deg);
    if (world == nullptr) return hills;
    constexpr double kMetresPerFoot = 0.3048;
    constexpr double kNmPerDegree = 60.0;
    for (const Airport& field : world->airports) {
        double north = (lat_deg - field.lat_deg) * kNmPerDegree;
        // Degrees of longitude shrink with latitude: at 60 degrees, one degree east is 30 nm
        // rather than 60.
        double east = (lon_deg - field.lon_deg) * kNmPerDegree * std::cos(field.lat_deg * M_PI / 180.0);
        // This divides by the radius, which must be above 0; read_world_record refuses other
        // values.
        double beyond = (std::hypot(north, east) - field.radius_nm) / field.radius_nm;  // radii past the edge
        if (beyond >= 1.0) continue;
        double flat = field.elevation_ft * kMetresPerFoot;
        if (beyond <= 0.0) return flat;
        // With a radius of 2 nm and a point 3 nm away, beyond is 0.5 and rise is 0.25 * 2 = 0.5:
        // halfway between field and hills.
        double rise = beyond * beyond * (3.0 - 2.0 * beyond);  // smooth at both edges
        // The blended height becomes the hills for the next airport, so where the outer rings of
        // two fields overlap, their order in the list affects the result.
        hills = flat + (hills - flat) * rise;
    }
    return hills;
}

}  // namespace host
