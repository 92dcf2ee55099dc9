// The host's panel.cfg reader on arbitrary text: it either reads a configuration whose
// values lie in their ranges, or fails with a message naming the file and line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::PanelConfig config;
    std::string error;
    if (!host::parse_panel_config(text, "panel.cfg", config, error)) {
        if (error.rfind("panel.cfg:", 0) != 0) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < config.windows.size(); ++i) {
        const host::PanelWindow& window = config.windows[i];
        if (window.number < 0 || window.position < 0 || window.position > 8 || window.width_mm < 0 ||
            window.height_mm < 0)
            std::abort();
        for (std::size_t j = i + 1; j < config.windows.size(); ++j)
            if (config.windows[j].number == window.number) std::abort();
        for (const host::PanelGaugeLine& gauge : window.gauges)
            if (gauge.module.empty() || gauge.gauge.empty() || gauge.w < 0 || gauge.h < 0 || gauge.line < 1)
                std::abort();
    }
    return 0;
}
