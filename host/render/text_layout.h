// A pango layout on a cairo context with fixed font options (grey antialiasing, no hinting),
// so that text comes out the same on every machine. Header only: whoever includes it links
// pangocairo itself.
#pragma once

#include <pango/pangocairo.h>

namespace render {

inline PangoLayout* fixed_text_layout(cairo_t* cr) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
    return layout;
}

}  // namespace render
