/*
 * Shows and hides elements through one flag bit and finds the gauge an element belongs to.
 * gauge_of searches the element trees hung on Linkage and remembers what it finds;
 * FACE_FROM_PARAMETER builds on it to reach the gauge's parameter string. Child lists end with a
 * null pointer, on which both child_of and tree_holds rely.
 */
#include "frame/gauges.h"

#include <cstddef>
#include <cstdint>

#include "frame/convert.h"

GaugeElement* child_of(GaugeElement* parent, int index) {
    if (parent == nullptr || parent->children == nullptr || index < 0) return nullptr;
    // Steps through the list instead of indexing it directly, so an index past the end meets the
    // closing null first.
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
    // The root is depth 0, so elements down to depth 16 are found; the limit also ends the descent
    // if a child list leads back to an ancestor.
    if (node == nullptr || depth > 16) return false;
    if (node == element) return true;
    if (node->children == nullptr) return false;
    for (int i = 0; node->children[i] != nullptr; ++i)
        if (tree_holds(node->children[i], element, depth + 1)) return true;
    return false;
}

}  // namespace

GaugeHeader* gauge_of(const GaugeElement* element) {
    if (element == nullptr) return nullptr;
    // The elements that ask (faces and pointers that read their parameter string, some forty
    // of them every frame) are looked up once each and then found in a few steps.
    struct Cached {
        const GaugeElement* element;
        GaugeHeader* gauge;
    };
    constexpr std::size_t kSlots = 128;
    static Cached cache[kSlots];
    std::size_t start = (reinterpret_cast<std::uintptr_t>(element) / alignof(GaugeElement)) % kSlots;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        const Cached& entry = cache[(start + probe) % kSlots];
        if (entry.element == element) return entry.gauge;
        // Entries are never removed, so an empty slot proves the element was not stored further
        // on.
        if (entry.element == nullptr) break;
    }
    GaugeHeader* found = nullptr;
    for (int i = 0; found == nullptr && i < LINKAGE_MAX_GAUGES && Linkage.gauges[i] != nullptr; ++i)
        if (tree_holds(Linkage.gauges[i]->root, element, 0)) found = Linkage.gauges[i];
    // A miss is not stored, so the next call searches again.
    if (found == nullptr) return nullptr;
    // Once all 128 slots are taken nothing more is stored, and the tree search answers instead.
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        Cached& entry = cache[(start + probe) % kSlots];
        if (entry.element == nullptr) {
            entry = Cached{element, found};
            break;
        }
    }
    return found;
}

double TOKEN_VALUE_TIP(double number, const TooltipArgument*, GaugeHeader*) { return number; }

double FACE_FROM_PARAMETER(GaugeElement* element) {
    GaugeHeader* gauge = gauge_of(element);
    std::int32_t parameter = parse_decimal(gauge != nullptr ? gauge->parameters : nullptr);
    // Parameter 3 gives face 2; a number outside 1 to 6 gives face 0.
    return parameter >= 1 && parameter <= 6 ? parameter - 1 : 0;
}

void ignore_services(GaugeHeader*, std::int32_t, std::uintptr_t) {}
