/*
 * Keeps windows, timers, registered messages, the error value, the call log and the clock in one
 * State object and works on it from two sides: the program comes in through an os::Backend table
 * of backend_ functions, the host through the public functions at the end. Each backend_ function
 * logs its call before it checks its arguments, so failed calls show in the log too. The sound
 * functions join the same table through install_sound and share the clock through detail::clock().
 * reset() installs the table, so it has to run before the program's first call.
 */
#include "emulated/emulated.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "internal.h"

namespace emulated {
namespace {

constexpr std::uint32_t kInvalidWindow = 1400;
constexpr std::uint32_t kMinimumTimerPeriod = 10;
constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;

struct WindowRecord {
    os::Window handle;
    std::string class_name;
    MessageHandler handler;
    std::uint32_t reply_delay_ms = 0;
};

struct State {
    std::uint64_t now = 0;
    os::Window next_window = 1;
    std::vector<WindowRecord> windows;  // creation order
    os::Window active = 0;
    std::vector<TimerInfo> timers;      // the order they were set
    std::vector<std::string> messages;  // registered names; message = kFirstRegisteredMessage + index
    std::uint32_t send_error = 0;
    std::uint32_t last_error = 0;
    std::vector<std::string> log;
    bool log_enabled = true;
};

State& state() {
    static State instance;
    return instance;
}

// Gives a pointer into the windows vector, which creating or destroying a window can invalidate,
// so don't keep it across a handler call.
WindowRecord* find_record(os::Window window) {
    for (auto& record : state().windows)
        if (record.handle == window) return &record;
    return nullptr;
}

std::string text(const char* value) { return value == nullptr ? std::string("(null)") : std::string(value); }

// `b` must not be null. The loop ends with the shorter name, so the last test rejects a mere
// prefix: "AB" against "abc" stops at i = 2, where b still has a character. The casts matter
// because tolower is undefined for negative char values.
bool same_name_ignoring_case(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

// ---- the back-end members -----------------------------------------------------------------------------

os::Window backend_find_window(const char* class_name) {
    detail::log_call([&] { return std::string("find_window " + text(class_name)); });
    if (class_name == nullptr) return 0;
    for (const auto& record : state().windows)
        if (record.class_name == class_name) return record.handle;
    return 0;
}

os::Window backend_active_window() {
    detail::log_call("active_window");
    return detail::window_exists(state().active) ? state().active : 0;
}

bool backend_set_timer(os::Window window, std::uintptr_t timer_id, std::uint32_t period_ms,
                       os::TimerProcedure procedure) {
    detail::log_call([&] {
        return "set_timer " + detail::window_name(window) + " " + std::to_string(timer_id) + " " +
               std::to_string(period_ms);
    });
    if (!detail::window_exists(window)) return false;
    auto& list = state().timers;
    // Dropping the old timer and appending the new one keeps each window and id pair unique. It
    // also moves a replaced timer behind others that fall due at the same time.
    std::erase_if(list, [&](const TimerInfo& t) { return t.window == window && t.id == timer_id; });
    // The minimum also keeps the period above 0, without which the catch-up loop in advance_ms
    // would not end. A period of 5 set at clock 100 becomes 10 and falls due at 110.
    std::uint32_t period = std::max(period_ms, kMinimumTimerPeriod);
    list.push_back(TimerInfo{window, timer_id, period, procedure, state().now + period});
    return true;
}

bool backend_kill_timer(os::Window window, std::uintptr_t timer_id) {
    detail::log_call(
        [&] { return std::string("kill_timer " + detail::window_name(window) + " " + std::to_string(timer_id)); });
    return std::erase_if(state().timers, [&](const TimerInfo& t) { return t.window == window && t.id == timer_id; }) >
           0;
}

std::uint32_t backend_register_window_message(const char* name) {
    detail::log_call([&] { return std::string("register_window_message " + text(name)); });
    if (name == nullptr || name[0] == '\0') return 0;
    auto& names = state().messages;
    // A name's index gives its message number, so names are not removed before a reset. The first
    // gets 0xC000, the second 0xC001, and a repeat in other letter case gets the number already
    // given.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (same_name_ignoring_case(names[i], name)) return kFirstRegisteredMessage + static_cast<std::uint32_t>(i);
    // Numbers end at 0xFFFF, which leaves room for 0x4000 names; a new name after that gets 0.
    if (names.size() >= 0x10000 - kFirstRegisteredMessage) return 0;
    names.emplace_back(name);
    return kFirstRegisteredMessage + static_cast<std::uint32_t>(names.size() - 1);
}

bool backend_send_message_timeout(os::Window window, std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                                  std::uint32_t timeout_ms, std::uintptr_t* reply) {
    detail::log_call([&] {
        char number[16];
        std::snprintf(number, sizeof number, "0x%X", message);
        return "send_message_timeout " + detail::window_name(window) + " " + number + " " + std::to_string(first) +
               " " + std::to_string(second) + " " + std::to_string(timeout_ms);
    });
    WindowRecord* record = find_record(window);
    if (record == nullptr) {
        state().last_error = kInvalidWindow;
        return false;
    }
    std::uintptr_t answer = 0;
    // The handler may destroy its own window; keep what is needed from the record first.
    MessageHandler handler = record->handler;
    std::uint32_t delay = record->reply_delay_ms;
    // The handler runs before the clock moves, so it sees the time of the send, and it runs even
    // if the delay then fails the send. With a delay of 30 and a time-out of 20 its effects stand,
    // the clock moves 20 and the caller gets false. A delay equal to the time-out still counts as
    // an answer.
    bool answered = handler && handler(message, first, second, &answer);
    if (!answered || delay > timeout_ms) {
        state().now += timeout_ms;
        state().last_error = state().send_error;
        return false;
    }
    state().now += delay;
    if (reply != nullptr) *reply = answer;
    return true;
}

std::uint32_t backend_last_error() {
    detail::log_call("last_error");
    return state().last_error;
}

void backend_sleep_ms(std::uint32_t milliseconds) {
    detail::log_call([&] { return std::string("sleep_ms " + std::to_string(milliseconds)); });
    state().now += milliseconds;
}

os::Backend make_backend() {
    os::Backend backend{};
    backend.find_window = backend_find_window;
    backend.active_window = backend_active_window;
    backend.set_timer = backend_set_timer;
    backend.kill_timer = backend_kill_timer;
    backend.register_window_message = backend_register_window_message;
    backend.send_message_timeout = backend_send_message_timeout;
    backend.last_error = backend_last_error;
    backend.sleep_ms = backend_sleep_ms;
    detail::install_sound(backend);
    return backend;
}

const os::Backend& backend() {
    // Built once, so its address stays the same; uninstall() compares that address to tell whether
    // this back end is the installed one.
    static const os::Backend table = make_backend();
    return table;
}

}  // namespace

namespace detail {

bool logging() { return state().log_enabled; }
void append_log(std::string line) { state().log.push_back(std::move(line)); }

std::string window_name(os::Window window) {
    const WindowRecord* record = find_record(window);
    return record != nullptr ? record->class_name : std::to_string(window);
}

bool window_exists(os::Window window) { return window != 0 && find_record(window) != nullptr; }

std::uint64_t& clock() { return state().now; }

}  // namespace detail

void reset() {
    state() = State{};
    // Clock and sound state have to go back together: buffers hold times on this clock and
    // subtract them unsigned.
    detail::reset_sound();
    os::install_backend(&backend());
}

void uninstall() {
    if (os::installed_backend() == &backend()) os::install_backend(nullptr);
}

std::uint64_t now_ms() { return state().now; }

void advance_ms(std::uint32_t milliseconds) {
    const std::uint64_t target = state().now + milliseconds;
    // Each round looks for the earliest due timer afresh, because the procedure just run may have
    // changed the list. The strict comparison keeps the first one set among equals.
    for (;;) {
        auto& list = state().timers;
        auto next = list.end();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->next_due_ms <= target && (next == list.end() || it->next_due_ms < next->next_due_ms)) next = it;
        if (next == list.end()) break;
        std::uint64_t& now = state().now;
        // The clock does not go back for a timer that is already overdue.
        if (next->next_due_ms > now) now = next->next_due_ms;
        // Moves the due time past the clock in whole periods, so missed firings fold into one.
        // With period 50, due at 50 and the clock at 130 after a sleep, the timer fires once and
        // is next due at 150. This has to come before the call, since `next` may dangle
        // afterwards.
        do next->next_due_ms += next->period_ms;
        while (next->next_due_ms <= now);
        // The procedure may set or kill timers, so everything it needs is copied out first.
        const TimerInfo due = *next;
        if (due.procedure != nullptr) {
            due.procedure(due.window, os::kTimerMessage, due.id, static_cast<std::uint32_t>(now));
        } else if (WindowRecord* record = find_record(due.window); record != nullptr && record->handler) {
            // The copy keeps the function alive if it replaces itself or destroys its window while
            // it runs.
            MessageHandler handler = record->handler;
            std::uintptr_t ignored = 0;
            handler(os::kTimerMessage, due.id, 0, &ignored);
        }
    }
    // A procedure that sleeps can push the clock beyond the target; max keeps that later time.
    state().now = std::max(state().now, target);
}

os::Window create_window(const char* class_name) {
    os::Window handle = state().next_window++;
    state().windows.push_back(WindowRecord{handle, text(class_name), nullptr});
    return handle;
}

void destroy_window(os::Window window) {
    std::erase_if(state().windows, [&](const WindowRecord& w) { return w.handle == window; });
    std::erase_if(state().timers, [&](const TimerInfo& t) { return t.window == window; });
    if (state().active == window) state().active = 0;
}

void set_active_window(os::Window window) { state().active = window; }

void set_message_handler(os::Window window, MessageHandler handler) {
    if (WindowRecord* record = find_record(window)) record->handler = std::move(handler);
}

void set_reply_delay(os::Window window, std::uint32_t milliseconds) {
    if (WindowRecord* record = find_record(window)) record->reply_delay_ms = milliseconds;
}

void set_send_error(std::uint32_t error) { state().send_error = error; }

std::vector<TimerInfo> timers() { return state().timers; }

const std::vector<std::string>& call_log() { return state().log; }
void clear_call_log() { state().log.clear(); }
void set_call_log_enabled(bool enabled) { state().log_enabled = enabled; }

}  // namespace emulated
