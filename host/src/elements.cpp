/*
 * Flattens a gauge's element tree into a list, each parent ahead of its children, and supplies the
 * names used to describe elements. The entries point at the elements themselves and do not copy
 * them.
 */
#include "host/elements.h"

namespace host {

namespace {

// Bounds of the walk: a tree without its end markers or with a cycle stops here.
constexpr int kMaxElementDepth = 32;
// The depth limit alone would let a branching cycle multiply at every level; this caps the total.
constexpr std::size_t kMaxElements = 4096;
constexpr std::size_t kMaxChildren = 256;

void collect(GaugeElement* element, const std::string& path, int depth, std::vector<ElementEntry>& entries) {
    // Reaching a limit ends the walk quietly with the entries gathered so far.
    if (element == nullptr || depth > kMaxElementDepth || entries.size() >= kMaxElements) return;
    entries.push_back({element, path});
    if (element->children == nullptr) return;
    // The child array ends at a null pointer. Path "0/2" is the third child of the root's first
    // child.
    for (std::size_t i = 0; i < kMaxChildren && element->children[i] != nullptr; ++i)
        collect(element->children[i], path.empty() ? std::to_string(i) : path + "/" + std::to_string(i), depth + 1,
                entries);
}

}  // namespace

std::vector<ElementEntry> list_elements(GaugeElement* root) {
    std::vector<ElementEntry> entries;
    collect(root, "", 0, entries);
    return entries;
}

std::string element_kind_name(std::int32_t kind) {
    switch (kind) {
        case ELEMENT_STATIC_IMAGE: return "static image";
        case ELEMENT_NEEDLE: return "needle";
        case ELEMENT_SLIDER: return "slider";
        case ELEMENT_ICON: return "icon";
        case ELEMENT_MOVING_IMAGE: return "moving image";
        case ELEMENT_SPRITE: return "sprite";
        default: return "kind " + std::to_string(kind);
    }
}

// A needle's input is called a value when it has a table, and an angle otherwise.
const char* channel_name(const GaugeElement& element, int channel) {
    switch (element.kind) {
        case ELEMENT_NEEDLE: return element.table_count > 0 ? "value" : "angle";
        case ELEMENT_ICON: return "icon";
        default: return channel == CHANNEL_X ? "x" : channel == CHANNEL_Y ? "y" : "rotation";
    }
}

}  // namespace host
