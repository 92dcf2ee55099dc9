// Simulated time: host frames 18 a second, the emulated OS's timers run between them, and
// each second of the cockpit sound mixed into the recording.
#include <algorithm>

#include "emulated/emulated.h"
#include "simulator_internals.h"

namespace host {

std::uint64_t frame_time_ms(std::uint64_t frame) { return frame * 1000 / kFramesPerSecond; }

std::uint64_t Simulator::frame_due_ms() const {
    return schedule_ms_ + frame_time_ms(next_frame_ - schedule_frame_);
}

void Simulator::run_frame(std::uint64_t time) {
    step(aircraft_, static_cast<double>(time - last_frame_ms_) / 1000.0);
    apply_held_state();
    last_frame_ms_ = time;
    in_frame_ = true;
    if (held_.area != nullptr && options_.repeat_frames > 0 && next_frame_ > held_.pressed_frame &&
        (next_frame_ - held_.pressed_frame) % static_cast<std::uint64_t>(options_.repeat_frames) == 0)
        dispatch(MOUSE_REPEAT, held_.x, held_.y);
    for (PanelWindowState& window : windows_) {
        if (!window.open) continue;
        for (int index : window.gauges) update_gauge(instances_[static_cast<std::size_t>(index)]);
    }
    in_frame_ = false;
    after_module_call();
    std::vector<int> toggles;
    toggles.swap(pending_window_toggles_);
    for (int number : toggles) toggle_window(number);
    ++next_frame_;
}

void Simulator::advance_clock_to(std::uint64_t time_ms) {
    std::uint64_t now = emulated::now_ms();
    while (now < time_ms) {
        std::uint64_t step_ms = std::min<std::uint64_t>(time_ms - now, 1000);
        emulated::advance_ms(static_cast<std::uint32_t>(step_ms));
        now = emulated::now_ms();
    }
}

void Simulator::mix_sound() {
    if (internals_->wav.file == nullptr && !options_.sound_listener) return;
    std::vector<std::int16_t>& samples = internals_->mix_samples;
    samples.clear();
    emulated::mix(kMixRate, samples);
    if (internals_->wav.file != nullptr) internals_->wav.append(samples);
    if (options_.sound_listener && !samples.empty()) options_.sound_listener(samples.data(), samples.size() / 2);
    internals_->last_mix_ms = emulated::now_ms();
}

void Simulator::run_frames(std::uint64_t count) {
    if (!running_) return;
    for (std::uint64_t i = 0; i < count && !interrupted_; ++i) {
        std::uint64_t due = frame_due_ms();
        std::uint64_t now = emulated::now_ms();
        if (now > due) {
            // The thread was held up inside a callback (a send waiting for its reply, a
            // sleep): the frames it missed are not made up, and the simulation stood still.
            last_frame_ms_ += now - due;
            schedule_frame_ = next_frame_;
            schedule_ms_ = now;
            due = now;
        }
        advance_clock_to(due);
        run_frame(due);
        // A listener hears each frame's sound as it is made; the file takes a second at a time.
        if (options_.sound_listener || (internals_->wav.file != nullptr && emulated::now_ms() - internals_->last_mix_ms >= 1000))
            mix_sound();
        if (options_.after_frame) options_.after_frame(*this);
    }
}

void Simulator::advance_ms(std::uint64_t milliseconds) {
    if (!running_) return;
    std::uint64_t target = emulated::now_ms() + milliseconds;
    while (frame_due_ms() <= target && !interrupted_) run_frames(1);
    if (!interrupted_) advance_clock_to(target);
}

}  // namespace host
