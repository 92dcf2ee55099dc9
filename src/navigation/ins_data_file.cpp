// kivdata.ins: page, active leg and the ten waypoints, kept from one flight to the next.
#include "navigation/ins_data_file.h"

#include <cmath>
#include <cstdio>

#include "navigation/ins.h"
#include "os/os.h"

namespace {

const char* const FILE_NAME = "kivdata.ins";
const char* const TEMPORARY_NAME = "kivdata.ins.tmp";

// One number of degrees in host units; false when it cannot be read or is not finite.
bool read_degrees(std::FILE* file, double units_per_degree, double* value) {
    double degrees = 0.0;
    if (std::fscanf(file, "%lf", &degrees) != 1) return false;
    *value = degrees * units_per_degree;
    return std::isfinite(*value);
}

bool in_table(int value) { return value >= 0 && value < INS_WAYPOINTS; }

}  // namespace

void ins_data_file_load() {
    std::FILE* file = os::open_file(FILE_NAME, "r");
    if (file == nullptr) return;
    int numbers[3] = {INS_WPT_SELECTED, INS_LEG_FROM, INS_LEG_TO};
    std::fscanf(file, "%d %d %d", &numbers[0], &numbers[1], &numbers[2]);
    // Out-of-range page or leg numbers would index past the waypoint table: the line is dropped.
    if (in_table(numbers[0]) && in_table(numbers[1]) && in_table(numbers[2])) {
        INS_WPT_SELECTED = numbers[0];
        INS_LEG_FROM = numbers[1];
        INS_LEG_TO = numbers[2];
    }
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        double value = 0.0;
        if (!read_degrees(file, INS_LAT_UNITS_PER_DEGREE, &value)) break;
        INS_WPT_LAT[i] = value;
        if (!read_degrees(file, INS_LON_UNITS_PER_DEGREE, &value)) break;
        INS_WPT_LON[i] = value;
    }
    std::fclose(file);
}

void ins_data_file_save() {
    // Written beside the old file and moved over it only when complete, so a crash or a full
    // disk mid-write leaves the previous waypoints rather than a truncated file.
    std::FILE* file = os::open_file(TEMPORARY_NAME, "w");
    if (file == nullptr) return;
    bool written = std::fprintf(file, "%d %d %d\n", INS_WPT_SELECTED, INS_LEG_FROM, INS_LEG_TO) > 0;
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        written = std::fprintf(file, "%f\n", INS_WPT_LAT[i] / INS_LAT_UNITS_PER_DEGREE) > 0 && written;
        written = std::fprintf(file, "%f\n", INS_WPT_LON[i] / INS_LON_UNITS_PER_DEGREE) > 0 && written;
    }
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || !os::replace_file(TEMPORARY_NAME, FILE_NAME)) std::remove(TEMPORARY_NAME);
}
