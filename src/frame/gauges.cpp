#include "frame/gauges.h"

#include "frame/convert.h"

GaugeElement* child_of(GaugeElement* parent, int index) {
    if (parent == nullptr || parent->children == nullptr || index < 0) return nullptr;
    for (int i = 0; parent->children[i] != nullptr; ++i)
        if (i == index) return parent->children[i];
    return nullptr;
}

void show_element(GaugeElement* element) {
    if (element != nullptr) element->flags &= ~ELEMENT_HIDDEN;
}
void hide_element(GaugeElement* element) {
    if (element != nullptr) element->flags |= ELEMENT_HIDDEN;
}
void set_element_shown(GaugeElement* element, bool shown) {
    if (shown)
        show_element(element);
    else
        hide_element(element);
}
bool element_hidden(const GaugeElement* element) {
    return element != nullptr && (element->flags & ELEMENT_HIDDEN) != 0;
}

namespace {

bool tree_holds(const GaugeElement* node, const GaugeElement* element, int depth) {
    if (node == nullptr || depth > 16) return false;
    if (node == element) return true;
    if (node->children == nullptr) return false;
    for (int i = 0; node->children[i] != nullptr; ++i)
        if (tree_holds(node->children[i], element, depth + 1)) return true;
    return false;
}

}  // namespace

GaugeHeader* gauge_of(const GaugeElement* element) {
    // The few elements that ask are looked up once each.
    struct Cached {
        const GaugeElement* element;
        GaugeHeader* gauge;
    };
    static Cached cache[16];
    for (const Cached& entry : cache)
        if (entry.element == element && element != nullptr) return entry.gauge;
    GaugeHeader* found = nullptr;
    for (int i = 0; found == nullptr && i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        if (tree_holds(Linkage.gauges[i]->root, element, 0)) found = Linkage.gauges[i];
    if (found != nullptr)
        for (Cached& entry : cache)
            if (entry.element == nullptr) {
                entry = Cached{element, found};
                break;
            }
    return found;
}

double TOKEN_VALUE_TIP(double number, const TooltipArgument*, GaugeHeader*) { return number; }

double FACE_FROM_PARAMETER(GaugeElement* element) {
    GaugeHeader* gauge = gauge_of(element);
    std::int32_t parameter = parse_decimal(gauge != nullptr ? gauge->parameters : nullptr);
    return parameter >= 1 && parameter <= 6 ? parameter - 1 : 0;
}

void ignore_services(GaugeHeader*, std::int32_t, std::uintptr_t) {}
