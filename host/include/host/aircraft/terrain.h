// The ground of the emulated world: under the aircraft (its radio altitude, where it
// touches down) and at every position the FSUIPC window is asked about. Smooth hills, or a
// flat plain in their place, and the ridges a scenario raises on either.
#pragma once

#include <vector>

namespace host {

// A ridge along the line from the first end to the second: its crest at `crest_m` above sea
// level, falling away smoothly to nothing at `half_width_nm` either side (and beyond the
// ends).
struct Ridge {
    double lat1_deg, lon1_deg;
    double lat2_deg, lon2_deg;
    double half_width_nm;
    double crest_m;
};

struct TerrainState {
    bool hills = true;     // false: a plain at plain_m
    double plain_m = 0.0;
    std::vector<Ridge> ridges;
};

// Ground elevation, metres, never below sea level; the highest of the hills (or plain)
// and the ridges there.
double terrain_elevation_m(const TerrainState& terrain, double lat_deg, double lon_deg);

}  // namespace host
