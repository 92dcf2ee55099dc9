/*
 * Gives the ground height in metres at a position. The base is a flat plain or hills summed from
 * waves of latitude and longitude, and a ridge replaces it only where the ridge is higher.
 */
#include "host/aircraft/terrain.h"

#include "model_math.h"

namespace host {

namespace {

using namespace model;

double hills_m(double lat_deg, double lon_deg) {
    double lat = lat_deg * kPi / 180.0;
    double lon = lon_deg * kPi / 180.0;
    return 260.0 + 220.0 * std::sin(lat * 37.0) * std::cos(lon * 29.0) + 140.0 * std::sin((lat + lon) * 83.0) +
           60.0 * std::cos(lat * 211.0 - lon * 173.0);
}

// Nautical miles east and north of a reference point, the longitude difference taken the
// short way round.
struct Local {
    double east, north;
};
Local local_nm(double lat, double lon, double lat0, double lon0) {
    // Across the date line, 179.9 to -179.9 is -359.8 degrees, which becomes 0.2.
    double dlon = std::remainder(lon - lon0, 360.0);
    return Local{dlon * 60.0 * std::cos(lat0 * kPi / 180.0), (lat - lat0) * 60.0};
}

double ridge_m(const Ridge& ridge, double lat, double lon) {
    if (!(ridge.half_width_nm > 0.0)) return 0.0;
    Local end = local_nm(ridge.lat2_deg, ridge.lon2_deg, ridge.lat1_deg, ridge.lon1_deg);
    Local point = local_nm(lat, lon, ridge.lat1_deg, ridge.lon1_deg);
    double length2 = end.east * end.east + end.north * end.north;
    // The fraction of the way along the ridge nearest the point; the clamp rounds off the ends,
    // and a ridge of no length becomes a round hill.
    double along = length2 > 0.0 ? clamp((point.east * end.east + point.north * end.north) / length2, 0.0, 1.0) : 0.0;
    double off = std::hypot(point.east - along * end.east, point.north - along * end.north) / ridge.half_width_nm;
    if (!(off < 1.0)) return 0.0;
    // Full crest on the line, half of it at off 0.5, and 0 at the edge.
    return ridge.crest_m * 0.5 * (1.0 + std::cos(off * kPi));
}

}  // namespace

double terrain_elevation_m(const TerrainState& terrain, double lat_deg, double lon_deg) {
    double ground = terrain.hills ? hills_m(lat_deg, lon_deg) : terrain.plain_m;
    for (const Ridge& ridge : terrain.ridges) ground = std::max(ground, ridge_m(ridge, lat_deg, lon_deg));
    return std::isfinite(ground) ? std::max(ground, 0.0) : 0.0;
}

}  // namespace host
