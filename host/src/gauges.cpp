// The placed gauges: created from the panel configuration's lines, their elements collected
// in drawing order, their services and routines called, their element values read.
#include <strings.h>

#include <cstdlib>
#include <set>

#include "host/elements.h"
#include "host/tokens.h"
#include "simulator_internals.h"

namespace host {

namespace {

// Flattens the channels of a gauge's elements into the token and callback lists. evaluate_elements
// walks both with running cursors, so the order of pushing here must match the order of reading
// there.
void list_channels(GaugeInstance& gauge) {
    for (std::size_t i = 0; i < gauge.elements.size(); ++i) {
        GaugeElement* element = gauge.elements[i];
        int channels = channels_of(element->kind);
        if (channels == 0) continue;
        std::size_t tokens_before = gauge.tokens.size();
        for (int c = 0; c < channels; ++c) {
            ValueChannel& channel = element->channels[c];
            const TokenInfo* served = find_token(channel.token.token);
            // A nonzero number that find_token does not know is still listed, with a null served,
            // and goes to lookup. An unknown number 0 gets no entry, and its channel keeps the
            // value its token field holds.
            if (served != nullptr || channel.token.token != 0) gauge.tokens.push_back({&channel.token, served});
            // Pushed even when null, because evaluate_elements moves its callback cursor once for
            // each channel.
            gauge.callbacks.push_back(channel.callback);
        }
        // Elements without channels get no slot, so the slot carries the element's index into
        // gauge.values. The token count can be lower than the channel count: three channels, one
        // of them with an unknown token 0, give channels 3 and tokens 2.
        gauge.valued.push_back({element, static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(channels),
                                static_cast<std::uint8_t>(gauge.tokens.size() - tokens_before)});
    }
}

// A gauge may leave a routine out by a null entry.
void call_routine(GaugeHeader* header, int routine) {
    if (header->routines[routine] != nullptr) header->routines[routine](0);
}

}  // namespace

// A line whose gauge cannot be found is skipped with a warning and the rest of the panel is still
// built.
void Simulator::create_gauges(const PanelConfig& panel) {
    // Shared by all windows, so a missing gauge named on several lines is reported at the first
    // one only.
    std::set<std::string> reported;
    for (const PanelWindow& window : panel.windows) {
        PanelWindowState state;
        state.config = window;
        int window_index = static_cast<int>(windows_.size());
        for (const PanelGaugeLine& line : window.gauges) {
            GaugeHeader* header = nullptr;
            bool our_module = strcasecmp(line.module.c_str(), module_.name().c_str()) == 0;
            if (our_module) header = module_.find_gauge(line.gauge);
            if (header == nullptr) {
                std::string key = line.module + "!" + line.gauge;
                if (reported.insert(key).second) {
                    std::string why = our_module ? "the module has no gauge " + line.gauge : "module " + line.module + " is not loaded";
                    warnings_.push_back(panel.path + ":" + std::to_string(line.line) + ": " + why + ", skipped");
                    if (Trace* t = trace_line("skipped")) {
                        t->field("gauge", key).field("line", line.line).end();
                    }
                }
                continue;
            }
            GaugeInstance gauge;
            gauge.header = header;
            gauge.name = header->name;
            gauge.parameters = line.parameters;
            gauge.window = window_index;
            gauge.x = line.x;
            gauge.y = line.y;
            // The height falls back to the width just chosen, not to the default: a line with w
            // 200 and h 0 gives 200 by 200.
            gauge.w = line.w > 0 ? line.w : header->default_size;
            gauge.h = line.h > 0 ? line.h : gauge.w;
            gauge.line = line.line;
            // Elements, paths and values are filled in step, so one index serves all three;
            // find_element and element_value depend on it.
            for (ElementEntry& entry : list_elements(header->root)) {
                gauge.elements.push_back(entry.element);
                gauge.paths.push_back(std::move(entry.path));
            }
            gauge.values.assign(gauge.elements.size(), {0.0, 0.0, 0.0});
            // The listed token pointers lead into the module's elements, not into this instance,
            // so they stay good when the gauge is moved into instances_.
            list_channels(gauge);
            // Windows keep indices because instances_ may move its contents as it grows.
            state.gauges.push_back(static_cast<int>(instances_.size()));
            instances_.push_back(std::move(gauge));
        }
        windows_.push_back(std::move(state));
    }
}

// Each gauge runs through the whole sequence before the next one starts.
void Simulator::install_gauges() {
    for (GaugeInstance& gauge : instances_) {
        // Instances of one gauge type share a header, so the parameters are set again before each
        // instance's calls. The header borrows the instance's string and does not own it.
        gauge.header->parameters = gauge.parameters.c_str();
        call_routine(gauge.header, ROUTINE_QUERY);
        call_routine(gauge.header, ROUTINE_INSTALL);
        service(gauge, SERVICE_INSTALL);
        call_routine(gauge.header, ROUTINE_INITIALIZE);
        service(gauge, SERVICE_PRE_INITIALIZE);
    }
}

void Simulator::kill_gauges() {
    for (GaugeInstance& gauge : instances_) {
        gauge.header->parameters = gauge.parameters.c_str();
        call_routine(gauge.header, ROUTINE_KILL);
    }
}

// The flag changes last, so it still has its old value while the connect service and its follow-up
// run.
void Simulator::connect_gauge(GaugeInstance& gauge) {
    gauge.header->parameters = gauge.parameters.c_str();
    call_routine(gauge.header, ROUTINE_GENERATE);
    service(gauge, SERVICE_CONNECT);
    gauge.connected = true;
}

void Simulator::disconnect_gauge(GaugeInstance& gauge) {
    service(gauge, SERVICE_DISCONNECT);
    gauge.connected = false;
}

void Simulator::service(GaugeInstance& gauge, int number) {
    gauge.header->parameters = gauge.parameters.c_str();
    if (gauge.header->callback != nullptr) gauge.header->callback(gauge.header, number, 0);
    // The services of every frame are followed up once, after the frame.
    if (number != SERVICE_PRE_UPDATE && number != SERVICE_PRE_DRAW) after_module_call();
}

// Each element's channel tokens are refreshed before any of its callbacks runs: a callback
// may read every channel of its element.
void Simulator::evaluate_elements(GaugeInstance& gauge) {
    const Aircraft& aircraft = aircraft_;
    // A token a scenario holds is answered by the lookup, which knows the holds.
    const bool tokens_held = !held_tokens_.empty();
    std::array<double, ELEMENT_CHANNELS>* const values = gauge.values.data();
    const ChannelToken* token = gauge.tokens.data();
    const ElementCallback* callback = gauge.callbacks.data();
    for (const ElementSlot& slot : gauge.valued) {
        for (const ChannelToken* const tokens_end = token + slot.tokens; token != tokens_end; ++token) {
            // While any token is held, all of them take the slower path through lookup.
            if (token->served != nullptr && !tokens_held)
                token->token->value = token->served->read(aircraft, token->served->engine);
            else
                lookup(token->token);
        }
        GaugeElement* const element = slot.element;
        double* const value = values[slot.element_index].data();
        for (int c = 0; c < slot.channels; ++c, ++callback)
            value[c] = *callback != nullptr ? (*callback)(element) : element->channels[c].token.value;
    }
}

// The update routine runs before the element values are read and the draw routine after, so
// drawing follows this frame's values. The first service call also sets the parameters for the
// routines.
void Simulator::update_gauge(GaugeInstance& gauge) {
    service(gauge, SERVICE_PRE_UPDATE);
    call_routine(gauge.header, ROUTINE_UPDATE);
    evaluate_elements(gauge);
    service(gauge, SERVICE_PRE_DRAW);
    call_routine(gauge.header, ROUTINE_DRAW);
}

// Takes "name" or "name#n", with n counted from 1 in order of creation and case ignored. "alt#2"
// is the second alt; "#0" or a suffix that is not a number matches nothing.
GaugeInstance* Simulator::find_instance(const std::string& gauge) {
    std::string name = gauge;
    int wanted = 1;
    std::size_t hash = gauge.find('#');
    if (hash != std::string::npos) {
        name = gauge.substr(0, hash);
        wanted = std::atoi(gauge.c_str() + hash + 1);
    }
    int seen = 0;
    for (GaugeInstance& instance : instances_)
        if (strcasecmp(instance.name.c_str(), name.c_str()) == 0 && ++seen == wanted) return &instance;
    return nullptr;
}

// The root element's path is the empty string, also accepted as "root" or "/". The index is
// meaningful only when the result is true.
bool Simulator::find_element(const std::string& gauge, const std::string& path, GaugeInstance*& instance,
                             std::size_t& index, std::string& error) {
    instance = find_instance(gauge);
    if (instance == nullptr) {
        error = "no gauge " + gauge + " on the panel";
        return false;
    }
    std::string wanted = path == "root" || path == "/" ? "" : path;
    for (index = 0; index < instance->paths.size(); ++index)
        if (instance->paths[index] == wanted) return true;
    error = "gauge " + gauge + " has no element " + path;
    return false;
}

// Reads what the last evaluation stored and runs no module code. Before the first evaluation that
// is 0, and on failure value is left as it was.
bool Simulator::element_value(const std::string& gauge, const std::string& path, int channel, double& value,
                              std::string& error) {
    GaugeInstance* instance = nullptr;
    std::size_t i = 0;
    if (!find_element(gauge, path, instance, i, error)) return false;
    int channels = channels_of(instance->elements[i]->kind);
    if (channel < 0 || channel >= channels) {
        error = "element " + path + " of " + gauge + " has no channel " + std::to_string(channel);
        return false;
    }
    value = instance->values[i][static_cast<std::size_t>(channel)];
    return true;
}

}  // namespace host
