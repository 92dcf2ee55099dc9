// The receivers: each hears the nearest station of the radio world on its frequency within
// the station's range (a localizer only on its front course, a glideslope within 10 nm in
// front of its antenna, a marker in the cone above it) and shows no signal otherwise.
#include <cmath>

#include "host/aircraft.h"
#include "model_math.h"

namespace host {

namespace {

using model::kMetresPerFoot;
using model::kMetresPerNm;
using model::kPi;

constexpr double kRadians = kPi / 180.0;
constexpr double kEarthRadiusNm = 3440.065;
constexpr double kNeedleFullScale = 127.0;
constexpr double kVorFullScaleDeg = 10.0;
constexpr double kLocalizerFullScaleDeg = 2.5;
constexpr double kGlideslopeFullScaleDeg = 0.7;
constexpr double kLocalizerSectorDeg = 35.0;
constexpr double kMarkerConeDeg = 40.0;     // half-angle of a marker's cone
constexpr double kMarkerFloorFt = 400.0;    // heard this far out at the beacon's height

// Where the station lies from the aircraft: great-circle distance and initial bearing (true)
// both ways, and the height above it.
struct Geometry {
    double distance_nm;
    double bearing_to_deg;    // from the aircraft to the station
    double radial_deg;        // from the station to the aircraft
    double height_ft;         // aircraft above the station
    double slant_nm;
};

double initial_bearing(double lat1, double lon1, double lat2, double lon2) {
    double y = std::sin(lon2 - lon1) * std::cos(lat2);
    double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(lon2 - lon1);
    return normalise_360(std::atan2(y, x) / kRadians);
}

Geometry geometry(const Aircraft& a, const Station& s) {
    double lat1 = a.lat_deg * kRadians, lon1 = a.lon_deg * kRadians;
    double lat2 = s.lat_deg * kRadians, lon2 = s.lon_deg * kRadians;
    double h = std::sin((lat2 - lat1) / 2), w = std::sin((lon2 - lon1) / 2);
    double c = 2 * std::asin(std::min(1.0, std::sqrt(h * h + std::cos(lat1) * std::cos(lat2) * w * w)));
    Geometry g{};
    g.distance_nm = c * kEarthRadiusNm;
    g.bearing_to_deg = initial_bearing(lat1, lon1, lat2, lon2);
    g.radial_deg = initial_bearing(lat2, lon2, lat1, lon1);
    g.height_ft = a.altitude_ft - s.elevation_ft;
    g.slant_nm = std::hypot(g.distance_nm, g.height_ft * kMetresPerFoot / kMetresPerNm);
    return g;
}

double signed_difference(double a, double b) { return model::heading_error(a, b); }  // a - b in -180..180

double needle(double degrees, double full_scale_deg) {
    return model::clamp(degrees / full_scale_deg * kNeedleFullScale, -kNeedleFullScale, kNeedleFullScale);
}

bool tuned(const Station& s, double frequency, double tolerance) { return std::fabs(s.frequency - frequency) < tolerance; }

// The nearest station of one of the kinds on the frequency and in range.
const Station* heard(const Aircraft& a, double frequency, double tolerance, StationKind kind, StationKind or_kind) {
    const RadioWorld* world = a.world.get();
    if (world == nullptr) return nullptr;
    const Station* best = nullptr;
    double best_nm = 0.0;
    for (const Station& s : world->stations) {
        if ((s.kind != kind && s.kind != or_kind) || !tuned(s, frequency, tolerance)) continue;
        double nm = geometry(a, s).distance_nm;
        if (nm > s.range_nm || (best != nullptr && nm >= best_nm)) continue;
        best = &s;
        best_nm = nm;
    }
    return best;
}

const Station* heard_vhf(const Aircraft& a, double mhz) {
    return heard(a, mhz, 0.005, StationKind::vor, StationKind::localizer);
}
const Station* heard_ndb(const Aircraft& a, double khz) {
    return heard(a, khz, 0.05, StationKind::ndb, StationKind::ndb);
}

double relative_bearing(const Aircraft& a, const Station* s) {
    if (s == nullptr) return kParkedBearing;
    return normalise_360(geometry(a, *s).bearing_to_deg - a.heading_deg);
}

double dme_of(const Aircraft& a, const Station* s) { return s != nullptr && s->dme ? geometry(a, *s).slant_nm : kNoDme; }

// A VOR's needle against the selected course: FROM when the aircraft's radial lies within
// 90 degrees of the course, TO otherwise; positive when the course lies to the right.
void vor_course(Aircraft& a, const Station& vor) {
    double radial = normalise_360(geometry(a, vor).radial_deg - a.magnetic_variation_deg);
    double course = a.course1_deg;
    bool from = std::fabs(signed_difference(radial, course)) < 90.0;
    double off = from ? signed_difference(course, radial) : signed_difference(radial + 180.0, course);
    a.localizer_deviation = needle(off, kVorFullScaleDeg);
    a.to_from = from ? -1.0 : 1.0;
    a.nav_flag = 0.0;
}

// A localizer on its front course: the aircraft approaches along the radial opposite the
// course from the antenna at the far end of the runway.
void localizer_course(Aircraft& a, const Station& loc) {
    double radial = normalise_360(geometry(a, loc).radial_deg - a.magnetic_variation_deg);
    double off = signed_difference(radial + 180.0, loc.course_deg);
    a.to_from = 0.0;
    if (std::fabs(off) > kLocalizerSectorDeg) return;
    a.localizer_deviation = needle(off, kLocalizerFullScaleDeg);
    a.nav_flag = 0.0;

    const RadioWorld& world = *a.world;
    for (const Station& gs : world.stations) {
        if (gs.kind != StationKind::glideslope || gs.ident != loc.ident) continue;
        Geometry g = geometry(a, gs);
        double gs_radial = normalise_360(g.radial_deg - a.magnetic_variation_deg);
        if (g.distance_nm > gs.range_nm || std::fabs(signed_difference(gs_radial + 180.0, loc.course_deg)) > kLocalizerSectorDeg)
            continue;
        double elevation = std::atan2(g.height_ft * kMetresPerFoot, g.distance_nm * kMetresPerNm) / kRadians;
        a.glideslope_deviation = needle(elevation - gs.course_deg, kGlideslopeFullScaleDeg);
        a.glideslope_flag = 1.0;
        a.glideslope_angle_deg = gs.course_deg;
        return;
    }
}

double marker_overhead(const Aircraft& a) {
    const RadioWorld* world = a.world.get();
    if (world == nullptr) return 0.0;
    for (const Station& m : world->stations) {
        if (m.kind != StationKind::marker) continue;
        Geometry g = geometry(a, m);
        double cone_ft = std::max(kMarkerFloorFt, g.height_ft * std::tan(kMarkerConeDeg * kRadians));
        if (g.height_ft > 0.0 && g.distance_nm * kMetresPerNm / kMetresPerFoot < cone_ft) return m.marker;
    }
    return 0.0;
}

}  // namespace

void step_radios(Aircraft& a) {
    const Station* nav1 = heard_vhf(a, a.nav1_mhz);
    const Station* nav2 = heard_vhf(a, a.nav2_mhz);
    a.localizer_deviation = 0.0;
    a.glideslope_deviation = 0.0;
    a.nav_flag = 1.0;
    a.glideslope_flag = 0.0;
    a.to_from = 0.0;
    if (nav1 != nullptr && nav1->kind == StationKind::vor) vor_course(a, *nav1);
    if (nav1 != nullptr && nav1->kind == StationKind::localizer) localizer_course(a, *nav1);
    a.dme1_nm = dme_of(a, nav1);
    a.dme2_nm = dme_of(a, nav2);
    a.rmi1_bearing = relative_bearing(a, nav1 != nullptr && nav1->kind == StationKind::vor ? nav1 : nullptr);
    a.rmi2_bearing = relative_bearing(a, nav2 != nullptr && nav2->kind == StationKind::vor ? nav2 : nullptr);
    a.adf_relative_bearing = relative_bearing(a, heard_ndb(a, a.adf1_khz));
    a.adf2_radial = relative_bearing(a, heard_ndb(a, a.adf2_khz));
    a.marker = marker_overhead(a);
}

}  // namespace host
