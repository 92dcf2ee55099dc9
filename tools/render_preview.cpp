// Renders the preview scene of the module's gauges into one PNG, for looking at the artwork:
//
//   render_preview <bitmap folder> <output.png> [gauge name [width]]
// With a gauge name, only that gauge, at its own size or the given width.
#include <cstdio>
#include <cstdlib>

#include "frame/lifecycle.h"
#include "instruments/gpws.h"
#include "instruments/radio_altimeter.h"
#include "panel_preview.h"
#include "systems/systems.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: render_preview <bitmap folder> <output.png> [gauge name [width]]\n");
        return 2;
    }
    // Module state the scene's lights show: power on, decision height above the aircraft,
    // a ground-proximity warning and the glideslope alert, the flood lights on.
    ELEC_POWER = 1;
    DH_SETTING = 600;
    GPWS_STATE = 1;
    GS_ALERT = 1;
    FLOOD_SWITCH_ON = 1;
    render::BitmapStore bitmaps(argv[1]);
    render::PanelView view = preview::panel_view();
    if (argc >= 4) {
        GaugeHeader* gauge = preview::gauge_named(argv[3]);
        render::Size own = gauge != nullptr ? render::design_size(*gauge, bitmaps) : render::Size{0, 0};
        if (own.width <= 0) {
            std::fprintf(stderr, "render_preview: no gauge %s with a background\n", argv[3]);
            return 1;
        }
        double width = argc == 5 ? std::atof(argv[4]) : own.width;
        view = render::PanelView{static_cast<int>(width), static_cast<int>(width * own.height / own.width), 0x30343A,
                                 {{gauge, 0, 0, width, 0}}};
    }
    preview::evaluate_panel(view);  // a first frame: values one element leaves for the next
    preview::Values values = preview::evaluate_panel(view);
    if (!render::write_panel_png(view, bitmaps, preview::value_of(values), argv[2])) {
        std::fprintf(stderr, "render_preview: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("render_preview: %zu gauges into %s\n", view.gauges.size(), argv[2]);
    return 0;
}
