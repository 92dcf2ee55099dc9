#include <strings.h>

#include <cstdio>

#include "host/key_events.h"
#include "host/mouse.h"
#include "host/simulator.h"

namespace host {

namespace {

const char* kind_name(std::int32_t kind) {
    switch (kind) {
        case MOUSE_PARENT: return "region";
        case MOUSE_CHILD: return "area";
        case MOUSE_TOOLTIP: return "tooltip";
        default: return "record";
    }
}

}  // namespace

std::string describe_panel(const ModuleLibrary& module, const PanelConfig& panel) {
    std::string out;
    char line[512];
    for (const PanelWindow& window : panel.windows) {
        std::snprintf(line, sizeof line, "Window%02d \"%s\"%s\n", window.number, window.title.c_str(),
                      window.visible ? " (visible)" : "");
        out += line;
        for (const PanelGaugeLine& placed : window.gauges) {
            GaugeHeader* gauge =
                strcasecmp(placed.module.c_str(), module.name().c_str()) == 0 ? module.find_gauge(placed.gauge) : nullptr;
            if (gauge == nullptr) {
                std::snprintf(line, sizeof line, "  %s!%s (line %d): not in the module\n", placed.module.c_str(),
                              placed.gauge.c_str(), placed.line);
                out += line;
                continue;
            }
            int w = placed.w > 0 ? placed.w : gauge->default_size;
            std::snprintf(line, sizeof line, "  %s at %d,%d size %dx%d parameter \"%s\"\n", gauge->name, placed.x, placed.y, w,
                          placed.h > 0 ? placed.h : w, placed.parameters.c_str());
            out += line;
            for (const MouseAreaEntry& entry : list_mouse_areas(gauge->mouse)) {
                const MouseRect& r = *entry.record;
                std::string indent(static_cast<std::size_t>(4 + 2 * entry.depth), ' ');
                if (r.kind == MOUSE_TOOLTIP) {
                    std::snprintf(line, sizeof line, "%stooltip \"%s\"\n", indent.c_str(),
                                  r.tooltip != nullptr && r.tooltip->text != nullptr ? r.tooltip->text : "");
                } else {
                    std::string action = "none";
                    if (r.kind == MOUSE_CHILD && r.key_event != 0) {
                        const KeyEventInfo* info = find_key_event(r.key_event);
                        char event[96];
                        std::snprintf(event, sizeof event, "key event 0x%X (%s)", r.key_event,
                                      info != nullptr ? info->name : "unknown");
                        action = event;
                    } else if (r.kind == MOUSE_CHILD && r.function != nullptr) {
                        action = "mouse function";
                    }
                    std::snprintf(line, sizeof line, "%s%s %d,%d %dx%d cursor %d bits 0x%08X %s\n", indent.c_str(),
                                  kind_name(r.kind), entry.x, entry.y, r.w, r.h, r.cursor, r.event_bits,
                                  r.kind == MOUSE_CHILD ? action.c_str() : "");
                }
                out += line;
            }
        }
    }
    return out;
}

}  // namespace host
