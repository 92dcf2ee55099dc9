// The panel windows: opening one connects its gauges, closing it disconnects them.
#include "simulator_internals.h"

namespace host {

void Simulator::open_window(PanelWindowState& window) {
    if (window.open) return;
    window.open = true;
    if (Trace* t = trace_line("window")) t->field("window", window.config.number).field("open", true).end();
    for (int index : window.gauges) connect_gauge(instances_[static_cast<std::size_t>(index)]);
}

void Simulator::close_window(PanelWindowState& window) {
    if (!window.open) return;
    // A button held on one of its gauges is let go without a release reaching the gauge.
    if (held_.area != nullptr && instances_[static_cast<std::size_t>(held_.instance)].window ==
                                     static_cast<int>(&window - windows_.data()))
        held_ = Held{};
    for (int index : window.gauges) disconnect_gauge(instances_[static_cast<std::size_t>(index)]);
    window.open = false;
    if (Trace* t = trace_line("window")) t->field("window", window.config.number).field("open", false).end();
    // A module stopped by the disconnect has saved its files.
    scan_files();
}

void Simulator::toggle_window(int number) {
    for (PanelWindowState& window : windows_) {
        if (window.config.number != number) continue;
        if (window.open)
            close_window(window);
        else
            open_window(window);
    }
}

void Simulator::open_visible_windows() {
    for (PanelWindowState& window : windows_)
        if (window.config.visible) open_window(window);
}

void Simulator::close_open_windows() {
    for (PanelWindowState& window : windows_)
        if (window.open) close_window(window);
}

bool Simulator::set_window_open(int number, bool open, std::string& error) {
    for (PanelWindowState& window : windows_) {
        if (window.config.number != number) continue;
        if (open)
            open_window(window);
        else
            close_window(window);
        return true;
    }
    error = "the panel has no window " + std::to_string(number);
    return false;
}

}  // namespace host
