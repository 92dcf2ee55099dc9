// Arbitrary bytes as kivdata.ins: loading must neither crash nor leave a non-finite
// waypoint behind, and a save after the load must write a file the loader reads again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "navigation/ins.h"
#include "navigation/ins_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen("kivdata.ins", "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ins_data_file_load();
    for (int i = 0; i < INS_WAYPOINTS; ++i)
        if (!std::isfinite(INS_WPT_LAT[i]) || !std::isfinite(INS_WPT_LON[i])) std::abort();
    ins_data_file_save();
    ins_data_file_load();
    return 0;
}
