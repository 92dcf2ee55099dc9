// Transitional definitions until the navigation computer lands; replaced by ins.cpp.
#include "navigation/ins.h"
#include "navigation/ins_data_file.h"

double INS_WPT_LAT[INS_WAYPOINTS] = {};
double INS_WPT_LON[INS_WAYPOINTS] = {};
void ins_stage() {}
void ins_data_file_load() {}
void ins_data_file_save() {}
