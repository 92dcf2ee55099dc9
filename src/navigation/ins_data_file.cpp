// kivdata.ins: page, active leg and the ten waypoints, kept from one flight to the next.
#include "navigation/ins_data_file.h"

#include <cmath>
#include <cstdio>

#include "navigation/ins.h"
#include "os/os.h"

namespace {

const char* const FILE_NAME = "kivdata.ins";
constexpr int TEMPORARY_NAME_ATTEMPTS = 16;

// Counts the temporary names this process has tried, so that no two of its saves share one.
unsigned TEMPORARY_NAMES_TRIED = 0;

// One number of degrees in host units; false when it cannot be read or is not finite.
bool read_degrees(std::FILE* file, double units_per_degree, double* value) {
    double degrees = 0.0;
    if (std::fscanf(file, "%lf", &degrees) != 1) return false;
    *value = degrees * units_per_degree;
    return std::isfinite(*value);
}

bool in_table(int value) { return value >= 0 && value < INS_WAYPOINTS; }

// Writes the 21 lines through to the disk and closes the file; false when any of it failed.
bool write_and_close(std::FILE* file) {
    bool written = std::fprintf(file, "%d %d %d\n", INS_WPT_SELECTED, INS_LEG_FROM, INS_LEG_TO) > 0;
    for (int i = 0; i < INS_WAYPOINTS; ++i) {
        written = std::fprintf(file, "%f\n", INS_WPT_LAT[i] / INS_LAT_UNITS_PER_DEGREE) > 0 && written;
        written = std::fprintf(file, "%f\n", INS_WPT_LON[i] / INS_LON_UNITS_PER_DEGREE) > 0 && written;
    }
    written = os::flush_to_disk(file) && written;
    return std::fclose(file) == 0 && written;
}

void write_in_place(const char* target) {
    if (std::FILE* file = os::open_file(target, "w")) write_and_close(file);
}

// Creates a temporary file beside `target` under a name of this process's own, so that two
// writers in one folder never write into each other's file. Null with `folder_refuses` set
// when the folder takes no new file at all.
std::FILE* create_temporary(const char* target, char* name, std::size_t capacity, bool* folder_refuses) {
    *folder_refuses = true;
    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt) {
        int length = std::snprintf(name, capacity, "%s.%u-%u.tmp", target,
                                   static_cast<unsigned>(os::current_process_id()), TEMPORARY_NAMES_TRIED++);
        if (length < 0 || static_cast<std::size_t>(length) >= capacity) return nullptr;
        bool name_taken = false;
        if (std::FILE* file = os::create_new_file(name, &name_taken)) return file;
        if (!name_taken) return nullptr;
    }
    *folder_refuses = false;  // every name was taken: something else is writing here
    return nullptr;
}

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
    // Through a symbolic link the flight plan is its target, wherever that lies.
    char target[os::kMaxPath];
    if (!os::resolve_links(FILE_NAME, target, sizeof target)) return;
    os::FileStatus existing = os::file_status(target);
    if (existing.exists && !existing.writable) return;  // a flight plan the user protected
    // A device or a pipe takes the lines as they come; nothing may be moved over it.
    if (existing.exists && !existing.regular) {
        write_in_place(target);
        return;
    }

    // Written beside the old file and moved over it only when complete, so a crash or a full
    // disk mid-write leaves the previous waypoints rather than a truncated file.
    char temporary[os::kMaxPath];
    bool folder_refuses = false;
    std::FILE* file = create_temporary(target, temporary, sizeof temporary, &folder_refuses);
    if (file == nullptr) {
        // A folder that takes no new file may still let its file be rewritten where it lies.
        if (folder_refuses && existing.exists) write_in_place(target);
        return;
    }
    if (existing.exists) os::copy_file_attributes(target, file);
    if (!write_and_close(file) || !os::replace_file(temporary, target)) os::remove_file(temporary);
}
