// Arbitrary bytes as kivdata.ins: loading must neither crash nor leave a non-finite
// waypoint or a page or leg number outside the waypoint table behind, and a save after the
// load must write a file that loads back to the same state (to the file's six decimals).
// The file lies in a folder of the process's own, so parallel runs do not share it; the
// process works there only while it runs an input (libFuzzer's paths are relative).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "navigation/ins.h"
#include "navigation/ins_data_file.h"

namespace {

bool in_table(std::int32_t number) { return number >= 0 && number < INS_WAYPOINTS; }

void check_loaded_state() {
    if (!in_table(INS_WPT_SELECTED) || !in_table(INS_LEG_FROM) || !in_table(INS_LEG_TO)) std::abort();
    for (int i = 0; i < INS_WAYPOINTS; ++i)
        if (!std::isfinite(INS_WPT_LAT[i]) || !std::isfinite(INS_WPT_LON[i])) std::abort();
}

// Degrees written with six decimals read back within half a millionth, plus rounding.
bool same_degrees(double a, double b, double units) {
    double x = a / units, y = b / units;
    return std::fabs(x - y) <= 5.1e-7 + 1e-15 * std::fabs(x);
}

void load_save_load(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen("kivdata.ins", "wb");
    if (file == nullptr) return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ins_data_file_load();
    check_loaded_state();

    std::int32_t numbers[3] = {INS_WPT_SELECTED, INS_LEG_FROM, INS_LEG_TO};
    double lat[INS_WAYPOINTS], lon[INS_WAYPOINTS];
    ins_data_file_save();
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        lat[i] = INS_WPT_LAT[i];
        lon[i] = INS_WPT_LON[i];
        INS_WPT_LAT[i] = INS_WPT_LON[i] = 0.0;
    }
    ins_data_file_load();
    check_loaded_state();
    if (INS_WPT_SELECTED != numbers[0] || INS_LEG_FROM != numbers[1] || INS_LEG_TO != numbers[2]) std::abort();
    for (int i = 0; i < INS_WAYPOINTS; ++i)
        if (!same_degrees(INS_WPT_LAT[i], lat[i], INS_LAT_UNITS_PER_DEGREE) ||
            !same_degrees(INS_WPT_LON[i], lon[i], INS_LON_UNITS_PER_DEGREE))
            std::abort();
}

char g_folder[] = "/tmp/ins-data-file-fuzz-XXXXXX";

void remove_own_folder() {
    std::remove((std::string(g_folder) + "/kivdata.ins").c_str());
    std::remove((std::string(g_folder) + "/kivdata.ins.tmp").c_str());
    rmdir(g_folder);
}

int own_folder() {
    if (mkdtemp(g_folder) == nullptr) return -1;
    std::atexit(remove_own_folder);
    return open(g_folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int folder = own_folder();
    static const int start = open(".", O_RDONLY | O_DIRECTORY);
    if (folder < 0 || start < 0 || fchdir(folder) != 0) return 0;
    load_save_load(data, size);
    if (fchdir(start) != 0) std::abort();
    return 0;
}
