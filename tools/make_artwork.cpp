// Draws every bitmap of the module's resource table into "<folder>/<id>.png".
//
//   make_artwork <folder>
//
// Each picture is drawn from what the module's gauges say about it: a dial face puts its
// marks where the gauge's needle points for each value (the renderer's own needle rule),
// a drum strip holds its digits at the pitch its element's value range implies, a disc
// puts its numbers where the sprite's window shows them. Text goes through pango with the
// DejaVu fonts, with fixed font options, so the files come out the same on every machine.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "artwork_styles.h"
#include "frame/gauges.h"
#include "render/render.h"
#include "render/text_layout.h"
#include "resources/bitmaps.h"

namespace {

constexpr double kDegrees = M_PI / 180.0;
constexpr double kBezelRing = 12.0;

struct Colour {
    double r, g, b;
};

Colour colour_of(std::uint32_t rgb, std::uint32_t fallback) {
    if (rgb == 0) rgb = fallback;
    return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Colour scaled(Colour c, double k) { return Colour{c.r * k, c.g * k, c.b * k}; }
void set(cairo_t* cr, Colour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Fills the current path and outlines it with a one-pixel black edge of the given opacity.
void fill_with_dark_edge(cairo_t* cr, Colour fill, double edge_alpha) {
    set(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, edge_alpha);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

const Colour kWhite{0.94, 0.94, 0.94};
const Colour kBlack{0.03, 0.03, 0.03};
const Colour kFace{0.06, 0.06, 0.065};

// ---- where each bitmap is used ----------------------------------------------------------------------

struct Use {
    const GaugeHeader* gauge;
    const GaugeElement* element;
};

void collect(const GaugeHeader* gauge, const GaugeElement* element, std::int32_t id, std::vector<Use>& uses,
             int depth) {
    if (element == nullptr || depth > 64) return;
    bool named = element->bitmap == id;
    if (element->kind == ELEMENT_ICON) {
        named = id >= element->bitmap && id < element->bitmap + std::max(element->icon_count, 1);
    }
    if (named) uses.push_back(Use{gauge, element});
    if (element->children == nullptr) return;
    for (GaugeElement* const* child = element->children; *child != nullptr; ++child) {
        collect(gauge, *child, id, uses, depth + 1);
    }
}

std::vector<Use> uses_of(std::int32_t id) {
    std::vector<Use> uses;
    for (int i = 0; i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i) {
        collect(Linkage.gauges[i], Linkage.gauges[i]->root, id, uses, 0);
    }
    return uses;
}

template <typename Visit>
void each_element(const GaugeElement* element, Visit visit, int depth = 0) {
    if (element == nullptr || depth > 64) return;
    visit(*element);
    if (element->children == nullptr) return;
    for (GaugeElement* const* child = element->children; *child != nullptr; ++child) {
        each_element(*child, visit, depth + 1);
    }
}

template <typename Style>
const Style* style_of(const std::vector<Style>& styles, std::int32_t id) {
    for (const Style& style : styles) {
        if (style.id == id) return &style;
    }
    return nullptr;
}

// ---- the round dial of a gauge, in gauge pixels -----------------------------------------------------

struct Dial {
    double cx, cy, radius;
    bool round;
};

Dial dial_of(const GaugeHeader* gauge) {
    const GaugeElement* root = gauge != nullptr ? gauge->root : nullptr;
    const BitmapInfo* background = root != nullptr ? find_bitmap(root->bitmap) : nullptr;
    if (background == nullptr) return Dial{0, 0, 0, false};
    double left = root->x, top = root->y, right = left + background->width, bottom = top + background->height;
    Dial dial{(left + right) / 2, (top + bottom) / 2, 0, false};
    bool pivot_found = false;
    each_element(root, [&](const GaugeElement& element) {
        const BitmapInfo* row = find_bitmap(element.bitmap);
        if (element.kind == ELEMENT_NEEDLE && !pivot_found) {
            dial.cx = element.x;
            dial.cy = element.y;
            pivot_found = true;
        }
        if (element.kind == ELEMENT_NEEDLE || element.kind == ELEMENT_MOVING_IMAGE ||
            (row != nullptr && row->kind == BITMAP_DIAL_FACE)) {
            dial.round = true;
        }
    });
    double reach = std::min({dial.cx - left, right - dial.cx, dial.cy - top, bottom - dial.cy});
    dial.radius = reach - kBezelRing;
    if (const BezelStyle* style = style_of(bezel_styles(), root->bitmap)) {
        dial.radius = style->dial_radius;
        dial.round = style->dial_radius > 0;
    }
    return dial;
}

// ---- text ------------------------------------------------------------------------------------------

struct TextSize {
    double width, height;
};

PangoLayout* layout_for(cairo_t* cr, const std::string& text, double pixels, bool bold) {
    PangoLayout* layout = render::fixed_text_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(bold ? "DejaVu Sans Bold" : "DejaVu Sans");
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

TextSize measure(cairo_t* cr, const std::string& text, double pixels, bool bold = true) {
    PangoLayout* layout = layout_for(cr, text, pixels, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return TextSize{static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

// Text centred on (x, y) of the current transformation.
void text_at(cairo_t* cr, const std::string& text, double pixels, double x, double y, Colour colour,
             bool bold = true) {
    PangoLayout* layout = layout_for(cr, text, pixels, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    set(cr, colour);
    cairo_move_to(cr, x - logical.width / 2.0 - logical.x, y - logical.height / 2.0 - logical.y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// ---- common pieces ----------------------------------------------------------------------------------

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -90 * kDegrees, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, 90 * kDegrees);
    cairo_arc(cr, x + r, y + h - r, r, 90 * kDegrees, 180 * kDegrees);
    cairo_arc(cr, x + r, y + r, r, 180 * kDegrees, 270 * kDegrees);
    cairo_close_path(cr);
}

void plate(cairo_t* cr, double w, double h) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.25, 0.25, 0.26);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.15, 0.15, 0.16);
    rounded_rectangle(cr, 0.5, 0.5, w - 1, h - 1, std::min(w, h) * 0.06);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.38, 0.38, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A disc lit from the upper left: `light` there, `dark` at its rim.
void shaded_disc(cairo_t* cr, double x, double y, double r, Colour light, Colour dark) {
    cairo_pattern_t* shade = cairo_pattern_create_radial(x - r / 3, y - r / 3, 0, x, y, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void screw(cairo_t* cr, double x, double y, double r) {
    shaded_disc(cr, x, y, r, Colour{0.6, 0.6, 0.6}, Colour{0.22, 0.22, 0.22});
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, std::max(1.0, r / 4));
    cairo_move_to(cr, x - r * 0.6, y + r * 0.3);
    cairo_line_to(cr, x + r * 0.6, y - r * 0.3);
    cairo_stroke(cr);
}

void knob(cairo_t* cr, double x, double y, double r) {
    for (int tooth = 0; tooth < 24; ++tooth) {  // knurled rim
        double a = tooth * 15 * kDegrees;
        cairo_arc(cr, x + std::cos(a) * r * 0.96, y + std::sin(a) * r * 0.96, r * 0.09, 0, 2 * M_PI);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_fill(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(x - r / 3, y - r / 3, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.32, 0.32, 0.33);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.08, 0.08, 0.08);
    cairo_arc(cr, x, y, r * 0.92, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);  // index line
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    cairo_move_to(cr, x, y - r * 0.85);
    cairo_line_to(cr, x, y - r * 0.35);
    cairo_stroke(cr);
}

void push_button(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.46);
    cairo_fill(cr);
    cairo_pattern_t* shade = cairo_pattern_create_radial(x - r / 4, y - r / 4, 0, x, y, r * 0.8);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.3, 0.3, 0.3);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.1, 0.1, 0.1);
    cairo_arc(cr, x, y, r * 0.78, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void stripes(cairo_t* cr, double x, double y, double w, double h, Colour colour, double pitch) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    set(cr, kWhite);
    cairo_paint(cr);
    set(cr, colour);
    for (double s = -h; s < w + h; s += 2 * pitch) {
        cairo_move_to(cr, x + s, y + h);
        cairo_line_to(cr, x + s + pitch, y + h);
        cairo_line_to(cr, x + s + pitch + h, y);
        cairo_line_to(cr, x + s + h, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The areas with up/down cursors joined in pairs (the two halves of a knob), and push buttons.
struct Control {
    double x, y, w, h;
    bool button;
};

std::vector<Control> controls_of(const GaugeHeader* gauge) {
    std::vector<Control> areas;
    if (gauge == nullptr || gauge->mouse == nullptr) return areas;
    double ox = 0, oy = 0;
    std::vector<std::pair<double, double>> parents;
    for (const MouseRect* record = gauge->mouse; record->kind != MOUSE_END && areas.size() < 256; ++record) {
        if (record->kind == MOUSE_PARENT) {
            parents.emplace_back(ox, oy);
            ox += record->x;
            oy += record->y;
        } else if (record->kind == MOUSE_END_PARENT && !parents.empty()) {
            std::tie(ox, oy) = parents.back();
            parents.pop_back();
        } else if (record->kind == MOUSE_CHILD) {
            bool turn = record->cursor == CURSOR_UP || record->cursor == CURSOR_DOWN;
            if (!turn && record->cursor != CURSOR_HAND) continue;
            Control area{ox + record->x, oy + record->y, static_cast<double>(record->w),
                         static_cast<double>(record->h), !turn};
            bool joined = false;
            for (Control& other : areas) {
                bool beside = std::fabs(other.x + other.w - area.x) <= 2 || std::fabs(area.x + area.w - other.x) <= 2;
                if (turn && !other.button && other.y == area.y && other.h == area.h && beside) {
                    double left = std::min(other.x, area.x);
                    other.w = std::max(other.x + other.w, area.x + area.w) - left;
                    other.x = left;
                    joined = true;
                    break;
                }
            }
            if (!joined) areas.push_back(area);
        }
    }
    return areas;
}

// ---- overhead switches and their plates -----------------------------------------------------------

// A bat-handle toggle over its hex nut, the handle's ball at `end` (the nut's centre when
// the handle stands straight out at the viewer).
void toggle_handle(cairo_t* cr, double w, double h, double end) {
    double cx = w / 2, cy = h / 2;
    double nut = std::min(w, h) * 0.2;
    cairo_new_path(cr);
    for (int corner = 0; corner < 6; ++corner) {
        double a = (corner * 60 + 30) * kDegrees;
        cairo_line_to(cr, cx + std::cos(a) * nut, cy + std::sin(a) * nut);
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.56);
    cairo_fill(cr);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(cx - 4, 0, cx + 4, 0);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.45, 0.45, 0.45);
    cairo_pattern_add_color_stop_rgb(chrome, 0.4, 0.95, 0.95, 0.95);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.35, 0.35, 0.35);
    cairo_move_to(cr, cx - 3, cy);
    cairo_line_to(cr, cx - 4.5, end);
    cairo_line_to(cr, cx + 4.5, end);
    cairo_line_to(cr, cx + 3, cy);
    cairo_close_path(cr);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_arc(cr, cx, end, 5, 0, 2 * M_PI);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);
}

// Which picture of its switch an icon image is: its position among the images of the icon
// with the most of them that names it (the pitot selector's six, which the starter arming
// switch shares two of).
struct SwitchPicture {
    int position, positions;
};

SwitchPicture switch_picture_of(std::int32_t id) {
    SwitchPicture picture{0, 1};
    for (const Use& use : uses_of(id)) {
        if (use.element->kind == ELEMENT_ICON && use.element->icon_count > picture.positions)
            picture = SwitchPicture{static_cast<int>(id - use.element->bitmap), use.element->icon_count};
    }
    return picture;
}

// Selector positions spread from a quarter turn left of straight up to a quarter turn right.
double selector_angle(int position, int positions) {
    double spread = positions > 1 ? 180.0 * position / (positions - 1) : 90.0;
    return (-180.0 + spread) * kDegrees;
}

// The style of the icon whose image `id` is, when it places its positions itself, and the
// image's index in it.
const PositionStyle* position_style_of(std::int32_t id, std::size_t& index) {
    SwitchPicture picture = switch_picture_of(id);
    index = static_cast<std::size_t>(picture.position);
    for (const PositionStyle& style : position_styles())
        if (style.first_id == id - picture.position && index < style.positions.size()) return &style;
    return nullptr;
}

// Up, centre and down: where a switch handle ends.
double handle_end(int position, double h) {
    if (position == 0) return h * 0.22;
    if (position == 1) return h * 0.5;
    return h * 0.78;
}

// Where the handle of the switch image `row` ends: its position style's share of the height
// when it has one, else up, centre and down by its place among the images.
double handle_end_of(const BitmapInfo& row) {
    std::size_t index = 0;
    if (const PositionStyle* style = position_style_of(row.id, index)) return style->positions[index] * row.height;
    return handle_end(switch_picture_of(row.id).position, row.height);
}

void draw_toggle(cairo_t* cr, const BitmapInfo& row) { toggle_handle(cr, row.width, row.height, handle_end_of(row)); }

// A heavy flat lever: a stem out of the slot and a ribbed paddle, foreshortened in the centre.
void draw_lever(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width, h = row.height, cx = w / 2, cy = h / 2;
    double end = handle_end_of(row);
    double paddle_w = w * 0.7, paddle_h = std::fabs(end - cy) < h * 0.1 ? h * 0.12 : h * 0.2;
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
    cairo_rectangle(cr, cx - 2.5, std::min(cy, end), 5, std::fabs(end - cy));
    cairo_fill(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(cx - paddle_w / 2, 0, cx + paddle_w / 2, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.35, 0.35, 0.36);
    cairo_pattern_add_color_stop_rgb(metal, 0.45, 0.85, 0.85, 0.86);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.3, 0.3, 0.31);
    rounded_rectangle(cr, cx - paddle_w / 2, end - paddle_h / 2, paddle_w, paddle_h, 2.5);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 1);
    for (double rib = -0.25; rib <= 0.26; rib += 0.25) {
        cairo_move_to(cr, cx - paddle_w * 0.35, end + rib * paddle_h);
        cairo_line_to(cr, cx + paddle_w * 0.35, end + rib * paddle_h);
    }
    cairo_stroke(cr);
}

// The bar across a skirted knob, in shares of the knob's radius: from `back` behind the
// centre, `half_height` either side, with a pointer line out to `pointer`.
struct KnobBar {
    double back;
    double half_height;
    Colour fill;
    Colour rim;
    double pointer;
};

const KnobBar kSelectorBar{0.45, 0.3, Colour{0.12, 0.12, 0.12}, Colour{0.4, 0.4, 0.4}, 0.95};
const KnobBar kModeKnobBar{0.5, 0.28, Colour{0.14, 0.14, 0.14}, Colour{0.45, 0.45, 0.45}, 0.92};

// A black skirted knob of radius r about (x, y) with its bar turned to `angle` (radians
// clockwise from 3 o'clock), the pointer line drawn in `pointer`.
void bar_knob(cairo_t* cr, double x, double y, double r, double angle, const KnobBar& bar, Colour pointer) {
    shaded_disc(cr, x, y, r, Colour{0.3, 0.3, 0.3}, Colour{0.06, 0.06, 0.06});
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    rounded_rectangle(cr, -r * bar.back, -r * bar.half_height, r * 1.45, r * (2 * bar.half_height), r * 0.2);
    set(cr, bar.fill);
    cairo_fill_preserve(cr);
    set(cr, bar.rim);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, r * bar.pointer, 0);
    set(cr, pointer);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A black skirted knob with a bar pointer from the centre out at `angle` (degrees from up).
void pointer_knob(cairo_t* cr, double cx, double cy, double r, double angle) {
    shaded_disc(cr, cx, cy, r, Colour{0.32, 0.32, 0.33}, Colour{0.06, 0.06, 0.06});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle * kDegrees);
    cairo_move_to(cr, -r * 0.2, r * 0.3);
    cairo_line_to(cr, -r * 0.12, -r * 0.98);
    cairo_line_to(cr, r * 0.12, -r * 0.98);
    cairo_line_to(cr, r * 0.2, r * 0.3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.17);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.47);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -r * 0.3);
    cairo_line_to(cr, 0, -r * 0.92);
    set(cr, kWhite);
    cairo_set_line_width(cr, std::max(1.2, r * 0.1));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A black skirted knob turned to its position: a pointer knob where its style has one, else
// one with a white pointer bar.
void draw_selector(cairo_t* cr, const BitmapInfo& row) {
    double side = std::min(row.width, row.height);
    double cx = row.width / 2.0, cy = row.height / 2.0, r = side * 0.25;
    SwitchPicture picture = switch_picture_of(row.id);
    std::size_t index = 0;
    const PositionStyle* style = position_style_of(row.id, index);
    if (style != nullptr && style->pointer_knob > 0) {
        pointer_knob(cr, cx, cy, style->pointer_knob * side, style->positions[index] + 90);
        return;
    }
    double a = style != nullptr ? style->positions[index] * kDegrees : selector_angle(picture.position, picture.positions);
    bar_knob(cr, cx, cy, r, a, kSelectorBar, colour_of(row.colour, 0xF0F0F0));
}

// The plate under a switch: a slot for a lever, the position marks around a selector, the
// bare plate under a toggle. False when the gauge's switch is not one of these.
bool draw_switch_plate(cairo_t* cr, const BitmapInfo& row, const Use& use) {
    const GaugeElement* root = use.gauge->root;
    const GaugeElement* handle = root->children != nullptr ? root->children[0] : nullptr;
    const BitmapInfo* picture = handle != nullptr ? find_bitmap(handle->bitmap) : nullptr;
    if (picture == nullptr || use.element != root) return false;
    double w = row.width, h = row.height, cx = w / 2, cy = h / 2;
    switch (picture->kind) {
        case BITMAP_TOGGLE_POSITION:
            plate(cr, w, h);
            return true;
        case BITMAP_LEVER_POSITION:
            plate(cr, w, h);
            rounded_rectangle(cr, cx - 3.5, handle_end(0, h) - 3, 7, handle_end(2, h) - handle_end(0, h) + 6, 3.5);
            set(cr, kBlack);
            cairo_fill(cr);
            return true;
        case BITMAP_SELECTOR_POSITION: {
            plate(cr, w, h);
            SwitchPicture positions = switch_picture_of(handle->bitmap);
            double r = std::min(w, h) * 0.25;
            set(cr, kWhite);
            cairo_set_line_width(cr, 2);
            for (int k = 0; k < positions.positions; ++k) {
                double a = selector_angle(k, positions.positions);
                cairo_move_to(cr, cx + std::cos(a) * (r + 3), cy + std::sin(a) * (r + 3));
                cairo_line_to(cr, cx + std::cos(a) * (r + 9), cy + std::sin(a) * (r + 9));
            }
            cairo_stroke(cr);
            return true;
        }
        default:
            return false;
    }
}

// ---- bezels and plates --------------------------------------------------------------------------

void draw_panel_labels(cairo_t* cr, std::int32_t id) {
    for (const PanelLabel& label : panel_labels()) {
        if (label.id == id) text_at(cr, label.text, label.size, label.x, label.y, kWhite);
    }
}

// The lubber triangle at the top of a compass card's ring and the marks every 45 degrees.
void draw_lubber_marks(cairo_t* cr, double cx, double cy, double r) {
    set(cr, kWhite);
    for (int k = 1; k < 8; ++k) {
        double a = (-90 + 45 * k) * kDegrees;
        cairo_move_to(cr, cx + std::cos(a) * (r + 2), cy + std::sin(a) * (r + 2));
        cairo_line_to(cr, cx + std::cos(a) * (r + kBezelRing - 3), cy + std::sin(a) * (r + kBezelRing - 3));
    }
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - r - 1);
    cairo_line_to(cr, cx - 6, cy - r - kBezelRing + 2);
    cairo_line_to(cr, cx + 6, cy - r - kBezelRing + 2);
    cairo_close_path(cr);
    set(cr, colour_of(0xFF7A00, 0));
    cairo_fill(cr);
}

// The gauge's background in its own pixels: plate, bezel ring around the dial, screws, knobs.
void draw_bezel(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    if (use != nullptr && draw_switch_plate(cr, row, *use)) return;
    plate(cr, w, h);
    if (use == nullptr) return;
    const GaugeElement& element = *use->element;
    Dial dial = dial_of(use->gauge);
    double cx = dial.cx - element.x, cy = dial.cy - element.y, r = dial.radius;
    if (dial.round && r > 10) {
        cairo_pattern_t* ring = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
        cairo_pattern_add_color_stop_rgb(ring, 0, 0.55, 0.55, 0.56);
        cairo_pattern_add_color_stop_rgb(ring, 1, 0.2, 0.2, 0.21);
        cairo_arc(cr, cx, cy, r + kBezelRing - 1, 0, 2 * M_PI);
        cairo_set_source(cr, ring);
        cairo_fill(cr);
        cairo_pattern_destroy(ring);
        cairo_arc(cr, cx, cy, r + 2, 0, 2 * M_PI);
        set(cr, kBlack);
        cairo_fill(cr);
        double inset = std::min(w, h) * 0.06 + 3;
        double screw_radius = std::max(3.0, std::min(w, h) * 0.022);
        std::vector<Control> controls = controls_of(use->gauge);
        auto under_control = [&](double sx, double sy) {
            for (const Control& c : controls) {
                double x = c.x - element.x, y = c.y - element.y;
                if (sx > x - screw_radius && sx < x + c.w + screw_radius && sy > y - screw_radius &&
                    sy < y + c.h + screw_radius) {
                    return true;
                }
            }
            return false;
        };
        for (double sx : {inset, w - inset}) {
            for (double sy : {inset, h - inset}) {
                if (std::hypot(sx - cx, sy - cy) > r + kBezelRing + screw_radius && !under_control(sx, sy)) {
                    screw(cr, sx, sy, screw_radius);
                }
            }
        }
    }
    for (const Control& control : controls_of(use->gauge)) {
        double x = control.x + control.w / 2 - element.x, y = control.y + control.h / 2 - element.y;
        double radius = std::min(std::min(control.w, control.h) / 2 - 3, 22.0);
        double from_centre = std::hypot(x - cx, y - cy);
        if (radius < 4 || (dial.round && from_centre < r + 4)) continue;
        if (control.w >= w * 0.5 && control.h >= h * 0.5) continue;  // the whole gauge is the switch
        if (control.button) {
            push_button(cr, x, y, radius);
            continue;
        }
        // A knob stands on the plate clear of the bezel ring; areas on the ring itself (where
        // the crew takes hold of an index) get none.
        if (dial.round) radius = std::min(radius, from_centre - (r + kBezelRing) - 1);
        if (radius >= 7) knob(cr, x, y, radius);
    }
    if (row.legend != nullptr && !dial.round) text_at(cr, row.legend, std::max(6.0, h * 0.13), w / 2, h * 0.11, kWhite);
    const BezelStyle* bezel = style_of(bezel_styles(), row.id);
    if (bezel != nullptr && bezel->lubber && dial.round) draw_lubber_marks(cr, cx, cy, r);
    draw_panel_labels(cr, row.id);
}

// ---- dial faces ---------------------------------------------------------------------------------------

std::string label_text(const FaceStyle& style, double value) {
    double shown = value * style.label_scale;
    if (style.absolute) shown = std::fabs(shown);
    char text[32];
    if (style.decimals >= 0) {
        std::snprintf(text, sizeof text, "%.*f", style.decimals, shown);
    } else if (std::fabs(shown - std::round(shown)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0f", shown);
    } else {
        std::snprintf(text, sizeof text, "%.1f", shown);
    }
    std::string result = text;
    if (style.drop_leading_zero && result.rfind("0.", 0) == 0) result.erase(0, 1);
    if (result == "-0") result = "0";
    return result;
}

struct Scale {
    const FaceStyle* style;
    const GaugeElement* needle;  // FROM_TABLE and LINEAR
    double angle(double value) const {
        if (style->mode == ScaleMode::LINEAR) return style->start_angle + style->degrees_per_unit * value;
        return render::needle_angle(*needle, value);
    }
};

// A box on a face, centre and size: a number printed there, or a counter window.
struct Placed {
    double x, y, w, h;
};

// Numbers that would touch `keep_clear` (the face's windows) or one already printed are left out.
void draw_marks(cairo_t* cr, const Scale& scale, double cx, double cy, double r, std::vector<Placed> keep_clear = {}) {
    const FaceStyle& style = *scale.style;
    const std::vector<double>& labels = style.labels;
    set(cr, kWhite);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    auto mark = [&](double value, double length, double width) {
        double a = scale.angle(value) * kDegrees;
        cairo_move_to(cr, cx + std::cos(a) * (r - 1), cy + std::sin(a) * (r - 1));
        cairo_line_to(cr, cx + std::cos(a) * (r - 1 - length), cy + std::sin(a) * (r - 1 - length));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // Short marks between neighbouring labels, at the finest step that leaves 2.5 degrees.
    for (std::size_t i = 0; i + 1 < labels.size() && style.minor_step > 0; ++i) {
        double from = labels[i], to = labels[i + 1];
        for (double step : {style.minor_step, style.minor_step * 2, style.minor_step * 5, style.minor_step * 10}) {
            double spacing = std::fabs(std::remainder(scale.angle(from + step) - scale.angle(from), 360.0));
            if (spacing < 2.5) continue;
            long first = std::lround(std::ceil(from / step - 1e-6));
            long last = std::lround(std::floor(to / step + 1e-6));
            for (long k = first; k <= last; ++k) {
                double value = k * step;
                if (value <= from + 1e-9 || value >= to - 1e-9) continue;
                bool half = std::fabs(std::fmod(std::fabs(value), step * 5)) < 1e-6;
                mark(value, half ? r * 0.09 : r * 0.06, half ? 2.0 : 1.5);
            }
            break;
        }
    }
    double font = std::max(9.0, r * 0.135);
    std::vector<Placed>& placed = keep_clear;
    const FaceLabels* texts = style_of(face_labels(), style.id);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        double value = labels[i];
        mark(value, r * 0.12, 3.0);
        double a = scale.angle(value) * kDegrees;
        std::string text = texts != nullptr && i < texts->texts.size() ? texts->texts[i] : label_text(style, value);
        if (text.empty()) continue;
        TextSize size = measure(cr, text, font);
        // Clear of the long mark whichever way the number lies.
        double reach = std::fabs(std::cos(a)) * size.width / 2 + std::fabs(std::sin(a)) * size.height * 0.4;
        double label_radius = r - r * 0.12 - 4 - reach;
        double x = cx + std::cos(a) * label_radius, y = cy + std::sin(a) * label_radius;
        // A number that would touch one already printed is left out (the long mark stays).
        bool crowded = false;
        double height = size.height * 0.7;  // digits stand well inside the line height
        for (const Placed& other : placed) {
            if (std::fabs(x - other.x) < (size.width + other.w) / 2 + 1 &&
                std::fabs(y - other.y) < (height + other.h) / 2 + 1) {
                crowded = true;
            }
        }
        if (crowded) continue;
        text_at(cr, text, font, x, y, kWhite);
        placed.push_back(Placed{x, y, size.width, height});
    }
}

// Frames around the windows of the gauge's drums, tapes and discs that lie on this face;
// returns where the drums' windows are.
std::vector<Placed> draw_windows(cairo_t* cr, const Use& use, double width, double height) {
    std::vector<Placed> windows;
    const GaugeElement& face = *use.element;
    each_element(use.gauge->root, [&](const GaugeElement& element) {
        if (element.kind != ELEMENT_MOVING_IMAGE && element.kind != ELEMENT_SPRITE) return;
        const BitmapInfo* row = find_bitmap(element.bitmap);
        if (row == nullptr || row->window_width <= 0) return;
        double x = element.x - face.x, y = element.y - face.y;
        if (x < 0 || y < 0 || x + row->window_width > width || y + row->window_height > height) return;
        if (row->window_width > width * 0.6) return;  // a window the size of the dial is no window
        if (element.kind == ELEMENT_MOVING_IMAGE)  // a counter's numbers are not to be hidden
            windows.push_back(Placed{x + row->window_width / 2.0, y + row->window_height / 2.0,
                                     row->window_width + 6.0, row->window_height + 6.0});
        rounded_rectangle(cr, x - 3, y - 3, row->window_width + 6, row->window_height + 6, 3);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 1, y - 1, row->window_width + 2, row->window_height + 2);
        set(cr, kBlack);
        cairo_fill(cr);
        if (element.kind == ELEMENT_SPRITE || row->kind == BITMAP_TAPE) {  // the index the scale is read against
            double mid = y + row->window_height / 2.0;
            cairo_move_to(cr, x - 3, mid);
            cairo_line_to(cr, x - 10, mid - 4);
            cairo_line_to(cr, x - 10, mid + 4);
            cairo_close_path(cr);
            set(cr, kWhite);
            cairo_fill(cr);
        }
    });
    return windows;
}

const GaugeElement* find_needle(const GaugeHeader* gauge, std::int32_t bitmap) {
    const GaugeElement* found = nullptr;
    each_element(gauge->root, [&](const GaugeElement& element) {
        if (found == nullptr && element.kind == ELEMENT_NEEDLE && (bitmap == 0 || element.bitmap == bitmap)) {
            found = &element;
        }
    });
    return found;
}

void draw_face(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    if (use == nullptr) {
        cairo_arc(cr, row.width / 2.0, row.height / 2.0, std::min(row.width, row.height) / 2.0 - kBezelRing, 0,
                  2 * M_PI);
        set(cr, kFace);
        cairo_fill(cr);
        return;
    }
    const GaugeElement& element = *use->element;
    if (use->gauge->root == use->element) draw_bezel(cr, row, use);
    Dial dial = dial_of(use->gauge);
    double cx = dial.cx - element.x, cy = dial.cy - element.y, r = dial.radius;
    cairo_arc(cr, cx, cy, r + 1, 0, 2 * M_PI);
    set(cr, kFace);
    cairo_fill(cr);
    std::vector<Placed> windows = draw_windows(cr, *use, row.width, row.height);

    const FaceStyle* style = style_of(face_styles(), row.id);
    for (const FaceStyle& scale : face_styles()) {
        if (scale.id != row.id || scale.mode == ScaleMode::NONE) continue;
        const GaugeElement* needle = find_needle(use->gauge, scale.scale_needle);
        if (needle == nullptr) needle = find_needle(use->gauge, 0);
        bool usable = needle != nullptr && (scale.mode == ScaleMode::LINEAR || needle->table_count > 0);
        if (usable) {
            // The marks turn about the needle's pivot, the dial's centre or a small dial's own.
            double radius = scale.radius > 0 ? scale.radius : r;
            draw_marks(cr, Scale{&scale, needle}, needle->x - element.x, needle->y - element.y, radius, windows);
        } else {
            std::fprintf(stderr, "make_artwork: %d: no needle to place the scale\n", static_cast<int>(row.id));
        }
    }
    if (row.legend != nullptr) {
        double dx = style != nullptr ? style->legend_dx : 0.0, dy = style != nullptr ? style->legend_dy : 0.4;
        text_at(cr, row.legend, std::max(7.0, r * 0.075), cx + dx * r, cy + dy * r, scaled(kWhite, 0.85));
    }
}

// A small meter: its scale is an arc through the needle's table points, a long mark and a
// number at each of them and a short one halfway between.
void draw_meter_face(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    plate(cr, w, h);
    rounded_rectangle(cr, 3, 3, w - 6, h - 6, 4);
    set(cr, kFace);
    cairo_fill(cr);
    const GaugeElement* needle = use != nullptr ? find_needle(use->gauge, 0) : nullptr;
    if (needle == nullptr || needle->table_count <= 0) return;
    double cx = needle->x - use->element->x, cy = needle->y - use->element->y, r = 0;
    for (int i = 0; i < needle->table_count; ++i)
        r += std::hypot(needle->table[i].x - needle->x, needle->table[i].y - needle->y) / needle->table_count;
    set(cr, kWhite);
    auto mark = [&](double value, double length, double width) {
        double a = render::needle_angle(*needle, value) * kDegrees;
        cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a) * (r - length), cy + std::sin(a) * (r - length));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    double font = std::max(6.0, r * 0.26);
    for (int i = 0; i < needle->table_count; ++i) {
        double value = needle->table[i].value;
        mark(value, r * 0.18, 1.5);
        if (i + 1 < needle->table_count) mark((value + needle->table[i + 1].value) / 2, r * 0.1, 1.0);
        double a = render::needle_angle(*needle, value) * kDegrees;
        char text[16];
        std::snprintf(text, sizeof text, "%.0f", value);
        text_at(cr, text, font, cx + std::cos(a) * (r * 0.62), cy + std::sin(a) * (r * 0.62), kWhite);
    }
    if (row.legend != nullptr) text_at(cr, row.legend, font * 0.85, cx - r * 0.75, cy + 2, scaled(kWhite, 0.85));
}

// ---- needles and indices --------------------------------------------------------------------------------

void draw_bearing_pointer(cairo_t* cr, const BitmapInfo& row, double px, double py, bool double_bar);

void draw_needle(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    double px = use != nullptr ? use->element->offset_x : h / 2;
    double py = use != nullptr ? use->element->offset_y : h / 2;
    const NeedleStyle* style = style_of(needle_styles(), row.id);
    NeedleLook look = style != nullptr ? style->look : NeedleLook::POINTER;
    Colour colour = colour_of(row.colour, 0xF0F0F0);
    if (look == NeedleLook::SINGLE_BAR || look == NeedleLook::DOUBLE_BAR) {
        draw_bearing_pointer(cr, row, px, py, look == NeedleLook::DOUBLE_BAR);
        return;
    }
    if (look == NeedleLook::KNURLED_KNOB) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, 90 * kDegrees);  // the knob's index stands up; the needle's rests at 3 o'clock
        knob(cr, 0, 0, std::min({px, py, w - px, h - py}) - 1);
        cairo_restore(cr);
        return;
    }
    double half = std::min(py, h - py) - 1;
    double tip = w - 1;
    double tail = std::max(1.0, px - std::min(px * 0.9, w * 0.3));
    if (look == NeedleLook::RIM_TRIANGLE) tail = std::max(1.0, px - 12);  // a thin hand, no counterweight
    double body = look == NeedleLook::BROAD ? std::min(half, std::max(3.0, h * 0.12)) : std::min(half, 2.5);
    double root = look == NeedleLook::BROAD ? std::min(half, body * 1.4) : std::min(half, 3.5);
    if (look == NeedleLook::KNOB) {
        // The knob's own index line points up; turned a quarter clockwise it lies toward 3 o'clock.
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, 90 * kDegrees);
        knob(cr, 0, 0, std::min({px, py, h - py, w - px}) * 0.55);
        cairo_restore(cr);
        return;
    }

    auto outline = [&] {
        cairo_new_path(cr);
        if (look == NeedleLook::RIM_TRIANGLE) {
            double base = std::min(half, 12.0);
            cairo_move_to(cr, tail, py - 1.5);
            cairo_line_to(cr, tip - 26, py - 1.5);
            cairo_line_to(cr, tip - 26, py - base);
            cairo_line_to(cr, tip, py);
            cairo_line_to(cr, tip - 26, py + base);
            cairo_line_to(cr, tip - 26, py + 1.5);
            cairo_line_to(cr, tail, py + 1.5);
        } else {
            double taper = std::min(16.0, (tip - px) * 0.15);
            cairo_move_to(cr, tip, py);
            cairo_line_to(cr, tip - taper, py - body);
            cairo_line_to(cr, px, py - root);
            cairo_line_to(cr, tail, py - root * 0.9);
            cairo_line_to(cr, tail, py + root * 0.9);
            cairo_line_to(cr, px, py + root);
            cairo_line_to(cr, tip - taper, py + body);
        }
        cairo_close_path(cr);
    };
    outline();
    if (look == NeedleLook::STRIPED) {
        cairo_save(cr);
        cairo_clip(cr);
        stripes(cr, 0, 0, w, h, colour, 5);
        cairo_restore(cr);
    } else {
        set(cr, colour);
        cairo_fill(cr);
    }
    outline();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    bool hub = look != NeedleLook::STRIPED && look != NeedleLook::BARE && px >= 0 && px < w;
    if (hub) {
        double radius = std::min(half + 1, 8.0);
        cairo_arc(cr, px, py, radius, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// A wedge pointing inward (toward the pivot, to the left) at the outer end of the bitmap.
void draw_index(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    double py = use != nullptr ? use->element->offset_y : h / 2;
    double length = std::min(w, 18.0);
    double half = std::min(py, h - py) - 1;
    cairo_move_to(cr, w - length, py);
    cairo_line_to(cr, w - 1, py - half);
    cairo_line_to(cr, w - 1, py + half);
    cairo_close_path(cr);
    fill_with_dark_edge(cr, colour_of(row.colour, 0xF0F0F0), 0.8);
}

// ---- strips, tapes, discs ------------------------------------------------------------------------------

// Where along the strip the window's centre stands for a value, for the element's y range.
struct Travel {
    double minimum, maximum, travel, window;
    double centre(double value) const {
        double t = maximum != minimum ? (value - minimum) / (maximum - minimum) : 0.0;
        return t * travel + window / 2;
    }
};

Travel travel_of(const BitmapInfo& row, const Use* use, double default_span) {
    double window = row.window_height > 0 ? row.window_height : row.height;
    Travel travel{0, default_span, row.height - window, window};
    if (use != nullptr && use->element->kind == ELEMENT_MOVING_IMAGE) {
        const ValueChannel& y = use->element->channels[CHANNEL_Y];
        if (y.maximum != y.minimum) {
            travel.minimum = y.minimum;
            travel.maximum = y.maximum;
        }
    }
    return travel;
}

void draw_drum(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    set(cr, kFace);
    cairo_paint(cr);
    Travel travel = travel_of(row, use, 90);
    // Drums carry the digit (ranges up to 10) or ten times the digit.
    double step = std::fabs(travel.maximum - travel.minimum) > 10.5 ? 10 : 1;
    double pitch = std::fabs(travel.centre(step) - travel.centre(0));
    double font = std::min(pitch * 0.85, travel.window * 0.8);
    font = std::min(font, row.width * 1.3);
    const DrumStyle* style = style_of(drum_styles(), row.id);
    // A drum whose range runs down (10 to 0) carries 10 minus its digit: digit d stands where
    // the value 10 - d brings it.
    bool counts_down = travel.minimum > travel.maximum;
    for (int digit = -2; digit <= 12; ++digit) {
        double y = travel.centre(digit * step);
        if (y < -pitch || y > row.height + pitch) continue;
        int shown = counts_down ? static_cast<int>(std::lround(travel.minimum / step)) - digit : digit;
        if (style != nullptr && style->hatched_zero && shown == 0) {
            stripes(cr, 2, y - pitch * 0.4, row.width - 4, pitch * 0.8, kBlack, 4);
            continue;
        }
        text_at(cr, std::to_string(((shown % 10) + 10) % 10), font, row.width / 2.0, y, colour_of(row.colour, 0xF0F0F0));
    }
}

void draw_tape(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    set(cr, kFace);
    cairo_paint(cr);
    const TapeStyle* style = style_of(tape_styles(), row.id);
    double step = style != nullptr ? style->label_step : 1;
    double divisor = style != nullptr ? style->label_divisor : 1;
    double minor = style != nullptr ? style->minor_step : 0;
    Travel travel = travel_of(row, use, row.height);
    double low = std::min(travel.minimum, travel.maximum), high = std::max(travel.minimum, travel.maximum);
    double pitch = std::fabs(travel.centre(step) - travel.centre(0));
    double font = std::min({travel.window * 0.6, row.width * 0.55, pitch * 0.65});
    set(cr, kWhite);
    if (minor > 0) {
        for (long k = std::lround(std::ceil(low / minor)); k * minor <= high; ++k) {
            double y = travel.centre(k * minor);
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, std::fmod(k * minor, step) == 0 ? 7 : 3, y);
        }
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Each number stands at its mark: the tape is read like a scale, at the index beside the
    // window's middle (the window is taller than the pitch, so a number is always in sight).
    for (long k = std::lround(std::ceil(low / step)); k * step <= high; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", k * step / divisor);
        text_at(cr, text, font, row.width / 2.0 + 3, travel.centre(k * step), kWhite);
    }
}

void draw_disc(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    const DiscStyle* style = style_of(disc_styles(), row.id);
    if (use == nullptr || style == nullptr) return;
    const GaugeElement& sprite = *use->element;
    double cx = sprite.offset_x, cy = sprite.offset_y;
    double scale = sprite.texture_scale_x != 0 ? sprite.texture_scale_x : 1.0;
    double window_x = sprite.x + row.window_width / 2.0, window_y = sprite.y + row.window_height / 2.0;

    if (style->label_step > 0) {
        // The numbers stand where the window sees them: at the window's distance from the centre.
        double radius = std::hypot(window_x - cx, window_y - cy) / scale;
        double window_angle = std::atan2(window_y - cy, window_x - cx) / kDegrees;
        double half_window = std::max(row.window_width, row.window_height) / scale * 0.75;
        cairo_arc(cr, cx, cy, radius + half_window, 0, 2 * M_PI);
        cairo_arc_negative(cr, cx, cy, std::max(0.0, radius - half_window), 2 * M_PI, 0);
        set(cr, kFace);
        cairo_fill(cr);
        // The renderer turns a sprite counterclockwise by its rotation: the texture angle that
        // comes to the window is the window's angle plus the rotation.
        auto angle_of = [&](double value) {
            return window_angle + (style->rotation_at + style->degrees_per_unit * (value - style->value_at));
        };
        double font = std::min(row.window_height / scale * 0.3, 12.0);
        set(cr, kWhite);
        for (long k = std::lround(std::ceil(style->label_from / style->minor_step - 1e-6));
             k * style->minor_step <= style->label_to + 1e-9; ++k) {
            double a = angle_of(k * style->minor_step) * kDegrees;
            // At the window's inner edge, beside the index on the face.
            double inner = radius - row.window_width / scale / 2 + 1;
            cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
            cairo_line_to(cr, cx + std::cos(a) * (inner + 5), cy + std::sin(a) * (inner + 5));
        }
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        for (long k = std::lround(std::ceil(style->label_from / style->label_step - 1e-6));
             k * style->label_step <= style->label_to + 1e-9; ++k) {
            double value = k * style->label_step;
            char text[32];
            std::snprintf(text, sizeof text, "%.*f", style->decimals, value);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, angle_of(value) * kDegrees);
            text_at(cr, text, font, radius, 0, kWhite);
            cairo_restore(cr);
        }
    }
    if (style->sector_to > style->sector_from) {
        // A striped band at the dial's rim over the named speeds, at rotation 0, as far out
        // as the texture reaches (a texture scaled down does not reach the dial's edge).
        const GaugeElement* needle = find_needle(use->gauge, 0);
        if (needle == nullptr || needle->table_count == 0) return;
        Dial dial = dial_of(use->gauge);
        double reach = std::min({cx, cy, row.width - cx, row.height - cy}) - 1;
        double outer = std::min((dial.radius - 1) / scale, reach);
        double inner = outer - dial.radius * 0.085 / scale;
        double from = render::needle_angle(*needle, style->sector_from) * kDegrees;
        double to = render::needle_angle(*needle, style->sector_to) * kDegrees + style->sector_extra * kDegrees;
        while (to < from) to += 2 * M_PI;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, from, to);
        cairo_arc_negative(cr, cx, cy, inner, to, from);
        cairo_close_path(cr);
        cairo_clip(cr);
        stripes(cr, 0, 0, row.width, row.height, colour_of(row.colour, 0xE02020), 6);
        cairo_restore(cr);
    }
}

// ---- lamps, switches, flags, plates ---------------------------------------------------------------------

void draw_lamp(cairo_t* cr, const BitmapInfo& row, bool lit) {
    double w = row.width, h = row.height;
    Colour colour = colour_of(row.colour, 0xFFB000);
    std::string legend = row.legend != nullptr ? row.legend : "";
    // Short legends are round indicator lamps; longer ones, and the bare lens that lit legends
    // are laid over, are square.
    bool round = !legend.empty() && legend.size() <= 2;
    auto outline = [&](double inset) {
        if (round) {
            cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - inset, 0, 2 * M_PI);
        } else {
            rounded_rectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset, 4);
        }
    };
    outline(0.5);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.21);
    cairo_fill(cr);
    outline(3);
    if (lit) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.7);
        cairo_pattern_add_color_stop_rgb(glow, 0, std::min(1.0, colour.r * 1.1 + 0.1), std::min(1.0, colour.g * 1.1 + 0.1),
                                         std::min(1.0, colour.b * 1.1 + 0.1));
        cairo_pattern_add_color_stop_rgb(glow, 1, colour.r * 0.8, colour.g * 0.8, colour.b * 0.8);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    } else {
        set(cr, scaled(colour, 0.16));
        cairo_fill(cr);
    }
    if (legend.empty()) return;
    int lines = 1 + static_cast<int>(std::count(legend.begin(), legend.end(), '\n'));
    double font = std::min((h - 8) / (lines * 1.25), w * 0.3);
    TextSize size = measure(cr, legend, font);
    if (size.width > w - 8) font *= (w - 8) / size.width;
    double luminance = 0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b;
    Colour ink = lit ? (luminance > 0.5 ? Colour{0.05, 0.05, 0.05} : kWhite) : scaled(colour, 0.42);
    text_at(cr, legend, font, w / 2, h / 2, ink);
}

void draw_switch(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width, h = row.height;
    bool up = row.legend != nullptr && std::strcmp(row.legend, "ON") == 0;
    toggle_handle(cr, w, h, up ? h * 0.3 : h * 0.72);
    if (row.legend != nullptr) {
        text_at(cr, row.legend, h * 0.13, w * 0.8, up ? h * 0.28 : h * 0.72, kWhite);
    }
}

void draw_flag(cairo_t* cr, const BitmapInfo& row) {
    stripes(cr, 0, 0, row.width, row.height, colour_of(row.colour, 0xE02020), row.height * 0.35);
    if (row.legend == nullptr) return;
    double font = row.height * 0.55;
    TextSize size = measure(cr, row.legend, font);
    cairo_rectangle(cr, (row.width - size.width) / 2 - 2, (row.height - size.height) / 2, size.width + 4, size.height);
    set(cr, kWhite);
    cairo_fill(cr);
    text_at(cr, row.legend, font, row.width / 2.0, row.height / 2.0, kBlack);
}

// A plain cover plate is held by a screw; a label plate carries its legend instead.
void draw_cover_plate(cairo_t* cr, const BitmapInfo& row) {
    plate(cr, row.width, row.height);
    if (row.legend != nullptr) {
        text_at(cr, row.legend, row.height * 0.7, row.width / 2.0, row.height / 2.0, kWhite);
    } else {
        screw(cr, row.width / 2.0, row.height / 2.0, std::min(row.width, row.height) * 0.18);
    }
}

void draw_mask(cairo_t* cr, const BitmapInfo& row) {
    plate(cr, row.width, row.height);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, (row.width - row.window_width) / 2.0, (row.height - row.window_height) / 2.0,
                    row.window_width, row.window_height);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// ---- consoles, levers, selectors -----------------------------------------------------------------------

void key_cap(cairo_t* cr, const ConsoleMark& mark) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, mark.y, 0, mark.y + mark.h);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.34, 0.34, 0.35);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.16, 0.16, 0.17);
    rounded_rectangle(cr, mark.x + 0.5, mark.y + 0.5, mark.w - 1, mark.h - 1, 4);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.06);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A key cap's legend: as large as the cap takes, one size for every key of a console.
double key_legend_size(const ConsoleMark& mark) {
    std::string text = mark.text != nullptr ? mark.text : "";
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return std::min(mark.h * 0.6 / lines, 15.0);
}

void console_mark(cairo_t* cr, const BitmapInfo& row, const ConsoleMark& mark) {
    switch (mark.kind) {
        case ConsoleMark::SLOT:
            rounded_rectangle(cr, mark.x, mark.y, mark.w, mark.h, mark.w / 2);
            set(cr, kBlack);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.42, 0.42, 0.44);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        case ConsoleMark::LABEL:
            if (mark.text != nullptr) text_at(cr, mark.text, mark.h, mark.x, mark.y, kWhite);
            break;
        case ConsoleMark::KEY:
            key_cap(cr, mark);
            if (mark.text != nullptr)
                text_at(cr, mark.text, key_legend_size(mark), mark.x + mark.w / 2, mark.y + mark.h / 2, kWhite);
            break;
        case ConsoleMark::WINDOW:
            rounded_rectangle(cr, mark.x - 2, mark.y - 2, mark.w + 4, mark.h + 4, 4);
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.47);
            cairo_fill(cr);
            cairo_rectangle(cr, mark.x, mark.y, mark.w, mark.h);
            cairo_set_source_rgb(cr, 0.02, 0.015, 0.015);
            cairo_fill(cr);
            break;
        case ConsoleMark::BUTTON: push_button(cr, mark.x, mark.y, mark.w / 2); break;
        case ConsoleMark::SCREW: screw(cr, mark.x, mark.y, mark.w / 2); break;
        case ConsoleMark::KNOB:
            cairo_new_path(cr);
            knob(cr, mark.x, mark.y, mark.w / 2);
            break;
        case ConsoleMark::LAMP: {
            BitmapInfo lamp{row.id, static_cast<std::int32_t>(mark.w), static_cast<std::int32_t>(mark.h),
                            BITMAP_LAMP_DARK, row.family, "", mark.text, mark.colour, 0, 0, 0};
            cairo_save(cr);
            cairo_translate(cr, mark.x, mark.y);
            draw_lamp(cr, lamp, false);
            cairo_restore(cr);
            break;
        }
    }
}

void draw_console(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    plate(cr, row.width, row.height);
    const ConsoleStyle* style = style_of(console_styles(), row.id);
    if (style != nullptr) {
        for (const ConsoleMark& mark : style->marks) console_mark(cr, row, mark);
    }
    if (use == nullptr) return;
    const GaugeElement& console = *use->element;
    // A knob that turns on the plate itself (a needle with a face style on the console) has
    // its scale printed around it, at the distance of its table's first point.
    const FaceStyle* scale = style_of(face_styles(), row.id);
    const GaugeElement* needle = scale != nullptr ? find_needle(use->gauge, scale->scale_needle) : nullptr;
    if (needle != nullptr && needle->table_count > 0) {
        double r = std::hypot(needle->table[0].x - needle->x, needle->table[0].y - needle->y) + 1;
        draw_marks(cr, Scale{scale, needle}, needle->x - console.x, needle->y - console.y, r, {});
    }
    // The lamps of the gauge, unlit, where their lit icons and images are shown.
    each_element(use->gauge->root, [&](const GaugeElement& element) {
        const BitmapInfo* lamp = find_bitmap(element.bitmap);
        bool lamp_element = element.kind == ELEMENT_ICON || element.kind == ELEMENT_STATIC_IMAGE;
        if (!lamp_element || lamp == nullptr || lamp->kind != BITMAP_LAMP_LIT) return;
        cairo_save(cr);
        cairo_translate(cr, element.x - console.x, element.y - console.y);
        draw_lamp(cr, *lamp, false);
        cairo_restore(cr);
    });
}

void chrome_bar(cairo_t* cr, double x, double y, double w, double h) {
    cairo_pattern_t* chrome = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.35, 0.35, 0.36);
    cairo_pattern_add_color_stop_rgb(chrome, 0.4, 0.9, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.3, 0.3, 0.31);
    rounded_rectangle(cr, x, y, w, h, std::min(w, h) / 3);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);
}

// A knob seen from above: a rounded block of the colour with grooves across it.
void grooved_knob(cairo_t* cr, double x, double y, double w, double h, Colour colour, int grooves) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(shade, 0, std::min(1.0, colour.r * 1.3), std::min(1.0, colour.g * 1.3),
                                     std::min(1.0, colour.b * 1.3));
    cairo_pattern_add_color_stop_rgb(shade, 1, colour.r * 0.6, colour.g * 0.6, colour.b * 0.6);
    rounded_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1, std::min(w, h) * 0.25);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    for (int g = 1; g <= grooves; ++g) {
        double gy = y + h * g / (grooves + 1.0);
        cairo_move_to(cr, x + w * 0.15, gy);
        cairo_line_to(cr, x + w * 0.85, gy);
    }
    cairo_stroke(cr);
}

void draw_pedestal_lever(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width, h = row.height, cx = w / 2;
    const LeverStyle* style = style_of(lever_styles(), row.id);
    LeverLook look = style != nullptr ? style->look : LeverLook::KNOB;
    const Colour grey{0.2, 0.2, 0.21};
    Colour colour = row.colour != 0 ? colour_of(row.colour, 0) : grey;
    switch (look) {
        case LeverLook::SHAFT:
            chrome_bar(cr, cx - w * 0.22, 0, w * 0.44, h);
            break;
        case LeverLook::GRIP:
            chrome_bar(cr, cx - 4, h * 0.3, 8, h * 0.7);
            grooved_knob(cr, 0, 0, w, h * 0.34, colour, 2);
            break;
        case LeverLook::REVERSE_GRIP:
            chrome_bar(cr, cx - 3, 0, 6, h);
            grooved_knob(cr, w * 0.1, h * 0.55, w * 0.8, h * 0.3, colour, 1);
            break;
        case LeverLook::FUEL_CLOSED:
        case LeverLook::FUEL_OPEN: {
            bool open = look == LeverLook::FUEL_OPEN;
            rounded_rectangle(cr, cx - 4, 2, 8, h - 4, 4);  // the lever's track
            set(cr, kBlack);
            cairo_fill(cr);
            double knob_h = std::min(h * 0.2, 26.0);
            double knob_y = open ? 2 : h - knob_h - 2;
            chrome_bar(cr, cx - 3, open ? knob_y + knob_h / 2 : h * 0.35, 6, open ? h * 0.6 : knob_y - h * 0.35 + 2);
            grooved_knob(cr, 0, knob_y, w, knob_h, colour, 2);
            if (row.legend != nullptr) text_at(cr, row.legend, std::max(7.0, w * 0.28), cx, knob_y + knob_h / 2, kWhite);
            break;
        }
        case LeverLook::KNOB:
        case LeverLook::HANDLE:
            grooved_knob(cr, 0, 0, w, h, colour, look == LeverLook::KNOB ? 4 : 2);
            break;
    }
}

// ---- seven-segment displays, lit labels, slide switches -------------------------------------------------

// The labels and key legends of the console `base` lit, as the element at its position sees them.
void draw_lit_labels(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    const ConsoleStyle* style = style_of(console_styles(), row.base);
    if (style == nullptr) return;
    double dx = use != nullptr ? use->element->x : 0, dy = use != nullptr ? use->element->y : 0;
    Colour glow = colour_of(row.colour, 0xFFC880);
    cairo_translate(cr, -dx, -dy);
    for (const ConsoleMark& mark : style->marks) {
        if (mark.text == nullptr || mark.y < dy || mark.y > dy + row.height) continue;
        if (mark.kind == ConsoleMark::LABEL) text_at(cr, mark.text, mark.h, mark.x, mark.y, glow);
        if (mark.kind == ConsoleMark::KEY)
            text_at(cr, mark.text, key_legend_size(mark), mark.x + mark.w / 2, mark.y + mark.h / 2, glow);
    }
}

// Segments a to g of a seven-segment glyph, as bits 0 to 6; the letter R is drawn like an A.
int segments_of(char glyph) {
    switch (glyph) {
        case '0': return 0x3F;
        case '1': return 0x06;
        case '2': return 0x5B;
        case '3': return 0x4F;
        case '4': return 0x66;
        case '5': return 0x6D;
        case '6': return 0x7D;
        case '7': return 0x07;
        case '8': return 0x7F;
        case '9': return 0x6F;
        case '-': return 0x40;
        case 'L': return 0x38;
        case 'R': return 0x77;
        default: return 0;
    }
}

// One glyph in a cell of w x h at the current origin, slanted a little like the display's.
void seven_segments(cairo_t* cr, int lit, double w, double h, Colour colour) {
    double stroke = std::max(2.0, w * 0.16);
    double left = w * 0.22, right = w * 0.78, top = h * 0.12, middle = h * 0.5, bottom = h * 0.88;
    struct Segment {
        double x1, y1, x2, y2;
    };
    const Segment segments[7] = {
        {left, top, right, top},       {right, top, right, middle},   {right, middle, right, bottom},
        {left, bottom, right, bottom}, {left, middle, left, bottom},  {left, top, left, middle},
        {left, middle, right, middle},
    };
    cairo_save(cr);
    cairo_matrix_t slant;
    cairo_matrix_init(&slant, 1, 0, -0.08, 1, h * 0.04, 0);
    cairo_transform(cr, &slant);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, stroke);
    for (int s = 0; s < 7; ++s) {
        const Segment& g = segments[s];
        double inset = stroke * 0.7;
        bool vertical = g.x1 == g.x2;
        cairo_move_to(cr, g.x1 + (vertical ? 0 : inset), g.y1 + (vertical ? inset : 0));
        cairo_line_to(cr, g.x2 - (vertical ? 0 : inset), g.y2 - (vertical ? inset : 0));
        bool on = (lit >> s) & 1;
        set(cr, on ? colour : scaled(colour, 0.12), on ? 1.0 : 0.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The legend's glyphs, the degree sign (U+00B0 in UTF-8) taken as one.
std::string glyphs_of(const char* legend) {
    std::string glyphs;
    for (const char* c = legend != nullptr ? legend : ""; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) == 0xC2 && static_cast<unsigned char>(c[1]) == 0xB0) {
            glyphs += 'o';
            ++c;
        } else {
            glyphs += *c;
        }
    }
    return glyphs;
}

void draw_segment_strip(cairo_t* cr, const BitmapInfo& row) {
    Colour colour = colour_of(row.colour, 0xFF3A1A);
    double cell = row.window_width > 0 ? row.window_width : row.width;
    std::string glyphs = glyphs_of(row.legend);
    for (std::size_t i = 0; i < glyphs.size() && (i + 1) * cell <= row.width + 0.5; ++i) {
        char glyph = glyphs[i];
        double x = i * cell, w = cell, h = row.height;
        if (glyph == '.') {
            cairo_arc(cr, x + w / 2, h / 2, std::min(w, h) * 0.38, 0, 2 * M_PI);
            set(cr, colour);
            cairo_fill(cr);
        } else if (glyph == 'o') {
            double side = std::min(w, h) * 0.62;
            cairo_rectangle(cr, x + (w - side) / 2, (h - side) / 2, side, side);
            set(cr, colour);
            cairo_set_line_width(cr, std::max(1.5, side * 0.3));
            cairo_stroke(cr);
        } else {
            cairo_save(cr);
            cairo_translate(cr, x, 0);
            seven_segments(cr, segments_of(glyph), w, h, colour);
            cairo_restore(cr);
        }
    }
}

void draw_segment_letters(cairo_t* cr, const BitmapInfo& row) {
    Colour colour = colour_of(row.colour, 0xFF3A1A);
    std::string legend = row.legend != nullptr ? row.legend : "";
    std::vector<std::string> letters;
    for (std::size_t start = 0; start <= legend.size();) {
        std::size_t end = legend.find('\n', start);
        if (end == std::string::npos) end = legend.size();
        letters.push_back(legend.substr(start, end - start));
        start = end + 1;
    }
    double pitch = row.height / static_cast<double>(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        std::string text = letters[i];
        bool lit = !text.empty() && std::isupper(static_cast<unsigned char>(text[0]));
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text_at(cr, text, std::min(pitch * 0.8, row.width * 1.1), row.width / 2.0, pitch * (i + 0.5),
                lit ? colour : scaled(colour, 0.14));
    }
}

void draw_slide_switch(cairo_t* cr, const BitmapInfo& row) {
    std::size_t index = 0;
    const PositionStyle* style = position_style_of(row.id, index);
    double at = style != nullptr ? std::clamp(style->positions[index], 0.0, 1.0) : 0.0;
    double w = row.width, h = row.height, knob_w = std::min(w * 0.35, 28.0);
    rounded_rectangle(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    set(cr, kBlack);
    cairo_fill(cr);
    double x = 1 + at * (w - 2 - knob_w);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.9, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.35, 0.35, 0.36);
    rounded_rectangle(cr, x, 1, knob_w, h - 2, (h - 2) / 2);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);
}

// ---- knobs and the weather radar ------------------------------------------------------------------

void draw_knob_bitmap(cairo_t* cr, const BitmapInfo& row) {
    knob(cr, row.width / 2.0, row.height / 2.0, std::min(row.width, row.height) / 2.0 - 1);
}

// The legends of a pointer knob's positions around it, on the panel behind it.
void pointer_knob_legends(cairo_t* cr, const GaugeHeader* gauge, Colour ink) {
    each_element(gauge->root, [&](const GaugeElement& element) {
        if (element.kind != ELEMENT_ICON) return;
        const BitmapInfo* first = find_bitmap(element.bitmap);
        std::size_t index = 0;
        const PositionStyle* style = position_style_of(element.bitmap, index);
        if (first == nullptr || first->kind != BITMAP_SELECTOR_POSITION || style == nullptr) return;
        if (style->first_id != element.bitmap || style->pointer_knob <= 0) return;
        double cx = element.x + first->width / 2.0, cy = element.y + first->height / 2.0;
        double knob = style->pointer_knob * std::min(first->width, first->height);
        const BitmapInfo* panel = find_bitmap(gauge->root->bitmap);
        double panel_width = panel != nullptr ? panel->width : 0;
        for (std::size_t k = 0; k < style->positions.size(); ++k) {
            const BitmapInfo* image = find_bitmap(element.bitmap + static_cast<std::int32_t>(k));
            if (image == nullptr || image->legend == nullptr) continue;
            double a = style->positions[k] * kDegrees;
            constexpr double font = 5.5;
            TextSize size = measure(cr, image->legend, font);
            // Clear of the knob whichever way the legend lies, and inside the panel.
            double reach = knob + 3 + std::fabs(std::cos(a)) * size.width / 2 + std::fabs(std::sin(a)) * size.height * 0.4;
            double x = std::clamp(cx + std::cos(a) * reach, size.width / 2 + 1, panel_width - size.width / 2 - 1);
            text_at(cr, image->legend, font, x, std::max(cy + std::sin(a) * reach, size.height * 0.4), ink);
            cairo_move_to(cr, cx + std::cos(a) * (knob + 0.5), cy + std::sin(a) * (knob + 0.5));
            cairo_line_to(cr, cx + std::cos(a) * (knob + 2.5), cy + std::sin(a) * (knob + 2.5));
            set(cr, ink);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    });
}

// Knobs under the key areas that the host works by itself (the transponder's code knobs):
// touching areas make one knob.
void key_area_knobs(cairo_t* cr, const GaugeHeader* gauge) {
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> knobs;
    double ox = 0, oy = 0;
    std::vector<std::pair<double, double>> parents;
    for (const MouseRect* record = gauge->mouse; record->kind != MOUSE_END; ++record) {
        if (record->kind == MOUSE_PARENT) {
            parents.emplace_back(ox, oy);
            ox += record->x;
            oy += record->y;
        } else if (record->kind == MOUSE_END_PARENT && !parents.empty()) {
            std::tie(ox, oy) = parents.back();
            parents.pop_back();
        } else if (record->kind == MOUSE_CHILD && record->key_event != 0) {
            Box area{ox + record->x, oy + record->y, ox + record->x + record->w, oy + record->y + record->h};
            bool joined = false;
            for (Box& other : knobs) {
                if (area.x0 <= other.x1 && area.x1 >= other.x0 && area.y0 <= other.y1 && area.y1 >= other.y0) {
                    other = Box{std::min(other.x0, area.x0), std::min(other.y0, area.y0), std::max(other.x1, area.x1),
                                std::max(other.y1, area.y1)};
                    joined = true;
                    break;
                }
            }
            if (!joined) knobs.push_back(area);
        }
    }
    for (const Box& box : knobs) {
        knob(cr, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, std::min(box.x1 - box.x0, box.y1 - box.y0) / 2 - 1);
    }
}

// The radar and transponder control panel: the transponder above, the radar below.
void draw_radar_controls(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    plate(cr, w, h);
    for (double sx : {5.0, w - 5.0}) screw(cr, sx, h - 5.0, 3);
    if (use == nullptr) return;
    const GaugeHeader* gauge = use->gauge;
    cairo_move_to(cr, 4, 69.5);
    cairo_line_to(cr, w - 4, 69.5);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.47);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    draw_windows(cr, *use, w, h);
    key_area_knobs(cr, gauge);
    pointer_knob_legends(cr, gauge, kWhite);
    text_at(cr, "ATC", 9, 128, 14, kWhite);
    text_at(cr, "TRANSPONDER", 5, 128, 25, kWhite);
    text_at(cr, "RANGE", 6.5, 37, 135, kWhite);
    text_at(cr, "GAIN", 6.5, 73, 106, kWhite);
    // The tilt knob's scale: up to the left, down to the right, a mark every 5 degrees.
    each_element(gauge->root, [&](const GaugeElement& element) {
        if (element.kind != ELEMENT_NEEDLE || element.bitmap != 24608 || element.flags != 0x83) return;
        double cx = element.x, cy = element.y;
        for (int tilt = -15; tilt <= 15; tilt += 5) {
            double a = (tilt * -6.0 - 90) * kDegrees;
            double inner = tilt % 15 == 0 ? 14 : 15;
            cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
            cairo_line_to(cr, cx + std::cos(a) * 18, cy + std::sin(a) * 18);
        }
        set(cr, kWhite);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        text_at(cr, "UP", 6.5, cx - 24, cy, kWhite);
        text_at(cr, "DN", 6.5, cx + 24, cy, kWhite);
        text_at(cr, "0", 6.5, cx, cy - 23, kWhite);
        text_at(cr, "TILT", 6.5, cx, cy + 25, kWhite);
    });
}

// The display's screen: where the gauge's screen shades lie.
struct Screen {
    double x, y, w, h;
};
constexpr double kScreenCorner = 10;

Screen screen_of(const GaugeHeader* gauge) {
    Screen screen{0, 0, 0, 0};
    if (gauge == nullptr) return screen;
    each_element(gauge->root, [&](const GaugeElement& element) {
        const BitmapInfo* row = find_bitmap(element.bitmap);
        if (screen.w == 0 && row != nullptr && row->kind == BITMAP_SCREEN_SHADE)
            screen = Screen{static_cast<double>(element.x), static_cast<double>(element.y),
                            static_cast<double>(row->width), static_cast<double>(row->height)};
    });
    return screen;
}

// The legends of the display's bezel, in the ink of the panel or of its lighting.
void radar_screen_legends(cairo_t* cr, const BitmapInfo& row, const GaugeHeader* gauge, Colour ink) {
    if (row.legend != nullptr) text_at(cr, row.legend, 7, row.width / 2.0, row.height - 6.0, ink);
    if (gauge == nullptr) return;
    const GaugeElement* intensity = find_needle(gauge, 25248);
    const GaugeElement* lines = find_needle(gauge, 25232);
    if (intensity != nullptr) text_at(cr, "INT", 6.5, intensity->x, 8, ink);
    if (lines != nullptr) text_at(cr, "LINES", 6.5, lines->x, 8, ink);
}

void draw_radar_screen(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    plate(cr, w, h);
    const GaugeHeader* gauge = use != nullptr ? use->gauge : nullptr;
    Screen s = screen_of(gauge);
    if (s.w > 0) {
        cairo_pattern_t* ring = cairo_pattern_create_linear(s.x, s.y - 5, s.x + s.w, s.y + s.h + 5);
        cairo_pattern_add_color_stop_rgb(ring, 0, 0.42, 0.42, 0.43);
        cairo_pattern_add_color_stop_rgb(ring, 1, 0.12, 0.12, 0.13);
        rounded_rectangle(cr, s.x - 5, s.y - 5, s.w + 10, s.h + 10, kScreenCorner + 5);
        cairo_set_source(cr, ring);
        cairo_fill(cr);
        cairo_pattern_destroy(ring);
        // The glass, drawn under and over the echoes: a dark green tint that lets them through.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        rounded_rectangle(cr, s.x, s.y, s.w, s.h, kScreenCorner);
        cairo_set_source_rgba(cr, 0.01, 0.05, 0.02, 0.3);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, s.y, 0, s.y + s.h * 0.4);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.07);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        rounded_rectangle(cr, s.x, s.y, s.w, s.h, kScreenCorner);
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
        cairo_pattern_destroy(sheen);
    }
    radar_screen_legends(cr, row, gauge, kWhite);
}

// The panel lighting of the display: its legends glow, the rest stays clear.
void draw_screen_lighting(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    const BitmapInfo* bezel = find_bitmap(row.base);
    std::vector<Use> uses = bezel != nullptr ? uses_of(bezel->id) : std::vector<Use>{};
    const GaugeHeader* gauge = use != nullptr ? use->gauge : nullptr;
    Screen s = screen_of(gauge);
    cairo_rectangle(cr, 0, 0, row.width, row.height);
    rounded_rectangle(cr, s.x - 5, s.y - 5, s.w + 10, s.h + 10, kScreenCorner + 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 1.0, 0.75, 0.45, 0.07);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (bezel != nullptr) radar_screen_legends(cr, *bezel, gauge, Colour{1.0, 0.8, 0.52});
}

// Smooth blobs that repeat every 64 pixels both ways: whole waves across the tile.
double echo_field(int x, int y, bool heavy) {
    struct Wave {
        int i, j;
        double amplitude, phase;
    };
    static const Wave waves[] = {
        {3, 1, 1.0, 0.3}, {1, 4, 1.0, 1.9}, {4, -2, 0.8, 4.1}, {2, -5, 0.8, 2.6}, {5, 3, 0.6, 0.8},
        {6, -1, 0.6, 5.2}, {1, 7, 0.5, 3.3}, {7, 4, 0.35, 1.1}, {3, -8, 0.35, 4.6}, {9, 2, 0.3, 2.2},
    };
    double sum = 0, total = 0;
    for (const Wave& wave : waves) {
        double phase = wave.phase + (heavy ? 2.4 : 0.0);
        sum += wave.amplitude * std::cos(2 * M_PI * (wave.i * x + wave.j * y) / 64.0 + phase);
        total += wave.amplitude;
    }
    return std::clamp(0.5 + sum / total, 0.0, 1.0);
}

// Four quadrants, one level's pattern in each: the higher the level the more of it is
// covered and the brighter it glows. Each pattern repeats every 64 pixels, so the texture
// scrolls on without a seam.
void draw_echo_texture(cairo_surface_t* surface, const BitmapInfo& row) {
    const EchoTextureStyle* style = style_of(echo_texture_styles(), row.id);
    if (style == nullptr) return;
    Colour colour = colour_of(row.colour, 0x3AB83A);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < row.height; ++y) {
        for (int x = 0; x < row.width; ++x) {
            int level = style->first_level + (x >= row.width / 2 ? 1 : 0) + (y >= row.height / 2 ? 2 : 0);
            double cover = level / 8.0;
            double alpha = std::clamp((echo_field(x, y, style->heavy) - (0.8 - 0.7 * cover)) / 0.12, 0.0, 1.0);
            alpha *= 0.6 + 0.4 * cover;
            auto channel = [alpha](double c) { return static_cast<std::uint32_t>(std::lround(255 * c * alpha)); };
            std::uint32_t pixel = static_cast<std::uint32_t>(std::lround(255 * alpha)) << 24 | channel(colour.r) << 16 |
                                  channel(colour.g) << 8 | channel(colour.b);
            std::memcpy(data + y * stride + x * 4, &pixel, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Where the cells' rows meet (the aircraft) and how many pixels make the range: the nearest
// row is one forward step out, the rows three steps apart, a step a thirtieth of the range.
struct Fan {
    double apex_x, apex_y, pixels_per_range;
};

Fan fan_of(const GaugeHeader* gauge) {
    double lowest_x = 1e9, highest_x = -1e9;
    std::vector<double> rows;
    each_element(gauge->root, [&](const GaugeElement& element) {
        const BitmapInfo* row = find_bitmap(element.bitmap);
        if (element.kind != ELEMENT_SPRITE || row == nullptr || row->kind != BITMAP_ECHO_TEXTURE) return;
        double cx = element.x + row->window_width / 2.0, cy = element.y + row->window_height / 2.0;
        lowest_x = std::min(lowest_x, cx);
        highest_x = std::max(highest_x, cx);
        if (std::find(rows.begin(), rows.end(), cy) == rows.end()) rows.push_back(cy);
    });
    if (rows.size() < 2) return Fan{0, 0, 0};
    std::sort(rows.begin(), rows.end());
    double nearest = rows[rows.size() - 1], pitch = nearest - rows[rows.size() - 2];
    return Fan{(lowest_x + highest_x) / 2, nearest + pitch / 3, pitch * 10};
}

// Arcs at each quarter of the range about the aircraft and the line straight ahead, seen
// only on the screen; the image's place in its icon is its brightness.
void draw_range_lines(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    if (use == nullptr) return;
    const GaugeElement& element = *use->element;
    Fan fan = fan_of(use->gauge);
    Screen s = screen_of(use->gauge);
    if (fan.pixels_per_range <= 0 || s.w <= 0) return;
    double brightness = row.id - element.bitmap;
    double cx = fan.apex_x - element.x, cy = fan.apex_y - element.y;
    rounded_rectangle(cr, s.x - element.x, s.y - element.y, s.w, s.h, kScreenCorner);
    cairo_clip(cr);
    Colour colour = colour_of(row.colour, 0x3AB83A);
    set(cr, Colour{std::min(1.0, colour.r + 0.3), std::min(1.0, colour.g + 0.2), std::min(1.0, colour.b + 0.3)},
        0.22 + 0.15 * brightness);
    cairo_set_line_width(cr, 1.1);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, fan.pixels_per_range * quarter / 4, M_PI, 2 * M_PI);
    }
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - fan.pixels_per_range);
    cairo_stroke(cr);
}

// A shade over the screen, the darkest for the first of its family's shades.
void draw_screen_shade(cairo_t* cr, const BitmapInfo& row) {
    int rank = 0;
    for (int i = 0; i < BITMAP_COUNT; ++i) {
        const BitmapInfo& other = BITMAPS[i];
        if (other.kind == BITMAP_SCREEN_SHADE && std::strcmp(other.family, row.family) == 0 && other.id < row.id) ++rank;
    }
    rounded_rectangle(cr, 0, 0, row.width, row.height, kScreenCorner);
    cairo_set_source_rgba(cr, 0, 0, 0, std::max(0.05, 0.6 - 0.13 * rank));
    cairo_fill(cr);
}

void draw_placard(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width, h = row.height;
    rounded_rectangle(cr, 0.5, 0.5, w - 1, h - 1, 4);
    cairo_set_source_rgb(cr, 0.95, 0.9, 0.72);
    cairo_fill_preserve(cr);
    set(cr, colour_of(row.colour, 0xE02020));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (row.legend == nullptr) return;
    double font = h * 0.3;
    TextSize size = measure(cr, row.legend, font);
    if (size.width > w - 10) font *= (w - 10) / size.width;
    text_at(cr, row.legend, font, w / 2, h / 2, colour_of(row.colour, 0xE02020));
}


// ---- navigation instruments and radios ------------------------------------------------------------

// An RMI pointer lying toward 3 o'clock: an arrowhead at the tip, one bar or two to the
// tail, and a hub.
void draw_bearing_pointer(cairo_t* cr, const BitmapInfo& row, double px, double py, bool double_bar) {
    double w = row.width;
    Colour colour = colour_of(row.colour, 0xF0F0F0);
    double head = 22, half = std::min(py, row.height - py) - 2;
    double tail = 4, gap = double_bar ? 4.5 : 0;
    set(cr, colour);
    cairo_set_line_width(cr, double_bar ? 2.2 : 3.5);
    for (double side : double_bar ? std::vector<double>{-gap, gap} : std::vector<double>{0}) {
        cairo_move_to(cr, tail, py + side);
        cairo_line_to(cr, w - head, py + side);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, w - 1, py);
    cairo_line_to(cr, w - head - 2, py - half * 0.8);
    cairo_line_to(cr, w - head - 2, py + half * 0.8);
    cairo_close_path(cr);
    if (double_bar) {
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_move_to(cr, tail, py - half * 0.55);  // the tail's crossbar
    cairo_line_to(cr, tail, py + half * 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, px, py, 7, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The windows of a gauge's drums (moving images) and decimal points, in gauge pixels.
struct Window {
    double x, y, w, h;
};

std::vector<Window> drum_windows(const GaugeHeader* gauge) {
    std::vector<Window> windows;
    if (gauge == nullptr) return windows;
    each_element(gauge->root, [&](const GaugeElement& element) {
        const BitmapInfo* row = find_bitmap(element.bitmap);
        if (row == nullptr) return;
        if (element.kind == ELEMENT_MOVING_IMAGE && row->kind != BITMAP_THUMBWHEEL && row->window_width > 0) {
            windows.push_back(Window{static_cast<double>(element.x), static_cast<double>(element.y),
                                     static_cast<double>(row->window_width), static_cast<double>(row->window_height)});
        } else if (row->kind == BITMAP_DECIMAL_POINT) {
            windows.push_back(Window{static_cast<double>(element.x), static_cast<double>(element.y),
                                     static_cast<double>(row->width), static_cast<double>(row->height)});
        }
    });
    return windows;
}

// Dark windows behind a gauge's drums, framed; a decimal point in each gap between two
// drums of a row that is wider than the drums' own spacing.
void draw_counter_face(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    bool whole = use != nullptr && use->gauge->root == use->element;
    if (whole) {
        rounded_rectangle(cr, 0.5, 0.5, w - 1, h - 1, 3);
        set(cr, kFace);
        cairo_fill(cr);
    }
    if (use == nullptr) return;
    std::vector<Window> windows = drum_windows(use->gauge);
    double ox = use->element->x, oy = use->element->y;
    if (!whole && !windows.empty()) {
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const Window& d : windows) {
            left = std::min(left, d.x - ox);
            top = std::min(top, d.y - oy);
            right = std::max(right, d.x - ox + d.w);
            bottom = std::max(bottom, d.y - oy + d.h);
        }
        rounded_rectangle(cr, left - 5, top - 5, right - left + 10, bottom - top + 10, 4);
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.47);
        cairo_fill(cr);
        rounded_rectangle(cr, left - 2, top - 2, right - left + 4, bottom - top + 4, 2);
        set(cr, kBlack);
        cairo_fill(cr);
        if (row.legend != nullptr) {
            double room = w - (right + 5);
            text_at(cr, row.legend, std::min(10.0, std::max(6.0, room * 0.45)), right + 5 + room / 2,
                    (top + bottom) / 2, kWhite);
        }
    }
    // Drums side by side: the narrowest gap is their spacing; a wider one holds the point.
    std::sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.x < b.x; });
    double spacing = 1e9;
    for (std::size_t i = 0; i + 1 < windows.size(); ++i)
        if (windows[i + 1].y == windows[i].y) spacing = std::min(spacing, windows[i + 1].x - windows[i].x - windows[i].w);
    for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
        const Window& a = windows[i];
        const Window& b = windows[i + 1];
        double gap = b.x - (a.x + a.w);
        if (b.y != a.y || gap < spacing + 4) continue;
        cairo_arc(cr, a.x + a.w + gap / 2 - ox, a.y + a.h * 0.8 - oy, std::min(2.5, gap / 3), 0, 2 * M_PI);
        set(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);  // the drums' rims
    cairo_set_line_width(cr, 1);
    for (const Window& d : windows) {
        cairo_rectangle(cr, d.x - ox + 0.5, d.y - oy + 0.5, d.w - 1, d.h - 1);
        cairo_stroke(cr);
    }
}

// The card of a compass: marks every 5 degrees, numbers every 30 (the cardinal points as
// letters), north up, sized to the sprite's window at its texture scale.
void draw_compass_card(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    if (use == nullptr) return;
    const GaugeElement& sprite = *use->element;
    double cx = sprite.offset_x, cy = sprite.offset_y;
    double scale = sprite.texture_scale_x != 0 ? sprite.texture_scale_x : 1.0;
    double r = std::min(row.window_width, row.window_height) / 2.0 / scale - 1;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    set(cr, kFace);
    cairo_fill(cr);
    Colour ink = colour_of(row.colour, 0xF0F0F0);
    set(cr, ink);
    for (int degrees = 0; degrees < 360; degrees += 5) {
        double a = (degrees - 90) * kDegrees;
        double length = degrees % 10 == 0 ? r * 0.09 : r * 0.05;
        cairo_move_to(cr, cx + std::cos(a) * (r - 1), cy + std::sin(a) * (r - 1));
        cairo_line_to(cr, cx + std::cos(a) * (r - 1 - length), cy + std::sin(a) * (r - 1 - length));
        cairo_set_line_width(cr, degrees % 10 == 0 ? 2.0 : 1.2);
        cairo_stroke(cr);
    }
    const char* names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    double font = r * 0.13;
    for (int k = 0; k < 12; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, k * 30 * kDegrees);
        text_at(cr, names[k], k % 3 == 0 ? font * 1.15 : font, 0, -(r - r * 0.09 - font * 0.75), ink);
        cairo_restore(cr);
    }
}

// The course arrow standing up from its pivot: arrowhead and tail clear of the deviation
// bar between them, and two dots either side of the pivot.
void draw_course_pointer(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    double px = use != nullptr ? use->element->offset_x : w / 2;
    double py = use != nullptr ? use->element->offset_y : h / 2;
    Colour colour = colour_of(row.colour, 0xF0D040);
    double gap = py * 0.55;  // the bar's half-length
    set(cr, colour);
    cairo_move_to(cr, px, 2);
    cairo_line_to(cr, px - 12, 30);
    cairo_line_to(cr, px + 12, 30);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, px - 3, 29, 6, py - gap - 29);
    cairo_rectangle(cr, px - 3, py + gap, 6, h - 3 - (py + gap));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    for (double dot : {-84.0, -42.0, 42.0, 84.0}) {
        if (px + dot < 5 || px + dot > w - 5) continue;
        cairo_arc(cr, px + dot, py, 4, 0, 2 * M_PI);
        set(cr, kWhite);
        cairo_stroke(cr);
    }
}

// The deviation bar: along the texture's x axis through the sprite's centre, so that the
// sprite's rotation lays it along the course and its y offset moves it across.
void draw_deviation_bar(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    if (use == nullptr) return;
    const GaugeElement& sprite = *use->element;
    double scale = sprite.texture_scale_x != 0 ? sprite.texture_scale_x : 1.0;
    double half = 52 / scale, thick = 6 / scale;
    cairo_rectangle(cr, sprite.offset_x - half, sprite.offset_y - thick / 2, 2 * half, thick);
    set(cr, colour_of(row.colour, 0xF0D040));
    cairo_fill(cr);
}

// A heading bug at the outer end of a needle standing up from its pivot.
void draw_heading_bug(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width;
    double depth = std::min(12.0, row.height * 0.1);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, depth);
    cairo_line_to(cr, w * 0.68, depth);
    cairo_line_to(cr, w / 2, depth * 0.45);
    cairo_line_to(cr, w * 0.32, depth);
    cairo_line_to(cr, 0, depth);
    cairo_close_path(cr);
    set(cr, colour_of(row.colour, 0xFF7A00));
    cairo_fill(cr);
}

// The TO/FROM triangle at the top of its bitmap, pointing away from the pivot.
void draw_to_from_arrow(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width;
    cairo_move_to(cr, w / 2, 1);
    cairo_line_to(cr, w - 2, std::min(20.0, row.height * 0.25));
    cairo_line_to(cr, 2, std::min(20.0, row.height * 0.25));
    cairo_close_path(cr);
    set(cr, colour_of(row.colour, 0xF0F0F0));
    cairo_fill(cr);
}

const ModeKnobStyle* mode_knob_of(std::int32_t id, int* position) {
    for (const ModeKnobStyle& style : mode_knob_styles()) {
        if (id >= style.first_id && id < style.first_id + style.positions) {
            *position = id - style.first_id;
            return &style;
        }
    }
    return nullptr;
}

// A pointer knob turned to `position`, the pointer's end toward its label.
void mode_knob(cairo_t* cr, const ModeKnobStyle& style, int position, double x, double y) {
    double span = style.positions > 1 ? (style.last_angle - style.first_angle) / (style.positions - 1) : 0;
    double a = (style.first_angle + span * position) * kDegrees;
    bar_knob(cr, x, y, style.radius, a, kModeKnobBar, kWhite);
}

void draw_mode_knob(cairo_t* cr, const BitmapInfo& row) {
    int position = 0;
    const ModeKnobStyle* style = mode_knob_of(row.id, &position);
    if (style != nullptr) mode_knob(cr, *style, position, style->cx, style->cy);
}

// A control panel: the plate, frames around its windows, labels, a knob for each group of
// turning areas (concentric where a window takes two), drawn below the windows they set,
// a button for each hand area that no element covers, and under a mode knob's icon the
// position that has no image.
void draw_control_panel(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    plate(cr, row.width, row.height);
    if (use == nullptr) return;
    const GaugeHeader* gauge = use->gauge;
    std::vector<Window> windows = drum_windows(gauge);
    std::vector<Window> covered = windows;  // windows and the other moving parts
    each_element(gauge->root, [&](const GaugeElement& element) {
        const BitmapInfo* r = find_bitmap(element.bitmap);
        if (r == nullptr || &element == gauge->root) return;
        if (element.kind == ELEMENT_ICON || r->kind == BITMAP_THUMBWHEEL) {
            double ww = r->window_width > 0 ? r->window_width : r->width;
            double wh = r->window_height > 0 ? r->window_height : r->height;
            covered.push_back(Window{static_cast<double>(element.x), static_cast<double>(element.y), ww, wh});
        }
        if (r->kind == BITMAP_THUMBWHEEL) {
            rounded_rectangle(cr, element.x - 4, element.y - 3, r->window_width + 8, r->window_height + 6, 3);
            set(cr, kBlack);
            cairo_fill(cr);
        }
    });
    for (const Window& d : windows) {
        cairo_rectangle(cr, d.x - 2, d.y - 2, d.w + 4, d.h + 4);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
        cairo_fill(cr);
        cairo_rectangle(cr, d.x, d.y, d.w, d.h);
        set(cr, kBlack);
        cairo_fill(cr);
    }
    auto overlaps = [](const Window& a, double x, double y, double w, double h) {
        return a.x < x + w && x < a.x + a.w && a.y < y + h && y < a.y + a.h;
    };
    // Turning areas that touch or overlap belong to one knob.
    std::vector<Window> knobs;
    for (const Control& c : controls_of(gauge)) {
        bool under = false;
        for (const Window& d : covered)
            if (overlaps(d, c.x, c.y, c.w, c.h) && (c.button || d.w < c.w)) under = d.h > 40 || c.button;
        if (c.button) {
            if (!under) push_button(cr, c.x + c.w / 2, c.y + c.h / 2, std::min(c.w, c.h) / 2 - 3);
            continue;
        }
        if (under) continue;
        bool joined = false;
        for (Window& k : knobs) {
            if (overlaps(k, c.x - 12, c.y - 4, c.w + 24, c.h + 8)) {
                double right = std::max(k.x + k.w, c.x + c.w), bottom = std::max(k.y + k.h, c.y + c.h);
                k.x = std::min(k.x, c.x);
                k.y = std::min(k.y, c.y);
                k.w = right - k.x;
                k.h = bottom - k.y;
                joined = true;
            }
        }
        if (!joined) knobs.push_back(Window{c.x, c.y, c.w, c.h});
    }
    for (const Window& k : knobs) {
        double top = k.y;
        for (const Window& d : windows)
            if (overlaps(d, k.x, k.y, k.w, k.h)) top = std::max(top, d.y + d.h + 4);
        double cy = (top + k.y + k.h) / 2, radius = std::min({(k.y + k.h - top) / 2, k.w / 2, 24.0}) - 1;
        if (radius < 5) continue;
        knob(cr, k.x + k.w / 2, cy, radius);
        if (k.h > 45 && k.w < 80 && radius > 14) knob(cr, k.x + k.w / 2, cy, radius * 0.55);  // the inner knob
    }
    draw_panel_labels(cr, row.id);
    each_element(gauge->root, [&](const GaugeElement& element) {
        if (element.kind != ELEMENT_ICON) return;
        int first = 0;
        const ModeKnobStyle* style = mode_knob_of(element.bitmap, &first);
        if (style == nullptr || element.icon_count >= style->positions) return;
        mode_knob(cr, *style, style->positions - 1, element.x + style->cx, element.y + style->cy);
    });
}

// A ribbed wheel turning behind its window, with a white mark at the middle of its travel.
void draw_thumbwheel(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.1, 0.1, 0.1);
    cairo_pattern_add_color_stop_rgb(shade, 0.45, 0.42, 0.42, 0.43);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.08, 0.08, 0.08);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 1.5);
    for (double y = 2; y < h; y += 5) {
        cairo_move_to(cr, 1, y);
        cairo_line_to(cr, w - 1, y);
    }
    cairo_stroke(cr);
    Travel travel = travel_of(row, use, 1);
    double middle = travel.centre((travel.minimum + travel.maximum) / 2);
    cairo_rectangle(cr, 1, middle - 1.5, w - 2, 3);
    set(cr, colour_of(row.colour, 0xF0F0F0));
    cairo_fill(cr);
}

void draw_decimal_point(cairo_t* cr, const BitmapInfo& row) {
    cairo_arc(cr, row.width / 2.0, row.height * 0.8, std::min(row.width / 2.0 - 0.5, 2.2), 0, 2 * M_PI);
    set(cr, colour_of(row.colour, 0xF0F0F0));
    cairo_fill(cr);
}

// ---- attitude instruments -------------------------------------------------------------------------------

const Colour kSky{0.22, 0.5, 0.82};
const Colour kGround{0.45, 0.29, 0.13};
const Colour kCase{0.17, 0.17, 0.18};

// The texture scale of the sprite that shows a bitmap: texture pixels are drawn this large.
double texture_scale_of(const Use* use) {
    return use != nullptr && use->element->texture_scale_x != 0 ? use->element->texture_scale_x : 1.0;
}

// Sky over ground, the horizon through the sprite's centre and the pitch ladder where the
// sprite's pitch channel brings each attitude to the centre: its scale is gauge pixels a
// degree, the texture's own pixels are that over the texture scale. Beyond the bitmap the
// renderer carries the sky and the ground on, so the ladder keeps clear of its edges.
void draw_attitude_sphere(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    double cx = use != nullptr ? use->element->offset_x : w / 2, cy = use != nullptr ? use->element->offset_y : h / 2;
    double texture = texture_scale_of(use);
    double gauge_per_degree = use != nullptr ? std::fabs(use->element->channels[CHANNEL_Y].scale) : 2.0;
    if (!(gauge_per_degree > 0)) gauge_per_degree = 1.0;
    double per_degree = gauge_per_degree / texture;
    set(cr, kSky);
    cairo_rectangle(cr, 0, 0, w, cy);
    cairo_fill(cr);
    set(cr, kGround);
    cairo_rectangle(cr, 0, cy, w, h - cy);
    cairo_fill(cr);
    set(cr, kWhite);
    cairo_rectangle(cr, 0, cy - 1 / texture, w, 2 / texture);
    cairo_fill(cr);
    // Marks no closer than 8 gauge pixels, numbers no closer than 18.
    int step = gauge_per_degree * 5 >= 8 ? 5 : 10;
    int numbered = gauge_per_degree * 10 >= 18 ? 10 : 20;
    double font = 8 / texture;
    for (int degrees = -90; degrees <= 90; degrees += step) {
        if (degrees == 0) continue;
        double y = cy + degrees * per_degree;
        bool long_mark = degrees % numbered == 0;
        double half = (long_mark ? 18 : 8) / texture;
        if (y < font || y > h - font || cx - half - 3 * font < 1 || cx + half + 3 * font > w - 1) continue;
        cairo_rectangle(cr, cx - half, y - 0.75 / texture, 2 * half, 1.5 / texture);
        cairo_fill(cr);
        if (!long_mark) continue;
        std::string text = std::to_string(std::abs(degrees));
        text_at(cr, text, font, cx - half - 1.4 * font, y, kWhite);
        text_at(cr, text, font, cx + half + 1.4 * font, y, kWhite);
    }
}

// The ring round an attitude ball: opaque but for its window, turning with the ball, the
// bank marks at the window's rim (a triangle at 0).
void draw_bank_ring(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    double cx = use != nullptr ? use->element->offset_x : w / 2, cy = use != nullptr ? use->element->offset_y : h / 2;
    double r = std::min(row.window_width, row.window_height) / 2.0 / texture_scale_of(use) - 8;
    set(cr, kCase);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    set(cr, colour_of(row.colour, 0xF0F0F0));
    for (int bank : {-90, -60, -30, -20, -10, 10, 20, 30, 60, 90}) {
        double a = (bank - 90) * kDegrees;
        double length = std::abs(bank) % 30 == 0 ? 7.0 : 4.0;
        cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a) * (r + length), cy + std::sin(a) * (r + length));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx - 5, cy - r - 8);
    cairo_line_to(cr, cx + 5, cy - r - 8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A slim pointer from its pivot up to the top of its bitmap, a triangle at its tip.
void draw_upright_pointer(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width;
    double px = use != nullptr ? use->element->offset_x : w / 2;
    double py = use != nullptr ? use->element->offset_y : row.height - 1;
    double tip = std::min(16.0, row.height * 0.2);
    set(cr, colour_of(row.colour, 0xF0F0F0));
    cairo_rectangle(cr, px - 1, tip - 1, 2, py - tip + 1);
    cairo_move_to(cr, px, 0);
    cairo_line_to(cr, px + w / 2 - 0.5, tip);
    cairo_line_to(cr, px - w / 2 + 0.5, tip);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A slider's pointer: a triangle filling its bitmap, pointing toward the dial's centre
// across the scale it moves along.
void draw_scale_pointer(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double w = row.width, h = row.height;
    double dx = 0, dy = -1;  // toward the centre
    if (use != nullptr) {
        Dial dial = dial_of(use->gauge);
        dx = dial.cx - (use->element->x + w / 2);
        dy = dial.cy - (use->element->y + h / 2);
    }
    if (std::fabs(dx) > std::fabs(dy)) {
        double tip = dx > 0 ? w - 0.5 : 0.5, base = dx > 0 ? 0.5 : w - 0.5;
        cairo_move_to(cr, tip, h / 2);
        cairo_line_to(cr, base, 0.5);
        cairo_line_to(cr, base, h - 0.5);
    } else {
        double tip = dy > 0 ? h - 0.5 : 0.5, base = dy > 0 ? 0.5 : h - 0.5;
        cairo_move_to(cr, w / 2, tip);
        cairo_line_to(cr, 0.5, base);
        cairo_line_to(cr, w - 0.5, base);
    }
    cairo_close_path(cr);
    fill_with_dark_edge(cr, colour_of(row.colour, 0xF0F0F0), 0.8);
}

// A command bar along the bitmap's longer side, through its middle.
void draw_command_bar(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width, h = row.height;
    double thick = std::min(std::min(w, h), 6.0);
    if (w >= h)
        rounded_rectangle(cr, 0.5, (h - thick) / 2, w - 1, thick, thick / 2);
    else
        rounded_rectangle(cr, (w - thick) / 2, 0.5, thick, h - 1, thick / 2);
    fill_with_dark_edge(cr, colour_of(row.colour, 0xF040D0), 0.7);
}

// The runway seen ahead: narrowing away from the viewer, with its centre line.
void draw_rising_runway(cairo_t* cr, const BitmapInfo& row) {
    double w = row.width, h = row.height;
    cairo_move_to(cr, w * 0.3, 0.5);
    cairo_line_to(cr, w * 0.7, 0.5);
    cairo_line_to(cr, w - 0.5, h - 0.5);
    cairo_line_to(cr, 0.5, h - 0.5);
    cairo_close_path(cr);
    fill_with_dark_edge(cr, colour_of(row.colour, 0x30D050), 0.7);
    set(cr, kBlack);
    cairo_rectangle(cr, w / 2 - 0.75, 2, 1.5, h - 4);
    cairo_fill(cr);
}

void draw_slip_ball(cairo_t* cr, const BitmapInfo& row) {
    double r = std::min(row.width, row.height) / 2.0;
    cairo_pattern_t* shade = cairo_pattern_create_radial(r * 0.7, r * 0.7, 0, r, r, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.45, 0.45, 0.45);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.02, 0.02, 0.02);
    cairo_arc(cr, row.width / 2.0, row.height / 2.0, r - 0.5, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// The marks of a mask or glass style's shapes: bank marks outside a round shape's rim (a
// triangle at 0), dots on both sides of a slot.
void draw_style_marks(cairo_t* cr, const MaskStyle& style) {
    set(cr, kWhite);
    for (const MaskHole& hole : style.holes) {
        for (double mark : hole.marks) {
            if (hole.shape == MaskHole::ROUND) {
                double a = (mark - 90) * kDegrees, r = hole.w;
                if (mark == 0) {
                    cairo_move_to(cr, hole.x, hole.y - r - 1);
                    cairo_line_to(cr, hole.x - 6, hole.y - r - 11);
                    cairo_line_to(cr, hole.x + 6, hole.y - r - 11);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                    continue;
                }
                double length = std::fmod(std::fabs(mark), 30) == 0 ? 10 : 6;
                cairo_move_to(cr, hole.x + std::cos(a) * (r + 1), hole.y + std::sin(a) * (r + 1));
                cairo_line_to(cr, hole.x + std::cos(a) * (r + 1 + length), hole.y + std::sin(a) * (r + 1 + length));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                continue;
            }
            bool across = hole.w >= hole.h;  // a slot along x has its dots above and below
            double along = across ? hole.x + hole.w / 2 + mark : hole.y + hole.h / 2 + mark;
            double size = mark == 0 ? 2.5 : 2.0;
            double near_x = across ? along : hole.x - 3, near_y = across ? hole.y - 3 : along;
            double far_x = across ? along : hole.x + hole.w + 3, far_y = across ? hole.y + hole.h + 3 : along;
            cairo_new_sub_path(cr);
            cairo_arc(cr, near_x, near_y, size, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, far_x, far_y, size, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// An opaque plate over the moving parts with the holes of its style, and their marks.
void draw_instrument_mask(cairo_t* cr, const BitmapInfo& row) {
    set(cr, kCase);  // square corners: nothing below shows past the mask
    cairo_paint(cr);
    plate(cr, row.width, row.height);
    const MaskStyle* style = style_of(mask_styles(), row.id);
    if (style == nullptr) return;
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const MaskHole& hole : style->holes) {
        if (hole.shape == MaskHole::ROUND)
            cairo_arc(cr, hole.x, hole.y, hole.w, 0, 2 * M_PI);
        else
            rounded_rectangle(cr, hole.x, hole.y, hole.w, hole.h, std::min(hole.w, hole.h) / 2);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    draw_style_marks(cr, *style);
}

// The glass over the instrument: the scales of its style and the miniature aircraft at the
// dial's centre, its wings the command bars' reference.
void draw_aircraft_symbol(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    double cx = row.width / 2.0, cy = row.height / 2.0;
    if (use != nullptr) {
        Dial dial = dial_of(use->gauge);
        cx = dial.cx - use->element->x;
        cy = dial.cy - use->element->y;
    }
    if (const MaskStyle* style = style_of(mask_styles(), row.id)) draw_style_marks(cr, *style);
    Colour colour = colour_of(row.colour, 0xFF7A00);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * 62, cy - 2);
        cairo_line_to(cr, cx + side * 22, cy - 2);
        cairo_line_to(cr, cx + side * 22, cy + 9);
        cairo_line_to(cr, cx + side * 18, cy + 9);
        cairo_line_to(cr, cx + side * 18, cy + 2);
        cairo_line_to(cr, cx + side * 62, cy + 2);
        cairo_close_path(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
    fill_with_dark_edge(cr, colour, 0.8);
}

// Image k of a lamp icon lights the k-th lamp of the console under it, where the console
// shows it dark; the rest of the image is clear.
void draw_console_lamp_lit(cairo_t* cr, const BitmapInfo& row, const Use* use) {
    if (use == nullptr || use->gauge->root == nullptr) return;
    const GaugeElement& icon = *use->element;
    const GaugeElement& console = *use->gauge->root;
    const ConsoleStyle* style = style_of(console_styles(), console.bitmap);
    if (style == nullptr) return;
    int wanted = static_cast<int>(row.id - icon.bitmap);
    for (const ConsoleMark& mark : style->marks) {
        if (mark.kind != ConsoleMark::LAMP || wanted-- != 0) continue;
        BitmapInfo lamp{row.id, static_cast<std::int32_t>(mark.w), static_cast<std::int32_t>(mark.h), BITMAP_LAMP_LIT,
                        row.family, "", mark.text, mark.colour, 0, 0, 0};
        cairo_translate(cr, mark.x + console.x - icon.x, mark.y + console.y - icon.y);
        draw_lamp(cr, lamp, true);
        return;
    }
}

// ---- one bitmap ----------------------------------------------------------------------------------------

cairo_surface_t* draw_bitmap(const BitmapInfo& row, int depth = 0);

void draw_lit_overlay(cairo_t* cr, const BitmapInfo& row, int depth) {
    const BitmapInfo* base = find_bitmap(row.base);
    if (base == nullptr || depth > 4) return;
    cairo_surface_t* picture = draw_bitmap(*base, depth + 1);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    // Night lighting: the white marks glow warm.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 1.0, 0.78, 0.5);
    cairo_mask_surface(cr, picture, 0, 0);
    cairo_surface_destroy(picture);
}

cairo_surface_t* draw_bitmap(const BitmapInfo& row, int depth) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
    cairo_t* cr = cairo_create(surface);
    std::vector<Use> uses = uses_of(row.id);
    const Use* use = uses.empty() ? nullptr : &uses.front();
    switch (row.kind) {
        case BITMAP_BACKGROUND: draw_bezel(cr, row, use); break;
        case BITMAP_DIAL_FACE: draw_face(cr, row, use); break;
        case BITMAP_NEEDLE: draw_needle(cr, row, use); break;
        case BITMAP_INDEX: draw_index(cr, row, use); break;
        case BITMAP_DRUM_STRIP: draw_drum(cr, row, use); break;
        case BITMAP_TAPE: draw_tape(cr, row, use); break;
        case BITMAP_DISC: draw_disc(cr, row, use); break;
        case BITMAP_LAMP_DARK: draw_lamp(cr, row, false); break;
        case BITMAP_LAMP_LIT: draw_lamp(cr, row, true); break;
        case BITMAP_SWITCH_POSITION: draw_switch(cr, row); break;
        case BITMAP_FLAG: draw_flag(cr, row); break;
        case BITMAP_PLATE: draw_cover_plate(cr, row); break;
        case BITMAP_LIT_OVERLAY: draw_lit_overlay(cr, row, depth); break;
        case BITMAP_MASK: draw_mask(cr, row); break;
        case BITMAP_TOGGLE_POSITION: draw_toggle(cr, row); break;
        case BITMAP_LEVER_POSITION: draw_lever(cr, row); break;
        case BITMAP_SELECTOR_POSITION: draw_selector(cr, row); break;
        case BITMAP_METER_FACE: draw_meter_face(cr, row, use); break;
        case BITMAP_CONSOLE: draw_console(cr, row, use); break;
        case BITMAP_PEDESTAL_LEVER: draw_pedestal_lever(cr, row); break;
        case BITMAP_LIT_LABELS: draw_lit_labels(cr, row, use); break;
        case BITMAP_SEGMENT_STRIP: draw_segment_strip(cr, row); break;
        case BITMAP_SEGMENT_LETTERS: draw_segment_letters(cr, row); break;
        case BITMAP_SLIDE_SWITCH: draw_slide_switch(cr, row); break;
        case BITMAP_KNOB: draw_knob_bitmap(cr, row); break;
        case BITMAP_RADAR_CONTROLS: draw_radar_controls(cr, row, use); break;
        case BITMAP_RADAR_SCREEN: draw_radar_screen(cr, row, use); break;
        case BITMAP_SCREEN_LIGHTING: draw_screen_lighting(cr, row, use); break;
        case BITMAP_ECHO_TEXTURE: draw_echo_texture(surface, row); break;
        case BITMAP_RANGE_LINES: draw_range_lines(cr, row, use); break;
        case BITMAP_SCREEN_SHADE: draw_screen_shade(cr, row); break;
        case BITMAP_PLACARD: draw_placard(cr, row); break;
        case BITMAP_COUNTER_FACE: draw_counter_face(cr, row, use); break;
        case BITMAP_COMPASS_CARD: draw_compass_card(cr, row, use); break;
        case BITMAP_COURSE_POINTER: draw_course_pointer(cr, row, use); break;
        case BITMAP_DEVIATION_BAR: draw_deviation_bar(cr, row, use); break;
        case BITMAP_HEADING_BUG: draw_heading_bug(cr, row); break;
        case BITMAP_TO_FROM_ARROW: draw_to_from_arrow(cr, row); break;
        case BITMAP_CONTROL_PANEL: draw_control_panel(cr, row, use); break;
        case BITMAP_MODE_KNOB: draw_mode_knob(cr, row); break;
        case BITMAP_THUMBWHEEL: draw_thumbwheel(cr, row, use); break;
        case BITMAP_DECIMAL_POINT: draw_decimal_point(cr, row); break;
        case BITMAP_ATTITUDE_SPHERE: draw_attitude_sphere(cr, row, use); break;
        case BITMAP_BANK_RING: draw_bank_ring(cr, row, use); break;
        case BITMAP_UPRIGHT_POINTER: draw_upright_pointer(cr, row, use); break;
        case BITMAP_SCALE_POINTER: draw_scale_pointer(cr, row, use); break;
        case BITMAP_COMMAND_BAR: draw_command_bar(cr, row); break;
        case BITMAP_RISING_RUNWAY: draw_rising_runway(cr, row); break;
        case BITMAP_SLIP_BALL: draw_slip_ball(cr, row); break;
        case BITMAP_INSTRUMENT_MASK: draw_instrument_mask(cr, row); break;
        case BITMAP_AIRCRAFT_SYMBOL: draw_aircraft_symbol(cr, row, use); break;
        case BITMAP_CONSOLE_LAMP_LIT: draw_console_lamp_lit(cr, row, use); break;
    }
    cairo_destroy(cr);
    return surface;
}

// The images are the same on every machine only when the text is DejaVu: a machine that
// would draw it in a fallback font gets no images at all.
bool dejavu_installed() {
    bool found = true;
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    for (const char* name : {"DejaVu Sans", "DejaVu Sans Bold"}) {
        PangoFontDescription* wanted = pango_font_description_from_string(name);
        PangoFont* font = pango_font_map_load_font(fonts, context, wanted);
        PangoFontDescription* got = font != nullptr ? pango_font_describe(font) : nullptr;
        const char* family = got != nullptr ? pango_font_description_get_family(got) : nullptr;
        if (family == nullptr || std::strcmp(family, "DejaVu Sans") != 0) {
            std::fprintf(stderr, "make_artwork: the font %s is not installed (found %s); set-up installs fonts-dejavu-core\n",
                         name, family != nullptr ? family : "none");
            found = false;
        }
        if (got != nullptr) pango_font_description_free(got);
        if (font != nullptr) g_object_unref(font);
        pango_font_description_free(wanted);
    }
    g_object_unref(context);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!dejavu_installed()) return 1;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (int i = 0; i < BITMAP_COUNT; ++i) {
        const BitmapInfo& row = BITMAPS[i];
        cairo_surface_t* picture = draw_bitmap(row);
        std::string path = folder + "/" + std::to_string(row.id) + ".png";
        if (cairo_surface_write_to_png(picture, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_artwork: cannot write %s\n", path.c_str());
            ++failures;
        }
        cairo_surface_destroy(picture);
    }
    // The font caches are left to the exit: cairo's debug reset asserts, and so aborts the
    // build, whenever its font machinery still holds an entry at that moment, which depends on
    // the timing of pango's font thread.
    return failures == 0 ? 0 : 1;
}
