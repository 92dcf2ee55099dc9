// The pointer over the panel: a button pressed on a gauge's mouse area, held (repeats come
// from the frame loop), moved and released, and the tooltip under the pointer.
#include "host/mouse.h"
#include "host/tooltip.h"
#include "simulator_internals.h"

namespace host {

// Sends one mouse event to the area stored in held_, so press and move must fill held_ before
// calling it. An area that did not ask for any of the given bits gets nothing.
void Simulator::dispatch(std::uint32_t bits, int x, int y) {
    const MouseRect* area = held_.area;
    if (area == nullptr || (area->event_bits & bits) == 0) return;
    GaugeInstance& gauge = instances_[static_cast<std::size_t>(held_.instance)];
    if (area->key_event != 0) {
        // An area with a key event sends it on the press and again on each repeat; moves and
        // releases that reach this branch send nothing, and the area's function is not called.
        if (bits == MOUSE_LEFT_PRESS || bits == MOUSE_REPEAT) key_event(area->key_event, 0, "host");
        return;
    }
    if (area->function == nullptr) return;
    // The header borrows this instance's own parameter string, so it is pointed there before the
    // gauge code runs.
    gauge.header->parameters = gauge.parameters.c_str();
    if (Trace* t = trace_line("mouse")) {
        t->field("gauge", gauge.name).hex_field("bits", bits).field("x", x - held_.origin_x).field("y", y - held_.origin_y);
        t->end();
    }
    // The area receives coordinates relative to the origin found at the press: with origin_x 40, a
    // pointer at x 55 arrives as 15.
    area->function(x - held_.origin_x, y - held_.origin_y, bits);
    after_module_call();
}

bool Simulator::press(const std::string& gauge, int x, int y, std::string& error) {
    GaugeInstance* instance = find_instance(gauge);
    if (instance == nullptr) {
        error = "no gauge " + gauge + " on the panel";
        return false;
    }
    return press(static_cast<std::size_t>(instance - instances_.data()), x, y, error);
}

bool Simulator::press(std::size_t index, int x, int y, std::string& error) {
    if (index >= instances_.size()) {
        error = "no placement " + std::to_string(index) + " on the panel";
        return false;
    }
    GaugeInstance* instance = &instances_[index];
    if (!windows_[static_cast<std::size_t>(instance->window)].open) {
        error = "the window of gauge " + instance->name + " is closed";
        return false;
    }
    // A button still held gets its release before held_ is overwritten. The checks above come
    // first, so a refused press leaves the earlier hold as it was.
    release();
    MouseHit hit = hit_test(instance->header->mouse, x, y);
    if (hit.area == nullptr) return true;  // a click where no area is does nothing
    held_.instance = static_cast<int>(instance - instances_.data());
    held_.area = hit.area;
    held_.origin_x = hit.origin_x;
    held_.origin_y = hit.origin_y;
    held_.x = x;
    held_.y = y;
    held_.pressed_frame = next_frame_;
    dispatch(MOUSE_LEFT_PRESS, x, y);
    return true;
}

bool Simulator::move(int x, int y, std::string& error) {
    if (held_.area == nullptr) {
        error = "move without a pressed button";
        return false;
    }
    // The area stays the one that was pressed, even when the pointer leaves it. The stored
    // position is where release() will later report the button let go.
    held_.x = x;
    held_.y = y;
    dispatch(MOUSE_MOVE, x, y);
    return true;
}

void Simulator::release() {
    if (held_.area == nullptr) return;
    dispatch(MOUSE_LEFT_RELEASE, held_.x, held_.y);
    // Cleared only after the dispatch, which still reads the area, instance and origin from held_.
    held_ = Held{};
}

// An unknown gauge is an error, while a spot without a tooltip succeeds with an empty text.
bool Simulator::tooltip_at(const std::string& gauge, int x, int y, std::string& text, std::string& error) {
    GaugeInstance* instance = find_instance(gauge);
    if (instance == nullptr) {
        error = "no gauge " + gauge + " on the panel";
        return false;
    }
    text = tooltip_at(static_cast<std::size_t>(instance - instances_.data()), x, y);
    return true;
}

std::string Simulator::tooltip_at(std::size_t index, int x, int y) {
    if (index >= instances_.size()) return "";
    GaugeInstance& instance = instances_[index];
    MouseHit hit = hit_test(instance.header->mouse, x, y);
    if (hit.tooltip == nullptr) return "";
    instance.header->parameters = instance.parameters.c_str();
    return format_tooltip(*hit.tooltip, instance.header, panel_services().lookup_var);
}

}  // namespace host
