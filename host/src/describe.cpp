// The listings of the command line: a panel's placed gauges with their elements and mouse
// areas, the served tokens and the known key events.
#include "host/describe.h"

#include <strings.h>

#include <cstdio>

#include "host/elements.h"
#include "host/key_events.h"
#include "host/mouse.h"
#include "host/simulator.h"
#include "host/table_names.h"
#include "host/tokens.h"

namespace host {

namespace {

// A kind outside the three is still listed, under a neutral word.
const char* kind_name(std::int32_t kind) {
    switch (kind) {
        case MOUSE_PARENT: return "region";
        case MOUSE_CHILD: return "area";
        case MOUSE_TOOLTIP: return "tooltip";
        default: return "record";
    }
}

// A number missing from the token table stays in the listing, so a gauge that asks for an unserved
// token can be spotted.
std::string token_text(std::int32_t number) {
    const TokenInfo* token = find_token(number);
    return "token " + std::to_string(number) + " " + (token != nullptr ? token_name(*token) : "(not served)");
}

// Names what drives one channel. A token and a callback can both be set and are then joined, as in
// "token 12 NAME, callback"; the suffix with the scale or range depends on the element's kind.
std::string describe_channel(const GaugeElement& element, int channel) {
    const ValueChannel& c = element.channels[channel];
    std::string text;
    if (c.token.token != 0) text = token_text(c.token.token);
    if (c.callback != nullptr) text += text.empty() ? "callback" : ", callback";
    if (text.empty()) text = "nothing (always 0)";
    // Starts empty so that kinds without a scale or range add nothing.
    char extra[96] = "";
    if (element.kind == ELEMENT_SLIDER || element.kind == ELEMENT_SPRITE) {
        std::snprintf(extra, sizeof extra, ", scale %g", c.scale);
    } else if (element.kind == ELEMENT_MOVING_IMAGE) {
        std::snprintf(extra, sizeof extra, ", range %g to %g", c.minimum, c.maximum);
    }
    return text + extra;
}

// Prints the flattened element tree, one line per element followed by its channels. The path shows
// an element's place in the tree, since the indentation is the same at every depth.
void describe_elements(const GaugeHeader& gauge, std::string& out) {
    char line[256];
    for (const ElementEntry& entry : list_elements(gauge.root)) {
        const GaugeElement& e = *entry.element;
        std::string bitmap = "bitmap " + std::to_string(e.bitmap);
        // An icon uses consecutive bitmaps, so first bitmap 10 with 4 icons reads "bitmaps 10 to
        // 13".
        if (e.kind == ELEMENT_ICON)
            bitmap = "bitmaps " + std::to_string(e.bitmap) + " to " + std::to_string(e.bitmap + e.icon_count - 1);
        std::string extra;
        if (e.kind == ELEMENT_NEEDLE || e.kind == ELEMENT_SPRITE)
            extra += " offset " + std::to_string(e.offset_x) + "," + std::to_string(e.offset_y);
        if (e.kind == ELEMENT_NEEDLE && e.table_count > 0) extra += " table of " + std::to_string(e.table_count);
        if ((e.flags & ELEMENT_HIDDEN) != 0) extra += " hidden";
        std::snprintf(line, sizeof line, "    element %s: %s, %s at %d,%d%s\n", entry.path.empty() ? "root" : entry.path.c_str(),
                      element_kind_name(e.kind).c_str(), bitmap.c_str(), e.x, e.y, extra.c_str());
        out += line;
        for (int channel = 0; channel < channels_of(e.kind); ++channel) {
            std::snprintf(line, sizeof line, "      channel %d %s: %s\n", channel, channel_name(e, channel),
                          describe_channel(e, channel).c_str());
            out += line;
        }
    }
}

// Prints the mouse records in the order of the walk, indented by depth. Tooltips show just their
// text; the other kinds show position, size, cursor and event bits, and an area also its action.
void describe_mouse(const GaugeHeader& gauge, std::string& out) {
    char line[512];
    for (const MouseAreaEntry& entry : list_mouse_areas(gauge.mouse)) {
        const MouseRect& r = *entry.record;
        // Depth 0 sits level with the element lines at 4 spaces; depth 2 gets 8.
        std::string indent(static_cast<std::size_t>(4 + 2 * entry.depth), ' ');
        if (r.kind == MOUSE_TOOLTIP) {
            // Either pointer may be null, and %s must not be given a null, so such a tooltip
            // prints as empty quotes.
            std::snprintf(line, sizeof line, "%stooltip \"%s\"\n", indent.c_str(),
                          r.tooltip != nullptr && r.tooltip->text != nullptr ? r.tooltip->text : "");
        } else {
            std::string action;
            // The key event is tested first: an area with both a key event and a function is
            // listed by its key event alone.
            if (r.kind == MOUSE_CHILD && r.key_event != 0) {
                const KeyEventInfo* info = find_key_event(r.key_event);
                char event[128];
                std::snprintf(event, sizeof event, " key event 0x%X %s", r.key_event,
                              info != nullptr ? key_event_name(*info).c_str() : "(unknown)");
                action = event;
            } else if (r.kind == MOUSE_CHILD && r.function != nullptr) {
                action = " mouse function";
            } else if (r.kind == MOUSE_CHILD) {
                action = " none";
            }
            // The position comes from the walk's entry, the size from the record itself.
            std::snprintf(line, sizeof line, "%s%s %d,%d %dx%d cursor %s bits 0x%08X%s\n", indent.c_str(), kind_name(r.kind),
                          entry.x, entry.y, r.w, r.h, cursor_name(r.cursor).c_str(), r.event_bits, action.c_str());
        }
        out += line;
    }
}

}  // namespace

// Walks windows, then their gauges, then each gauge's elements and mouse areas, appending to one
// string. Gauges are looked up only in the given module.
std::string describe_panel(const ModuleLibrary& module, const PanelConfig& panel) {
    std::string out;
    char line[512];
    for (const PanelWindow& window : panel.windows) {
        std::snprintf(line, sizeof line, "Window%02d \"%s\"%s\n", window.number, window.title.c_str(),
                      window.visible ? " (visible)" : "");
        out += line;
        for (const PanelGaugeLine& placed : window.gauges) {
            // Module names are compared without regard to case. A line naming another module ends
            // up with a null gauge and is reported just like a gauge this module lacks.
            GaugeHeader* gauge =
                strcasecmp(placed.module.c_str(), module.name().c_str()) == 0 ? module.find_gauge(placed.gauge) : nullptr;
            if (gauge == nullptr) {
                std::snprintf(line, sizeof line, "  %s!%s (line %d): not in the module\n", placed.module.c_str(),
                              placed.gauge.c_str(), placed.line);
                out += line;
                continue;
            }
            // A missing width falls back to the gauge's default size and a missing height to the
            // width: with default 200, 0x0 gives 200x200 and 150x0 gives 150x150.
            int w = placed.w > 0 ? placed.w : gauge->default_size;
            std::snprintf(line, sizeof line, "  %s at %d,%d size %dx%d parameter \"%s\"\n", gauge->name, placed.x, placed.y, w,
                          placed.h > 0 ? placed.h : w, placed.parameters.c_str());
            out += line;
            describe_elements(*gauge, out);
            describe_mouse(*gauge, out);
        }
    }
    return out;
}

std::string describe_tokens() {
    std::string out = "token  name                                     unit\n";
    char line[256];
    for (const TokenInfo& token : token_table()) {
        // The column widths match the heading above; change them together. A token without a write
        // function is marked as derived.
        std::snprintf(line, sizeof line, "%5d  %-40s %s%s\n", token.number, token_name(token).c_str(), token.unit,
                      token.write == nullptr ? " (derived)" : "");
        out += line;
    }
    return out;
}

std::string describe_key_events() {
    std::string out = "event    name                                     effect\n";
    char line[256];
    for (const KeyEventInfo& event : key_event_table()) {
        std::string effect = event.name;
        // The window test comes first, so an event that toggles a window is not called effectless
        // for having no apply function. An event with an apply function shows its name alone.
        if (event.toggles_window >= 0) {
            // Padded to two digits, so window 3 reads Window03 as in the panel listing.
            effect += ": opens or closes Window" + std::string(event.toggles_window < 10 ? "0" : "") +
                      std::to_string(event.toggles_window);
        } else if (event.apply == nullptr) {
            effect += " (recorded, no effect on the aircraft)";
        }
        std::snprintf(line, sizeof line, "0x%05X  %-40s %s\n", event.event, key_event_name(event).c_str(), effect.c_str());
        out += line;
    }
    return out;
}

// Folds the warnings about missing gauges into a single line at the end and passes the others
// through in order. Missing gauges Clock and Fuel give "2 panel lines name gauges the module
// lacks, skipped: Clock Fuel".
std::vector<std::string> warning_lines(const std::vector<std::string>& warnings) {
    std::vector<std::string> lines;
    // Must match the wording of the warnings; one phrased differently is passed through as a line
    // of its own.
    const std::string marker = ": the module has no gauge ";
    std::string skipped;
    int count = 0;
    for (const std::string& warning : warnings) {
        std::size_t gauge = warning.find(marker);
        if (gauge == std::string::npos) {
            lines.push_back(warning);
            continue;
        }
        std::size_t name = gauge + marker.size();
        // The gauge name runs up to the next comma. Without a comma, find returns npos and substr
        // takes the rest of the text.
        skipped += (count++ == 0 ? "" : " ") + warning.substr(name, warning.find(',', name) - name);
    }
    if (count > 0)
        lines.push_back(std::to_string(count) + " panel lines name gauges the module lacks, skipped: " + skipped);
    return lines;
}

}  // namespace host
