// The scenario lines that shape the world: the clouds the FSUIPC window reports (area-wide
// layers, storm cells, lines of them) and the ground (hills or a plain, ridges). Each
// changes the world the panel will start in, or the running one from that moment.
#include <cmath>

#include "scenario_internals.h"

namespace host {

namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kNmPerDegree = 60.0;
constexpr double kHighestFeet = 65535 / kMetresPerFoot;  // what a layer's 16-bit metres can hold
constexpr double kLongestLineCells = 1000;

fsuipc_host::WeatherField& weather_of(Runner& r) {
    return r.simulator.running() ? r.simulator.weather() : r.options.weather;
}

double number_at(const Words& w, std::size_t k) {
    double value = 0.0;
    number(w[k], value);
    return value;
}

// What is wrong with argument k, a number in [lowest, highest], or "".
std::string in_range(const Words& w, std::size_t k, const char* what, double lowest, double highest) {
    double value = 0.0;
    if (number(w[k], value) && value >= lowest && value <= highest) return "";
    char range[96];
    std::snprintf(range, sizeof range, " must be a number from %g to %g: ", lowest, highest);
    return std::string(what) + range + w[k];
}

// The checks of a line, in order; the first that finds something wrong says what.
template <std::size_t N>
std::string first_wrong(const std::string (&checks)[N]) {
    for (const std::string& wrong : checks)
        if (!wrong.empty()) return wrong;
    return "";
}

std::string position(const Words& w, std::size_t k) {
    std::string wrong = in_range(w, k, "latitude", -90, 90);
    return wrong.empty() ? in_range(w, k + 1, "longitude", -180, 180) : wrong;
}

std::uint16_t metres16(double feet) { return static_cast<std::uint16_t>(std::lround(feet * kMetresPerFoot)); }

fsuipc_host::StormCell storm(double lat, double lon, double radius_nm, double top_ft) {
    return fsuipc_host::StormCell{lat, lon, radius_nm, top_ft * kMetresPerFoot};
}

void trace_world(Runner& r, const Words& w) {
    if (Trace* t = r.trace("weather")) {
        const fsuipc_host::WeatherField& weather = weather_of(r);
        t->field("line", r.line).field("what", w[0] + " " + w[1]);
        t->field("layers", static_cast<std::int64_t>(weather.fair_weather.size()));
        t->field("storms", static_cast<std::int64_t>(weather.storms.size()));
        t->field("ridges", static_cast<std::int64_t>(aircraft_of(r).ridges.size()));
        t->end();
    }
}

}  // namespace

// weather clear
bool run_weather_clear(Runner& r, const Words& w) {
    fsuipc_host::WeatherField& weather = weather_of(r);
    weather.fair_weather.clear();
    weather.storms.clear();
    weather.scattered_storms = false;
    trace_world(r, w);
    return true;
}

// weather layer BASE_FT TOP_FT COVERAGE PRECIPITATION [TYPE]
std::string check_weather_layer(const Words& w) {
    const std::string checks[] = {
        in_range(w, 2, "base", 0, kHighestFeet),
        in_range(w, 3, "top", 0, kHighestFeet),
        number_at(w, 3) >= number_at(w, 2) ? "" : "the top must not be below the base: " + w[3],
        in_range(w, 4, "coverage (oktas)", 0, 8),
        in_range(w, 5, "precipitation rate", 0, 5),
        w.size() > 6 ? in_range(w, 6, "cloud type", 0, 255) : "",
    };
    return first_wrong(checks);
}

bool run_weather_layer(Runner& r, const Words& w) {
    fsuipc_host::WeatherField& weather = weather_of(r);
    auto type = static_cast<std::uint8_t>(w.size() > 6 ? number_at(w, 6) : fsuipc_host::kCloudStratocumulus);
    weather.fair_weather.push_back({metres16(number_at(w, 2)), metres16(number_at(w, 3)),
                                    static_cast<std::uint8_t>(number_at(w, 4)), type,
                                    static_cast<std::uint8_t>(number_at(w, 5))});
    trace_world(r, w);
    return true;
}

// weather cell LAT LON RADIUS_NM TOP_FT
std::string check_weather_cell(const Words& w) {
    const std::string checks[] = {
        position(w, 2),
        in_range(w, 4, "radius (nm)", 0.1, 500),
        in_range(w, 5, "top", 0, kHighestFeet),
    };
    return first_wrong(checks);
}

bool run_weather_cell(Runner& r, const Words& w) {
    weather_of(r).storms.push_back(storm(number_at(w, 2), number_at(w, 3), number_at(w, 4), number_at(w, 5)));
    trace_world(r, w);
    return true;
}

// weather line LAT1 LON1 LAT2 LON2 SPACING_NM RADIUS_NM TOP_FT: cells from the first end to
// the second, SPACING_NM apart.
std::string check_weather_line(const Words& w) {
    const std::string checks[] = {
        position(w, 2),
        position(w, 4),
        in_range(w, 6, "spacing (nm)", 0.5, 1000),
        in_range(w, 7, "radius (nm)", 0.1, 500),
        in_range(w, 8, "top", 0, kHighestFeet),
    };
    std::string wrong = first_wrong(checks);
    if (!wrong.empty()) return wrong;
    double north = (number_at(w, 4) - number_at(w, 2)) * kNmPerDegree;
    double east = std::remainder(number_at(w, 5) - number_at(w, 3), 360.0) * kNmPerDegree;
    return std::hypot(north, east) / number_at(w, 6) <= kLongestLineCells ? "" : "a line of more than 1000 cells";
}

bool run_weather_line(Runner& r, const Words& w) {
    double lat1 = number_at(w, 2), lon1 = number_at(w, 3), lat2 = number_at(w, 4), lon2 = number_at(w, 5);
    double spacing = number_at(w, 6);
    double dlon = std::remainder(lon2 - lon1, 360.0);
    double mid_lat = (lat1 + lat2) / 2 * M_PI / 180;
    double length = std::hypot((lat2 - lat1) * kNmPerDegree, dlon * kNmPerDegree * std::cos(mid_lat));
    auto cells = static_cast<int>(std::floor(length / spacing)) + 1;
    for (int k = 0; k < cells; ++k) {
        double along = cells > 1 ? k * spacing / length : 0.0;
        double lon = std::remainder(lon1 + dlon * along, 360.0);
        weather_of(r).storms.push_back(storm(lat1 + (lat2 - lat1) * along, lon, number_at(w, 7), number_at(w, 8)));
    }
    trace_world(r, w);
    return true;
}

std::string refuse_weather_form(const Words&) { return "weather takes clear, layer, cell or line"; }

// terrain flat ELEVATION_FT: a plain in place of the hills; the ridges stay.
std::string check_terrain_flat(const Words& w) { return in_range(w, 2, "elevation", 0, 30000); }

bool run_terrain_flat(Runner& r, const Words& w) {
    Aircraft& aircraft = aircraft_of(r);
    aircraft.hills = false;
    aircraft.plain_m = number_at(w, 2) * kMetresPerFoot;
    update_derived(aircraft);
    trace_world(r, w);
    return true;
}

bool run_terrain_hills(Runner& r, const Words& w) {
    Aircraft& aircraft = aircraft_of(r);
    aircraft.hills = true;
    update_derived(aircraft);
    trace_world(r, w);
    return true;
}

// terrain ridge LAT1 LON1 LAT2 LON2 HALF_WIDTH_NM CREST_FT
std::string check_terrain_ridge(const Words& w) {
    const std::string checks[] = {
        position(w, 2),
        position(w, 4),
        in_range(w, 6, "half width (nm)", 0.1, 500),
        in_range(w, 7, "crest", 0, 30000),
    };
    return first_wrong(checks);
}

bool run_terrain_ridge(Runner& r, const Words& w) {
    Aircraft& aircraft = aircraft_of(r);
    aircraft.ridges.push_back({number_at(w, 2), number_at(w, 3), number_at(w, 4), number_at(w, 5), number_at(w, 6),
                               number_at(w, 7) * kMetresPerFoot});
    update_derived(aircraft);
    trace_world(r, w);
    return true;
}

std::string refuse_terrain_form(const Words&) { return "terrain takes flat, hills or ridge"; }

}  // namespace host
