// Renders the preview scene of the module's gauges into one PNG, for looking at the artwork:
//
//   render_preview <bitmap folder> <output.png> [gauge name [width]] [setting=value ...]
//
// With a gauge name, only that gauge, at its own size or the given width. A setting is a
// host token number (61=100: 100 kt) or one of the module states the lights show: power,
// dh (decision height, feet), gpws (warning state), gs (glideslope alert), flood, test
// (radio-altimeter self-test); the knobs the navigation instruments show: fd_mode, fd_trim,
// heading_bug (the crew's heading selection), rmi_source; for the attitude instruments
// radalt (the radio altitude the rising runway shows, feet) and bowtie (the A/P light
// armed, 0/1); for the weather radar: radar (the range/mode selector 0 to 4), gain, tilt,
// intensity, lines (range-lines intensity), linked (FSUIPC link 0/1), echo (every cell's
// level, 10 x heavy + light) and storm (a storm cell painted 2/3 of the range ahead, left of
// the centre line, with levels up to the value given); for the autopilot panel and the
// alerter: pitch (pitch selector 0 to 4), nav (nav selector -1 to 4), servo (0 to 2), knob
// (turn knob, degrees), vs (selected vertical speed, ft/min), ins (INS fitted), altsel
// (selected altitude, feet); and for the engine instruments: parameter (the gauges'
// parameter string, which selects their engine type and dial face), fuel_used (lb, every
// engine), epr_target, n1_reference, start_n2 and lightoff (an engine start under way on
// every engine: the starter engaged and the fuel lever open, before light-off).
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "engines/engine_start.h"
#include "engines/rotor_gauges.h"
#include "engines/thrust_gauges.h"
#include "frame/convert.h"
#include "frame/lifecycle.h"
#include "instruments/attitude.h"
#include "instruments/gpws.h"
#include "instruments/radar_panel.h"
#include "instruments/radio_altimeter.h"
#include "navigation/altitude_alerter.h"
#include "navigation/autopilot_panel.h"
#include "navigation/flight_director.h"
#include "navigation/ins.h"
#include "navigation/nav_indicators.h"
#include "panel_preview.h"
#include "systems/autopilot.h"
#include "systems/systems.h"

namespace {

constexpr int kMaxWidth = 4096;

// The parameter string every drawn gauge gets, as the panel line would give it.
std::string parameter;

// A storm cell on the radar: the peak level at its core, less toward its edge.
void paint_storm(std::int32_t peak) {
    for (std::int32_t cell : RADAR_CELLS) {
        RadarCellSteps steps = radar_cell_steps(cell);
        double lateral = (steps.lateral + 3) / 16.0, ahead = (steps.forward - 20) / 30.0;
        double out = std::hypot(lateral, ahead) / 0.25;
        double strength = out < 1.0 ? 1.0 - out * out : 0.0;
        RADAR_LEVEL[cell] = 10 * host_int(peak / 10 * strength + 0.5) + host_int(peak % 10 * std::sqrt(strength) + 0.5);
    }
}

bool apply_setting(const char* text) {
    const char* equals = std::strchr(text, '=');
    if (equals == nullptr || equals == text) return false;
    std::string name(text, equals);
    char* end = nullptr;
    double value = std::strtod(equals + 1, &end);
    if (end == equals + 1 || *end != '\0' || !std::isfinite(value)) return false;
    auto whole = [value] { return host_int(value); };
    if (name == "power") {
        ELEC_POWER = whole();
    } else if (name == "dh") {
        DH_SETTING = whole();
    } else if (name == "gpws") {
        GPWS_STATE = whole();
    } else if (name == "gs") {
        GS_ALERT = whole();
    } else if (name == "flood") {
        FLOOD_SWITCH_ON = whole();
    } else if (name == "test") {
        RADALT_TEST = whole();
    } else if (name == "fd_mode") {
        FD_MODE = whole();
    } else if (name == "fd_trim") {
        FD_PITCH_TRIM = whole();
    } else if (name == "heading_bug") {
        HDG_BUG_SAVED = whole();
    } else if (name == "rmi_source") {
        RMI_SOURCE = whole();
    } else if (name == "radalt") {
        RADALT_FEET = value;
    } else if (name == "bowtie") {
        BOWTIE_ARMED = whole();
    } else if (name == "radar") {
        RADAR_SELECTOR = whole();
        RADAR_RANGE = RADAR_SELECTOR == RADAR_SELECTOR_150 ? 150.0 : (RADAR_SELECTOR == RADAR_SELECTOR_50 ? 50.0 : 20.0);
    } else if (name == "gain") {
        RADAR_GAIN = whole();
    } else if (name == "tilt") {
        RADAR_TILT = whole();
    } else if (name == "intensity") {
        RADAR_INTENSITY = whole();
    } else if (name == "lines") {
        RANGE_LINES_INTENSITY = whole();
    } else if (name == "linked") {
        FSUIPC_LINKED = whole();
    } else if (name == "echo") {
        for (std::int32_t cell : RADAR_CELLS) RADAR_LEVEL[cell] = whole();
    } else if (name == "storm") {
        paint_storm(whole());
    } else if (name == "pitch") {
        AP_PITCH_MODE = whole();
    } else if (name == "nav") {
        AP_HORIZONTAL_MODE = whole();
    } else if (name == "servo") {
        AP_ENGAGE_STATE = whole();
    } else if (name == "knob") {
        AP_TURN_KNOB = whole();
    } else if (name == "vs") {
        AP_VS_AT_ENGAGE_INT = whole();
    } else if (name == "ins") {
        INS_FITTED = whole();
    } else if (name == "altsel") {
        ALT_SELECTED = static_cast<std::uint32_t>(whole());
    } else if (name == "parameter") {
        parameter = equals + 1;
    } else if (name == "fuel_used" || name == "epr_target" || name == "n1_reference" || name == "start_n2" ||
               name == "lightoff") {
        for (int k = 0; k < ENGINE_COUNT; ++k) {
            if (name == "fuel_used") FUEL_USED[k] = value;
            if (name == "epr_target") EPR_TARGET[k] = value;
            if (name == "n1_reference") N1_REFERENCE[k] = whole();
            if (name == "start_n2") START_N2[k] = value;
            if (name == "lightoff") LIGHTOFF_PROGRESS[k] = value;
            STARTER_ENGAGED[k] = STARTER_ENGAGED[k] == 1 || name == "start_n2" || name == "lightoff" ? 1 : 0;
            FUEL_LEVER_OPEN[k] = FUEL_LEVER_OPEN[k] == 1 || name == "lightoff" ? 1 : 0;
        }
    } else {
        char* token_end = nullptr;
        long token = std::strtol(name.c_str(), &token_end, 10);
        if (*token_end != '\0' || token <= 0) return false;
        preview::tokens()[static_cast<int>(token)] = value;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: render_preview <bitmap folder> <output.png> [gauge name [width]] [setting=value ...]\n");
        return 2;
    }
    // Module state the scene's lights show: power on, decision height above the aircraft,
    // a ground-proximity warning and the glideslope alert, the flood lights on.
    ELEC_POWER = 1;
    DH_SETTING = 600;
    GPWS_STATE = 1;
    GS_ALERT = 1;
    FLOOD_SWITCH_ON = 1;
    // The weather radar at 50 nm with a storm ahead, the link up.
    FSUIPC_LINKED = 1;
    RADAR_SELECTOR = RADAR_SELECTOR_50;
    RADAR_RANGE = 50.0;
    paint_storm(56);
    const char* gauge_name = nullptr;
    double width = 0;
    for (int i = 3; i < argc; ++i) {
        if (std::strchr(argv[i], '=') != nullptr) {
            if (!apply_setting(argv[i])) {
                std::fprintf(stderr, "render_preview: cannot read the setting %s\n", argv[i]);
                return 2;
            }
        } else if (gauge_name == nullptr) {
            gauge_name = argv[i];
        } else if (width == 0) {
            char* end = nullptr;
            width = std::strtod(argv[i], &end);
            if (end == argv[i] || *end != '\0' || !(width >= 1 && width <= kMaxWidth)) {
                std::fprintf(stderr, "render_preview: the width must be a number of pixels from 1 to %d: %s\n",
                             kMaxWidth, argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "render_preview: unexpected argument %s (after the gauge name and width)\n", argv[i]);
            return 2;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[1], ec)) {
        std::fprintf(stderr, "render_preview: %s: no bitmap folder (the build's artwork target draws it)\n", argv[1]);
        return 2;
    }
    render::BitmapStore bitmaps(argv[1]);
    render::PanelView view = preview::panel_view();
    if (gauge_name != nullptr) {
        GaugeHeader* gauge = preview::gauge_named(gauge_name);
        render::Size own = gauge != nullptr ? render::design_size(*gauge, bitmaps) : render::Size{0, 0};
        if (own.width <= 0) {
            std::fprintf(stderr, "render_preview: no gauge %s with a background\n", gauge_name);
            return 1;
        }
        if (!(width > 0)) width = own.width;
        view = render::PanelView{static_cast<int>(width), static_cast<int>(width * own.height / own.width), 0x30343A,
                                 {{gauge, 0, 0, width, 0}}};
    }
    if (!parameter.empty())
        for (render::PlacedGauge& placed : view.gauges) const_cast<GaugeHeader*>(placed.gauge)->parameters = parameter.c_str();
    preview::evaluate_panel(view);  // a first frame: values one element leaves for the next
    preview::Values values = preview::evaluate_panel(view);
    if (!render::write_panel_png(view, bitmaps, preview::value_of(values), argv[2])) {
        std::fprintf(stderr, "render_preview: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("render_preview: %zu gauges into %s\n", view.gauges.size(), argv[2]);
    return 0;
}
