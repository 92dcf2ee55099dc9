// kivdata.ins: the stored waypoints and active leg, in the host's working folder.
#pragma once

void ins_data_file_load();
void ins_data_file_save();
