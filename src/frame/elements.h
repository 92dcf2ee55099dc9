// Builders for gauge tables, so that each element, mouse area and tooltip argument of a
// gauge is one line that reads like the gauge's table:
//
//   GaugeElement asi_pointer = needle(4112, {145, 141}, {47, 11}, 0x4083, by(asi_airspeed, TOKEN_AIRSPEED),
//                                     ASI_POINTER_SCALE, 0);
//
// Element records are module-level data that the host reads; callbacks set and clear the
// hidden flag at run time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge/gauge.h"

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Box {
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;
};

struct Range {
    double minimum;
    double maximum;
};

struct Table {
    const NonlinearityEntry* entries;
    std::int32_t count;
};

template <std::size_t N>
constexpr Table scale(const NonlinearityEntry (&entries)[N]) {
    return Table{entries, static_cast<std::int32_t>(N)};
}

// ---- value channels ---------------------------------------------------------------------------

// Driven by a host token alone.
constexpr ValueChannel token(std::int32_t number) { return ValueChannel{{number, 0, 0.0}, nullptr, 1.0, 0.0, 0.0}; }
// Driven by an element callback, optionally with a token the host refreshes before the call.
constexpr ValueChannel by(ElementCallback callback, std::int32_t number = 0) {
    return ValueChannel{{number, 0, 0.0}, callback, 1.0, 0.0, 0.0};
}
// A channel with neither token nor callback: its value stays 0.
constexpr ValueChannel fixed() { return ValueChannel{{0, 0, 0.0}, nullptr, 1.0, 0.0, 0.0}; }
// Scale (sliders, sprites) or range (moving images) added to a channel.
constexpr ValueChannel scaled(ValueChannel channel, double factor) {
    channel.scale = factor;
    return channel;
}
constexpr ValueChannel ranged(ValueChannel channel, Range range) {
    channel.minimum = range.minimum;
    channel.maximum = range.maximum;
    return channel;
}

// ---- elements ------------------------------------------------------------------------------------

using Children = GaugeElement* const*;  // a null-terminated array

constexpr GaugeElement element_of(std::int32_t kind, std::int32_t bitmap, Point position, std::uint32_t flags,
                                  Children children) {
    GaugeElement element{};
    element.kind = kind;
    element.bitmap = bitmap;
    element.x = position.x;
    element.y = position.y;
    element.flags = flags;
    element.children = children;
    element.texture_scale_x = 1.0;
    element.texture_scale_y = 1.0;
    return element;
}

constexpr GaugeElement static_image(std::int32_t bitmap, Point position, std::uint32_t flags,
                                    Children children = nullptr) {
    return element_of(ELEMENT_STATIC_IMAGE, bitmap, position, flags, children);
}

// `pivot` is the pivot inside the needle's bitmap. A table of zero entries means the value
// is the needle's angle in degrees, 0 pointing to 3 o'clock, growing clockwise.
constexpr GaugeElement needle(std::int32_t bitmap, Point position, Point pivot, std::uint32_t flags,
                              ValueChannel value, Table table, std::int32_t rate, Children children = nullptr) {
    GaugeElement element = element_of(ELEMENT_NEEDLE, bitmap, position, flags, children);
    element.offset_x = pivot.x;
    element.offset_y = pivot.y;
    element.channels[CHANNEL_NEEDLE] = value;
    element.table = table.entries;
    element.table_count = table.count;
    element.rate = rate;
    return element;
}
constexpr Table kNoTable{nullptr, 0};

constexpr GaugeElement icon(std::int32_t first_bitmap, std::int32_t icons, Point position, std::uint32_t flags,
                            ValueChannel value, Children children = nullptr) {
    GaugeElement element = element_of(ELEMENT_ICON, first_bitmap, position, flags, children);
    element.icon_count = icons;
    element.channels[CHANNEL_ICON] = value;
    return element;
}

constexpr GaugeElement slider(std::int32_t bitmap, Point position, std::uint32_t flags, ValueChannel x,
                              ValueChannel y, Children children = nullptr) {
    GaugeElement element = element_of(ELEMENT_SLIDER, bitmap, position, flags, children);
    element.channels[CHANNEL_X] = x;
    element.channels[CHANNEL_Y] = y;
    return element;
}

constexpr GaugeElement moving_image(std::int32_t bitmap, Point position, std::uint32_t flags, ValueChannel x,
                                    ValueChannel y, Children children = nullptr) {
    GaugeElement element = element_of(ELEMENT_MOVING_IMAGE, bitmap, position, flags, children);
    element.channels[CHANNEL_X] = x;
    element.channels[CHANNEL_Y] = y;
    return element;
}

constexpr GaugeElement sprite(std::int32_t bitmap, Point position, Point centre, std::uint32_t flags,
                              ValueChannel x, ValueChannel y, ValueChannel rotation, double texture_scale_x,
                              double texture_scale_y, Children children = nullptr) {
    GaugeElement element = element_of(ELEMENT_SPRITE, bitmap, position, flags, children);
    element.offset_x = centre.x;
    element.offset_y = centre.y;
    element.channels[CHANNEL_X] = x;
    element.channels[CHANNEL_Y] = y;
    element.channels[CHANNEL_ROTATION] = rotation;
    element.texture_scale_x = texture_scale_x;
    element.texture_scale_y = texture_scale_y;
    return element;
}

// A sprite that only turns (dial cards, scales): x and y stay 0, one texture scale for both axes.
constexpr GaugeElement rotating_sprite(std::int32_t bitmap, Point position, Point centre, std::uint32_t flags,
                                       ValueChannel rotation, double texture_scale, Children children = nullptr) {
    return sprite(bitmap, position, centre, flags, fixed(), fixed(), rotation, texture_scale, texture_scale, children);
}

constexpr GaugeElement with_failures(GaugeElement element, const FailureEntry* failures) {
    element.failures = failures;
    return element;
}

// ---- mouse list -------------------------------------------------------------------------------------

constexpr MouseRect mouse_record(std::int32_t kind) { return MouseRect{kind, 0, 0, 0, 0, CURSOR_NONE, 0, 0, nullptr, nullptr}; }
constexpr MouseRect parent_region(Box box) {
    return MouseRect{MOUSE_PARENT, box.x, box.y, box.w, box.h, CURSOR_NONE, 0, 0, nullptr, nullptr};
}
constexpr MouseRect whole_gauge() { return parent_region(Box{0, 0, 0, 0}); }
constexpr MouseRect end_region() { return mouse_record(MOUSE_END_PARENT); }
constexpr MouseRect end_of_list() { return mouse_record(MOUSE_END); }
constexpr MouseRect tooltip(const Tooltip& tip) {
    MouseRect record = mouse_record(MOUSE_TOOLTIP);
    record.tooltip = &tip;
    return record;
}
constexpr MouseRect area(Box box, std::int32_t cursor, std::uint32_t event_bits, MouseFunction function) {
    return MouseRect{MOUSE_CHILD, box.x, box.y, box.w, box.h, cursor, event_bits, 0, function, nullptr};
}
// An area whose key event the host sends by itself.
constexpr MouseRect key_area(Box box, std::int32_t cursor, std::uint32_t event_bits, std::uint32_t key_event) {
    return MouseRect{MOUSE_CHILD, box.x, box.y, box.w, box.h, cursor, event_bits, key_event, nullptr, nullptr};
}
// An area that only shows a cursor.
constexpr MouseRect cursor_area(Box box, std::int32_t cursor) {
    return MouseRect{MOUSE_CHILD, box.x, box.y, box.w, box.h, cursor, 0, 0, nullptr, nullptr};
}

// ---- tooltips ----------------------------------------------------------------------------------------

constexpr TooltipArgument tip_number(std::int32_t number, TooltipNumberCallback callback = nullptr) {
    return TooltipArgument{{number, 0, 0.0}, callback, nullptr};
}
constexpr TooltipArgument tip_text(std::int32_t number, TooltipTextCallback callback) {
    return TooltipArgument{{number, 0, 0.0}, nullptr, callback};
}
template <std::size_t N>
constexpr Tooltip tip(const char* text, TooltipArgument (&arguments)[N]) {
    return Tooltip{text, static_cast<std::int32_t>(N), arguments};
}
constexpr Tooltip tip(const char* text) { return Tooltip{text, 0, nullptr}; }

// ---- gauge headers -----------------------------------------------------------------------------------

// A gauge header with the shared routine entries; the default size value is 100 unless given.
GaugeHeader make_gauge(const char* name, GaugeElement* root, const MouseRect* mouse, GaugeCallback callback,
                       std::int32_t default_size = 100);
