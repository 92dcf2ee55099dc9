/*
 * Flies one simulator at a time for the live cockpit and lets browsers watch and work it.
 * Session::run() steps the flight's scenario to its end and then keeps the panel flying one frame
 * at a time. After each frame the simulator calls back into after_frame(), which renews the list
 * of open windows, queues status, sound and pictures for the clients, and then waits for the wall
 * clock while it handles what the clients sent. Messages therefore act on the simulator between
 * frames, on the frame loop's own thread. A stop or a new flight is only flagged there; the
 * simulator is interrupted and run() acts on the flag once control is back with it.
 */
#include "live/live_session.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "demo/demo.h"
#include "host/describe.h"
#include "host/mouse.h"
#include "host/scenario.h"
#include "host/tokens.h"
#include "host/trace.h"
#include "live/client_message.h"
#include "live/flying_keys.h"
#include "live/picture_stream.h"
#include "live/served_address.h"
#include "render/layers.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace live {

namespace {

// Set by the signal handler, hence the type: volatile sig_atomic_t is what a handler may portably
// write. The loops poll it.
volatile sig_atomic_t g_stop = 0;

// Does nothing but set the flag, since stdio, locks and allocation are not allowed in a signal
// handler.
void on_stop_signal(int) { g_stop = 1; }

// Further behind the wall clock than this, the loop lets the lost time go rather than run
// frames back to back to make it up.
constexpr auto kBehindLimit = std::chrono::milliseconds(250);
constexpr auto kRestartInterval = std::chrono::seconds(1);
constexpr auto kStatusInterval = std::chrono::seconds(1);
constexpr auto kForgetLogsInterval = std::chrono::seconds(60);
// Counted in single samples, so one stereo frame takes two of them.
constexpr std::size_t kSoundKept = 2 * host::kMixRate;  // a second of stereo
constexpr std::uintmax_t kLargestWaypointFile = 64 * 1024;
const char* const kPresets[] = {"cruise", "ground", "cold"};

// What to fly. A scenario file wins when it is named; otherwise begin() writes a small scenario
// from panel and preset, and those two must be filled in.
struct Flight {
    std::string name;      // as the page shows it
    std::string scenario;  // a scenario file, or
    std::string panel;     // a panel in a preset
    std::string preset;
};

// Puts the text in double quotes for a scenario line, with a backslash before each quote and
// backslash: a"b becomes "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string clock_text(std::uint64_t ms) { return demo::clock_text(ms); }

// Where a window pixel lands: the placement on top there and the gauge pixel under it.
struct Target {
    std::size_t instance = 0;
    render::GaugeBox box{};
    int x = 0, y = 0;
};

// Maps the centre of the window pixel, hence the 0.5, into the gauge's own pixels. With box.x 100,
// box.width 50 and own.width 100, window pixel 100 gives 1 and 149 gives 99. It floors rather than
// truncates, so a point just left of the box stays negative: 99 gives -1, not 0. The box must have
// a width and height above zero.
void gauge_pixel(const render::GaugeBox& box, int window_x, int window_y, int& x, int& y) {
    x = static_cast<int>(std::floor((window_x + 0.5 - box.x) * box.own.width / box.width));
    y = static_cast<int>(std::floor((window_y + 0.5 - box.y) * box.own.height / box.height));
}

// Packs interleaved stereo samples into one binary message: 'S', a flag byte (1 mono, 2 silent),
// two zero bytes, the frame count as 32 bits with the low byte first, then 16-bit samples, also
// low byte first. 800 frames with equal channels take 8 + 800 * 2 = 1608 bytes instead of 3208.
std::string sound_message(const std::vector<std::int16_t>& samples) {
    bool silent = std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
    bool mono = true;
    // Compares left with right in each frame and stops at the first difference. Silence counts as
    // mono too, so its flag byte is 3.
    for (std::size_t i = 0; mono && i + 1 < samples.size(); i += 2) mono = samples[i] == samples[i + 1];
    std::uint32_t frames = static_cast<std::uint32_t>(samples.size() / 2);
    // The list of characters keeps the two zero bytes, where a string literal would end at the
    // first. They put the frame count at offset 4.
    std::string out = {'S', static_cast<char>((mono ? 1 : 0) | (silent ? 2 : 0)), 0, 0};
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((frames >> shift) & 0xFF);
    // A silent stretch is the 8-byte header alone; the frame count still tells how long it lasts.
    if (silent) return out;
    auto put = [&](std::int16_t sample) {
        auto u = static_cast<std::uint16_t>(sample);
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    // For mono the step of 2 takes the left sample of each frame and skips its equal on the right.
    for (std::size_t i = 0; i < samples.size(); i += mono ? 2 : 1) put(samples[i]);
    return out;
}

// The rates the crew can choose: doubling from the slowest to the fastest.
std::vector<double> offered_rates() {
    std::vector<double> rates;
    // Doubling is exact in binary floating point, so the fastest rate is included when it is the
    // slowest times a power of two: limits of 0.25 and 4 would give 0.25, 0.5, 1, 2, 4.
    for (double rate = host::kSlowestSimulationRate; rate <= host::kFastestSimulationRate; rate *= 2.0) rates.push_back(rate);
    return rates;
}

// The message is immutable and shared, so one copy of the bytes can stand in the queues of several
// clients.
OutgoingMessage outgoing(Outgoing::Kind kind, std::string bytes) {
    return std::make_shared<const Outgoing>(Outgoing{kind, std::move(bytes)});
}

OutgoingMessage text_message(std::string json) { return outgoing(Outgoing::Kind::text, std::move(json)); }

// Lives on the frame loop's thread. The callbacks set up in the constructor capture this, so a
// Session must stay where it was built and must outlive its simulator.
class Session {
public:
    Session(const SessionOptions& options, Server& server) : options_(options), server_(server), bitmaps_(options.bitmaps) {
        // A copy, because the callbacks are added here and restart() changes the seed files; the
        // caller's options stay as they were.
        base_ = options.simulator;
        base_.after_frame = [this](host::Simulator& simulator) { after_frame(simulator); };
        base_.sound_listener = [this](const std::int16_t* samples, std::size_t frames) {
            // A block that does not fit whole is left out, so sound_ stays within kSoundKept and
            // ends on a full stereo frame. publish() empties it after each frame it handles.
            if (sound_.size() + frames * 2 <= kSoundKept) sound_.insert(sound_.end(), samples, samples + frames * 2);
        };
        hooks_.phase = [this](host::Simulator& simulator, const std::string& text) {
            std::fprintf(stderr, "flightsim: [%s] %s\n", clock_text(simulator.now_ms()).c_str(), text.c_str());
            notice(text);
        };
    }

    int run();

private:
    Flight first_flight() const;
    bool begin(const Flight& flight, std::string& error);
    void restart();
    void finished_scenario();
    void tell_warnings();
    host::Simulator& simulator() { return play_->simulator(); }

    void after_frame(host::Simulator& simulator);
    void refresh_views(host::Simulator& simulator);
    void publish(host::Simulator& simulator);
    void pace(host::Simulator& simulator);
    void handle_messages(host::Simulator& simulator);
    void handle(host::Simulator& simulator, const Incoming& message);
    void press(host::Simulator& simulator, int client, const ClientMessage& message);
    void hover(host::Simulator& simulator, int client, const ClientMessage& message);
    void set_rate(host::Simulator& simulator, int client, const std::string& word);
    void ask_restart(int client, const Flight& flight);

    bool target_at(int window, int x, int y, Target& target);
    std::string session_json(host::Simulator& simulator);
    std::string status_json(host::Simulator& simulator);
    void notice(const std::string& text);

    // Held by reference: the caller's options must live as long as the session.
    const SessionOptions& options_;
    Server& server_;
    host::SimulatorOptions base_;
    host::ScenarioHooks hooks_;
    render::BitmapStore bitmaps_;
    PictureStream pictures_;

    host::Scenario scenario_;
    Flight flight_;
    // Means something only while restart_pending_ is set.
    Flight pending_;
    bool restart_pending_ = false;
    // Tells a cockpit that never got going, which ends the program with code 2, from one whose
    // module stopped later, which is replaced by the starting panel.
    bool ever_flown_ = false;
    Clock::time_point last_restart_{};

    std::vector<demo::WindowView> views_;
    std::vector<bool> views_open_;
    // Compared but never dereferenced: it tells whether views_ was built for the simulator now
    // flying.
    const host::Simulator* views_simulator_ = nullptr;
    std::uint64_t views_start_ = 0;
    std::set<std::string> problems_told_;
    std::set<std::string> warnings_told_;  // for the whole session: each flight starts the panel again

    // Interleaved stereo samples heard since the last publish().
    std::vector<std::int16_t> sound_;
    // The pair of anchors says that simulator time sim_anchor_ms_ is due at wall time
    // wall_anchor_; pace() reckons every other due time from it.
    Clock::time_point wall_anchor_{};
    std::uint64_t sim_anchor_ms_ = 0;
    bool anchored_ = false;
    Clock::time_point last_status_{};
    Clock::time_point last_forget_ = Clock::now();

    // The client whose mouse button is held down in the panel, or -1. Moves and releases from
    // other clients are ignored.
    int mouse_client_ = -1;
    // The box of the gauge that was pressed, kept so that a drag goes on being measured against
    // it.
    render::GaugeBox pressed_box_{};

    // Last: its simulator calls back into the members above until it is gone.
    std::unique_ptr<host::ScenarioPlay> play_;
};

// The flight asked for at the start, and the one restart() falls back on when the next cannot be
// begun. A scenario is shown by its file name without folder or extension: flights/takeoff.txt as
// "takeoff".
Flight Session::first_flight() const {
    if (!options_.scenario.empty())
        return {fs::path(options_.scenario).stem().string(), options_.scenario, "", ""};
    return {"panel, " + options_.preset, "", options_.panel, options_.preset};
}

// Replaces the current flight. The old play goes first, so that no callback of its simulator can
// reach state meant for the new one. If the scenario cannot be read, it returns false with play_
// empty, while scenario_ and flight_ still describe the flight before.
bool Session::begin(const Flight& flight, std::string& error) {
    play_.reset();
    host::Scenario scenario;
    if (!flight.scenario.empty()) {
        if (!host::read_scenario(flight.scenario, scenario, error)) return false;
    } else {
        // The same route as a scenario file: a cruise flight becomes the three lines panel "PATH",
        // preset cruise and start. The preset goes in unquoted, which is why handle() takes only
        // the words in kPresets from a client.
        std::string text = "panel " + quoted(flight.panel) + "\npreset " + flight.preset + "\nstart\n";
        if (!host::parse_scenario(text, "live cockpit", scenario, error)) return false;
    }
    scenario_ = std::move(scenario);
    flight_ = flight;
    play_ = std::make_unique<host::ScenarioPlay>(scenario_, base_, hooks_);
    // The new simulator has a clock of its own, so pace() has to set its anchors afresh.
    anchored_ = false;
    pictures_.clear();
    views_.clear();
    // A new simulator may be given the address of the old one, and then the pointer alone would
    // look unchanged. Clearing it makes refresh_views() rebuild.
    views_simulator_ = nullptr;
    problems_told_.clear();
    notice("flying " + flight.name);
    return true;
}

// The module is stopped (kivdata.ins saved) and the next flight starts with that file, so
// that a flight plan outlives a change of preset or scenario.
void Session::restart() {
    // Cleared before the new flight begins, or after_frame() would interrupt that one at its first
    // frame.
    restart_pending_ = false;
    last_restart_ = Clock::now();
    simulator().shutdown();
    // Without this each restart would add one more kivdata.ins to the list. Seed files given at
    // the start thus serve the first flight only.
    base_.seed_files.clear();
    fs::path waypoints = fs::path(base_.run_dir) / "kivdata.ins";
    std::error_code ec;
    // When the size cannot be read, file_size returns the largest value of its type, so the
    // comparison fails and the file is passed over.
    if (fs::is_regular_file(waypoints, ec) && fs::file_size(waypoints, ec) <= kLargestWaypointFile) {
        std::ifstream file(waypoints, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        base_.seed_files.push_back({"kivdata.ins", content.str(), -1});
    }
    // A button still held belonged to the simulator that is going away.
    mouse_client_ = -1;
    std::string error;
    if (begin(pending_, error)) return;
    notice(error);
    std::fprintf(stderr, "flightsim: %s\n", error.c_str());
    Flight fallback = first_flight();
    if (!begin(fallback, error)) g_stop = 1;
}

// Prints each warning once, however many flights start the same panel: insert() reports whether
// the line is new.
void Session::tell_warnings() {
    for (const std::string& line : host::warning_lines(simulator().warnings()))
        if (warnings_told_.insert(line).second) std::fprintf(stderr, "flightsim: %s\n", line.c_str());
}

// Tells how the scenario ended. Preset flights stay silent, as their scenario is only the start,
// and so does a scenario broken off by a stop or a new flight.
void Session::finished_scenario() {
    if (flight_.scenario.empty() || simulator().interrupted()) return;
    const host::ScenarioResult& result = play_->result();
    std::string text = result.exit_code == 0 ? flight_.name + ": passed, the panel flies on"
                                             : result.message + " (the panel flies on)";
    std::fprintf(stderr, "flightsim: %s\n", text.c_str());
    notice(text);
}

// Returns the exit code: 0 after a stop, 2 when no flight could be begun or the first never ran.
int Session::run() {
    std::string error;
    if (!begin(first_flight(), error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    while (g_stop == 0) {
        // The one place where a flight is replaced: here no simulator call is on the stack, so the
        // old one can be destroyed.
        if (restart_pending_) {
            restart();
            continue;
        }
        if (!play_->finished()) {
            // Warnings are told at the step that takes the simulator from stopped to running, not
            // at each step after it.
            bool was_running = simulator().running();
            play_->step();
            if (simulator().running() && !was_running) tell_warnings();
            if (simulator().running()) ever_flown_ = true;
            if (play_->finished()) finished_scenario();
            continue;
        }
        // The scenario is over and the simulator does not run on. If something flew earlier, the
        // clients get the reason and the starting panel takes over; otherwise the program ends.
        if (!simulator().running() && !play_->keep_running()) {
            std::fprintf(stderr, "flightsim: %s\n", play_->result().message.c_str());
            if (!ever_flown_) return 2;
            notice(play_->result().message);
            if (!begin({"panel, " + options_.preset, "", options_.panel, options_.preset}, error)) return 2;
            continue;
        }
        ever_flown_ = true;
        // One frame at a time, so that the two flags are looked at between frames.
        simulator().run_frames(1);
    }
    simulator().shutdown();
    std::error_code ec;
    fs::path waypoints = fs::path(base_.run_dir) / "kivdata.ins";
    std::fprintf(stderr, "flightsim: stopped: the module is stopped%s\n",
                 fs::exists(waypoints, ec) ? (", kivdata.ins saved in " + base_.run_dir).c_str() : "");
    return 0;
}

// Called by the simulator after each frame. The views come before publish(), which draws from
// them, and pace() comes last because it spends whatever time is left.
void Session::after_frame(host::Simulator& sim) {
    if (g_stop != 0 || restart_pending_) {
        sim.interrupt();
        return;
    }
    refresh_views(sim);
    publish(sim);
    pace(sim);
    // Asked again because pace() handles messages, and one of them may have called for a new
    // flight.
    if (g_stop != 0 || restart_pending_) sim.interrupt();
}

// Rebuilds the views only when the simulator, its count of starts or the set of open windows has
// changed; on other frames it returns early. A rebuild also sends every client the session, whose
// window sizes come from the views.
void Session::refresh_views(host::Simulator& sim) {
    std::vector<bool> open;
    for (const host::PanelWindowState& window : sim.windows()) open.push_back(window.open);
    if (views_simulator_ == &sim && views_start_ == sim.starts() && open == views_open_) return;
    views_simulator_ = &sim;
    views_start_ = sim.starts();
    views_open_ = open;
    std::vector<std::string> problems;
    views_ = demo::open_window_views(sim, bitmaps_, problems);
    for (const std::string& problem : problems)
        if (problems_told_.insert(problem).second) std::fprintf(stderr, "flightsim: %s\n", problem.c_str());
    // The simulator may have let go of the button by itself, for instance when it was started
    // again; the owner is then forgotten too.
    if (mouse_client_ >= 0 && !sim.holding()) mouse_client_ = -1;
    server_.send_all(text_message(session_json(sim)));
}

// Queues what this frame has for the clients. Nothing here waits for a browser.
void Session::publish(host::Simulator& sim) {
    Clock::time_point now = Clock::now();
    if (now - last_status_ >= kStatusInterval) {
        last_status_ = now;
        server_.send_all(text_message(status_json(sim)));
        if (base_.trace != nullptr) base_.trace->flush();
        // Logs are dropped only after the scenario has finished, so they stay whole while its
        // steps run.
        if (play_->finished() && now - last_forget_ >= kForgetLogsInterval) {
            last_forget_ = now;
            sim.forget_logs();
        }
    }
    std::vector<ClientState> clients = server_.clients();
    bool wants_sound = std::any_of(clients.begin(), clients.end(), [](const ClientState& c) { return c.wants_sound; });
    if (wants_sound && !sound_.empty()) server_.send_all(outgoing(Outgoing::Kind::sound, sound_message(sound_)));
    // Cleared even when nobody listens, so a client that turns sound on hears the present and not
    // a stored second.
    sound_.clear();
    // With nobody connected the work of comparing and packing pictures is saved.
    if (clients.empty()) return;
    auto frame = static_cast<std::uint32_t>(sim.frames());
    std::string changes = pictures_.update(views_, bitmaps_, frame);
    // Goes out before the whole panel below: clients still waiting for everything are passed over
    // by picture messages, so they do not get changes to pictures they lack.
    if (!changes.empty()) server_.send_all(outgoing(Outgoing::Kind::picture, std::move(changes)));
    OutgoingMessage everything;
    OutgoingMessage session;
    for (const ClientState& client : clients) {
        if (!client.needs_everything) continue;
        // Built for the first client that needs it and shared by the rest, so several joining in
        // one frame cost one packing.
        if (!everything) {
            everything = outgoing(Outgoing::Kind::panel, pictures_.everything(frame));
            session = text_message(session_json(sim));
        }
        // The session goes first, so the page knows the windows before their pictures come.
        // sent_everything() follows both, and picture messages reach the client from the next
        // frame on.
        server_.send(client.id, session);
        server_.send(client.id, everything);
        server_.sent_everything(client.id);
    }
}

// Holds the simulator to the wall clock. With 10000 ms anchored at wall time T, a frame at 10055
// ms is due at T + 55 ms. If it is only reached at T + 400 ms, it is 345 ms late, over the limit
// of 250, so the anchors move to now and the lost time is not made up.
void Session::pace(host::Simulator& sim) {
    Clock::time_point now = Clock::now();
    std::uint64_t sim_ms = sim.now_ms();
    // Also when the simulator's clock has gone back: the unsigned difference below would wrap
    // round to an enormous wait.
    if (!anchored_ || sim_ms < sim_anchor_ms_) {
        anchored_ = true;
        wall_anchor_ = now;
        sim_anchor_ms_ = sim_ms;
    }
    auto due = wall_anchor_ + std::chrono::milliseconds(sim_ms - sim_anchor_ms_);
    if (now > due + kBehindLimit) {
        wall_anchor_ = now;
        sim_anchor_ms_ = sim_ms;
        due = now;
    }
    // Messages are handled at least once a frame, even when it is already late, so a slow machine
    // still answers the mouse. The wait ends early when a message arrives, and the loop then goes
    // round until the frame is due.
    for (;;) {
        handle_messages(sim);
        if (g_stop != 0 || restart_pending_ || Clock::now() >= due) return;
        server_.wait_until(due);
    }
}

void Session::handle_messages(host::Simulator& sim) {
    // A client that left with the button down will never send its release, so it is done here;
    // otherwise the control would stay pressed.
    for (int client : server_.take_departures()) {
        if (client != mouse_client_) continue;
        sim.release();
        mouse_client_ = -1;
    }
    for (const Incoming& message : server_.take_incoming()) handle(sim, message);
}

// Carries out one message. What cannot be parsed or is not on offer is handed to drop() with the
// reason, and the flight goes on.
void Session::handle(host::Simulator& sim, const Incoming& incoming) {
    ClientMessage message;
    std::string why;
    if (!parse_client_message(incoming.text, message, why)) {
        server_.drop(incoming.client, why);
        return;
    }
    const int client = incoming.client;
    std::string error;
    switch (message.verb) {
        case Verb::press:
            press(sim, client, message);
            break;
        case Verb::move:
            if (client == mouse_client_ && sim.holding()) {
                int x = 0, y = 0;
                // Uses the box remembered from the press instead of looking for a gauge under the
                // pointer, so a drag that leaves the gauge keeps turning the same control, with
                // coordinates that may be negative or beyond its size.
                gauge_pixel(pressed_box_, message.numbers[0], message.numbers[1], x, y);
                sim.move(x, y, error);
            }
            break;
        case Verb::release:
            if (client == mouse_client_) {
                sim.release();
                mouse_client_ = -1;
            }
            break;
        case Verb::hover:
            hover(sim, client, message);
            break;
        case Verb::key: {
            const FlyingKey* key = find_flying_key(message.word.c_str());
            if (key == nullptr) {
                server_.drop(client, "no flying key " + message.word);
                break;
            }
            // The key looks at the aircraft as it is now to choose its event and value.
            KeyPress press = key->press(sim.aircraft());
            sim.send_key_event(press.event, press.value);
            break;
        }
        case Verb::window:
            if (message.word != "open" && message.word != "close") {
                server_.drop(client, "window takes open or close");
            } else if (!sim.set_window_open(message.numbers[0], message.word == "open", error)) {
                server_.drop(client, error);
            }
            break;
        case Verb::preset:
            if (std::find_if(std::begin(kPresets), std::end(kPresets),
                             [&](const char* p) { return message.word == p; }) == std::end(kPresets)) {
                server_.drop(client, "no preset " + message.word);
                break;
            }
            // Keeps the panel now flying, which a scenario may have chosen, and takes the one from
            // the options only when the play names none.
            ask_restart(client, {"panel, " + message.word, "",
                                 play_->panel_path().empty() ? options_.panel : play_->panel_path(), message.word});
            break;
        case Verb::scenario: {
            // The client sends a name and the path comes from the options, so a browser can start
            // only the scenarios listed there.
            auto found = std::find_if(options_.scenarios.begin(), options_.scenarios.end(),
                                      [&](const auto& s) { return s.first == message.word; });
            if (found == options_.scenarios.end()) {
                server_.drop(client, "no scenario " + message.word + " is offered");
                break;
            }
            ask_restart(client, {found->first, found->second, "", ""});
            break;
        }
        case Verb::pause: {
            // The result is used without a check, so the table of flying keys must keep an entry
            // named pause; the same goes for rate_faster and rate_slower in set_rate().
            KeyPress press = find_flying_key("pause")->press(sim.aircraft());
            sim.send_key_event(press.event, press.value);
            break;
        }
        case Verb::rate:
            set_rate(sim, client, message.word);
            break;
        case Verb::sound:
            if (message.word != "on" && message.word != "off")
                server_.drop(client, "sound takes on or off");
            else
                server_.set_wants_sound(client, message.word == "on");
            break;
        case Verb::token:
            if (host::find_token(message.numbers[0]) == nullptr) {
                server_.drop(client, "token " + std::to_string(message.numbers[0]) + " is not served");
                break;
            }
            // Answered to the client that asked, not to all.
            server_.send(client, text_message("{\"type\":\"token\",\"number\":" + std::to_string(message.numbers[0]) +
                                              ",\"value\":" + host::json_number(sim.token_value(message.numbers[0])) +
                                              "}"));
            break;
    }
}

// Finds the gauge under a window pixel, false when there is none or the window has no view.
bool Session::target_at(int window, int x, int y, Target& target) {
    for (const demo::WindowView& view : views_) {
        if (view.number != window) continue;
        // From the last gauge to the first, so that of two that overlap the one on top is found.
        // The test comes before the decrement: three gauges give 2, 1, 0, and none gives no pass
        // at all, although k is unsigned.
        for (std::size_t k = view.view.gauges.size(); k-- > 0;) {
            const render::PlacedGauge& placed = view.view.gauges[k];
            render::GaugeBox box{};
            if (!render::place_gauge(*placed.gauge, placed.x, placed.y, placed.width, placed.height, bitmaps_, box))
                continue;
            // The right and bottom edges lie outside: a box at 100 with width 50 covers 100 to
            // 149. A box of no width or height is never hit, which keeps gauge_pixel() from
            // dividing by zero.
            if (x < box.x || y < box.y || x >= box.x + box.width || y >= box.y + box.height) continue;
            target.instance = view.instances[k];
            target.box = box;
            gauge_pixel(box, x, y, target.x, target.y);
            return true;
        }
    }
    return false;
}

void Session::press(host::Simulator& sim, int client, const ClientMessage& message) {
    Target target;
    if (!target_at(message.numbers[0], message.numbers[1], message.numbers[2], target)) {
        if (client == mouse_client_) sim.release();
        mouse_client_ = -1;
        return;
    }
    std::string error;
    if (!sim.press(target.instance, target.x, target.y, error)) {
        server_.drop(client, error);
        return;
    }
    // The simulator says whether the press took hold of something; if not, there is no owner and
    // later moves are ignored.
    mouse_client_ = sim.holding() ? client : -1;
    pressed_box_ = target.box;
}

// Always answers, repeating window, x and y so that the page can match the reply to its question.
// Gauge, cursor and tooltip are there only when a gauge lies under the point.
void Session::hover(host::Simulator& sim, int client, const ClientMessage& message) {
    Target target;
    std::string json = "{\"type\":\"hover\",\"window\":" + std::to_string(message.numbers[0]) +
                       ",\"x\":" + std::to_string(message.numbers[1]) + ",\"y\":" + std::to_string(message.numbers[2]);
    if (target_at(message.numbers[0], message.numbers[1], message.numbers[2], target)) {
        const host::GaugeInstance& gauge = sim.instances()[target.instance];
        host::MouseHit hit = host::hit_test(gauge.header->mouse, target.x, target.y);
        json += ",\"gauge\":" + host::json_string(gauge.name);
        json += ",\"cursor\":" + host::json_string(hit.area != nullptr ? host::cursor_name(hit.area->cursor) : "none");
        json += ",\"tooltip\":" + host::json_string(sim.tooltip_at(target.instance, target.x, target.y));
    }
    server_.send(client, text_message(json + "}"));
}

// The word must be the very text session_json() gives for the rate, as the comparison is between
// texts and not numbers.
void Session::set_rate(host::Simulator& sim, int client, const std::string& word) {
    std::vector<double> rates = offered_rates();
    auto wanted = std::find_if(rates.begin(), rates.end(), [&](double rate) { return host::json_number(rate) == word; });
    if (wanted == rates.end()) {
        server_.drop(client, "no simulation rate " + word);
        return;
    }
    // Through the keyboard's own events, one doubling or halving at a time.
    for (std::size_t step = 0; step < rates.size() && sim.aircraft().simulation_rate != *wanted; ++step) {
        KeyPress press = find_flying_key(sim.aircraft().simulation_rate < *wanted ? "rate_faster" : "rate_slower")
                             ->press(sim.aircraft());
        sim.send_key_event(press.event, press.value);
    }
}

// Only notes the wish. It runs inside the simulator's own after_frame callback, where replacing
// the flight would destroy the simulator still at work; run() does it later. Of two requests taken
// before that, the later one wins.
void Session::ask_restart(int client, const Flight& flight) {
    if (Clock::now() - last_restart_ < kRestartInterval) {
        server_.drop(client, "a new flight at most once a second");
        return;
    }
    pending_ = flight;
    restart_pending_ = true;
}

// Describes all the page needs to build its controls: windows, presets, scenarios, rates and keys.
// Sent to a client that needs everything and to all when the views change.
std::string Session::session_json(host::Simulator& sim) {
    std::string json = "{\"type\":\"session\",\"flight\":" + host::json_string(flight_.name) + ",\"windows\":[";
    bool first = true;
    for (const host::PanelWindowState& window : sim.windows()) {
        // A window without gauges has nothing to show and is not offered.
        if (window.gauges.empty()) continue;
        // A window without a view is given its configured size; one with a view takes the size it
        // is drawn at.
        int width = window.config.width_mm, height = window.config.height_mm;
        for (const demo::WindowView& view : views_)
            if (view.number == window.config.number) {
                width = view.view.width;
                height = view.view.height;
            }
        json += std::string(first ? "" : ",") + "{\"number\":" + std::to_string(window.config.number) +
                ",\"title\":" + host::json_string(window.config.title) + ",\"width\":" + std::to_string(width) +
                ",\"height\":" + std::to_string(height) + ",\"open\":" + (window.open ? "true" : "false") + "}";
        first = false;
    }
    json += "],\"presets\":[";
    for (std::size_t i = 0; i < std::size(kPresets); ++i) json += std::string(i ? "," : "") + host::json_string(kPresets[i]);
    json += "],\"scenarios\":[";
    for (std::size_t i = 0; i < options_.scenarios.size(); ++i)
        json += std::string(i ? "," : "") + host::json_string(options_.scenarios[i].first);
    json += "],\"rates\":[";
    std::vector<double> rates = offered_rates();
    for (std::size_t i = 0; i < rates.size(); ++i) json += std::string(i ? "," : "") + host::json_number(rates[i]);
    json += "],\"keys\":[";
    first = true;
    for (const FlyingKey& key : flying_keys()) {
        json += std::string(first ? "" : ",") + "{\"name\":" + host::json_string(key.name) +
                ",\"keys\":" + host::json_string(key.keys) + ",\"description\":" + host::json_string(key.description) + "}";
        first = false;
    }
    return json + "]}";
}

// The small message sent about once a second; "line" is where the scenario's play has got to.
std::string Session::status_json(host::Simulator& sim) {
    const host::Aircraft& aircraft = sim.aircraft();
    return "{\"type\":\"status\",\"time\":" + host::json_string(clock_text(sim.now_ms())) +
           ",\"frame\":" + std::to_string(sim.frames()) + ",\"paused\":" + (aircraft.paused ? "true" : "false") +
           ",\"rate\":" + host::json_number(aircraft.simulation_rate) + ",\"flight\":" + host::json_string(flight_.name) +
           ",\"line\":" + std::to_string(play_->next_line()) +
           ",\"clients\":" + std::to_string(server_.clients().size()) + "}";
}

// Goes to the clients connected at that moment. It is not kept, so one that joins later does not
// see it.
void Session::notice(const std::string& text) {
    server_.send_all(text_message("{\"type\":\"notice\",\"text\":" + host::json_string(text) + "}"));
}

}  // namespace

// Runs the live cockpit until it is stopped and returns the exit code. The server listens before
// the first flight begins, so an address that cannot be had is reported without starting a
// simulator.
int serve(const SessionOptions& options, const ServerOptions& server_options) {
    Server server;
    std::string error;
    if (!server.start(server_options, error)) {
        std::fprintf(stderr, "flightsim: %s\n", error.c_str());
        return 2;
    }
    // Reset before the handlers are in place, so a signal that comes right after is not wiped out.
    g_stop = 0;
    struct sigaction action{};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous_int{}, previous_term{};
    sigaction(SIGINT, &action, &previous_int);
    sigaction(SIGTERM, &action, &previous_term);
    if (loopback_only(server_options.bind)) {
        std::fprintf(stderr, "flightsim: the live cockpit is at %s (Ctrl-C stops it)\n", server.url().c_str());
    } else {
        std::fprintf(stderr,
                     "flightsim: listening on %s port %d, not only on this machine: anyone who can reach it can fly "
                     "the cockpit (Ctrl-C stops it)\nflightsim: the live cockpit is at %s\n",
                     server_options.bind.c_str(), server.port(), server.url().c_str());
    }
    std::fflush(stderr);
    int code = 0;
    {
        // In a block of its own so that the session and its simulator, which send through the
        // server, are gone before the server is stopped.
        Session session(options, server);
        code = session.run();
    }
    server.stop();
    // Gives the caller back the handlers it had.
    sigaction(SIGINT, &previous_int, nullptr);
    sigaction(SIGTERM, &previous_term, nullptr);
    return code;
}

}  // namespace live
