// The panel configuration in the simulator's own panel.cfg format:
//   [Window Titles]   WindowNN=title
//   [WindowNN]        size_mm=w,h  position=0..8  visible=0|1  ident=...
//                     gaugeNN=module!GAUGE, x, y[, w[, h]][, parameter string]
// Comments begin with // or ;. Other keys and sections of the format are accepted and
// not used. A malformed line is an error naming the file and line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct PanelGaugeLine {
    std::string module;
    std::string gauge;
    int x = 0, y = 0;
    int w = 0, h = 0;  // 0: not given (the gauge's default size)
    std::string parameters;
    int line = 0;
};

struct PanelWindow {
    int number = 0;  // NN of [WindowNN]
    std::string title;
    int width_mm = 0, height_mm = 0;
    int position = 0;
    bool visible = false;
    std::string ident;
    std::vector<PanelGaugeLine> gauges;
    int line = 0;
};

struct PanelConfig {
    std::string path;
    std::vector<PanelWindow> windows;  // in file order
};

// Parses the text; on failure `error` reads "<path>:<line>: <what>".
bool parse_panel_config(std::string_view text, const std::string& path, PanelConfig& config, std::string& error);
bool read_panel_config(const std::string& path, PanelConfig& config, std::string& error);

// Reads a whole file; false when it cannot be read.
bool read_text_file(const std::string& path, std::string& text);

}  // namespace host
